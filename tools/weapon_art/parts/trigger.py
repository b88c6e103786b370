# parts/trigger.py: the trigger object "trigger": its layer, a touch circle
# below its pivot, the travel clips the trigger scripts play, a sound source,
# and the family's trigger script with its fields.
from parts import W, box_of, clip, tr, sr, audio

# (clip, length, euler_z keys): full pull 18 degrees, the half-way stop 8,
# the short pull of a held-open action 6
TRAVEL = [
    ("trigger_back", 0.05, [(0, 0), (0.05, 18)]), ("trigger_idle", 0.08, [(0, 18), (0.08, 0)]),
    ("trigger_idle_half", 0.08, [(0, 18), (0.08, 8)]), ("trigger_lil", 0.04, [(0, 0), (0.04, 6)]),
    ("trigger_lil_back", 0.05, [(0, 6), (0.05, 0)]), ("triggerDoPola", 0.06, [(0, 0), (0.06, 8)]),
    ("triggerOdPola", 0.06, [(0, 8), (0.06, 0)]), ("triggerOdPolaDoKraja", 0.04, [(0, 8), (0.04, 18)])]


def trigger(placed, spr, script, fields, travel=TRAVEL):
    (tx, ty), tbb = placed['trigger']
    clips = [clip(n, l, [tr("", "euler_z", k)], wrap="clamp_forever") for n, l, k in travel]
    _, th = box_of(tbb)
    return {"name": "trigger", "position": W(tx, ty, -0.35),
            "components": [sr(spr('trigger'), 9),
                           {"type": "Collider2D", "shape": "circle", "offset": [0, -round(th / 2, 3)], "radius": 0.3},
                           {"type": "AnimationPlayer", "clips": clips},
                           audio()],
            "scripts": [{"class": script, "fields": fields}]}
