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
        # stock: the long fore-end under the barrel, the lock panel, a slim
        # wrist, the butt rising to its comb and dropping to the toe
        path('wood', 'M -476 -34 L 100 -34 C 200 -36 300 -32 340 -26 C 380 -22 420 -24 470 -30 L 646 -18 L 646 140 L 608 140 '
                     'C 560 118 510 90 460 62 C 420 40 380 28 340 28 C 300 28 260 12 200 8 L 150 6 L -476 4 Z'),
        # cap-box recess in the butt (shown when the lid is slid open)
        rect('dark', 472, 44, 104, 26, rx=4, sw=2),
        *[circle('copper', 488 + i * 16, 57, 5, sw=1) for i in range(3)],
        rect('brass', -486, -36, 18, 42, rx=2),
        # ramrod pipes, the sling swivel under the middle band
        *[rect('brass', x, -10, 22, 14, rx=3, sw=2) for x in (-560, -330, -140)],
        path('steel', 'M -252 6 m -10 12 a 10 10 0 1 0 20 0 a 10 10 0 1 0 -20 0 Z m 4 0 a 6 6 0 1 1 12 0 a 6 6 0 1 1 -12 0 Z', sw=1.5),
        # lock plate with its screws
        path('steel', 'M 110 -26 L 270 -26 C 294 -26 310 -18 318 -8 C 306 4 290 12 270 12 L 130 12 C 108 12 92 4 92 -8 '
                      'C 92 -18 98 -26 110 -26 Z'),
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
        # barrel bands round barrel and fore-end, each with its spring's line
        *[s for x in (-430, -250, -60) for s in (rect('steel', x, -70, 20, 80, rx=4), line('#3c4652', x + 10, -66, x + 10, 6, 1.5))],
    ], (0, 0))
    p['hammer'] = ([
        poly('steel', 220, -2, 252, -4, 262, -24, 292, -54, 300, -68, 286, -72, 266, -50, 246, -38, 226, -52, 196, -92,
             174, -102, 156, -98, 158, -84, 180, -80, 206, -44),
        circle('dark', 236, -10, 7, sw=2),
        *[line('#12161b', 284 + i * 4, -66 + i * 5, 296 + i * 4, -60 + i * 5, 2) for i in range(3)],
    ], (236, -10))
    p['trigger'] = ([poly('steel', 256, 18, 268, 18, 272, 36, 282, 52, 274, 56, 262, 40)], (262, 20))
    # the ramrod with its swelled head at the muzzle end
    p['ramrod'] = ([rect('steel', -640, -8, 600, 8, rx=3, sw=2), path('steel', 'M -650 -11 L -624 -10 L -614 -7 L -614 -1 L -624 2 L -650 3 Z', sw=2),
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
        # full stock: fore-end under the barrel to a brass nose cap, the lock
        # panel swelling round the lock, a slim wrist, the bird's-head butt
        path('wood', 'M -300 -26 L 0 -26 C 60 -30 170 -30 206 -16 C 246 0 292 44 318 92 C 332 118 330 146 312 156 '
                     'C 296 164 276 162 262 150 C 248 136 240 118 222 100 C 204 80 176 64 150 56 C 120 48 96 30 60 24 '
                     'L 0 20 L -300 16 Z'),
        rect('brass', -300, -28, 16, 46, rx=3),
        *[rect('brass', x, 4, 20, 12, rx=3, sw=2) for x in (-250, -80)],
        # the lock plate: a banana-shaped plate with its tail at the rear, two screws
        path('steel', 'M 14 -22 L 150 -22 C 172 -22 188 -14 198 -4 C 184 6 168 12 150 12 L 40 12 C 22 12 8 4 8 -6 '
                      'C 8 -16 10 -22 14 -22 Z'),
        circle('dark', 46, -4, 4, sw=1), circle('dark', 150, -4, 4, sw=1),
        # the frizzen's spring ahead of the plate, the pan
        poly('steel', 12, -26, -30, -20, -32, -14, 12, -16, sw=2),
        rect('steel', 20, -34, 36, 10, rx=2, sw=2),
        # the brass guard with its finials, the side plate's tail on the wrist, the butt cap
        path('brass', 'M 96 26 L 120 18 L 220 40 L 244 56 L 226 54 L 224 52 Q 200 74 162 70 Q 126 64 118 36 L 100 32 Z '
                      'M 134 34 Q 150 58 172 58 Q 198 58 208 46 Z', sw=2),
        path('brass', 'M 262 150 C 276 162 296 164 312 156 C 330 146 332 118 318 92 C 326 110 326 132 314 140 '
                      'C 298 150 278 148 262 150 Z', sw=2),
    ], (0, 0))
    p['barrel'] = ([
        # the round barrel with its swelling muzzle, the octagonal breech and its tang
        rect('black', -350, -50, 440, 26, rx=3),
        rect('black', -352, -54, 22, 34, rx=4),
        rect('black', 20, -54, 72, 34, rx=3, sw=2),
        line('#0d0f12', 24, -37, 88, -37, 1.5),
        poly('black', 90, -50, 150, -32, 150, -26, 90, -26, sw=2),
        line('#8c96a2', -346, -46, 86, -46, 3),
        poly('black', -324, -50, -320, -58, -312, -58, -308, -50, sw=2),
    ], (0, 0))
    p['cock'] = ([
        # the gooseneck cock on its tumbler, the jaws and the flint they clamp
        path('steel', 'M 92 -2 C 108 -4 118 -16 114 -30 C 110 -44 96 -52 88 -62 C 82 -70 78 -78 68 -82 L 50 -82 L 46 -70 '
                      'L 64 -68 C 72 -60 70 -48 78 -38 C 86 -28 82 -16 86 -8 Z'),
        rect('steel', 40, -94, 28, 12, rx=2, sw=2),
        rect('steel', 50, -110, 8, 18, rx=2, sw=1),
        poly('dark', 30, -82, 58, -82, 54, -72, 32, -72, sw=1),
        circle('dark', 100, -12, 5, sw=2),
    ], (100, -12))
    # the frizzen: its face rising over the pan, the pan cover and the toe its spring bears on
    p['frizzen'] = ([path('steel', 'M 20 -40 L 34 -40 C 40 -60 40 -80 32 -98 L 20 -96 C 26 -80 26 -60 20 -40 Z', sw=2),
                     rect('steel', 16, -40, 40, 8, rx=2, sw=2),
                     poly('steel', 54, -40, 64, -38, 62, -32, 54, -32, sw=1)], (48, -36))
    p['trigger'] = ([poly('steel', 154, 22, 166, 24, 170, 40, 178, 56, 170, 60, 158, 42)], (160, 24))
    p['rod'] = ([rect('steel', -340, -20, 330, 7, rx=3, sw=2), rect('brass', -346, -22, 12, 11, rx=3, sw=2),
                 line('#b3c1d0', -330, -19, -20, -19, 2)], (-175, -16))
    return p, dict(length=700, muzzle=(-352, -37), pan=(38, -36))
