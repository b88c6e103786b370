# parts/body.py: the weapon's frame, "Body", with the action-button bindings
# (_toolScript fields scrFIRE, scrRELOAD, ... naming the objects each button drives).
# Its child "Shadow" is the weapon's shadow on the bench, when the family wrote one.
from parts import W, sr
from parts.layers import shadow_child


def body(placed, spr, bindings, order=10):
    (x, y), _ = placed['frame']
    b = {"name": "Body", "position": W(x, y), "components": [sr(spr('frame'), order)],
         "scripts": [{"class": "_toolScript", "fields": bindings}]}
    if 'shadow' in placed:
        b["children"] = [shadow_child(placed, spr, 'shadow', 'frame', "Shadow")]
    return b
