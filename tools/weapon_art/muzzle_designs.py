# muzzle_designs.py: the layers of the two muzzle-loaders as shapes, in each
# weapon's own coordinates (SVG units, 100 per world unit, y down, muzzle
# left), with the points the templates need (muzzle, nipple or pan, pivots).
from art import poly, rect, circle, path, line


# ---------------------------------------------------------------- Musket
# A long percussion musket: full-length stock with brass nose cap, three
# barrel bands, a round barrel with front sight, a side lock with the hammer
# over the nipple, a brass trigger guard and butt plate, a sliding cap-box lid
# in the butt, the ramrod in its pipes under the barrel.
def musket():
    p = {}
    p['stock'] = ([
        # stock: forestock under the barrel, lock panel, wrist, butt with comb
        path('wood', 'M -476 -34 L 150 -34 L 300 -30 L 398 -22 L 470 -32 L 646 -16 L 646 138 L 600 136 '
                     'L 470 70 L 400 30 L 336 24 L 300 32 L 150 6 L -476 4 Z'),
        *[line('#4a2b12', x0, y0, x1, y1, 2) for x0, y0, x1, y1 in [
            (-440, -14, -120, -18), (-300, -4, 80, -8), (330, 0, 470, 30), (420, -6, 620, 10), (480, 20, 630, 60),
            (500, 50, 630, 100), (440, 40, 560, 90)]],
        # cap-box recess in the butt (shown when the lid is slid open)
        rect('dark', 472, 44, 104, 26, rx=4, sw=2),
        *[circle('copper', 488 + i * 16, 57, 5, sw=1) for i in range(3)],
        rect('brass', -486, -36, 18, 42, rx=2),
        # ramrod pipes
        *[rect('brass', x, -10, 22, 14, rx=3, sw=2) for x in (-560, -330, -140)],
        # lock plate with its screws
        poly('steel', 104, -26, 296, -26, 314, -8, 296, 12, 104, 12, 90, -8),
        circle('dark', 130, -8, 5, sw=1), circle('dark', 280, -8, 5, sw=1),
        # trigger guard, butt plate
        path('brass', 'M 214 22 L 340 26 L 346 36 Q 320 64 272 64 Q 236 62 222 40 Z M 236 34 Q 250 54 274 54 Q 308 54 324 36 Z', sw=2),
        poly('brass', 640, -18, 654, -18, 654, 142, 640, 140),
    ], (0, 0))
    p['barrel'] = ([
        # barrel, with the breech bolster and the nipple
        rect('black', -650, -64, 866, 32, rx=3),
        line('#8c96a2', -646, -60, 212, -60, 3),
        rect('black', 150, -74, 66, 44, rx=6),
        poly('steel', 162, -74, 176, -74, 172, -90, 166, -90, sw=2),
        poly('black', -632, -64, -626, -76, -618, -76, -614, -64, sw=2),
        poly('black', -96, -64, -92, -72, -70, -72, -66, -64, sw=2),
        # barrel bands
        *[rect('steel', x, -68, 16, 76, rx=3) for x in (-430, -250, -60)],
    ], (0, 0))
    p['hammer'] = ([
        poly('steel', 220, -2, 252, -4, 262, -24, 292, -54, 300, -68, 286, -72, 266, -50, 246, -38, 226, -52, 196, -92,
             174, -102, 156, -98, 158, -84, 180, -80, 206, -44),
        circle('dark', 236, -10, 7, sw=2),
        *[line('#12161b', 284 + i * 4, -66 + i * 5, 296 + i * 4, -60 + i * 5, 2) for i in range(3)],
    ], (236, -10))
    p['trigger'] = ([poly('steel', 256, 18, 268, 18, 272, 36, 282, 52, 274, 56, 262, 40)], (262, 20))
    p['ramrod'] = ([rect('steel', -640, -8, 600, 8, rx=3, sw=2), rect('brass', -648, -10, 16, 12, rx=3, sw=2),
                    line('#b3c1d0', -630, -7, -50, -7, 2)], (-340, -4))
    p['lid'] = ([rect('brass', 470, 42, 108, 30, rx=5), line('#f3dc92', 476, 46, 572, 46, 2), circle('dark', 566, 57, 4, sw=1)],
                (524, 57))
    return p, dict(length=1300, muzzle=(-650, -48), nipple=(169, -90), cap_rest=(80, 265), ball_rest=(-120, 265),
                   flask_rest=(-330, 245))


def flask():
    # a brass-capped powder flask, spout up-left
    return [path('copper', 'M -40 -20 Q -50 40 0 50 Q 50 40 40 -20 Q 30 -40 0 -42 Q -30 -40 -40 -20 Z'),
            line('#eab080', -30, -24, -12, -36, 3),
            rect('brass', -12, -62, 24, 22, rx=3), rect('brass', -6, -86, 12, 26, rx=2, sw=2),
            path('dark', 'M -36 0 Q 0 12 36 0', sw=2, flat=True)]


def ball(r=13):
    return [circle('steel', 0, 0, r), circle('steel', -4, -4, r * 0.35, sw=0, flat=True)]


def cap():
    # a percussion cap: a small copper top hat
    return [rect('copper', -14, -10, 28, 22, rx=4, sw=2), rect('copper', -20, 10, 40, 8, rx=3, sw=2), line('#eab080', -10, -6, 8, -6, 2)]


# ---------------------------------------------------------------- Flintlock
# A flintlock pistol: a round barrel in a full stock with a bird's-head grip,
# brass butt cap, trigger guard and ramrod pipes, the lock plate with the
# cock (holding its flint) and the frizzen over the pan, the ramrod under the
# barrel.
def flintlock():
    p = {}
    p['stock'] = ([
        path('wood', 'M -300 -26 L 96 -26 L 150 -22 L 210 -6 L 292 40 L 330 96 L 318 150 L 266 160 L 236 120 '
                     'L 180 64 L 130 40 L 96 22 L -300 16 Z'),
        *[line('#4a2b12', x0, y0, x1, y1, 2) for x0, y0, x1, y1 in [
            (-280, -4, 60, -6), (150, 8, 260, 60), (170, 30, 280, 100), (220, 20, 300, 70)]],
        rect('brass', -300, -28, 16, 46, rx=3),
        *[rect('brass', x, 4, 20, 12, rx=3, sw=2) for x in (-250, -80)],
        poly('steel', 20, -22, 160, -22, 176, -6, 160, 12, 20, 12, 8, -6),
        circle('dark', 46, -4, 4, sw=1), circle('dark', 150, -4, 4, sw=1),
        # the pan
        rect('steel', 20, -34, 36, 10, rx=2, sw=2),
        path('brass', 'M 120 18 L 220 40 L 224 52 Q 200 74 162 70 Q 126 64 118 36 Z M 134 34 Q 150 58 172 58 Q 198 58 208 46 Z', sw=2),
        path('brass', 'M 252 128 Q 290 132 326 108 L 332 132 Q 322 160 268 164 Z', sw=2),
    ], (0, 0))
    p['barrel'] = ([
        rect('black', -350, -50, 440, 26, rx=3),
        line('#8c96a2', -346, -46, 86, -46, 3),
        rect('brass', -352, -54, 14, 34, rx=3),
        poly('black', -334, -50, -330, -58, -322, -58, -318, -50, sw=2),
    ], (0, 0))
    p['cock'] = ([
        poly('steel', 92, -2, 112, -6, 116, -26, 104, -46, 92, -70, 70, -84, 52, -82, 46, -70, 66, -66, 80, -48, 86, -24),
        rect('dark', 40, -92, 26, 14, rx=2, sw=2),
        poly('dark', 34, -78, 58, -78, 54, -70, 36, -70, sw=1),
        circle('dark', 100, -12, 5, sw=2),
    ], (100, -12))
    p['frizzen'] = ([poly('steel', 22, -36, 30, -36, 36, -84, 28, -96, 18, -92, 24, -80, 20, -40),
                     rect('steel', 16, -40, 40, 8, rx=2, sw=2)], (48, -36))
    p['trigger'] = ([poly('steel', 154, 22, 166, 24, 170, 40, 178, 56, 170, 60, 158, 42)], (160, 24))
    p['rod'] = ([rect('steel', -340, -20, 330, 7, rx=3, sw=2), rect('brass', -346, -22, 12, 11, rx=3, sw=2),
                 line('#b3c1d0', -330, -19, -20, -19, 2)], (-175, -16))
    return p, dict(length=700, muzzle=(-352, -37), pan=(38, -36))
