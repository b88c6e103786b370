# launcher_sounds.py: the sound sheet assets/sounds/launcher_weapons.json:
# the launchers' shots (the flare pistol's pop and hiss, the grenade
# launcher's hollow thump, three takes each), the distant grenade burst and
# every mechanical sound of the two weapons, at levels set from the shot by
# the LEVELS table, in loudness (the burst 8 dB below the launch, handling 16
# and light clicks 19 dB below the shot, falling cases 27 dB below it).
from sounds import click, scrape

SHEET = 'assets/sounds/launcher_weapons.json'
FULL = 0.89  # -1 dBFS

# dB below full scale (shots) or below the weapon's shot (the rest)
SHOT_DB = {'flare': -2.5, 'grenade': -1.5}
LEVELS = {'far': -8, 'handling': -16, 'light': -19, 'case': -27}


def peak(db):
    return round(FULL * 10 ** (db / 20), 4)


def at(recipe, weapon, kind=None):
    # a shot peaks by SHOT_DB (the level table then makes it at the reference
    # loudness); the rest is made so many dB (in loudness) below the shot
    if not kind:
        return dict(recipe, peak=peak(SHOT_DB[weapon]))
    return dict(recipe, below_shot=-LEVELS[kind], **({"category": "blast"} if kind == 'far' else {}))


def launch(seed, body_f, body_to, low_lp, tail, extra, comment):
    # a low-pressure launch: no supersonic crack, a hollow thump with a
    # falling pitch, its low noise, a short pipe resonance, then the tail
    layers = [
        {"comment": "thump: pressure pulse with a falling pitch", "type": "sine", "freq": body_f, "to": body_to, "sweep": 0.09, "gain": 1.0,
         "env": {"attack": 0.0015, "decay": 0.05, "level": 0.4, "body": 0.02, "tail": 0.3}},
        {"comment": "thump: low noise", "type": "noise", "colour": "brown", "gain": 0.9,
         "filters": [{"type": "lowpass", "freq": low_lp, "to": low_lp * 0.35, "sweep": 0.2}],
         "env": {"attack": 0.001, "decay": 0.06, "level": 0.35, "body": 0.02, "tail": 0.35}},
        {"comment": "the barrel's hollow ring", "type": "noise", "colour": "pink", "gain": 0.5,
         "filters": [{"type": "bandpass", "freq": body_f * 4, "q": 3.0}],
         "env": {"attack": 0.0008, "decay": 0.03, "level": 0.2, "tail": 0.12}},
        {"comment": "tail", "type": "noise", "colour": "pink", "gain": 0.35, "delay": 0.006,
         "filters": [{"type": "lowpass", "freq": 1800, "to": 300, "sweep": tail}],
         "env": {"attack": 0.008, "body": 0.03, "tail": tail}},
    ] + extra
    return {"comment": comment, "variations": 3, "seed": seed, "vary": {"pitch": 0.06, "tail": 0.15, "gain": 0.12}, "drive": 1.6,
            "layers": layers}


S = {
 "shot_flare": at(launch(2651, 150, 60, 700, 0.6, [
     {"comment": "the star's burning hiss as it leaves", "type": "noise", "colour": "white", "gain": 0.22, "delay": 0.02,
      "filters": [{"type": "highpass", "freq": 2500}, {"type": "lowpass", "freq": 9000, "to": 4000, "sweep": 0.8}],
      "env": {"attack": 0.04, "body": 0.3, "tail": 0.6}, "tremolo": {"rate": 31, "depth": 0.35}},
     {"comment": "the hammer's blow", "type": "noise", "gain": 0.25, "filters": [{"type": "bandpass", "freq": 2600, "q": 2}],
      "env": {"attack": 0.0002, "tail": 0.02}}],
     comment="26.5 mm flare: a hollow pop, the star's hiss trailing away"), 'flare'),
 "shot_40mm": at(launch(4046, 95, 42, 520, 0.8, [
     {"comment": "the launcher's action", "type": "noise", "gain": 0.18, "delay": 0.004, "filters": [{"type": "bandpass", "freq": 1900, "q": 2}],
      "env": {"attack": 0.0003, "tail": 0.03}}],
     comment="40 x 46 mm: the deep, hollow thump of a low-velocity grenade"), 'grenade'),
 "grenade_burst_far": at({"comment": "a grenade bursting far away: a dull boom that rolls on", "seed": 4047, "layers": [
     {"type": "noise", "colour": "brown", "gain": 1.0, "filters": [{"type": "lowpass", "freq": 420, "to": 120, "sweep": 1.2}],
      "env": {"attack": 0.012, "decay": 0.15, "level": 0.45, "body": 0.1, "tail": 1.6}},
     {"type": "sine", "freq": 58, "to": 34, "sweep": 0.6, "gain": 0.8, "env": {"attack": 0.01, "decay": 0.2, "level": 0.3, "tail": 1.0}},
     {"type": "noise", "colour": "pink", "gain": 0.3, "delay": 0.35, "filters": [{"type": "lowpass", "freq": 600, "to": 150}],
      "env": {"attack": 0.08, "body": 0.2, "tail": 1.2}}], "drive": 1.2}, 'grenade', 'far'),
 # the flare pistol's handling
 "flare_hammer_cock": at(click(2652, 2900, tail=0.022, ring=1500, second=(0.035, 3800), comment="the big hammer drawn to full cock"), 'flare', 'handling'),
 "flare_dry": at(click(2653, 2300, tail=0.03, ring=1100, comment="the trigger pulled on nothing: a dull click"), 'flare', 'handling'),
 "flare_trigger_reset": at(click(2654, 2100, q=2.0, tail=0.015, comment="the trigger let go"), 'flare', 'light'),
 "flare_barrel": at({"comment": "the latch pushed and the barrel swinging on its hinge to the stop", "seed": 2655, "layers": [
     {"type": "noise", "gain": 0.8, "filters": [{"type": "bandpass", "freq": 3300, "q": 2.4}], "env": {"attack": 0.0002, "tail": 0.02}},
     {"type": "noise", "gain": 0.25, "delay": 0.02, "filters": [{"type": "bandpass", "freq": 1400, "to": 900, "sweep": 0.1, "q": 1.2}],
      "env": {"attack": 0.03, "body": 0.04, "tail": 0.05}},
     {"type": "noise", "gain": 1.0, "delay": 0.12, "filters": [{"type": "bandpass", "freq": 1700, "q": 1.8}], "env": {"attack": 0.0003, "tail": 0.05}},
     {"type": "sine", "freq": 620, "to": 540, "gain": 0.25, "delay": 0.12, "env": {"attack": 0.0005, "tail": 0.12}}]}, 'flare', 'handling'),
 "flare_round_in": at(scrape(2656, 900, 1500, 0.12, 1300, comment="a flare cartridge slid into the breech and seated"), 'flare', 'handling'),
 "flare_round_refused": at(click(2657, 900, q=1.4, tail=0.05, ring=420, comment="the cartridge knocks against the frame and is put back"), 'flare', 'light'),
 "flare_case_out": at(scrape(2658, 1500, 800, 0.1, 1100, comment="the spent case drawn out of the breech"), 'flare', 'handling'),
 "flare_case_fall": at({"comment": "an empty aluminium flare case on the floor: a hollow tonk and a roll", "seed": 2659, "layers": [
     {"type": "group", "times": [0.0, 0.13, 0.22], "jitter": {"pitch": 0.03, "gain": 0.35}, "layers": [
       {"type": "noise", "gain": 0.6, "filters": [{"type": "bandpass", "freq": 1600, "q": 2}], "env": {"attack": 0.0002, "tail": 0.012}},
       {"type": "sine", "freq": 980, "gain": 0.45, "env": {"attack": 0.0003, "tail": 0.16}},
       {"type": "sine", "freq": 1560, "gain": 0.25, "env": {"attack": 0.0003, "tail": 0.1}}],
      "env": {"attack": 0.0001, "decay": 0.3, "level": 0.25, "tail": 0.2}}]}, 'flare', 'case'),
 # the grenade launcher's handling
 "m203_barrel": at(scrape(4048, 1300, 800, 0.11, 1500, comment="the launcher's barrel slid along its rail to the stop"), 'grenade', 'handling'),
 "m203_dry": at(click(4049, 2500, tail=0.025, ring=1300, comment="the launcher's trigger on an empty or open barrel"), 'grenade', 'handling'),
 "grenade_in": at(click(4050, 1100, q=1.3, tail=0.06, ring=520, second=(0.05, 1800), comment="a 40 mm round pushed home in the barrel"), 'grenade', 'handling'),
 "grenade_case_fall": at({"comment": "an empty 40 mm case bouncing on the floor", "seed": 4051, "layers": [
     {"type": "group", "times": [0.0, 0.12, 0.2], "jitter": {"pitch": 0.03, "gain": 0.35}, "layers": [
       {"type": "noise", "gain": 0.6, "filters": [{"type": "bandpass", "freq": 1300, "q": 2}], "env": {"attack": 0.0002, "tail": 0.012}},
       {"type": "sine", "freq": 760, "gain": 0.45, "env": {"attack": 0.0003, "tail": 0.18}}],
      "env": {"attack": 0.0001, "decay": 0.3, "level": 0.25, "tail": 0.2}}]}, 'grenade', 'case'),
}
COMMENT = ("Sounds of the launchers: the break-action flare pistol and the underbarrel grenade launcher. Each weapon's sounds are "
           "levelled from its shot (loudness): the distant burst 8 dB below it, handling 16 dB, light clicks 19 dB, falling cases 27 dB. "
           "Shots are dry: the "
           "forest and city reverb comes from the mixer.")


def write(out):
    out.json(SHEET, {"comment": COMMENT, "sounds": S}, newline=False)
