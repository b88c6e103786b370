# generic_model_designs.py: the layers of the generic-firearm extra models
# (a rimfire trainer carbine, a wood-stocked rimfire carbine, a blank-firing
# pocket pistol, a wood-furnished 7.62 x 39 assault rifle), in the same
# coordinates and with the same layer names and points as designs.py.
from art import poly, rect, circle, path, line
from designs import serr


def ribs(x0, x1, y0, y1, step, colour='#0d0f12', w=3):
    return [line(colour, x, y0, x, y1, w) for x in range(int(x0), int(x1), step)]


# ---------------------------------------------------------------- Trainer 22
# A flat-top rimfire trainer in the lines of a service carbine: ribbed
# round handguard, triangular front sight, telescoping stock on its tube,
# slim 25-round magazine, the T-shaped charging handle at the rear of the top.
def trainer_22():
    p = {}
    p['frame'] = ([
        rect('black', -470, -40, 120, 14, rx=3),                       # thin rimfire barrel
        rect('dark', -490, -46, 26, 26, rx=4, sw=2),                   # birdcage flash hider
        *[line('#0d0f12', -486 + i * 7, -44, -486 + i * 7, -22, 2) for i in range(3)],
        poly('black', -380, -26, -372, -118, -356, -118, -344, -44),   # triangular front sight
        rect('polymer', -360, -74, 250, 64, rx=26),                    # round ribbed handguard
        *ribs(-340, -120, -66, -18, 16, '#17191c'),
        rect('black', -110, -80, 250, 80, rx=6),                       # upper receiver
        rect('black', -100, -98, 290, 18, rx=3),                       # top rail
        *[line('#0d0f12', -92 + i * 18, -96, -92 + i * 18, -82, 3) for i in range(16)],
        poly('black', -80, 0, 150, 0, 150, 40, 60, 40, 20, 60, -80, 30),   # lower receiver and magazine well
        path('black', 'M 40 40 L 132 40 L 136 76 L 62 76 Z M 54 46 L 126 46 L 128 70 L 66 70 Z', sw=2),  # trigger guard
        poly('polymer', 130, 20, 178, 20, 220, 170, 168, 178, 150, 120),   # swept pistol grip
        *[line('#17191c', 160 + i * 8, 50 + i * 26, 196 + i * 8, 50 + i * 26, 2) for i in range(4)],
        rect('black', 140, -62, 210, 22, rx=8),                        # buffer tube
        poly('polymer', 300, -90, 470, -96, 480, -80, 480, 70, 452, 74, 410, 10, 300, -20),  # telescoping stock
        *[line('#17191c', 330 + i * 26, -76, 330 + i * 26, -30, 2) for i in range(4)],
        rect('dark', 470, -96, 18, 168, rx=4, sw=2),                   # butt pad
        rect('dark', -40, -66, 90, 26, rx=3, sw=2),                    # ejection port
        circle('dark', 110, -50, 10, sw=2),                            # forward assist
    ], None)
    p['slide'] = ([rect('black', 150, -112, 90, 14, rx=3, sw=2), poly('black', 226, -118, 252, -118, 256, -96, 226, -96, sw=2)], None)
    p['bolt'] = ([rect('steel', -36, -62, 82, 18, rx=2, sw=2)], None)
    p['trigger'] = ([poly('black', 82, 40, 98, 40, 102, 62, 94, 72, 86, 70, 90, 58)], (90, 42))
    p['lock'] = ([poly('black', 104, -26, 150, -30, 154, -20, 104, -16), circle('dark', 112, -21, 8, sw=2)], (112, -21))
    p['mag'] = ([poly('dark', -56, 20, 14, 20, 26, 200, -36, 206), rect('polymer', -44, 200, 76, 16, rx=4, sw=2)], None)
    return p, dict(length=980, muzzle=(-490, -33), port=(4, -54), round=(15, 5.6), bullet='copper', kind='rifle',
                   slide_travel=-0.62, chamber=(6, -54), panel_travel=-0.36)


# ---------------------------------------------------------------- Scout 22
# A light rimfire carbine in a one-piece wooden stock: a plain round barrel
# with a bead sight and a single band, the receiver with a peep sight, a
# straight-gripped stock with a low comb, a short ten-round box flush under
# the stock, the operating handle on the receiver's side.
def scout_22():
    p = {}
    p['frame'] = ([
        rect('steel', -520, -50, 430, 18, rx=6),                       # barrel
        circle('steel', -506, -58, 7, sw=2),                           # bead front sight
        rect('steel', -512, -54, 18, 10, rx=2, sw=1),
        path('wood', 'M -380 -32 L -60 -38 L 60 -32 L 140 -26 L 200 -14 L 470 -30 L 500 -20 L 500 100 L 470 104 '
                     'L 260 40 L 170 34 L 120 30 L -380 6 Z'),         # one-piece stock, straight wrist
        rect('steel', -330, -54, 26, 64, rx=4, sw=2),                  # barrel band
        rect('steel', -90, -66, 200, 36, rx=8),                        # round receiver
        rect('steel', 70, -86, 26, 22, rx=4, sw=2),                    # peep sight
        circle('dark', 83, -76, 5, sw=1),
        rect('dark', -40, -62, 64, 16, rx=3, sw=2),                    # ejection port
        path('steel', 'M 40 30 L 124 32 L 124 68 L 80 68 L 40 50 Z M 52 38 L 116 40 L 116 60 L 84 60 L 56 46 Z', sw=2),  # guard
        rect('dark', 486, -30, 16, 134, rx=4, sw=2),                   # butt plate
    ], None)
    p['slide'] = ([rect('steel', -250, -34, 230, 10, rx=3), rect('steel', -36, -48, 20, 28, rx=4), circle('steel', -26, -50, 8, sw=2)], None)
    p['bolt'] = ([rect('steel', -34, -60, 54, 12, rx=2, sw=2)], None)
    p['trigger'] = ([poly('steel', 88, 30, 102, 30, 106, 48, 98, 62, 92, 60, 96, 46)], (95, 32))
    p['lock'] = ([rect('steel', 56, 32, 22, 10, rx=3, sw=2)], (67, 37))
    p['mag'] = ([rect('dark', -10, -6, 56, 86, rx=4), rect('steel', -14, 74, 64, 12, rx=3, sw=2)], None)
    return p, dict(length=1020, muzzle=(-520, -41), port=(-8, -54), round=(15, 5.6), bullet='copper', kind='rifle',
                   slide_travel=-0.66, chamber=(-6, -54), panel_travel=-0.3)


# ---------------------------------------------------------------- Starter Nine
# A blank-firing pocket pistol: a short slide with an open muzzle and the
# gas vent on top, a rounded frame and trigger guard, ribbed grip panels,
# a spur hammer and the slide's safety and decocking lever.
def starter_nine():
    p = {}
    p['frame'] = ([
        # the barrel under the slide, seen when the slide is held back
        rect('steel', -262, -66, 340, 30, rx=4, sw=2),
        path('steel', 'M -250 -14 L 200 -14 L 236 0 L 240 40 L 262 250 Q 250 270 226 272 L 130 272 Q 112 266 110 246 '
                      'L 100 96 Q 60 112 20 104 Q -16 94 -22 58 L -24 36 L -250 36 Z '
                      'M 20 46 L 96 46 Q 96 82 66 88 Q 30 90 24 62 Z'),
        path('polymer', 'M 124 90 L 230 84 L 246 240 Q 236 256 216 256 L 144 256 Q 128 252 128 236 Z', sw=2),
        *[line('#17191c', 136 + i * 12, 98, 150 + i * 12, 244, 2) for i in range(8)],
        rect('dark', -230, 6, 140, 10, rx=3, sw=1),
    ], None)
    p['slide'] = ([
        path('steel', 'M -262 -84 L 216 -84 Q 236 -82 240 -62 L 240 -14 L -262 -14 Q -270 -30 -270 -50 Q -270 -78 -262 -84 Z'),
        rect('dark', -276, -62, 18, 22, rx=6, sw=2),                    # open blank muzzle
        rect('dark', -236, -92, 40, 10, rx=3, sw=2),                    # gas vent on top
        rect('dark', 20, -78, 100, 40, rx=4, sw=2),                     # ejection port
        poly('dark', 200, -84, 204, -96, 226, -96, 228, -84, sw=2),     # rear sight
        *serr(160, 226, -78, -22, 10),
    ], None)
    p['trigger'] = ([poly('steel', 48, 36, 70, 36, 74, 60, 64, 84, 54, 82, 60, 60)], (60, 40))
    p['hammer'] = ([poly('steel', 226, -12, 250, -12, 262, -60, 282, -96, 262, -104, 238, -64, 232, -36),
                    *[line('#12161b', 258 + i * 4, -94 + i * 6, 272 + i * 4, -88 + i * 6, 2) for i in range(3)]], (236, -14))
    p['lock'] = ([rect('steel', 150, -76, 40, 16, rx=7), circle('dark', 160, -68, 6, sw=2)], (160, -68))
    p['mag'] = ([poly('dark', 134, 96, 216, 92, 240, 262, 154, 266), rect('polymer', 146, 262, 98, 16, rx=5)], None)
    return p, dict(length=560, muzzle=(-276, -51), port=(70, -60), round=(22, 9.9), bullet='brass', kind='pistol',
                   slide_travel=-0.56, chamber=(74, -58))


# ---------------------------------------------------------------- Steppe 47
# A wood-furnished 7.62 x 39 assault rifle: slant muzzle brake, hooded front
# sight, the gas tube over a two-piece wooden handguard, a stamped receiver
# with its dust cover, the big selector lever on the right side, the bolt
# carrier with its charging handle, a curved 30-round magazine, a wooden
# pistol grip and a dropped wooden stock.
def steppe_47():
    p = {}
    p['frame'] = ([
        rect('steel', -640, -40, 170, 16, rx=4),                       # barrel
        poly('black', -680, -48, -626, -48, -626, -18, -676, -18, -688, -30),  # slant brake
        poly('black', -560, -42, -556, -108, -524, -108, -516, -42),   # front sight block
        path('black', 'M -556 -108 Q -540 -128 -522 -108 L -528 -104 Q -540 -118 -550 -104 Z', sw=2),
        rect('black', -470, -70, 330, 18, rx=8),                       # gas tube
        path('wood', 'M -470 -52 L -140 -52 L -140 -22 L -470 -22 Z', sw=2),   # upper handguard
        path('wood', 'M -480 -22 L -140 -22 L -140 22 Q -300 30 -470 18 Z'),   # lower handguard
        rect('park', -140, -66, 380, 88, rx=6),                        # receiver
        path('park', 'M -110 -66 L 220 -66 L 240 -84 L 250 -66 L 250 -56 L -110 -56 Z', sw=2),  # dust cover lip
        rect('dark', -60, -46, 90, 20, rx=3, sw=2),                    # ejection port
        path('park', 'M 40 22 L 150 22 L 150 60 L 70 60 L 40 40 Z M 54 28 L 142 28 L 142 54 L 74 54 L 52 38 Z', sw=2),  # guard
        poly('wood', 150, 22, 200, 22, 232, 178, 180, 184, 160, 120),  # pistol grip
        path('wood', 'M 240 -54 L 300 -50 L 640 -8 L 660 6 L 660 120 L 630 126 L 330 50 L 240 30 Z'),  # dropped stock
        rect('dark', 648, 0, 16, 124, rx=4, sw=2),                     # butt plate
    ], None)
    p['slide'] = ([rect('steel', -150, -52, 190, 20, rx=5), poly('steel', 30, -52, 60, -60, 74, -34, 38, -32, sw=2),
                   circle('steel', 60, -46, 10, sw=2)], None)
    p['bolt'] = ([rect('steel', -56, -44, 80, 16, rx=3, sw=2)], None)
    p['trigger'] = ([poly('park', 96, 22, 114, 22, 118, 44, 108, 58, 100, 56, 104, 42)], (106, 24))
    p['lock'] = ([poly('park', 60, -34, 230, -40, 236, -26, 80, -14, 60, -22), circle('dark', 224, -33, 8, sw=2)], (224, -33))
    p['mag'] = ([path('dark', 'M -46 16 L 36 16 Q 38 140 96 250 L 22 286 Q -40 160 -46 16 Z'),
                 *[line('#08090a', -30 + i * 12, 40 + i * 44, 42 + i * 22, 30 + i * 44, 2) for i in range(5)]], None)
    return p, dict(length=1350, muzzle=(-688, -32), port=(-14, -36), round=(39, 7.9), bullet='copper', kind='rifle',
                   slide_travel=-0.84, chamber=(-12, -36), panel_travel=-0.5)
