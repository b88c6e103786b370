# parts/magazine.py: a detachable magazine "clip": its layer, a touch box, the
# Animator states of the magazine scripts (out, clip_up, clip_up_full,
# clip_down, clip_down_half: out of the well, half way, seated), a sound
# source and the magazine script.
from parts import W, box_of, clip, tr, sr, audio


def magazine(placed, spr, drop, script, fields, half=0.35):
    # drop: how far below its seat the magazine rests when out; half: the half-way point
    (gx, gy), gbb = placed['mag']
    mw = W(gx, gy, -0.3)
    y0 = mw[1]
    yh, yo = round(y0 - half, 4), round(y0 - drop, 4)
    clips = [clip(n, l, [tr("", "pos_y", k, interp="smooth")]) for n, l, k in [
        ("mag_out_pose", 0.1, [(0, yo), (0.1, yo)]), ("mag_up_half", 0.12, [(0, yo), (0.12, yh)]),
        ("mag_up_full", 0.06, [(0, yh), (0.06, y0)]), ("mag_down", 0.18, [(0, y0), (0.18, yo)]),
        ("mag_down_half", 0.14, [(0, yh), (0.14, yo)])]]
    gw, gh = box_of(gbb)
    return {"name": "clip", "position": mw, "components": [
        sr(spr('mag'), 7),
        {"type": "Collider2D", "shape": "box", "size": [min(gw, 1.2), min(gh, 1.6)]},
        {"type": "Animator", "clips": clips, "states": [
            {"name": "out", "clip": "mag_out_pose"}, {"name": "clip_up", "clip": "mag_up_half"},
            {"name": "clip_up_full", "clip": "mag_up_full"}, {"name": "clip_down", "clip": "mag_down"},
            {"name": "clip_down_half", "clip": "mag_down_half"}], "default_state": "out"},
        audio()],
        "scripts": [{"class": script, "fields": fields}]}
