# parts/body.py: the weapon's frame, "Body", with the action-button bindings
# (_toolScript fields scrFIRE, scrRELOAD, ... naming the objects each button drives).
from parts import W, sr


def body(placed, spr, bindings, order=10):
    (x, y), _ = placed['frame']
    return {"name": "Body", "position": W(x, y), "components": [sr(spr('frame'), order)],
            "scripts": [{"class": "_toolScript", "fields": bindings}]}
