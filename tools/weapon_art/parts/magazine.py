# parts/magazine.py: a detachable magazine "clip": its layer, a touch box, the
# Animator states of the magazine scripts (out, clip_up, clip_up_full,
# clip_down, clip_down_half: out of the well, half way, seated), a sound
# source and the magazine script.
# The magazine rests, out of the weapon, from every family's part builders.
from parts import W, box_of, clip, tr, sr, audio
from parts.layers import shadow_child
from parts.view import into_view, layer_box, union

# a magazine that is out lies on its side on the bench, in front of the well
# (under the trigger guard or the fore-end), its feed lips towards the
# muzzle: not hanging square (or crooked) under the well. Its near end is
# FRONT world units ahead of the well, its top edge BELOW units under the top
# of the well; LIE is its turn (a little off the horizontal).
FRONT, BELOW, LIE = 1.2, 1.0, 84


def rest_pose(placed, seat, drop=None):
    # (x, y, turn) of a magazine out of the weapon, from its seat (a local
    # position): lying on its side, or, given a `drop` (an ammunition box),
    # square that far below its seat; moved no further than it must to stay
    # in the picture on every screen, its shadow too
    if drop is None:
        w, h = box_of(placed['mag'][1])
        x, y, turn = seat[0] - h / 2 - FRONT, seat[1] + h / 2 - BELOW - w / 2, LIE
    else:
        x, y, turn = seat[0], seat[1] - drop, 0
    box = layer_box(placed, 'mag', turn=turn)
    if 'mag_shadow' in placed:
        (sx, sy), _ = placed['mag_shadow']
        (mx, my), _ = placed['mag']
        box = union(box, layer_box(placed, 'mag_shadow', ((sx - mx) / 100, -(sy - my) / 100), turn))
    return (*into_view(x, y, box), turn)


def mag_move(name, length, a, b, **kw):
    # a clip moving a magazine from pose a to pose b, each (x, y, turn)
    return clip(name, length, [tr("", "pos_x", [(0, a[0]), (length, b[0])], interp="smooth"),
                               tr("", "pos_y", [(0, a[1]), (length, b[1])], interp="smooth"),
                               tr("", "euler_z", [(0, a[2]), (length, b[2])], interp="smooth")], **kw)


def magazine(placed, spr, drop, script, fields, half=0.35):
    # drop: the design's drop, which a magazine lying on the bench does not use
    # (rest_pose lays it by its size); half: the half-way point
    (gx, gy), gbb = placed['mag']
    mw = W(gx, gy, -0.3)
    seat = (mw[0], mw[1], 0)
    halfway = (mw[0], round(mw[1] - half, 4), 0)
    out = rest_pose(placed, mw)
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
        "scripts": [{"class": script, "fields": fields}], **mag_shadow(placed, spr)}


def mag_shadow(placed, spr):
    # the magazine's own shadow, a child that moves and turns with it
    return {"children": [shadow_child(placed, spr, 'mag_shadow', 'mag', "MagShadow")]} if 'mag_shadow' in placed else {}
