# parts/magazine.py: a detachable magazine "clip": its layer, a touch box, the
# Animator states of the magazine scripts (out, clip_up, clip_up_full,
# clip_down, clip_down_half: out of the well, half way, seated), a sound
# source and the magazine script.
# The magazine rests, out of the weapon, from every family's part builders.
from parts import W, box_of, clip, tr, sr, audio

# a magazine that is out lies on the bench: dropped below its seat, a little
# behind it and tipped back, not hanging square under the well
REST_SHIFT, REST_TILT = 0.3, -12


def rest_pose(seat, drop):
    # (x, y, turn) of a magazine out of the weapon, from its seat (a local position)
    return (round(seat[0] + REST_SHIFT, 4), round(seat[1] - drop, 4), REST_TILT)


def mag_move(name, length, a, b, **kw):
    # a clip moving a magazine from pose a to pose b, each (x, y, turn)
    return clip(name, length, [tr("", "pos_x", [(0, a[0]), (length, b[0])], interp="smooth"),
                               tr("", "pos_y", [(0, a[1]), (length, b[1])], interp="smooth"),
                               tr("", "euler_z", [(0, a[2]), (length, b[2])], interp="smooth")], **kw)


def magazine(placed, spr, drop, script, fields, half=0.35):
    # drop: how far below its seat the magazine rests when out; half: the half-way point
    (gx, gy), gbb = placed['mag']
    mw = W(gx, gy, -0.3)
    seat = (mw[0], mw[1], 0)
    halfway = (mw[0], round(mw[1] - half, 4), 0)
    out = rest_pose(mw, drop)
    clips = [mag_move("mag_out_pose", 0.1, out, out), mag_move("mag_up_half", 0.12, out, halfway),
             mag_move("mag_up_full", 0.06, halfway, seat), mag_move("mag_down", 0.18, seat, out),
             mag_move("mag_down_half", 0.14, halfway, out)]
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
