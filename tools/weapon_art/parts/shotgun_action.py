# parts/shotgun_action.py: the shotgun's hand-worked parts: the pump
# ("Action", mirrored in x, holding "PumpHolder/rel_button": the fore-end
# with the bolt it drives), the lever ("rel_button" at the lever's pivot,
# turning "Lever" and sliding "Bolt", and the carrier "Repertir"), the
# receiver's side that hides the open bolt, the round and hull seen in the
# open action, the tang safety "lock" and the half-cock hammer "oroz".
from parts import W, box_of, clip, tr, sr, audio
from parts.action import local_to
from parts.layers import turning_shadow

# the close stroke's scene events: the advertisement pacing, and the end of
# the chamber's animation
CLOSE_EVENTS = [{"time": 0.05, "method": "SarzerReklama"}, {"time": 0.1, "method": "MetakCevRot"}]
# layer orders: the frame is 10; what is seen through the port lies above it
ORDER = {'chamber': 11, 'bolt': 12, 'port_cover': 13, 'pump': 14, 'lever': 14, 'gate': 12, 'carrier': 9,
         'hammer': 13, 'lock': 15, 'shell': 30}


def pump(placed, spr, travel, script, fields):
    # travel: how far the fore-end moves back (world units, negative)
    X = travel
    (px, py), pbb = placed['pump']
    pump_w = W(px, py)
    bolt = local_to(pump_w, W(*placed['bolt'][0]), 0.05)
    clips = [
        clip("rel_part_back2", 0.09, [tr("", "pos_x", [(0, 0), (0.09, X)], interp="smooth")]),
        # the advertisement pacing runs as the action closes (the drag's
        # close plays "UbaciMetak" instead)
        clip("rel_part_fwd2", 0.11, [tr("", "pos_x", [(0, X), (0.11, 0)], interp="smooth")],
             events=CLOSE_EVENTS),
        # the bolt tips up into the barrel's lock as the round goes home
        clip("UbaciMetak", 0.12, [tr("Bolt", "pos_y", [(0, bolt[1] - 0.03), (0.08, bolt[1] + 0.02), (0.12, bolt[1])])],
             events=[{"time": 0.05, "method": "SarzerReklama"}]),
    ]
    w_, h_ = box_of(pbb)
    rel_button = {"name": "rel_button", "components": [
        sr(spr('pump'), ORDER['pump'], flip_x=True),
        {"type": "Collider2D", "shape": "box", "size": [w_, max(h_ + 0.2, 0.6)]},
        {"type": "Animator", "clips": [clip("rest_pose", 0.1, [tr("", "pos_x", [(0, 0), (0.1, 0)])])],
         "states": [{"name": "idle", "clip": "rest_pose"}], "default_state": "idle"},
        {"type": "AnimationPlayer", "clips": clips},
        audio()],
        "scripts": [{"class": script, "fields": fields}],
        "children": [{"name": "Bolt", "position": bolt, "components": [sr(spr('bolt'), ORDER['bolt'], flip_x=True)]}]}
    return {"name": "Action", "scale": [-1, 1], "children": [
        {"name": "PumpHolder", "position": [-pump_w[0], pump_w[1], -0.3], "children": [rel_button]}]}


def lever(placed, spr, open_angle, bolt_travel, script, fields):
    # "rel_button" at the lever's pivot: its touch area is the bottom of the
    # finger loop, below the trigger
    (lx, ly), lbb = placed['lever']
    pivot = W(lx, ly)
    (bx, by), _ = placed['bolt']
    bolt = [round(W(bx, by)[0] - pivot[0], 4), round(W(bx, by)[1] - pivot[1], 4), -0.02]
    x0, y0, x1, y1 = lbb
    loop_w = W((x0 + x1) / 2 + (x1 - x0) * 0.15, y1 - (y1 - y0) * 0.22)
    # the lever casts its own shadow, which swings down with it
    opening, closing = [(0, 0), (0.12, open_angle)], [(0, open_angle), (0.12, 0)]
    shadow, open_keys = turning_shadow(placed, spr, 'lever_shadow', 'lever', "LeverShadow", opening, "Lever/LeverShadow")
    _, close_keys = turning_shadow(placed, spr, 'lever_shadow', 'lever', "LeverShadow", closing, "Lever/LeverShadow")
    clips = [
        clip("rel_part_back2", 0.12, [tr("Lever", "euler_z", opening, interp="smooth"),
                                      tr("Bolt", "pos_x", [(0, bolt[0]), (0.12, bolt[0] + bolt_travel)], interp="smooth")] + open_keys),
        clip("rel_part_fwd2", 0.12, [tr("Lever", "euler_z", closing, interp="smooth"),
                                     tr("Bolt", "pos_x", [(0, bolt[0] + bolt_travel), (0.12, bolt[0])], interp="smooth")] + close_keys,
             events=CLOSE_EVENTS),
    ]
    w_, h_ = box_of(lbb)
    return {"name": "rel_button", "position": [pivot[0], pivot[1], -0.3], "components": [
        {"type": "Collider2D", "shape": "box", "offset": [round(loop_w[0] - pivot[0], 3), round(loop_w[1] - pivot[1], 3)],
         "size": [round(w_ * 0.7, 3), round(h_ * 0.5, 3)]},
        {"type": "AnimationPlayer", "clips": clips},
        audio()],
        "scripts": [{"class": script, "fields": fields}],
        "children": [{"name": "Lever", "components": [sr(spr('lever'), ORDER['lever'])], "children": [shadow]},
                     {"name": "Bolt", "position": bolt, "components": [sr(spr('bolt'), ORDER['bolt'])]}]}


def carrier(placed, spr):
    # "Repertir": the carrier that lifts the next round as the lever closes
    (cx, cy), _ = placed['carrier']
    return {"name": "Repertir", "position": W(cx, cy, -0.1), "components": [
        sr(spr('carrier'), ORDER['carrier']),
        {"type": "Animator", "clips": [clip("carrier_rest", 0.1, [tr("", "euler_z", [(0, 0), (0.1, 0)])]),
                                       clip("carrier_lift", 0.16, [tr("", "euler_z", [(0, 0), (0.06, 9), (0.16, 0)])])],
         "states": [{"name": "rest", "clip": "carrier_rest"}, {"name": "repetirDesno", "clip": "carrier_lift", "loop": False}],
         "transitions": [{"from": "repetirDesno", "to": "rest", "exit_time": 1}], "default_state": "rest"}]}


def port_cover(placed, spr):
    (x, y), _ = placed['port_cover']
    return {"name": "PortCover", "position": W(x, y, -0.32), "components": [sr(spr('port_cover'), ORDER['port_cover'])]}


def chamber_views(placed, spr):
    # "Metak" (the round seen in the open action) and "Caura" (a fired hull), hidden at first
    return [
        {"name": "Metak", "position": W(*placed['chamber'][0], -0.31), "components": [sr(spr('chamber'), ORDER['chamber'], enabled=False)]},
        {"name": "Caura", "position": W(*placed['case_port'][0], -0.31), "components": [sr(spr('case_port'), ORDER['chamber'], enabled=False)]},
    ]


def tang_safety(placed, spr, travel, script, fields):
    # "lock": a slide on the receiver's top, forward (left) = fire; at rest it
    # stands where the lever's start puts it (lockFree: at fire)
    (lx, ly), lbb = placed['lock']
    at = W(lx, ly, -0.5)
    safe_x = round(at[0] + travel, 4)
    w_, h_ = box_of(lbb)
    return {"name": "lock", "position": at, "components": [
        sr(spr('lock'), ORDER['lock']),
        {"type": "Collider2D", "shape": "box", "size": [max(w_, 0.6), max(h_, 0.5)]},
        {"type": "AnimationPlayer", "clips": [clip("locked_auto", 0.06, [tr("", "pos_x", [(0, safe_x), (0.06, at[0])])])]},
        audio()],
        "scripts": [{"class": script, "fields": fields}]}


def hammer(placed, spr, script, fields, half=-18, full=-40):
    # "oroz": down, half cock, full cock; the trigger drops it ("orozDeCockF")
    (hx, hy), _ = placed['hammer']
    clips = [clip(n, l, [tr("", "euler_z", k)]) for n, l, k in [
        ("hammer_down", 0.1, [(0, 0), (0.1, 0)]), ("hammer_half", 0.06, [(0, 0), (0.06, half)]),
        ("hammer_full", 0.06, [(0, half), (0.06, full)]), ("hammer_lower", 0.25, [(0, full), (0.1, full - 3), (0.25, 0)]),
        ("hammer_fall", 0.03, [(0, full), (0.03, 0)])]]
    return {"name": "oroz", "position": W(hx, hy, -0.45), "components": [
        sr(spr('hammer'), ORDER['hammer']),
        {"type": "Collider2D", "shape": "circle", "offset": [0.25, 0.55], "radius": 0.28},
        {"type": "Animator", "clips": clips, "states": [
            {"name": "down", "clip": "hammer_down"}, {"name": "orozHalfCock", "clip": "hammer_half"},
            {"name": "orozFullCock", "clip": "hammer_full"}, {"name": "orozDeCock", "clip": "hammer_lower"},
            {"name": "orozDeCockF", "clip": "hammer_fall"}], "default_state": "down"},
        audio()],
        "scripts": [{"class": script, "fields": fields}]}
