# parts/action.py: the action a player pulls back: "Action" (mirrored in x,
# so that pulling the part to the right moves it back: its local x falls)
# holding "SlideHolder/rel_button" (the slide or bolt, its travel clips, the
# feed round, a bolt handle) and, when the design has one, the moving panel
# "PanelHolder/rel_panel"; and the slide stop lever "slideRel".
from parts import W, box_of, clip, tr, sr, audio


def local_to(part_w, at_w, z):
    # a point of the weapon as a local position under a mirrored holder at part_w
    return [round(-(at_w[0] - part_w[0]), 4), round(at_w[1] - part_w[1], 4), z]


def action(placed, spr, travel, script, fields, handle=False, panel_travel=0):
    # travel: how far the part moves back (world units, negative: to the muzzle's
    # far side); handle: a bolt handle that lifts ("ruckaGore") before the pull
    X = travel
    (scx, scy), sbb = placed['slide']
    slide_w = W(scx, scy)
    children = []
    clips = [clip("rel_part_back2", 0.035, [tr("", "pos_x", [(0, 0), (0.035, X)])]),
             clip("rel_part_fwd2", 0.06, [tr("", "pos_x", [(0, X), (0.06, 0)])])]
    feed = local_to(slide_w, W(*placed['chamber'][0]), 0.05)
    children.append({"name": "Feed", "position": feed, "components": [sr(spr('chamber'), 11, enabled=False, flip_x=True)]})
    clips.append(clip("UbaciMetak", 0.12, [tr("Feed", "pos_y", [(0, feed[1] - 0.25), (0.1, feed[1])]),
                                            tr("Feed", "sprite_enabled", [(0, 1), (0.11, 1), (0.12, 0)], interp="step")]))
    if handle:
        hl = local_to(slide_w, W(*placed['handle'][0]), -0.02)
        children.append({"name": "Handle", "position": hl, "components": [sr(spr('handle'), 13, flip_x=True)]})
        clips.append(clip("ruckaGore", 0.15, [tr("Handle", "pos_y", [(0, hl[1]), (0.15, hl[1] + 0.42)])]))
    else:
        clips.append(clip("ruckaGore", 0.15, [tr("Feed", "pos_x", [(0, feed[0]), (0.15, feed[0])])]))
    sw_, sh_ = box_of(sbb)
    rel_button = {"name": "rel_button", "components": [
        sr(spr('slide'), 12, flip_x=True),
        {"type": "Collider2D", "shape": "box", "size": [min(sw_, 3.0), max(sh_, 0.5)]},
        {"type": "Animator", "clips": [clip("rest_pose", 0.1, [tr("", "pos_x", [(0, 0), (0.1, 0)])]),
                                       clip("open_pose", 0.1, [tr("", "pos_x", [(0, X), (0.1, X)])])],
         "states": [{"name": "idle", "clip": "rest_pose"}, {"name": "rel_part_fwd", "clip": "rest_pose"},
                    {"name": "rel_part_back", "clip": "open_pose"}], "default_state": "idle"},
        {"type": "AnimationPlayer", "clips": clips},
        audio()],
        "scripts": [{"class": script, "fields": fields}], "children": children}
    holder = {"name": "Action", "scale": [-1, 1], "children": [
        {"name": "SlideHolder", "position": [-slide_w[0], slide_w[1], -0.3], "children": [rel_button]}]}
    loose = []
    if 'bolt' in placed:
        (bx, by), _ = placed['bolt']
        bw = W(bx, by)
        holder["children"].insert(0, {"name": "PanelHolder", "position": [-bw[0], bw[1], -0.05], "children": [
            {"name": "rel_panel", "components": [sr(spr('bolt'), 11, flip_x=True),
                                                 {"type": "AnimationPlayer", "clips": [clip("rel_panel", 0.1, [tr("", "pos_x", [(0, 0), (0.1, panel_travel)])])]}]}]})
    else:
        # the scripts play "rel_panel" on every weapon: a still one where nothing moves
        loose.append({"name": "rel_panel", "components": [
            {"type": "AnimationPlayer", "clips": [clip("rel_panel", 0.1, [tr("", "pos_x", [(0, 0), (0.1, 0)])])]}]})
    # the panel stand-in comes before the action among the weapon's children
    return loose + [holder]


def slide_stop(placed, spr, sound="slide_catch"):
    # "slideRel": the slide stop lever, raised ("slideUp") while the slide is held open
    (rx, ry), _ = placed['slide_release']
    return {"name": "slideRel", "position": W(rx, ry, -0.4), "components": [
        sr(spr('slide_release'), 13),
        {"type": "AnimationPlayer", "clips": [clip("slideUp", 0.04, [tr("", "euler_z", [(0, 0), (0.04, -10)])]),
                                              clip("slideDown", 0.05, [tr("", "euler_z", [(0, -10), (0.05, 0)])])]},
        {"type": "AudioSource", "clip": sound, "output": "default"}]}
