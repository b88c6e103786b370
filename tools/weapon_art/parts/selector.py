# parts/selector.py: the fire selector "lock": its layer, the four step clips
# between the lever's angles, a touch circle when it can be worked, a sound
# source and the selector script.
from parts import W, clip, tr, sr, audio

# lever angles (safe, semi, full) of each kind of selector
ANGLES = {'two': (0, -35, -35), 'three': (0, -60, -120), 'none': (0, 0, 0)}


def selector(placed, spr, kind, script, fields):
    (lx, ly), _ = placed['lock']
    a0, a1, a2 = ANGLES[kind]
    clips = [clip("locked_auto", 0.08, [tr("", "euler_z", [(0, a0), (0.08, a1)])]),
             clip("semi_auto", 0.08, [tr("", "euler_z", [(0, a1), (0.08, a2)])]),
             clip("fullauto_semi", 0.08, [tr("", "euler_z", [(0, a2), (0.08, a1)])]),
             clip("fullauto_locked", 0.1, [tr("", "euler_z", [(0, a2), (0.1, a0)])])]
    comps = [sr(spr('lock'), 14), {"type": "AnimationPlayer", "clips": clips}, audio()]
    if kind != 'none':
        comps.insert(1, {"type": "Collider2D", "shape": "circle", "radius": 0.22})
    return {"name": "lock", "position": W(lx, ly, -0.5), "components": comps,
            "scripts": [{"class": script, "fields": fields}]}
