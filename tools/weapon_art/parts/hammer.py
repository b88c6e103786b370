# parts/hammer.py: a visible hammer "Oroz": its layer, a touch circle on the
# spur, the Animator states the hammer scripts set (idle, orozBack,
# orozBackSlow, orozFwdSlow, orozFwd), a sound source and the hammer script.
from parts import W, clip, tr, sr, audio


def hammer(placed, spr, script, fields, cocked=-38):
    (hx, hy), _ = placed['hammer']
    clips = [clip(n, l, [tr("", "euler_z", k)]) for n, l, k in [
        ("hammer_rest", 0.1, [(0, 0), (0.1, 0)]), ("hammer_cock", 0.05, [(0, 0), (0.05, cocked)]),
        ("hammer_cock_slow", 0.13, [(0, 0), (0.13, cocked)]), ("hammer_lower", 0.2, [(0, cocked), (0.2, 0)]),
        ("hammer_fall", 0.025, [(0, cocked), (0.025, 0)])]]
    return {"name": "Oroz", "position": W(hx, hy, -0.45), "components": [
        sr(spr('hammer'), 13),
        {"type": "Collider2D", "shape": "circle", "offset": [0.12, 0.4], "radius": 0.2},
        {"type": "Animator", "clips": clips, "states": [
            {"name": "idle", "clip": "hammer_rest"}, {"name": "orozBack", "clip": "hammer_cock"},
            {"name": "orozBackSlow", "clip": "hammer_cock_slow"}, {"name": "orozFwdSlow", "clip": "hammer_lower"},
            {"name": "orozFwd", "clip": "hammer_fall"}], "default_state": "idle"},
        audio()],
        "scripts": [{"class": script, "fields": fields}]}
