# parts/view.py: the part of a weapon's own space that the gun stage shows on
# every screen from 4:3 to 21:9, and the placing of what lies on the bench
# (a magazine out, a loose round) inside it.
#
# The stage scales the weapon's holder by u = t - 16/9 + 1 (t: the screen's
# width / height) and the weapon by a band of t, and its camera shows 5 units
# above and below the centre (4.2 below 1.55:1) and 5 t (4.2 t) to each side.
# Within a band the weapon grows faster than the view, so each band's worst
# screen is its widest one; the worst of all are just under 2.3:1 (height,
# the weapon 1.4 times its 16:9 size) and just under 1.55:1 (width).
# tests/render/weapon_fit_test.cpp checks every weapon on the real stage.
import math


def weapon_scale(t):
    # the weapon's (x, y) scale in the holder on a screen of ratio t
    if 1.75 < t < 2: return 0.87, 0.85
    if t < 1.4: return 1.1, 1.11
    if 2 <= t < 2.3: return 0.8, 0.8
    if t >= 2.3: return 0.69, 0.68
    return 1, 1


def camera(t):
    # half the view's height, world units
    return 5 if t >= 1.55 else 4.2


# the widest screen of each stretch of ratios over which the camera and the
# band stay the same (the stretch's worst): just under 1.4, 1.55, 2 and 2.3,
# and 1.75 and 21:9 themselves
EPS = 1e-6
WORST = (1.4 - EPS, 1.55 - EPS, 1.75, 2 - EPS, 2.3 - EPS, 7 / 3)
# what lies on the bench keeps this far (weapon units) inside the edges
MARGIN = 0.15


def shown(t):
    # (half width, half height) of the view in the weapon's own units
    u = t - 16 / 9 + 1
    kx, ky = weapon_scale(t)
    return camera(t) * t / (u * kx), camera(t) / (u * ky)


HALF_W = min(shown(t)[0] for t in WORST)
HALF_H = min(shown(t)[1] for t in WORST)


def layer_box(placed, layer, at=(0, 0), turn=0, scale=(1, 1)):
    # the box (x0, y0, x1, y1, local units, y up) of a layer's sprite whose
    # pivot is `at` within an object turned by `turn` degrees, scaled by `scale`
    (px, py), (x0, y0, x1, y1) = placed[layer]
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    xs, ys = [], []
    for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        lx, ly = ((x - px) / 100 + at[0]) * scale[0], (-(y - py) / 100 + at[1]) * scale[1]
        xs.append(lx * c - ly * s)
        ys.append(lx * s + ly * c)
    return min(xs), min(ys), max(xs), max(ys)


def union(*boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def into_view(x, y, box):
    # (x, y) of an object moved the least so that `box` (its sprites' box
    # around the object) lies inside the view, MARGIN within its edges
    lo_x, lo_y, hi_x, hi_y = -HALF_W + MARGIN, -HALF_H + MARGIN, HALF_W - MARGIN, HALF_H - MARGIN
    dx = max(0, lo_x - (x + box[0])) - max(0, (x + box[2]) - hi_x)
    dy = max(0, lo_y - (y + box[1])) - max(0, (y + box[3]) - hi_y)
    return round(x + dx, 4), round(y + dy, 4)
