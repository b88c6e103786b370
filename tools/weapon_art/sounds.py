# sounds.py: the sound sheet assets/sounds/generic_weapons.json, the recipes
# of the generic weapons' shots (one per calibre, three takes) and their
# mechanical sounds, with the recipe builders (shot, click, scrape) that
# other families' sheets can use too.
SHEET = 'assets/sounds/generic_weapons.json'
import levels

def shot(seed, crack_hp, crack_lp, body_f, body_to, body_sweep, body_tail, low_lp, low_tail, tail, drive, extra=None, comment=''):
    layers = [
        {"comment": "crack", "type": "noise", "colour": "white", "gain": 1.0,
         "filters": [{"type": "highpass", "freq": crack_hp}, {"type": "lowpass", "freq": crack_lp, "to": crack_lp * 0.28, "sweep": 0.08}],
         "env": {"attack": 0.0003, "decay": 0.01, "level": 0.28, "body": 0.01, "tail": 0.12 + tail * 0.1}},
        {"comment": "body: pressure thump with a falling pitch", "type": "sine", "freq": body_f, "to": body_to, "sweep": body_sweep, "gain": 0.95,
         "env": {"attack": 0.0007, "decay": 0.045, "level": 0.45, "body": 0.015, "tail": body_tail}},
        {"comment": "body: low noise", "type": "noise", "colour": "brown", "gain": 0.95,
         "filters": [{"type": "lowpass", "freq": low_lp, "to": low_lp * 0.3, "sweep": 0.25}],
         "env": {"attack": 0.001, "decay": 0.05, "level": 0.42, "body": 0.02, "tail": low_tail}},
        {"comment": "tail", "type": "noise", "colour": "pink", "gain": 0.4, "delay": 0.004,
         "filters": [{"type": "lowpass", "freq": 2600, "to": 420, "sweep": tail}],
         "env": {"attack": 0.006, "decay": 0.0, "body": 0.03, "tail": tail}},
    ]
    if extra: layers += extra
    # three takes that differ in their shape too: the crack's and the body's
    # colour (filters) and the action's timing (delays), not only their noise
    return {"comment": comment, "variations": 3, "seed": seed, "vary": {"pitch": 0.05, "tail": 0.12, "gain": 0.12, "filter": 0.1, "delay": 0.3},
            "drive": drive, "layers": layers}


def action(freq, delay, gain=0.12, tail=0.04, comment="the action cycling"):
    # the mechanism's own noise a few tens of milliseconds into the shot
    return [{"comment": comment, "type": "noise", "gain": gain, "delay": delay,
             "filters": [{"type": "bandpass", "freq": freq, "q": 2}], "env": {"attack": 0.0003, "tail": tail}}]

def click(seed, f, q=2.2, tail=0.025, ring=None, second=None, gain=1.0, comment=''):
    layers = [{"type": "noise", "gain": gain, "filters": [{"type": "bandpass", "freq": f, "q": q}], "env": {"attack": 0.0002, "tail": tail}}]
    if ring: layers.append({"type": "sine", "freq": ring, "to": ring * 0.85, "gain": 0.18, "env": {"attack": 0.0004, "tail": tail * 2}})
    if second: layers.append({"type": "noise", "gain": gain * 0.7, "delay": second[0], "filters": [{"type": "bandpass", "freq": second[1], "q": 2.6}], "env": {"attack": 0.0002, "tail": tail * 0.8}})
    return {"comment": comment, "seed": seed, "layers": layers}

def scrape(seed, f0, f1, length, stop_f, comment=''):
    return {"comment": comment, "seed": seed, "layers": [
        {"type": "noise", "gain": 0.22, "filters": [{"type": "bandpass", "freq": f0, "to": f1, "sweep": length, "q": 1.2}],
         "env": {"attack": length * 0.3, "body": length * 0.5, "tail": length * 0.3}, "tremolo": {"rate": 48, "depth": 0.3}},
        {"type": "noise", "gain": 0.9, "delay": length, "filters": [{"type": "bandpass", "freq": stop_f, "q": 2.0}], "env": {"attack": 0.0003, "tail": 0.04}},
        {"type": "sine", "freq": stop_f * 0.35, "to": stop_f * 0.28, "gain": 0.2, "delay": length, "env": {"attack": 0.0005, "tail": 0.07}}]}

def for_pitch(recipe, pitch):
    # the recipe as it must be made to sound as written when its trigger
    # plays it at `pitch`: every frequency divided by it, every time multiplied
    if isinstance(recipe, list):
        return [for_pitch(r, pitch) for r in recipe]
    if not isinstance(recipe, dict):
        return recipe
    out = {}
    for key, v in recipe.items():
        if key in ('freq', 'to') and isinstance(v, (int, float)):
            out[key] = round(v / pitch, 2)
        elif key in ('attack', 'decay', 'body', 'tail', 'delay', 'sweep') and isinstance(v, (int, float)):
            out[key] = round(v * pitch, 5)
        elif key in ('vary', 'jitter'):
            out[key] = v
        else:
            out[key] = for_pitch(v, pitch)
    return out


S = {
 "shot_22lr": shot(2201, 1500, 11000, 280, 95, 0.05, 0.14, 900, 0.18, 0.32, 1.1, comment=".22 LR: a small, sharp pop with a short tail", extra=action(3400, 0.022, 0.1, 0.025, "the light slide snapping back")),
 "shot_380": shot(3801, 1000, 9000, 200, 62, 0.06, 0.2, 750, 0.26, 0.45, 1.5, comment=".380 ACP: a pistol crack, lighter body than 9 mm", extra=action(2900, 0.028, 0.12, 0.03, "the slide cycling")),
 "shot_9mm_carbine": shot(9102, 1100, 10000, 165, 50, 0.07, 0.26, 700, 0.34, 0.62, 1.8, comment="9 mm from a carbine-length barrel: fuller body and a longer tail than the pistol", extra=action(2100, 0.034, 0.12, 0.04, "the bolt carrier")),
 "shot_30carbine": shot(3002, 1300, 11000, 150, 46, 0.08, 0.3, 800, 0.4, 0.8, 2.0, comment=".30 Carbine: a near-rifle crack with a carbine's body", extra=action(2400, 0.04, 0.11, 0.04, "the operating slide")),
 "shot_9pak": shot(9201, 2600, 7000, 210, 70, 0.05, 0.18, 1100, 0.22, 0.4, 1.5, comment="9 mm blank: no bullet and no crack, a hard flat bang with a short, bright tail",
   extra=[{"comment": "the vent's hiss", "type": "noise", "colour": "white", "gain": 0.3, "delay": 0.001,
           "filters": [{"type": "highpass", "freq": 3500}], "env": {"attack": 0.0004, "decay": 0.02, "level": 0.2, "tail": 0.08}}]),
 "shot_762x39": shot(7391, 1500, 12000, 128, 42, 0.09, 0.34, 850, 0.45, 0.95, 1.9, comment="7.62 x 39: a rifle crack, a shorter, rounder body than a full-power round",
   extra=[{"comment": "the long-stroke piston's clack", "type": "noise", "gain": 0.12, "delay": 0.045, "filters": [{"type": "bandpass", "freq": 1900, "q": 2}], "env": {"attack": 0.0003, "tail": 0.05}}]),
 "shot_792": shot(7921, 1600, 12500, 118, 38, 0.1, 0.38, 900, 0.5, 1.1, 2.4, comment="7.92 x 57: a full rifle crack, deep body, long tail",
   extra=[{"comment": "action", "type": "noise", "gain": 0.1, "delay": 0.05, "filters": [{"type": "bandpass", "freq": 2300, "q": 2}], "env": {"attack": 0.0003, "tail": 0.04}}]),
 "shot_127": shot(1271, 1500, 12000, 80, 27, 0.16, 0.55, 500, 0.75, 1.6, 2.7, comment="12.7 x 108: a heavy blast; the muzzle brake adds a mid-band bark",
   extra=[{"comment": "muzzle brake blast", "type": "noise", "colour": "white", "gain": 0.55, "delay": 0.002,
           "filters": [{"type": "bandpass", "freq": 520, "q": 0.9}], "env": {"attack": 0.0005, "decay": 0.03, "level": 0.3, "tail": 0.35}}]),
 "hammer_cock": click(2301, 3100, tail=0.02, ring=1800, second=(0.03, 4200), comment="the hammer cocked: two quick clicks"),
 "hammer_fall": click(2302, 2500, tail=0.03, ring=1200, comment="the hammer let down"),
 "safety_click": click(2303, 4600, q=3.0, tail=0.016, ring=2600, comment="a safety lever snapping into place"),
 "selector": click(2304, 3600, q=2.6, tail=0.02, ring=2100, second=(0.018, 5000), comment="a fire selector turned one detent"),
 "trigger_reset": click(2305, 2400, q=2.0, tail=0.015, gain=0.6, comment="the trigger let go: a soft reset click"),
 "slide_catch": click(2306, 2900, q=1.6, tail=0.04, ring=1500, comment="the slide caught on its stop after the last round"),
 "round_drop": {"comment": "an unfired round bouncing on the floor", "seed": 2307, "category": "landing", "layers": [
   {"type": "group", "times": [0.0, 0.09, 0.15], "jitter": {"pitch": 0.03, "gain": 0.3}, "layers": [
     {"type": "noise", "gain": 0.6, "filters": [{"type": "bandpass", "freq": 3000, "q": 2}], "env": {"attack": 0.0002, "tail": 0.008}},
     {"type": "sine", "freq": 2300, "gain": 0.45, "env": {"attack": 0.0003, "tail": 0.12}},
     {"type": "sine", "freq": 3550, "gain": 0.25, "env": {"attack": 0.0003, "tail": 0.08}}],
    "env": {"attack": 0.0001, "decay": 0.2, "level": 0.2, "tail": 0.15}}]},
 "case_land_heavy": {"comment": "a big rifle case landing: lower, longer ring", "seed": 2308, "category": "landing", "layers": [
   {"type": "group", "times": [0.0, 0.11, 0.19], "jitter": {"pitch": 0.02, "gain": 0.3}, "layers": [
     {"type": "noise", "gain": 0.7, "filters": [{"type": "bandpass", "freq": 2200, "q": 2}], "env": {"attack": 0.0002, "tail": 0.01}},
     {"type": "sine", "freq": 1450, "gain": 0.5, "env": {"attack": 0.0003, "tail": 0.25}},
     {"type": "sine", "freq": 2230, "gain": 0.3, "env": {"attack": 0.0003, "tail": 0.18}}],
    "env": {"attack": 0.0001, "decay": 0.3, "level": 0.2, "tail": 0.25}}]},
 "mag_slide": scrape(2309, 1800, 2400, 0.07, 2600, comment="a magazine slid half way into its well"),
 "bolt_handle": click(2310, 1800, q=1.4, tail=0.035, ring=900, comment="a bolt handle lifted or turned down"),
 "bolt_open": scrape(2311, 1500, 900, 0.12, 1900, comment="a rifle bolt drawn back to its stop"),
 "bolt_close": scrape(2312, 900, 1600, 0.1, 2300, comment="a rifle bolt pushed home"),
 "charge_back": scrape(2313, 2200, 1400, 0.09, 2500, comment="a charging handle pulled back"),
 "charge_fwd": scrape(2314, 1400, 2400, 0.06, 3000, comment="a charging handle released: the bolt slams forward"),
}
COMMENT = ("Sounds of the generic-firearm weapons: one shot per calibre (three takes each, so automatic fire does not loop "
           "one sample) and their mechanical sounds. Shots are dry: the forest and city reverb comes from the mixer.")


def write(out):
    # the generic weapons' sources play at full volume: each sound is made at
    # its category's distance below the shot
    for name, r in S.items():
        if not name.startswith('shot_'):
            r.setdefault('below_shot', levels.BELOW[r.get('category', 'handling')])
    out.json(SHEET, {"comment": COMMENT, "sounds": S}, newline=False)
