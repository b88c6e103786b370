# muzzle_sounds.py: the recipes of the muzzle-loaders' sounds, written to
# assets/sounds/muzzle_weapons.json: a black-powder shot for the musket and one
# for the flintlock pistol (three takes each), the cap and its fire, the
# hammer and cock, the loading (powder, ball, ramrod, cap), the turning of the
# rifle and the cap box lid. Levels: the shots are made at the level table's
# reference (levels.py); the cap fire peaks about 8 dB below them, handling
# is made 15 dB (quiet knocks 18 dB) below the shot in loudness.

# SHOT and CAP are peaks; HANDLING and QUIET dB (in loudness) below the shot
SHOT, CAP, HANDLING, QUIET = 0.89, 0.36, 15, 18


def boom(seed, body_f, body_to, body_tail, low_lp, low_tail, tail, drive, pan=None, comment=''):
    # black powder: a soft-edged blast (no supersonic crack), a deep body, a
    # long rolling tail; the flintlock's starts with the hiss of its pan
    layers = [
        {"comment": "blast", "type": "noise", "colour": "white", "gain": 0.8,
         "filters": [{"type": "highpass", "freq": 500}, {"type": "lowpass", "freq": 7000, "to": 1400, "sweep": 0.12}],
         "env": {"attack": 0.001, "decay": 0.025, "level": 0.3, "body": 0.02, "tail": 0.25}},
        {"comment": "body: a falling thump", "type": "sine", "freq": body_f, "to": body_to, "sweep": 0.14, "gain": 1.0,
         "env": {"attack": 0.001, "decay": 0.06, "level": 0.5, "body": 0.03, "tail": body_tail}},
        {"comment": "body: low rumble", "type": "noise", "colour": "brown", "gain": 1.0,
         "filters": [{"type": "lowpass", "freq": low_lp, "to": low_lp * 0.3, "sweep": 0.4}],
         "env": {"attack": 0.002, "decay": 0.07, "level": 0.5, "body": 0.04, "tail": low_tail}},
        {"comment": "rolling tail", "type": "noise", "colour": "pink", "gain": 0.45, "delay": 0.01,
         "filters": [{"type": "lowpass", "freq": 1800, "to": 260, "sweep": tail}],
         "env": {"attack": 0.01, "body": 0.05, "tail": tail}, "tremolo": {"rate": 7, "depth": 0.25}},
    ]
    if pan:
        for l in layers:
            l["delay"] = l.get("delay", 0) + pan
        layers.insert(0, {"comment": "the priming flashing in the pan", "type": "noise", "colour": "white", "gain": 0.35,
                          "filters": [{"type": "bandpass", "freq": 3800, "q": 0.8}],
                          "env": {"attack": 0.004, "decay": 0.02, "level": 0.6, "body": pan * 0.5, "tail": 0.05}})
    return {"comment": comment, "variations": 3, "seed": seed, "vary": {"pitch": 0.06, "tail": 0.15, "gain": 0.12}, "drive": drive,
            "peak": SHOT, "layers": layers}


def click(seed, f, q=2.2, tail=0.025, ring=None, second=None, peak=HANDLING, comment=''):
    layers = [{"type": "noise", "gain": 1.0, "filters": [{"type": "bandpass", "freq": f, "q": q}], "env": {"attack": 0.0002, "tail": tail}}]
    if ring: layers.append({"type": "sine", "freq": ring, "to": ring * 0.85, "gain": 0.2, "env": {"attack": 0.0004, "tail": tail * 2}})
    if second: layers.append({"type": "noise", "gain": 0.75, "delay": second[0], "filters": [{"type": "bandpass", "freq": second[1], "q": 2.6}],
                              "env": {"attack": 0.0002, "tail": tail * 0.8}})
    return {"comment": comment, "seed": seed, "below_shot": peak, "layers": layers}


def slide(seed, f0, f1, length, stop_f=None, peak=HANDLING, comment=''):
    layers = [{"type": "noise", "colour": "pink", "gain": 0.5, "filters": [{"type": "bandpass", "freq": f0, "to": f1, "sweep": length, "q": 1.1}],
               "env": {"attack": length * 0.25, "body": length * 0.5, "tail": length * 0.35}, "tremolo": {"rate": 36, "depth": 0.35}}]
    if stop_f:
        layers.append({"type": "noise", "gain": 1.0, "delay": length, "filters": [{"type": "bandpass", "freq": stop_f, "q": 1.8}],
                       "env": {"attack": 0.0003, "tail": 0.04}})
    return {"comment": comment, "seed": seed, "below_shot": peak, "layers": layers}


def thud(seed, f, tail, peak, comment=''):
    return {"comment": comment, "seed": seed, "below_shot": peak, "layers": [
        {"type": "sine", "freq": f, "to": f * 0.7, "sweep": tail, "gain": 0.8, "env": {"attack": 0.001, "tail": tail}},
        {"type": "noise", "colour": "brown", "gain": 0.6, "filters": [{"type": "lowpass", "freq": f * 6}], "env": {"attack": 0.0005, "tail": tail * 0.6}}]}


S = {
    "shot_musket": boom(4501, 95, 30, 0.6, 420, 0.9, 1.9, 2.2, comment="the musket: a big black-powder boom with a long, rolling tail"),
    "shot_flintlock": boom(5401, 130, 42, 0.4, 520, 0.6, 1.2, 1.9, pan=0.035,
                           comment="the flintlock pistol: the pan's hiss, then a shorter black-powder report"),
    "cap_fire": {"comment": "a percussion cap fired with no charge behind it: a sharp snap", "seed": 4502, "peak": CAP, "category": "blast", "layers": [
        {"type": "noise", "gain": 1.0, "filters": [{"type": "highpass", "freq": 1800}], "env": {"attack": 0.0002, "decay": 0.006, "level": 0.2, "tail": 0.08}},
        {"type": "sine", "freq": 900, "to": 400, "gain": 0.4, "env": {"attack": 0.0005, "tail": 0.06}}]},
    "musket_cock": click(4503, 2600, tail=0.03, ring=1400, second=(0.04, 3600), comment="the musket's hammer drawn to half or full cock: a heavy double click"),
    "musket_cock_off": click(4504, 2200, q=3, tail=0.02, peak=QUIET, comment="the hammer already at full cock: a faint knock"),
    "flint_dry_click": click(4505, 3000, tail=0.02, ring=1600, comment="a trigger pulled with nothing to fire: the sear's click"),
    "flint_trigger_reset": click(4506, 2100, q=2.0, tail=0.015, peak=QUIET, comment="the trigger let go"),
    "rifle_up": slide(4507, 500, 900, 0.22, stop_f=700, comment="the rifle swung upright: wood and sling rustle, then the butt set down"),
    "rifle_down": slide(4508, 900, 500, 0.2, stop_f=600, comment="the rifle brought back to the shoulder"),
    "ramrod_draw": slide(4509, 2400, 3600, 0.35, comment="the ramrod drawn from its pipes: a long steel scrape"),
    "ramrod_first": thud(4510, 240, 0.12, HANDLING, comment="the first stroke: the ball pushed down onto the powder"),
    "ramrod_ram": thud(4511, 300, 0.09, HANDLING, comment="a ramming stroke: a dull knock in the barrel"),
    "ramrod_back": slide(4512, 3400, 2400, 0.3, stop_f=3000, comment="the ramrod slid back into its pipes"),
    "refused": click(4513, 1300, q=1.5, tail=0.05, peak=QUIET, comment="a move the rifle will not take now: a muted knock"),
    "item_back": slide(4514, 1400, 900, 0.12, stop_f=1100, peak=QUIET, comment="a loading item put back down"),
    "powder_pour": {"comment": "powder poured from the flask into the muzzle: a fine, grainy hiss", "seed": 4515, "below_shot": HANDLING, "layers": [
        {"type": "noise", "colour": "white", "gain": 0.6, "filters": [{"type": "bandpass", "freq": 5200, "q": 0.9}],
         "env": {"attack": 0.08, "body": 0.9, "tail": 0.4}, "tremolo": {"rate": 23, "depth": 0.45}},
        {"type": "group", "scatter": {"count": 24, "from": 0.05, "to": 1.1}, "jitter": {"pitch": 0.3, "gain": 0.5}, "layers": [
            {"type": "noise", "gain": 0.5, "filters": [{"type": "bandpass", "freq": 7000, "q": 3}], "env": {"attack": 0.0002, "tail": 0.006}}]}]},
    "ball_drop": {"comment": "the ball dropped into the muzzle: a small lead knock and a roll", "seed": 4516, "below_shot": HANDLING, "layers": [
        {"type": "noise", "gain": 0.8, "filters": [{"type": "bandpass", "freq": 1600, "q": 2}], "env": {"attack": 0.0003, "tail": 0.03}},
        {"type": "noise", "gain": 0.3, "delay": 0.03, "filters": [{"type": "bandpass", "freq": 900, "q": 1.5}], "env": {"attack": 0.01, "tail": 0.18},
         "tremolo": {"rate": 40, "depth": 0.5}}]},
    "cap_on": click(4517, 3800, q=2.4, tail=0.015, ring=2400, comment="the cap pressed onto the nipple"),
    "lid_slide": slide(4518, 1800, 2600, 0.14, stop_f=2800, comment="the brass lid of the cap box slid"),
    "flint_cock": click(4519, 2400, tail=0.03, ring=1300, second=(0.05, 3300), comment="the flintlock's cock drawn back (or let down): two clicks of the tumbler"),
    "flint_ram": thud(4520, 340, 0.1, HANDLING, comment="the flintlock's ramrod pressing the charge"),
    "flint_ball_in": {"comment": "the pistol ball rolling into the barrel", "seed": 4521, "below_shot": QUIET, "layers": [
        {"type": "noise", "gain": 0.7, "filters": [{"type": "bandpass", "freq": 2000, "q": 2}], "env": {"attack": 0.0003, "tail": 0.02}},
        {"type": "noise", "gain": 0.3, "delay": 0.02, "filters": [{"type": "bandpass", "freq": 1100, "q": 1.5}], "env": {"attack": 0.01, "tail": 0.12},
         "tremolo": {"rate": 45, "depth": 0.5}}]},
}


def write(out):
    out.json('assets/sounds/muzzle_weapons.json',
             {"comment": "Sounds of the muzzle-loaders (musket and flintlock pistol). Written by tools/weapon_art/gen.py "
                         "from tools/weapon_art/muzzle_sounds.py.", "sounds": S})
