# parts/layers.py: a weapon's art: one SVG per layer of its design under
# sprites/weapons/<folder>/, the chamber round and the fired case of its
# calibre, and its carousel picture (every layer in place, magazine seated).
import math
from art import write_svg, write_shadow, SHADOW_OFFSET
from designs import round_shapes, case_shapes
from parts import tr

SPRITES = 'assets/sprites'


def sprite_of(folder):
    # the sprite name of a layer, as templates name it
    return lambda n: f'weapons/{folder}/{n}'


def write_layers(out, folder, title, parts):
    # {layer: ((x, y) pivot, bbox)} in the weapon's coordinates
    placed = {}
    for name, (shapes, pivot) in parts.items():
        placed[name] = write_svg(out.path(f'{SPRITES}/weapons/{folder}/{name}.svg'), shapes, pivot,
                                 comment=f'{title}: {name} layer, in the weapon\'s own coordinates (muzzle left)')
    return placed


def cartridge_views(x, y, L, d):
    # the round and the fired case of a cartridge of case length L and diameter d
    return round_shapes(x, y, L * 3, d * 2), case_shapes(x, y, L * 2, d * 2)


def write_chamber(out, folder, title, placed, at, calibre, views=cartridge_views):
    # the round seen in the open action and a fired case in the port, at `at`;
    # views(x, y, L, d) draws the live round and the fired case
    cx, cy = at
    live, fired = views(cx, cy, *calibre)
    placed['chamber'] = write_svg(out.path(f'{SPRITES}/weapons/{folder}/chamber.svg'), live,
                                  comment=f'{title}: the round seen in the open action')
    placed['case_port'] = write_svg(out.path(f'{SPRITES}/weapons/{folder}/case_port.svg'), fired,
                                    comment=f'{title}: a fired case in the port')


# the carousel shows its picture in 960 x 400 of the 1920 x 1080 screen:
# rasterised no larger than that
PICTURE_FIT = (960, 400)


def write_picture(out, picture, label, parts, order, length):
    # the carousel picture scene_gun/Guns/<picture>: the layers of `order` that the design has
    shapes = []
    for n in order:
        if n in parts: shapes += parts[n][0]
    write_svg(out.path(f'{SPRITES}/scene_gun/Guns/{picture}.svg'), shapes, None, comment=f'carousel picture of {label}', bg=None,
              ppu=max(100, int(length / 5.5)), fit=PICTURE_FIT)


# what casts no shadow in the weapon's: what is shown or hidden, and the
# magazine, which casts its own (it goes with it)
NO_SHADOW = ('mag', 'chamber', 'case_port', 'shell')


def write_shadows(out, folder, title, parts, placed, order, own=()):
    # "shadow": the weapon's shadow on the bench, of the layers of `order`
    # (the carousel picture's); "mag_shadow" the magazine's, and
    # "<layer>_shadow" that of each layer of `own`: parts that swing or fold
    # away from where the picture shows them (a folding stock) cast their own
    # shadow, a child that moves with them, so that none is left behind
    shapes = [s for n in order if n in parts and n not in NO_SHADOW and n not in own for s in parts[n][0]]
    if shapes:
        placed['shadow'] = write_shadow(out.path(f'{SPRITES}/weapons/{folder}/shadow.svg'), shapes,
                                        comment=f'{title}: its shadow on the bench')
    for n in ('mag',) + tuple(own):
        if n in parts:
            what = 'magazine' if n == 'mag' else n
            placed[f'{n}_shadow'] = write_shadow(out.path(f'{SPRITES}/weapons/{folder}/{n}_shadow.svg'), parts[n][0],
                                                 comment=f'{title}: the {what}\'s shadow on the bench')


def shadow_child(placed, spr, layer, under, name):
    # the shadow of `layer`'s sprite as a child of the object placed at `under`
    # (a layer name), drawn below every part
    (sx, sy), _ = placed[layer]
    (ux, uy), _ = placed[under]
    return {"name": name, "position": [round((sx - ux) / 100, 4), round(-(sy - uy) / 100, 4), 0.05],
            "components": [{"type": "SpriteRenderer", "sprite": spr(layer), "order": SHADOW_ORDER}]}


SHADOW_ORDER = 1


def shadow_turn_keys(child, turn, smooth=True, steps=6):
    # pos_x and pos_y keys for a shadow child (of shadow_child) while an
    # ancestor turns through the euler_z keys `turn` (its clip's own times and
    # degrees): the silhouette turns with the weapon, but its offset is turned
    # back, so the shadow keeps falling down and to the right of it. Sampled
    # `steps` times between keys, to be played with linear interpolation.
    ox, oy = SHADOW_OFFSET[0] / 100, -SHADOW_OFFSET[1] / 100
    cx, cy = child["position"][0] - ox, child["position"][1] - oy
    xs, ys = [], []
    for (t0, a0), (t1, a1) in zip(turn, turn[1:]):
        for i in range(steps + 1):
            if xs and i == 0:
                continue
            u = i / steps
            a = math.radians(a0 + (a1 - a0) * (u * u * (3 - 2 * u) if smooth else u))
            t = t0 + (t1 - t0) * u
            xs.append((t, cx + math.cos(a) * ox + math.sin(a) * oy))
            ys.append((t, cy - math.sin(a) * ox + math.cos(a) * oy))
    return xs, ys


def turning_shadow(placed, spr, layer, under, name, turn, path_=None):
    # the shadow of a part that turns on its own (shadow_child of `layer`
    # under the part `under`, which turns through the euler_z keys `turn`,
    # played smoothly): the child placed for the part's first angle, and the
    # tracks (for the clip that turns the part; `path_` is the child's path
    # from the clip's object) that keep it falling down and to the right
    child = shadow_child(placed, spr, layer, under, name)
    xs, ys = shadow_turn_keys(child, turn)
    child["position"] = [round(xs[0][1], 4), round(ys[0][1], 4), child["position"][2]]
    path_ = path_ or name
    return child, [tr(path_, 'pos_x', xs, interp='linear'), tr(path_, 'pos_y', ys, interp='linear')]
