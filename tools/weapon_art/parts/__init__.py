# parts: the builders of a weapon template's objects, one module per part
# (body, trigger, action, hammer, selector, magazine, effects, counter
# label, layers). A family module (families/) combines them. This file holds
# the small pieces they all use: weapon coordinates to world units, clips,
# tracks and the common components.


def W(x, y, z=0.0):
    # a point of the weapon's art (SVG units, y down) as a local position
    return [round(x / 100, 4), round(-y / 100, 4), z]


def clip(name, length, tracks, wrap=None, sprites=None, events=None):
    c = {"name": name, "length": length, "tracks": tracks}
    if wrap: c["wrap"] = wrap
    if sprites: c["sprites"] = sprites
    if events: c["events"] = events
    return c


def tr(path_, prop, keys, interp=None):
    t = {"path": path_, "property": prop, "keys": [[round(a, 4), round(b, 4)] for a, b in keys]}
    if interp: t["interp"] = interp
    return t


def emitter(sprite, **kw):
    e = {"type": "ParticleEmitter", "sprite": sprite}
    e.update(kw)
    return e


def sr(sprite, order, **kw):
    d = {"type": "SpriteRenderer", "sprite": sprite, "order": order}
    d.update(kw)
    return d


def audio():
    return {"type": "AudioSource", "output": "default"}


def box_of(bb, pad=0):
    x0, y0, x1, y1 = bb
    return [round((x1 - x0) / 100 + pad, 3), round((y1 - y0) / 100 + pad, 3)]


def without_false(fields):
    # script fields that are false are left out (false is every field's default)
    return {k: v for k, v in fields.items() if v is not False}


def recoil_clip(recoil):
    # the holder's recoil clip of a manifest row: pos_x and euler_z keys
    px, rot = recoil['pos_x'], recoil['euler_z']
    return clip(recoil['name'], max(px[-1][0], rot[-1][0]),
                [tr("", "pos_x", px, interp="smooth"), tr("", "euler_z", rot, interp="smooth")])
