# parts/tube.py: loading a tube magazine: the loose shell "Shell" (the round
# loader DragObject: it is dragged to the loading port or sent in by action
# button 5, and shows again at its place once it has gone in), the port's
# target volume "LoadingPort" (tagged "cev") and a lever action's spring gate
# "LoadingGate1".
from parts import W, box_of, clip, tr, sr, audio

SHELL_ORDER = 30


def loose_shell(placed, spr, rest, port, script, fields):
    # rest, port: weapon points; the shell rises into the port from below and
    # is gone from sight as it passes the port's edge
    r = W(*rest, -0.6)
    p = W(*port)
    below = (round(p[0] + 0.25, 4), round(p[1] - 0.45, 4))
    mouth = (round(p[0] + 0.1, 4), round(p[1] - 0.05, 4))
    w_, h_ = box_of(placed['shell'][1])

    def flight(name, keys):
        # keys: (time, (x, y)); hidden once it reaches the last point
        end = keys[-1][0]
        return clip(name, end + 0.02, [tr("", "pos_x", [(t, at[0]) for t, at in keys], interp="smooth"),
                                       tr("", "pos_y", [(t, at[1]) for t, at in keys], interp="smooth"),
                                       tr("", "sprite_enabled", [(0, 1), (end, 1), (end + 0.02, 0)], interp="step")])

    clips = [
        clip("GranSpawn", 0.25, [tr("", "pos_x", [(0, r[0]), (0.25, r[0])]), tr("", "pos_y", [(0, r[1]), (0.25, r[1])]),
                                 tr("", "scale_x", [(0, 0.6), (0.25, 1)], interp="smooth"),
                                 tr("", "scale_y", [(0, 0.6), (0.25, 1)], interp="smooth"),
                                 tr("", "sprite_enabled", [(0, 1), (0.25, 1)], interp="step")]),
        flight("GranUlazi", [(0, below), (0.16, mouth)]),
        flight("GranUlazi2", [(0, r), (0.38, below), (0.55, mouth)]),
    ]
    return {"name": "Shell", "position": r, "components": [
        sr(spr('shell'), SHELL_ORDER),
        {"type": "Collider2D", "shape": "box", "size": [max(w_, 1.0) + 0.2, max(h_, 0.5) + 0.2]},
        {"type": "AnimationPlayer", "clips": clips},
        audio()],
        "scripts": [{"class": script, "fields": fields}]}


def loading_port(port, size=(1.4, 0.9)):
    # the target volume: a shell let go over it goes in
    p = W(*port, -0.6)
    return {"name": "LoadingPort", "tag": "cev", "position": [p[0], round(p[1] - 0.2, 4), p[2]],
            "components": [{"type": "Collider2D", "shape": "box", "size": list(size), "is_trigger": True}]}


def loading_gate(placed, spr, swing=-24):
    (gx, gy), _ = placed['gate']
    return {"name": "LoadingGate1", "position": W(gx, gy, -0.35), "components": [
        sr(spr('gate'), 12),
        {"type": "Animator", "clips": [clip("gate_rest", 0.1, [tr("", "euler_z", [(0, 0), (0.1, 0)])]),
                                       clip("gate_shut", 0.06, [tr("", "euler_z", [(0, swing), (0.06, 0)])]),
                                       clip("gate_pushed", 0.05, [tr("", "euler_z", [(0, 0), (0.05, swing)])])],
         "states": [{"name": "rest", "clip": "gate_rest"}, {"name": "gateClosed", "clip": "gate_shut"},
                    {"name": "gateOpen", "clip": "gate_pushed"}],
         "default_state": "rest"}]}
