# designs_shotgun.py: the layers of the shotgun family's weapons as shapes
# (weapon coordinates: SVG units, 100 per world unit, y down, muzzle left),
# with the points their templates need, and the 12-gauge shell and hull.
# Each design returns (parts, info): parts {layer: (shapes, pivot or None)}.
# The designs are drawn at 1.25 times their size and scaled to it (SCALE).
import re
from art import Shape, poly, rect, circle, path, line

SCALE = 0.8


def scaled(parts, info, k=SCALE):
    # every coordinate of the layers, pivots and points times k (line widths stay)
    def num(v): return round(v * k, 2)
    def shape(s):
        kw = dict(s.kw)
        for key in ('x', 'y', 'w', 'h', 'cx', 'cy', 'r', 'x1', 'y1', 'x2', 'y2'):
            if key in kw and not (s.kind == 'line' and key == 'sw'):
                kw[key] = num(kw[key])
        if 'pts' in kw: kw['pts'] = [num(v) for v in kw['pts']]
        if 'd' in kw: kw['d'] = re.sub(r'-?\d+(?:\.\d+)?', lambda m: f'{num(float(m.group(0))):g}', kw['d'])
        return Shape(s.kind, s.mat, **kw)
    def point(v): return tuple(num(a) for a in v) if isinstance(v, tuple) else v
    out = {n: ([shape(s) for s in shapes], point(pv) if pv else None) for n, (shapes, pv) in parts.items()}
    inf = {key: (point(v) if isinstance(v, tuple) else (num(v) if key == 'length' else v)) for key, v in info.items()}
    return out, inf


def shell_shapes(x, y, L, d, hull='shell_red'):
    # a 12-gauge shell lying along x, crimp to the left, brass head to the right
    head = L * 0.26
    return [rect(hull, x - L / 2, y - d / 2, L - head + 2, d, rx=d * 0.18, sw=2),
            *[line('#5a1010', x - L / 2 + 4 + i * 5, y - d / 2 + 3, x - L / 2 + 8 + i * 5, y + d / 2 - 3, 1.5) for i in range(2)],
            rect('brass', x + L / 2 - head, y - d / 2 - 1, head, d + 2, rx=2, sw=2),
            line('#6e4e17', x + L / 2 - 3, y - d / 2 + 1, x + L / 2 - 3, y + d / 2 - 1, 2)]


def hull_shapes(x, y, L, d):
    # a fired hull: the crimp opened out, darker plastic
    head = L * 0.26
    return [poly('shell_dark', x - L / 2 - 4, y - d / 2 - 3, x + L / 2 - head + 2, y - d / 2, x + L / 2 - head + 2, y + d / 2,
                 x - L / 2 - 4, y + d / 2 + 3, x - L / 2 + 2, y, sw=2),
            rect('brass', x + L / 2 - head, y - d / 2 - 1, head, d + 2, rx=2, sw=2)]


def ribs(x0, x1, y0, y1, step, colour='#3a230f', w=3):
    return [line(colour, x, y0, x, y1, w) for x in range(int(x0), int(x1), step)]


# ---------------------------------------------------------------- Chainwas 500 (pump)
def chainwas_500():
    p = {}
    p['frame'] = ([
        # barrel with a ventilated rib and its bead
        rect('black', -1010, -50, 890, 30, rx=5),
        rect('black', -1004, -62, 872, 9, rx=2, sw=2),
        *[rect('dark', -990 + i * 42, -54, 22, 5, rx=1, sw=1) for i in range(21)],
        circle('brass', -996, -66, 6, sw=2),
        rect('steel', -1018, -52, 12, 34, rx=3, sw=2),
        # magazine tube and its cap
        rect('steel', -830, -18, 712, 26, rx=6),
        rect('black', -862, -22, 36, 34, rx=8, sw=2),
        circle('dark', -850, -5, 7, sw=2),
        # receiver: an aluminium box, the barrel nut, the loading port edge
        path('black', 'M -140 -76 L 170 -76 Q 210 -76 236 -60 L 262 -40 L 262 40 L -140 40 Q -150 40 -150 30 L -150 -66 Q -150 -76 -140 -76 Z '
                      'M -26 -60 L 104 -60 L 104 -20 L -26 -20 Z'),
        rect('dark', -140, -72, 20, 108, rx=3, sw=2),
        line('#8c96a2', -130, -74, 168, -74, 3),
        rect('dark', -110, 22, 180, 14, rx=4, sw=1),
        circle('dark', 132, 8, 8, sw=2), circle('dark', 224, -4, 8, sw=2),
        # trigger guard
        path('black', 'M 48 40 L 196 40 L 200 64 Q 196 112 150 112 L 92 112 Q 52 110 48 76 Z M 66 46 L 182 46 L 184 66 Q 180 98 146 98 L 96 98 Q 68 96 66 72 Z', sw=2),
        # stock: comb, wrist, toe, and a rubber pad
        path('wood', 'M 252 -62 Q 420 -56 560 -48 L 660 -44 L 672 170 L 640 178 L 420 88 Q 340 58 300 54 Q 270 50 262 40 Z'),
        rect('dark', 660, -50, 30, 232, rx=8),
        *[line('#08090a', 666, -36 + i * 30, 684, -36 + i * 30, 3) for i in range(8)],
        line('#b98a5a', 268, -58, 636, -42, 3),
        # the port's recess
        rect('dark', -24, -58, 126, 36, rx=3, sw=1),
    ], None)
    # the receiver's side behind the port: the open bolt slides under it
    p['port_cover'] = ([rect('black', 104, -62, 80, 44, rx=2, sw=0, flat=True)], None)
    p['bolt'] = ([rect('steel', -22, -56, 122, 32, rx=3, sw=2), rect('dark', 40, -50, 40, 6, rx=2, sw=1),
                  circle('dark', 90, -40, 6, sw=2), line('#b3c1d0', -18, -54, 96, -54, 2)], None)
    # the fore-end (pump) around the tube, with its grip rings
    p['pump'] = ([path('wood', 'M -652 -28 L -336 -28 Q -318 -28 -316 -10 L -316 16 Q -318 32 -336 32 L -652 32 Q -668 32 -670 14 L -670 -10 Q -668 -28 -652 -28 Z'),
                  *ribs(-640, -340, -22, 26, 22),
                  line('#b98a5a', -650, -26, -340, -26, 3),
                  rect('dark', -318, -20, 12, 40, rx=3, sw=1)], None)
    p['trigger'] = ([poly('black', 112, 40, 132, 40, 136, 62, 128, 90, 116, 88, 122, 62), line('#8c96a2', 114, 42, 120, 62, 2)], (122, 44))
    # tang safety: a slide on top of the receiver's rear, forward = fire
    p['lock'] = ([rect('black', 188, -92, 38, 16, rx=6), *[line('#08090a', 196 + i * 8, -90, 196 + i * 8, -80, 2) for i in range(3)]], (207, -84))
    # the loose shell and the loading port under the receiver
    p['shell'] = (shell_shapes(0, 0, 140, 40), (0, 0))
    return scaled(p, dict(length=1700, muzzle=(-1018, -35), port=(40, -40), chamber=(40, -40),
                          loading_port=(10, 40), shell_rest=(-180, 150)))


# ---------------------------------------------------------------- Ranch Lever 12 (lever action)
def ranch_lever_12():
    p = {}
    p['frame'] = ([
        # round barrel with a blade front sight, a tube under it and a band
        rect('black', -990, -50, 870, 30, rx=8),
        poly('black', -970, -50, -962, -66, -950, -66, -946, -50, sw=2),
        rect('black', -810, -16, 690, 24, rx=6),
        rect('dark', -822, -20, 26, 32, rx=6, sw=2),
        rect('steel', -640, -54, 30, 66, rx=4, sw=2),
        # fore-end wood around barrel and tube
        path('wood', 'M -560 -46 L -150 -46 L -140 -30 L -140 14 L -560 14 Q -574 0 -574 -16 Q -574 -38 -560 -46 Z'),
        # receiver: a tall case-hardened box with its loading gate opening
        path('steel', 'M -140 -82 L 186 -82 Q 222 -82 232 -52 L 236 30 Q 236 44 222 44 L -120 44 Q -140 44 -140 26 Z'),
        line('#3c4652', -120, 0, 216, 0, 2),
        line('#b3c1d0', -132, -80, 184, -80, 3),
        rect('dark', 30, -12, 120, 34, rx=6, sw=1),
        circle('dark', -90, 30, 9, sw=2), circle('dark', 160, -40, 7, sw=2),
        # straight-grip stock with its crescent plate
        path('wood', 'M 232 -60 L 620 -30 L 640 -30 Q 620 60 648 160 L 610 170 Q 450 90 320 62 Q 262 50 236 30 Z'),
        path('steel', 'M 636 -34 Q 616 60 646 164 L 660 160 Q 632 62 652 -30 Z', sw=2),
        line('#b98a5a', 244, -56, 616, -30, 3),
    ], None)
    p['bolt'] = ([rect('steel', -90, -80, 200, 22, rx=4, sw=2), circle('dark', 86, -69, 6, sw=2), line('#b3c1d0', -86, -78, 100, -78, 2)], None)
    # the lever and its finger loop, pivoting at the front of the receiver's belly
    p['lever'] = ([path('steel', 'M -110 30 L 80 36 Q 240 40 246 90 Q 250 140 196 144 L 120 144 Q 86 142 76 112 L 70 66 L -96 54 Q -118 50 -110 30 Z '
                           'M 96 70 L 104 108 Q 110 126 130 126 L 190 126 Q 222 124 222 96 Q 220 66 160 62 Z'),
                   line('#b3c1d0', -100, 34, 80, 40, 2)], (-96, 42))
    p['trigger'] = ([poly('steel', 52, 40, 70, 40, 74, 58, 66, 84, 56, 82, 60, 60)], (60, 44))
    p['hammer'] = ([poly('steel', 206, -44, 226, -44, 244, -100, 268, -126, 252, -138, 228, -112, 212, -78),
                    *[line('#12161b', 246 + i * 5, -124 + i * 6, 262 + i * 5, -118 + i * 6, 2) for i in range(3)],
                    circle('steel', 214, -40, 10, sw=2)], (214, -40))
    # the spring gate of the loading port and the carrier under it
    p['gate'] = ([rect('steel', 34, -10, 112, 30, rx=6, sw=2), line('#12161b', 44, 5, 136, 5, 2)], (140, 5))
    p['carrier'] = ([poly('dark', -60, 30, 40, 30, 44, 42, -64, 42, sw=2)], (-60, 36))
    p['shell'] = (shell_shapes(0, 0, 140, 40), (0, 0))
    return scaled(p, dict(length=1650, muzzle=(-990, -35), port=(20, -66), chamber=(20, -66),
                          loading_port=(90, 5), shell_rest=(-200, 150)))


# ---------------------------------------------------------------- Patrol 12 (pump, extra model)
# A police pump: a plain barrel with rifle sights, the extended tube out to
# the muzzle with its barrel clamp, a corncob polymer fore-end, a shell
# carrier on the receiver's side, a straight polymer stock with a thick pad.
def patrol_12():
    p = {}
    p['frame'] = ([
        # barrel with a ramp front sight and the tube clamp
        rect('park', -880, -48, 760, 30, rx=6),
        poly('park', -866, -48, -858, -74, -838, -74, -830, -48, sw=2),
        rect('park', -892, -50, 16, 34, rx=3, sw=2),
        rect('park', -880, -18, 760, 26, rx=6),
        rect('dark', -892, -22, 30, 34, rx=8, sw=2),
        rect('black', -830, -56, 40, 72, rx=6, sw=2),
        circle('dark', -810, -20, 7, sw=2),
        # receiver with its rear sight and the side shell carrier
        path('park', 'M -140 -80 L 180 -80 Q 214 -80 238 -62 L 262 -42 L 262 40 L -140 40 Q -150 40 -150 30 L -150 -70 Q -150 -80 -140 -80 Z '
                     'M -26 -62 L 104 -62 L 104 -22 L -26 -22 Z'),
        poly('park', 150, -80, 156, -98, 190, -98, 196, -80, sw=2),
        rect('polymer', -132, -14, 230, 46, rx=6, sw=2),
        *[rect('shell_red', -124 + i * 44, -8, 36, 34, rx=5, sw=2) for i in range(5)],
        *[rect('brass', -124 + i * 44, 18, 36, 8, rx=2, sw=1) for i in range(5)],
        line('#9aa196', -130, -78, 176, -78, 3),
        # trigger guard
        path('park', 'M 48 40 L 196 40 L 200 64 Q 196 112 150 112 L 92 112 Q 52 110 48 76 Z M 66 46 L 182 46 L 184 66 Q 180 98 146 98 L 96 98 Q 68 96 66 72 Z', sw=2),
        # straight polymer stock, its sling loop and a thick pad
        path('polymer', 'M 252 -64 L 650 -52 L 652 152 L 620 160 L 440 90 Q 330 50 262 40 Z'),
        *[line('#17191c', 320 + i * 60, -50 + i * 2, 360 + i * 60, 60 + i * 10, 2) for i in range(5)],
        circle('dark', 560, 110, 10, sw=2),
        rect('dark', 646, -60, 40, 224, rx=10),
        *[line('#08090a', 652, -44 + i * 28, 680, -44 + i * 28, 3) for i in range(8)],
        rect('dark', -24, -60, 126, 36, rx=3, sw=1),
    ], None)
    p['port_cover'] = ([rect('park', 104, -64, 80, 44, rx=2, sw=0, flat=True)], None)
    p['bolt'] = ([rect('steel', -22, -58, 122, 32, rx=3, sw=2), rect('dark', 40, -52, 40, 6, rx=2, sw=1),
                  circle('dark', 90, -42, 6, sw=2), line('#b3c1d0', -18, -56, 96, -56, 2)], None)
    # the corncob fore-end: a long polymer sleeve with deep grooves
    p['pump'] = ([path('polymer', 'M -620 -30 L -330 -30 Q -312 -30 -310 -12 L -310 18 Q -312 36 -330 36 L -620 36 Q -636 36 -638 18 L -638 -12 Q -636 -30 -620 -30 Z'),
                  *[rect('dark', -620 + i * 26, -24, 12, 54, rx=5, sw=1) for i in range(11)],
                  line('#6a6e76', -618, -28, -334, -28, 3)], None)
    p['trigger'] = ([poly('park', 112, 40, 132, 40, 136, 62, 128, 90, 116, 88, 122, 62), line('#9aa196', 114, 42, 120, 62, 2)], (122, 44))
    p['lock'] = ([rect('park', 200, -96, 34, 16, rx=6), circle('dark', 217, -88, 5, sw=1)], (217, -88))
    p['shell'] = (shell_shapes(0, 0, 140, 40), (0, 0))
    return scaled(p, dict(length=1590, muzzle=(-892, -33), port=(40, -42), chamber=(40, -42),
                          loading_port=(10, 40), shell_rest=(-180, 150)))
