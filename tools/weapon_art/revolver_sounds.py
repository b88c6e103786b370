# revolver_sounds.py: the sound sheet assets/sounds/revolver.json: the
# revolvers' shot (three takes) and every action's own sound. Every recipe
# peaks at -1 dBFS but a round landing, which shares the ejector rod's audio
# source, so that its own peak sets it apart. The level table of the
# look-and-sound notes (handling 12 to 20 dB and landings 25 to 30 dB below
# the shot) is kept by the volume of each audio source in the template
# (families/revolver.py, VOLUME).
from sounds import shot, click, scrape

SHEET = 'assets/sounds/revolver.json'
# the recipe peak of a round landing on the rod's source (see families/revolver.py)
ROUND_DROP_PEAK = 0.18


def level(recipe, peak=None):
    return dict(recipe, peak=peak) if peak else recipe


def ticks(seed, times, f, comment):
    # a run of ratchet clicks: the cylinder turning chamber by chamber
    return {"comment": comment, "seed": seed, "layers": [
        {"type": "group", "times": times, "jitter": {"pitch": 0.04, "gain": 0.2}, "layers": [
            {"type": "noise", "gain": 0.9, "filters": [{"type": "bandpass", "freq": f, "q": 2.4}], "env": {"attack": 0.0002, "tail": 0.012}},
            {"type": "sine", "freq": f * 0.55, "gain": 0.15, "env": {"attack": 0.0003, "tail": 0.02}}]}]}


def landing(seed, times, f, ring, comment):
    return {"comment": comment, "seed": seed, "layers": [
        {"type": "group", "times": times, "jitter": {"pitch": 0.03, "gain": 0.3}, "layers": [
            {"type": "noise", "gain": 0.6, "filters": [{"type": "bandpass", "freq": f, "q": 2}], "env": {"attack": 0.0002, "tail": 0.008}},
            {"type": "sine", "freq": ring, "gain": 0.45, "env": {"attack": 0.0003, "tail": 0.12}},
            {"type": "sine", "freq": ring * 1.52, "gain": 0.22, "env": {"attack": 0.0003, "tail": 0.08}}],
         "env": {"attack": 0.0001, "decay": 0.2, "level": 0.2, "tail": 0.15}}]}


S = {
 "shot_357": level(shot(3571, 1100, 11000, 140, 42, 0.09, 0.32, 820, 0.44, 0.75, 2.4,
                        extra=[{"comment": "cylinder gap blast", "type": "noise", "colour": "white", "gain": 0.4, "delay": 0.001,
                                "filters": [{"type": "bandpass", "freq": 700, "q": 0.8}], "env": {"attack": 0.0005, "decay": 0.025, "level": 0.3, "tail": 0.3}}],
                        comment=".357 Magnum from a short barrel: a hard crack, a heavy blast with the cylinder gap's bark, a long tail")),
 "shot_44mag": level(shot(4401, 1200, 11500, 112, 34, 0.11, 0.4, 700, 0.55, 1.0, 2.6,
                          extra=[{"comment": "cylinder gap blast", "type": "noise", "colour": "white", "gain": 0.5, "delay": 0.001,
                                  "filters": [{"type": "bandpass", "freq": 600, "q": 0.8}], "env": {"attack": 0.0005, "decay": 0.03, "level": 0.3, "tail": 0.4}}],
                          comment=".44 Magnum from a long barrel: a hard crack over a deep, heavy blast and a long rolling tail")),
 "shot_38spl": level(shot(3801, 1000, 9500, 170, 52, 0.07, 0.24, 760, 0.3, 0.55, 1.9,
                          comment=".38 Special from a snub barrel: a sharp pistol crack with a short, hard blast")),
 "rev_pull": level(click(3572, 1700, q=1.6, tail=0.03, ring=900, second=(0.045, 2700),
                         comment="a double-action pull: the hand turns the cylinder, the bolt drops into its notch")),
 "rev_release": level(click(3573, 2300, q=2.0, tail=0.015, gain=0.6, comment="the trigger let go forward")),
 "rev_cock": level(click(3574, 2900, tail=0.02, ring=1600, second=(0.035, 3900), comment="the action cocked by hand: index click and sear")),
 "rev_uncock": level(click(3575, 2000, q=1.8, tail=0.02, ring=1100, comment="the cocking lever springing back down")),
 "rev_strike": level(click(3576, 1500, q=1.4, tail=0.04, ring=700, comment="the hammer falling on a fired case: dull")),
 "rev_dry": level(click(3577, 3300, q=2.4, tail=0.03, ring=1900, comment="the hammer falling on an empty chamber: bright")),
 "cyl_open": level(scrape(3578, 1400, 2600, 0.08, 2000, comment="the latch pressed and the cylinder swung out on its crane")),
 "cyl_close": level(click(3579, 1800, q=1.2, tail=0.05, ring=900, second=(0.012, 3000), comment="the cylinder snapped shut and latched")),
 "cyl_spin": level(ticks(3580, [0.0, 0.06], 3400, "the cylinder spun by hand: two ratchet clicks")),
 "cyl_spin_fast": level(ticks(3581, [0.0], 3800, "one click of a fast spin")),
 "round_in": level(scrape(3582, 2600, 1800, 0.05, 3200, comment="a round slid into its chamber")),
 "round_seat": level(click(3583, 3600, q=2.6, tail=0.015, gain=0.7, comment="the round's rim seating on the cylinder face")),
 "moon_in": level({"comment": "a moon clip of six rounds going into the cylinder", "seed": 3584, "layers": [
     {"type": "noise", "gain": 0.3, "filters": [{"type": "bandpass", "freq": 2000, "to": 1400, "sweep": 0.08, "q": 1.1}], "env": {"attack": 0.02, "body": 0.05, "tail": 0.03}},
     {"type": "group", "times": [0.08, 0.095, 0.11], "jitter": {"pitch": 0.05, "gain": 0.2}, "layers": [
         {"type": "noise", "gain": 0.8, "filters": [{"type": "bandpass", "freq": 3000, "q": 2}], "env": {"attack": 0.0002, "tail": 0.02}}]}]}),
 "ejector_rod": level(scrape(3585, 1200, 2100, 0.1, 2400, comment="the ejector rod pushed home")),
 "rev_case_drop": level(landing(3586, [0.0, 0.07, 0.12], 3100, 2600, "an empty brass case landing on the floor")),
 "rev_round_drop": level(landing(3587, [0.0, 0.1, 0.16], 2500, 2000, "an unfired round landing, heavier than a case"), ROUND_DROP_PEAK),
 "rod_blocked": level(click(3588, 900, q=1.0, tail=0.04, ring=420, comment="the ejector rod pushed with the cylinder shut: a dull knock")),
 "round_refused": level(click(3589, 2400, q=1.8, tail=0.02, ring=1300, comment="a round or moon clip knocked against the frame and let go")),
}
COMMENT = ("Sounds of the revolvers: the shot with three takes (the forest and city reverb comes from the mixer) and every action's own "
           "sound, quieter than the shot by the level table of the look-and-sound notes.")


def write(out):
    out.json(SHEET, {"comment": COMMENT, "sounds": S}, newline=False)
