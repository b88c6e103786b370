# model_designs.py: the layers of the per-model weapons (frame, trigger,
# charging handle "rel_button", bolt "rel_panel", selector "lock", burst
# selector "lock_2", magazine or ammunition box, magazine release, folding
# stock) as shapes in each weapon's own coordinates (SVG units, 100 per world
# unit, y down, muzzle left), built from the shared part builders below, and
# the points the templates need (muzzle, port, chamber, travels). The weapon
# manifest names a design by its function.
from art import poly, rect, circle, path, line


# ---------------------------------------------------------------- part builders
def barrel(x0, x1, y, h, mat='black'):
    return rect(mat, x0, y - h / 2, x1 - x0, h, rx=2)


def rail(x0, x1, y, mat='black', step=16):
    # a picatinny rail lying on y (its top at y - 14)
    return [rect(mat, x0, y - 14, x1 - x0, 14, rx=2, sw=2)] + \
           [line('#0d0f12', x, y - 13, x, y - 3, 3) for x in range(int(x0) + 8, int(x1) - 4, step)]


def vents(x0, x1, y0, y1, step, r=6):
    # holes or slots of a handguard: dark rounded slots
    return [rect('dark', x, y0, r * 2, y1 - y0, rx=r, sw=1) for x in range(int(x0), int(x1), step)]


def fins(x0, x1, y, h, step):
    # cooling fins of a barrel
    return [rect('steel', x, y - h / 2, step * 0.45, h, rx=1, sw=1) for x in range(int(x0), int(x1), step)]


def grip(x, y, w, h, slant, mat='polymer', grooves=0):
    # a pistol grip hanging from (x, y), leaning back by `slant` over its height
    shapes = [path(mat, f'M {x} {y} L {x + w} {y} L {x + w + slant} {y + h - 18} Q {x + w + slant} {y + h} {x + w + slant - 20} {y + h} '
                        f'L {x + slant + 6} {y + h} Q {x + slant - 8} {y + h} {x + slant - 6} {y + h - 16} Z')]
    for i in range(grooves):
        t = (i + 1) / (grooves + 1)
        gx = x + slant * t
        shapes.append(line('#0d0f12', gx + 4, y + h * t, gx + 16, y + h * t, 3))
    if mat == 'polymer':
        # the stippled grip panel of a polymer grip
        for j in range(5):
            for i in range(3):
                t = (j + 1.5) / 7
                shapes.append(circle('dark', x + slant * t + w * (0.3 + 0.2 * i), y + h * t, 2.2, sw=0.5))
    return shapes


def guard(x0, x1, y, depth, mat='polymer'):
    # a trigger guard below y, open above
    return path(mat, f'M {x0} {y} L {x0 + 8} {y + depth} L {x1} {y + depth} L {x1} {y} L {x1 - 10} {y} L {x1 - 10} {y + depth - 10} '
                     f'L {x0 + 16} {y + depth - 10} L {x0 + 10} {y} Z', sw=2)


def blade(x, y, length, curl=10, mat='black'):
    # a trigger blade hanging from its pin at (x, y)
    return [poly(mat, x - 8, y, x + 8, y, x + 10, y + length * 0.5, x + 4 + curl, y + length, x - 2 + curl, y + length + 2,
                 x - 6, y + length * 0.5), circle('steel', x, y + 4, 4, sw=1)]


def curved_mag(x0, x1, top, depth, sweep, mat='black', ribs=3):
    # a curved box magazine: its front sweeps forward (to -x) by `sweep` over `depth`
    w = x1 - x0
    shapes = [path(mat, f'M {x0} {top} L {x1} {top} Q {x1 - sweep * 0.2} {top + depth * 0.6} {x1 - sweep} {top + depth} '
                        f'L {x0 - sweep} {top + depth} Q {x0 - sweep * 0.2} {top + depth * 0.6} {x0} {top} Z')]
    for i in range(ribs):
        t = 0.3 + 0.2 * i
        dx = -sweep * t * t
        shapes.append(line('#0d0f12', x0 + dx + 8, top + depth * t, x1 + dx - 8, top + depth * t, 3))
    shapes.append(rect(mat, x0 - sweep - 6, top + depth - 8, w + 12, 18, rx=4, sw=2))
    return shapes


def stick_mag(x0, x1, top, depth, mat='black', ribs=4):
    shapes = [rect(mat, x0, top, x1 - x0, depth, rx=3)]
    shapes += [line('#0d0f12', x0 + 8, top + depth * (i + 1) / (ribs + 1), x1 - 8, top + depth * (i + 1) / (ribs + 1), 2) for i in range(ribs)]
    shapes.append(rect(mat, x0 - 4, top + depth - 10, x1 - x0 + 8, 14, rx=3, sw=2))
    return shapes


def port(x0, x1, y0, y1):
    # the ejection port: a dark opening in the receiver
    return rect('dark', x0, y0, x1 - x0, y1 - y0, rx=3, sw=2)


def bolt(x0, x1, y0, y1, mat='steel'):
    # the bolt seen through the port, with its face and extractor
    return [rect(mat, x0, y0, x1 - x0, y1 - y0, rx=2, sw=2), line('#12161b', x0 + 10, y0 + 4, x0 + 10, y1 - 4, 2),
            rect('dark', x1 - 26, y0 + (y1 - y0) * 0.35, 14, (y1 - y0) * 0.3, rx=2, sw=1)]


def lever(x, y, length, mat='black', knob=9):
    # a selector lever turning about (x, y), pointing forward (to -x) at rest
    return [poly(mat, x, y - 6, x - length, y - 4, x - length - 4, y, x - length, y + 4, x, y + 6), circle(mat, x, y, knob),
            circle('steel', x, y, 3, sw=1)]


def knob(x, y, w, h, mat='black'):
    # a charging or cocking knob sticking out of its slot
    return [rect(mat, x - w / 2, y - h / 2, w, h, rx=min(w, h) / 3), line('#b3c1d0', x - w / 2 + 4, y - h / 2 + 3, x + w / 2 - 4, y - h / 2 + 3, 2)]


# ---------------------------------------------------------------- HK G36C: compact carbine, carry handle, skeleton stock
def g36c():
    p = {}
    p['frame'] = ([
        # skeleton folding stock
        path('polymer', 'M 230 -72 L 470 -62 L 500 -70 L 512 -66 L 512 118 L 498 124 L 470 100 L 300 40 L 230 24 Z '
                        'M 262 -50 L 456 -44 L 470 70 L 310 22 L 262 10 Z'),
        rect('dark', 500, -64, 14, 182, rx=5, sw=2),
        # barrel, flash hider
        barrel(-470, -300, -40, 16),
        rect('black', -520, -51, 52, 22, rx=3), *[line('#0d0f12', x, -49, x, -31, 3) for x in (-510, -498, -486)],
        # handguard
        path('polymer', 'M -330 -84 L -90 -84 L -90 -2 L -300 -2 Q -332 -6 -336 -30 Z'),
        *vents(-300, -120, -64, -24, 34, 7),
        # receiver, magazine well, trigger guard
        path('polymer', 'M -100 -86 L 232 -86 L 238 -60 L 236 24 L 150 24 L 40 30 L 30 58 L -58 58 L -64 0 L -100 -4 Z'),
        port(42, 134, -70, -34),
        guard(24, 118, 14, 50),
        *grip(126, 18, 62, 150, 42, 'polymer', grooves=3),
        # carry handle with its rail and sight
        path('polymer', 'M -96 -86 L -80 -150 L 196 -150 L 214 -86 L 176 -86 L 168 -126 L -56 -126 L -64 -86 Z'),
        *rail(-80, 196, -150),
        rect('dark', 168, -146, 20, 14, rx=2, sw=1),
        line('#6a6e76', -320, -80, -96, -80, 2), line('#6a6e76', -96, -82, 230, -82, 2),
    ], None)
    p['trigger'] = (blade(70, 14, 46, 10), (70, 14))
    p['rel_button'] = ([rect('black', -84, -112, 30, 14, rx=3), *knob(-62, -100, 18, 26)], None)
    p['rel_panel'] = (bolt(48, 130, -66, -38), None)
    p['lock'] = (lever(150, -30, 34), (150, -30))
    p['mag'] = ([path('glass', 'M -52 50 L 22 50 Q 18 180 -2 320 L -84 320 Q -62 180 -52 50 Z', sw=3),
                 *[line('#dcb354', -50 + i * -3, 70 + i * 24, 14 + i * -3.6, 70 + i * 24, 4) for i in range(6)],
                 rect('polymer', -90, 312, 110, 20, rx=5, sw=2)], None)
    return p, dict(length=1040, muzzle=(-520, -40), port=(88, -52), chamber=(88, -52), handle_travel=0.78, panel_travel=0.62,
                   mag_drop=1.9)


# ---------------------------------------------------------------- Kriss: angular .45 submachine gun, drop-down lower
def kriss():
    p = {}
    p['frame'] = ([
        # folding stock
        path('polymer', 'M 250 -96 L 470 -90 L 486 -80 L 486 70 L 462 84 L 440 84 L 436 -30 L 300 -30 L 250 -44 Z'),
        rect('dark', 470, -78, 18, 150, rx=6, sw=2),
        # shroud and barrel
        barrel(-460, -300, -62, 18, 'black'),
        rect('black', -420, -78, 130, 34, rx=6), *vents(-400, -310, -70, -52, 26, 5),
        # upper receiver with its rail
        path('polymer', 'M -300 -100 L 256 -100 L 262 -40 L -300 -40 Z'),
        *rail(-300, 250, -100),
        port(-10, 80, -88, -52),
        # the drop-down lower: magazine well in front, sloping chin
        path('polymer', 'M -300 -40 L 262 -40 L 262 -10 L 150 -10 L 150 40 L 52 40 L 44 -6 L -80 -6 L -104 20 L -104 40 L -176 40 '
                        'L -176 20 L -240 20 Z'),
        guard(-70, 46, -6, 48),
        *grip(70, -10, 70, 170, 36, 'polymer', grooves=2),
        rect('dark', -170, 24, 60, 14, rx=2, sw=1),
        line('#6a6e76', -296, -36, 258, -36, 2),
    ], None)
    p['trigger'] = (blade(10, -4, 42, 8), (10, -4))
    p['rel_button'] = (knob(-250, -70, 28, 20), None)
    p['rel_panel'] = (bolt(-4, 74, -84, -56), None)
    p['lock'] = (lever(120, -22, 30), (120, -22))
    p['lock_2'] = ([circle('black', 60, -58, 16), poly('steel', 60, -72, 66, -58, 60, -44, 54, -58, sw=1),
                    line('#b3c1d0', 48, -66, 72, -66, 2)], (60, -58))
    p['mag'] = ([*stick_mag(-170, -108, 36, 240, 'polymer', ribs=0), rect('dark', -160, 60, 42, 180, rx=4, sw=1),
                 *[circle('brass', -140, 84 + i * 34, 7, sw=1) for i in range(5)]], None)
    return p, dict(length=950, muzzle=(-462, -62), port=(36, -70), chamber=(36, -70), handle_travel=0.55, panel_travel=0.5,
                   mag_drop=1.7)


# ---------------------------------------------------------------- M40: steel tube receiver, long stick magazine, folding stock
def m40():
    p = {}
    p['frame'] = ([
        # barrel with its nut and the rest bar under the muzzle
        barrel(-470, -320, -40, 18, 'steel'),
        rect('steel', -480, -52, 26, 24, rx=4, sw=2),
        path('black', 'M -420 -30 L -330 -30 L -330 4 L -350 4 L -350 -12 L -420 -12 Z', sw=2),
        # receiver tube, magazine well, the bakelite lower
        rect('black', -330, -76, 560, 62, rx=22),
        line('#8c96a2', -320, -70, 220, -70, 2),
        rect('dark', -40, -60, 120, 14, rx=6, sw=2),
        path('black', 'M -270 -16 L -176 -16 L -170 70 L -262 70 Z'),
        port(-150, -80, -64, -34),
        path('polymer', 'M -170 -16 L 228 -16 L 232 30 L 150 30 L 150 40 L 60 40 L 54 14 L -40 14 L -40 24 L -170 24 Z', sw=2),
        guard(40, 150, 20, 48, 'black'),
        *grip(150, 20, 66, 158, 30, 'polymer', grooves=4),
        rect('steel', 210, -40, 34, 20, rx=5, sw=2),
        poly('black', -300, -76, -292, -96, -276, -96, -272, -76, sw=2),
    ], None)
    p['trigger'] = (blade(90, 20, 44, 10), (90, 20))
    p['rel_button'] = (knob(-30, -52, 22, 34, 'black'), None)
    p['rel_panel'] = (bolt(-146, -84, -60, -38), None)
    p['lock'] = ([rect('steel', 14, -58, 28, 10, rx=3, sw=2), circle('black', 18, -53, 5, sw=1)], (18, -53))
    p['clip_button'] = ([circle('black', -168, 30, 12), circle('steel', -168, 30, 6, sw=1)], (-168, 30))
    p['mag'] = (stick_mag(-258, -180, 40, 360, 'black', ribs=6), None)
    p['stock'] = ([
        rect('steel', 230, 10, 300, 16, rx=6, sw=2), rect('steel', 230, 40, 300, 12, rx=5, sw=2),
        circle('steel', 236, 24, 16, sw=2), circle('dark', 236, 24, 6, sw=1),
        path('black', 'M 520 -60 L 546 -60 Q 556 -60 556 -48 L 556 116 Q 556 128 544 128 L 520 128 Z'),
        line('#8c96a2', 524, -52, 524, 118, 2),
    ], (236, 24))
    return p, dict(length=1030, muzzle=(-480, -40), port=(-114, -50), chamber=(-114, -50), handle_travel=1.1, panel_travel=0.7,
                   mag_drop=2.3, stock_folded=-178)


# ---------------------------------------------------------------- CR6A: modern 5.56 rifle, flat top, collapsible stock
def cr6a():
    p = {}
    p['frame'] = ([
        # collapsible stock on its buffer tube
        rect('black', 250, -74, 180, 30, rx=10),
        path('polymer', 'M 380 -96 L 600 -104 L 612 -96 L 612 78 L 596 86 L 560 70 L 440 -6 L 380 -20 Z'),
        rect('dark', 598, -96, 16, 176, rx=5, sw=2), *[line('#111214', 420 + i * 30, -84, 420 + i * 30, -30, 3) for i in range(4)],
        # barrel, front sight, flash hider
        barrel(-650, -380, -46, 14, 'black'),
        rect('black', -690, -56, 44, 20, rx=3), *[line('#0d0f12', x, -54, x, -38, 3) for x in (-682, -670, -658)],
        path('black', 'M -430 -36 L -430 -82 L -424 -150 L -410 -150 L -404 -82 L -396 -82 L -396 -36 Z', sw=2),
        # handguard
        rect('polymer', -390, -92, 330, 86, rx=16),
        *vents(-370, -80, -74, -24, 36, 8),
        # upper and lower receivers, magazine well, forward assist
        path('black', 'M -64 -96 L 252 -96 L 252 -30 L -64 -30 Z'),
        *rail(-64, 250, -96),
        port(60, 160, -78, -44),
        circle('black', 214, -60, 16, sw=2),
        path('black', 'M -64 -30 L 252 -30 L 252 12 L 150 12 L 150 18 L 46 18 L 42 48 L -46 48 L -52 -6 L -64 -12 Z', sw=2),
        guard(40, 148, 14, 48, 'black'),
        *grip(150, 12, 62, 156, 40, 'polymer', grooves=3),
        line('#8c96a2', -60, -92, 248, -92, 2),
    ], None)
    p['trigger'] = (blade(92, 14, 46, 10), (92, 14))
    p['rel_button'] = ([rect('black', 230, -112, 40, 12, rx=3, sw=2), *knob(262, -106, 22, 18)], None)
    p['rel_panel'] = (bolt(66, 154, -74, -48), None)
    p['lock'] = (lever(178, -14, 32), (178, -14))
    p['mag'] = (curved_mag(-42, 38, 44, 250, 44, 'black', ribs=3), None)
    return p, dict(length=1300, muzzle=(-690, -46), port=(110, -60), chamber=(110, -60), handle_travel=0.82, panel_travel=0.7,
                   mag_drop=2.1)


# ---------------------------------------------------------------- Siggy 556: piston rifle, swiss-style folding stock
def siggy556():
    p = {}
    p['frame'] = ([
        # skeleton stock with its cheek piece
        path('polymer', 'M 262 -88 L 520 -78 L 560 -92 L 574 -84 L 574 88 L 556 96 L 520 74 L 330 20 L 262 14 Z '
                        'M 300 -60 L 500 -54 L 516 52 L 340 2 L 300 -4 Z'),
        rect('dark', 560, -84, 16, 176, rx=5, sw=2),
        # barrel with its bird-cage flash hider and the gas tube
        barrel(-620, -340, -42, 14, 'black'),
        rect('black', -664, -54, 46, 24, rx=4), *[rect('dark', x, -50, 6, 16, rx=2, sw=1) for x in (-656, -642, -628)],
        rect('steel', -480, -78, 150, 16, rx=6, sw=2), rect('black', -494, -84, 22, 44, rx=4, sw=2),
        # handguard: flared at the rear, with finger grooves
        path('polymer', 'M -350 -96 L -96 -110 L -96 10 L -350 -2 Q -362 -48 -350 -96 Z'),
        *[line('#111214', -330 + i * 40, -86, -330 + i * 40, -16, 4) for i in range(6)],
        # steel upper with its rail, the lower and its grip
        path('steel', 'M -100 -110 L 262 -102 L 262 -20 L -100 -20 Z'),
        *rail(-90, 250, -104),
        rect('dark', -72, -80, 150, 16, rx=7, sw=2),
        port(120, 210, -76, -44),
        path('black', 'M -90 -20 L 262 -20 L 262 16 L 160 16 L 160 22 L 52 22 L 46 52 L -42 52 L -48 -4 L -90 -8 Z', sw=2),
        guard(46, 158, 18, 50, 'black'),
        *grip(160, 16, 64, 156, 40, 'polymer', grooves=3),
        line('#b3c1d0', -96, -104, 258, -98, 2),
    ], None)
    p['trigger'] = (blade(100, 18, 46, 10), (100, 18))
    p['rel_button'] = ([*knob(-40, -72, 34, 24, 'black'), rect('black', -62, -68, 8, 14, rx=2, sw=1)], None)
    p['lock'] = (lever(190, -6, 30), (190, -6))
    p['mag'] = (curved_mag(-38, 42, 48, 250, 40, 'polymer', ribs=3), None)
    return p, dict(length=1240, muzzle=(-664, -42), port=(166, -60), chamber=(166, -60), handle_travel=0.95, panel_travel=0,
                   mag_drop=2.1)


# ---------------------------------------------------------------- Thommy: finned barrel, vertical foregrip, wooden stock
def thommy():
    p = {}
    p['frame'] = ([
        # wooden stock
        path('wood', 'M 196 -78 L 560 -40 Q 574 -38 574 -24 L 574 96 Q 574 110 560 108 L 470 100 L 300 24 L 196 10 Z'),
        rect('dark', 560, -38, 16, 144, rx=5, sw=2),
        # Cutts compensator, finned barrel
        barrel(-560, -250, -40, 16, 'steel'),
        rect('steel', -612, -54, 60, 30, rx=5), *[rect('dark', x, -54, 6, 10, rx=2, sw=1) for x in (-600, -586, -572)],
        *fins(-470, -300, -40, 34, 12),
        # wooden vertical foregrip
        path('wood', 'M -430 -28 L -356 -28 L -350 120 Q -352 150 -380 152 L -410 152 Q -438 150 -434 120 Z'),
        *[line('#4a2b12', -430, 30 + i * 30, -352, 30 + i * 30, 3) for i in range(3)],
        # receiver with its cocking slot and rear sight, the frame
        rect('steel', -252, -86, 450, 76, rx=8),
        rect('dark', -150, -92, 220, 10, rx=4, sw=1),
        poly('steel', 120, -86, 126, -112, 150, -112, 156, -86, sw=2),
        port(-40, 40, -66, -34),
        path('steel', 'M -160 -10 L 198 -10 L 198 24 L 140 24 L 140 34 L 40 34 L 36 10 L -40 10 L -40 20 L -160 20 Z', sw=2),
        guard(30, 140, 14, 46, 'steel'),
        *grip(140, 20, 64, 150, 34, 'wood', grooves=0),
        rect('steel', 90, -40, 40, 14, rx=4, sw=2),
        line('#b3c1d0', -248, -80, 194, -80, 2),
    ], None)
    p['trigger'] = (blade(80, 14, 44, 10, 'steel'), (80, 14))
    p['rel_button'] = ([circle('steel', -130, -104, 14), rect('steel', -140, -96, 20, 12, rx=3, sw=2)], None)
    p['mag'] = (stick_mag(-150, -84, 30, 320, 'black', ribs=5), None)
    return p, dict(length=1190, muzzle=(-612, -40), port=(0, -50), chamber=(0, -50), handle_travel=1.0, panel_travel=0,
                   mag_drop=2.2)


# ---------------------------------------------------------------- 60' M: belt-fed machine gun, bipod, ammunition box
def m60():
    p = {}
    p['frame'] = ([
        # butt stock with its shoulder rest
        path('park', 'M 240 -84 L 640 -62 L 656 -52 L 656 74 L 640 82 L 560 70 L 240 8 Z'),
        rect('dark', 640, -56, 18, 134, rx=5, sw=2), rect('park', 560, 82, 70, 16, rx=5, sw=2),
        # barrel, flash hider, front sight, gas cylinder with the folded bipod, carrying handle
        barrel(-740, -300, -44, 20, 'park'),
        path('park', 'M -800 -58 L -740 -54 L -740 -34 L -800 -30 Z'),
        rect('park', -712, -84, 14, 30, rx=2, sw=2),
        rect('park', -520, -26, 220, 20, rx=8, sw=2),
        rect('black', -660, -12, 360, 10, rx=4, sw=2), rect('black', -660, 0, 360, 10, rx=4, sw=2),
        path('park', 'M -360 -54 L -350 -110 L -250 -110 L -240 -54 L -258 -54 L -266 -94 L -334 -94 L -342 -54 Z'),
        # receiver, feed cover and tray, pistol grip
        rect('park', -300, -90, 540, 96, rx=6),
        path('park', 'M -220 -90 L -212 -118 L 70 -118 L 84 -90 Z', sw=2),
        rect('dark', 40, -116, 30, 14, rx=3, sw=1),
        port(-90, 0, -20, 2),
        path('park', 'M 40 6 L 160 6 L 160 18 L 40 18 Z', sw=2),
        guard(50, 150, 6, 48, 'park'),
        *grip(150, 12, 66, 158, 30, 'polymer', grooves=3),
        line('#9aa196', -296, -84, 236, -84, 2),
    ], None)
    p['trigger'] = (blade(96, 10, 46, 10), (96, 10))
    p['rel_button'] = ([rect('park', -150, -28, 30, 24, rx=4, sw=2), *knob(-135, -40, 24, 22, 'black')], None)
    p['rel_panel'] = (bolt(-84, -6, -16, -2), None)
    # the ammunition box hanging on the receiver's side, its belt running up into the feed tray
    belt = [x for i in range(5) for x in (rect('brass', -262 + i * 22, 10 + i * 10, 12, 40, rx=2, sw=1),
                                          poly('copper', -262 + i * 22, 10 + i * 10, -250 + i * 22, 10 + i * 10, -256 + i * 22, -4 + i * 10, sw=1))]
    p['mag'] = ([*belt, rect('park', -300, 60, 200, 180, rx=8), rect('dark', -290, 70, 180, 16, rx=4, sw=1),
                 rect('park', -230, 130, 60, 24, rx=8, sw=2), line('#141614', -290, 220, -110, 220, 3)], None)
    return p, dict(length=1460, muzzle=(-800, -44), port=(-44, -10), chamber=(-44, -10), handle_travel=0.95, panel_travel=0.6,
                   mag_drop=2.4)


# ---------------------------------------------------------------- the prefix pistols
# Layers: frame, slide (the slide object), trigger, hammer, lock (safety or
# decocker), mag; points muzzle, port, chamber; travels slide_travel (world
# units, to the rear), mag_drop.
def p238():
    # compact single-action .380: short flat slide with front and rear
    # serrations, a slim steel frame with a bobbed hammer and a frame-mounted
    # thumb safety, wooden grip panels, a short flush magazine
    p = {}
    p['frame'] = ([
        # the barrel under the slide, seen when the slide is held back
        rect('steel', -190, -56, 300, 28, rx=4, sw=2),
        path('steel', 'M -176 -6 L 196 -6 L 214 6 L 218 40 L 244 212 L 118 224 L 98 96 L 28 96 L -10 66 L -14 34 L -176 30 Z '
                      'M 14 40 L 92 40 L 92 80 L 30 80 Z'),
        rect('wood', 124, 70, 96, 136, rx=14, flat=True, sw=2),
        *[circle('brass', 172, y, 5, sw=1) for y in (96, 180)],
        rect('dark', -160, 10, 120, 8, rx=3, sw=1),
        circle('steel', 70, 10, 7, sw=2),
    ], None)
    p['slide'] = ([
        poly('steel', -186, -78, 190, -78, 206, -66, 206, -6, -186, -6, -192, -20, -192, -64),
        rect('dark', -188, -58, 12, 26, rx=3, sw=2),
        rect('dark', 24, -70, 96, 34, rx=4, sw=2),
        poly('dark', -170, -78, -164, -88, -150, -88, -146, -78, sw=2),
        poly('dark', 160, -78, 164, -90, 188, -90, 192, -78, sw=2),
        *[line('#2a2e34', x, -72, x - 4, -14, 3) for x in range(136, 196, 9)],
        *[line('#2a2e34', x, -72, x - 4, -14, 3) for x in range(-150, -118, 9)],
        line('#8e98a4', -180, -74, 184, -74, 2),
    ], None)
    p['trigger'] = ([poly('steel', 44, 34, 64, 34, 66, 58, 60, 84, 50, 82, 52, 58)], (54, 36))
    p['hammer'] = ([path('black', 'M 196 -4 L 214 -4 Q 236 -30 238 -50 L 222 -56 Q 214 -28 200 -16 Z'),
                    circle('steel', 204, -8, 5, sw=1)], (204, -8))
    p['lock'] = ([poly('black', 150, -2, 196, -4, 200, 6, 192, 14, 150, 10), circle('steel', 188, 4, 5, sw=1)], (188, 4))
    p['mag'] = ([poly('dark', 108, 90, 186, 90, 216, 222, 138, 222), rect('black', 132, 218, 92, 16, rx=4)], None)
    return p, dict(length=440, muzzle=(-192, -42), port=(72, -52), chamber=(72, -50), slide_travel=0.52, mag_drop=1.5,
                   safe_angle=-24)


def p250():
    # modular 9 mm: a tall squared slide with front and rear serrations over a
    # polymer grip module with an accessory rail, an undercut trigger guard,
    # a spurless hammer, a slide stop lever above the trigger and a
    # full-length 15-round magazine
    p = {}
    p['frame'] = ([
        rect('steel', -266, -68, 380, 32, rx=4, sw=2),
        path('polymer', 'M -250 -8 L 226 -8 L 250 6 L 254 44 L 290 300 L 146 314 L 120 112 L 44 112 Q 12 112 -4 80 L -8 44 L -250 40 Z '
                        'M 30 44 L 112 44 L 112 94 L 50 94 Q 36 94 34 80 Z'),
        *rail(-240, -40, 40 + 14, 'polymer', 18),
        rect('dark', 150, 90, 116, 196, rx=16, flat=True, sw=2),
        *[circle('black', 180 + (i % 4) * 22, 120 + (i // 4) * 24, 4, sw=1) for i in range(28)],
        rect('black', -40, 6, 40, 12, rx=5, sw=2),
    ], None)
    p['slide'] = ([
        poly('black', -262, -96, 234, -96, 250, -84, 250, -8, -262, -8, -268, -22, -268, -82),
        rect('dark', -266, -70, 12, 30, rx=3, sw=2),
        rect('dark', 40, -86, 120, 42, rx=4, sw=2),
        poly('dark', -240, -96, -234, -108, -216, -108, -212, -96, sw=2),
        poly('dark', 200, -96, 204, -110, 232, -110, 236, -96, sw=2),
        *[line('#0d0f12', x, -90, x - 4, -16, 4) for x in range(176, 240, 10)],
        *[line('#0d0f12', x, -90, x - 4, -16, 4) for x in range(-226, -176, 10)],
        line('#8c96a2', -256, -92, 228, -92, 2),
    ], None)
    p['trigger'] = ([poly('black', 64, 42, 86, 42, 90, 66, 84, 96, 72, 94, 74, 66)], (74, 46))
    p['hammer'] = ([path('black', 'M 240 -4 L 258 -4 Q 270 -22 266 -40 L 248 -42 Q 248 -22 242 -14 Z'), circle('steel', 250, -8, 5, sw=1)], (250, -8))
    p['lock'] = ([poly('black', 196, 0, 238, -2, 242, 8, 234, 16, 196, 12), circle('steel', 230, 6, 5, sw=1)], (230, 6))
    p['slide_stop'] = ([poly('black', 90, -6, 150, -6, 156, 4, 150, 14, 96, 10, sw=2), circle('steel', 146, 4, 5, sw=1)], (146, 4))
    p['mag'] = ([poly('dark', 130, 106, 222, 106, 266, 328, 176, 328), rect('polymer', 168, 322, 108, 20, rx=6)], None)
    return p, dict(length=560, muzzle=(-268, -52), port=(100, -66), chamber=(100, -62), slide_travel=0.66, mag_drop=1.8,
                   safe_angle=-24)


def p226():
    # service 9 mm with a decocker: a long rounded slide with rear serrations
    # only, an alloy frame with a short rail, a spurred hammer, the decocking
    # lever behind the trigger and a long grip with plain panels
    p = {}
    p['frame'] = ([
        rect('steel', -250, -68, 360, 32, rx=4, sw=2),
        path('black', 'M -236 -6 L 214 -6 L 236 8 L 240 46 L 270 292 L 136 304 L 112 104 L 36 104 Q 6 104 -6 74 L -10 40 L -236 36 Z '
                      'M 22 42 L 104 42 L 104 88 L 40 88 Q 26 88 24 74 Z'),
        *rail(-226, -96, 36 + 14, 'black', 20),
        path('polymer', 'M 140 84 L 236 84 L 262 270 L 156 280 Z', sw=2),
        *[line('#111214', 150 + i * 8, 100, 168 + i * 10, 262, 2) for i in range(8)],
        circle('steel', 74, 12, 6, sw=2),
    ], None)
    p['slide'] = ([
        path('black', 'M -250 -88 Q -250 -100 -236 -100 L 222 -100 Q 240 -96 242 -80 L 242 -6 L -250 -6 Z'),
        rect('dark', -252, -66, 12, 26, rx=3, sw=2),
        rect('dark', 30, -90, 116, 40, rx=6, sw=2),
        poly('dark', -226, -100, -220, -110, -204, -110, -200, -100, sw=2),
        poly('dark', 190, -100, 194, -112, 222, -112, 226, -100, sw=2),
        *[line('#0d0f12', x, -92, x - 4, -14, 3) for x in range(168, 236, 8)],
        line('#8c96a2', -240, -96, 220, -96, 2),
    ], None)
    p['trigger'] = ([path('steel', 'M 56 40 L 78 40 Q 90 64 80 94 L 68 92 Q 74 66 62 48 Z')], (66, 44))
    p['hammer'] = ([path('black', 'M 230 -4 L 248 -4 Q 262 -40 284 -62 L 270 -74 Q 244 -50 232 -18 Z'),
                    *[line('#0d0f12', 268 + i * 4, -66 + i * 5, 278 + i * 4, -58 + i * 5, 2) for i in range(3)],
                    circle('steel', 238, -8, 5, sw=1)], (238, -8))
    p['lock'] = ([poly('steel', 100, 30, 150, 22, 158, 30, 152, 40, 104, 42), circle('black', 112, 36, 5, sw=1)], (112, 36))
    p['mag'] = ([poly('dark', 120, 98, 208, 98, 246, 318, 160, 318), rect('black', 152, 312, 102, 18, rx=5)], None)
    return p, dict(length=540, muzzle=(-252, -52), port=(88, -70), chamber=(88, -66), slide_travel=0.64, mag_drop=1.7,
                   safe_angle=18)


def stechkin():
    # machine pistol: a long slab-sided slide whose rear carries the
    # selector lever, a steel frame with an exposed spurred hammer, a
    # 20-round magazine in a long grip and, clipped to the grip's back, the
    # wooden shoulder-stock holster with its hinged lid and strap loop
    p = {}
    p['frame'] = ([
        # the holster stock behind the grip
        path('wood', 'M 268 70 L 520 120 Q 548 128 546 156 L 536 260 Q 530 284 504 282 L 300 262 Q 276 258 276 232 Z'),
        path('wood', 'M 300 96 L 500 136 L 494 160 L 296 126 Z', sw=2),
        rect('steel', 262, 80, 24, 170, rx=6, sw=2),
        rect('dark', 512, 180, 22, 40, rx=6, sw=2),
        rect('steel', -262, -64, 370, 32, rx=4, sw=2),
        # the frame
        path('steel', 'M -246 -6 L 226 -6 L 252 8 L 256 44 L 280 292 L 150 304 L 124 108 L 44 108 Q 12 108 0 78 L -4 42 L -246 38 Z '
                      'M 26 42 L 114 42 L 114 92 L 44 92 Q 30 92 28 78 Z'),
        path('dark', 'M 150 90 L 250 90 L 272 280 L 166 290 Z', sw=2),
        *[line('#08090a', 160 + i * 10, 104, 176 + i * 12, 272, 2) for i in range(8)],
        circle('steel', 80, 12, 6, sw=2),
    ], None)
    p['slide'] = ([
        poly('steel', -258, -90, 232, -90, 248, -78, 248, -6, -258, -6, -264, -20, -264, -76),
        rect('dark', -262, -64, 12, 26, rx=3, sw=2),
        rect('dark', 26, -82, 120, 38, rx=4, sw=2),
        poly('dark', -234, -90, -228, -100, -214, -100, -210, -90, sw=2),
        poly('dark', 170, -90, 170, -104, 210, -104, 210, -90, sw=2),
        *[line('#3c4652', x, -84, x - 4, -16, 3) for x in range(180, 236, 9)],
        line('#b3c1d0', -252, -86, 226, -86, 2),
    ], None)
    p['trigger'] = ([poly('steel', 62, 40, 84, 40, 88, 64, 80, 96, 68, 94, 72, 64)], (72, 44))
    p['hammer'] = ([path('steel', 'M 238 -4 L 256 -4 Q 268 -36 288 -58 L 274 -70 Q 250 -46 240 -18 Z'),
                    *[line('#12161b', 272 + i * 4, -62 + i * 5, 282 + i * 4, -54 + i * 5, 2) for i in range(3)],
                    circle('dark', 246, -8, 5, sw=1)], (246, -8))
    p['lock'] = ([poly('black', 140, -52, 196, -58, 200, -48, 196, -40, 142, -44), circle('steel', 192, -49, 7, sw=1)], (192, -49))
    p['mag'] = ([poly('dark', 134, 102, 226, 102, 258, 336, 168, 336), rect('steel', 160, 330, 106, 18, rx=5)], None)
    return p, dict(length=820, muzzle=(-264, -48), port=(86, -62), chamber=(86, -58), slide_travel=0.66, mag_drop=1.8,
                   safe_angle=0)
# ---------------------------------------------------------------- Volcano: six-barrel rotary machine gun
# The barrel cluster turns about its axis (y = AXIS): the frame carries the
# housing behind it and the front clamp; each barrel is a layer of its own
# ("barrel", one of them "barrel_mark" with a brass band) that the template
# sets around the axis, so that the turn shows as barrels passing over and
# under each other.
VOLCANO_AXIS = -40
VOLCANO_RADIUS = 22


def volcano():
    p = {}
    a = VOLCANO_AXIS
    p['frame'] = ([
        # housing of the rotor and the drive motor on top
        rect('park', -330, a - 58, 250, 116, rx=14),
        rect('dark', -320, a - 40, 230, 8, rx=3, sw=1), rect('dark', -320, a + 32, 230, 8, rx=3, sw=1),
        rect('black', -290, a - 96, 150, 40, rx=10), *fins(-280, -150, a - 76, 30, 14),
        # receiver, feed chute mouth, spade grips and the trigger on a rear grip
        rect('park', -80, a - 64, 300, 128, rx=10),
        path('park', f'M 220 {a - 54} L 300 {a - 70} L 320 {a - 56} L 320 {a + 60} L 300 {a + 70} L 220 {a + 54} Z', sw=2),
        rect('dark', -60, a + 64, 120, 22, rx=4, sw=2),
        guard(120, 220, a + 64, 48, 'park'),
        *grip(220, a + 64, 70, 150, 34, 'polymer', grooves=3),
        line('#9aa196', -76, a - 58, 216, a - 58, 2),
        # the barrels' front clamp and the muzzle ring seen at the cluster's tip
        rect('steel', -760, a - 34, 26, 68, rx=6, sw=2),
        rect('steel', -560, a - 30, 20, 60, rx=5, sw=2),
    ], None)
    p['barrel'] = ([barrel(-780, -330, a, 14, 'black'), line('#3b4148', -776, a - 4, -334, a - 4, 2)], (-555, a))
    p['barrel_mark'] = ([barrel(-780, -330, a, 14, 'black'), rect('brass', -700, a - 8, 30, 16, rx=2, sw=1),
                         line('#3b4148', -776, a - 4, -334, a - 4, 2)], (-555, a))
    p['trigger'] = (blade(170, a + 66, 40, 8), (170, a + 66))
    # the switch: a rocker on the receiver's side, off tilted back, on forward
    p['lock'] = (lever(60, a - 20, 44, 'black', 12), (60, a - 20))
    # the ammunition box below, its belt of linked rounds running up into the receiver
    belt = [x for i in range(6) for x in (rect('brass', -40 + i * 20, a + 70 + i * 6, 11, 34, rx=2, sw=1),
                                          rect('steel', -42 + i * 20, a + 84 + i * 6, 15, 6, rx=2, sw=1))]
    p['mag'] = ([*belt, rect('park', -80, a + 120, 240, 170, rx=10), rect('dark', -70, a + 130, 220, 16, rx=4, sw=1),
                 rect('park', 0, a + 190, 80, 26, rx=8, sw=2), line('#141614', -70, a + 270, 150, a + 270, 3)], None)
    return p, dict(length=1120, muzzle=(-780, a), port=(40, a + 40), chamber=(40, a + 40), axis=(-555, a), radius=VOLCANO_RADIUS,
                   mag_drop=2.6)


# ---------------------------------------------------------------- the prefix rifles
def xm8():
    # bullpup-like modular rifle: one smooth polymer shell from the stubby
    # handguard to the magazine well set far back behind the grip, a carry
    # handle with its optic hump, the charging handle under it, a paddle
    # magazine release, and a slim skeleton stock that folds along the side
    p = {}
    p['frame'] = ([
        barrel(-520, -330, -30, 16),
        rect('black', -560, -41, 44, 22, rx=4), *[line('#0d0f12', x, -39, x, -21, 3) for x in (-550, -538)],
        path('polymer', 'M -350 -70 Q -350 -100 -320 -104 L 170 -110 Q 230 -108 250 -80 L 262 10 Q 262 40 232 44 L 150 44 L 110 24 '
                        'L 40 24 L 30 70 L -60 70 L -70 24 L -300 20 Q -350 16 -350 -20 Z'),
        path('polymer', 'M -180 -110 Q -170 -160 -120 -168 L 80 -172 Q 120 -170 130 -140 L 140 -110 Z'),
        rect('glass', -100, -160, 120, 30, rx=10, sw=2),
        *vents(-320, -200, -70, -20, 30, 6),
        port(60, 150, -74, -40),
        guard(30, 120, 14, 50),
        *grip(130, 20, 58, 140, 36, 'polymer', grooves=3),
        line('#6a6e76', -330, -96, 240, -100, 2),
    ], None)
    p['trigger'] = (blade(70, 16, 44, 10), (70, 16))
    p['rel_button'] = ([rect('black', -40, -122, 40, 12, rx=3), *knob(-20, -116, 16, 22)], None)
    p['lock'] = (lever(170, -26, 32), (170, -26))
    p['mag'] = (curved_mag(-52, 24, 60, 250, 34, 'glass', ribs=3), None)
    p['clip_button'] = ([rect('black', 28, 30, 26, 12, rx=4, sw=2)], None)
    p['stock'] = ([path('polymer', 'M 250 -70 L 520 -60 L 540 -70 L 552 -64 L 552 90 L 538 96 L 510 70 L 300 20 L 250 10 Z '
                                   'M 282 -46 L 498 -40 L 512 50 L 320 6 L 282 -4 Z'), rect('dark', 540, -62, 14, 156, rx=5, sw=2)], (250, -30))
    return p, dict(length=1120, muzzle=(-560, -30), port=(104, -56), chamber=(104, -56), handle_travel=0.5, mag_drop=1.8)


def m4a1():
    # carbine: short barrel with a triangular front sight block, round ribbed
    # two-piece handguard, carry handle with its rear sight drum, the ejection
    # port with its spring cover and the brass deflector behind it, forward
    # assist, a sliding stock on its buffer tube; curved 30-round magazine
    p = {}
    p['frame'] = ([
        # sliding stock on the buffer tube, its release lever and sling slot
        rect('black', 226, -76, 230, 30, rx=10),
        path('polymer', 'M 340 -88 L 540 -92 L 552 -84 L 552 66 L 538 74 L 506 60 L 404 -14 L 340 -30 Z'),
        rect('dark', 540, -86, 14, 158, rx=5, sw=2), rect('dark', 430, -60, 60, 14, rx=6, sw=1),
        line('#6a6e76', 344, -84, 536, -88, 2),
        # barrel, flash hider, the front sight block and its post
        barrel(-500, -320, -40, 14),
        rect('black', -546, -50, 48, 20, rx=3), *[line('#0d0f12', x, -48, x, -32, 3) for x in (-538, -526, -514)],
        path('black', 'M -430 -32 L -424 -78 L -414 -150 L -400 -150 L -394 -78 L -372 -32 Z', sw=2),
        rect('black', -440, -36, 80, 14, rx=3, sw=2),
        # handguard: ribbed round halves ending at the delta ring
        path('polymer', 'M -330 -82 Q -338 -44 -330 -6 L -72 -6 L -72 -82 Z'),
        *[line('#0d0f12', x, -76, x, -12, 5) for x in range(-316, -80, 22)],
        rect('black', -80, -92, 22, 96, rx=4, sw=2),
        # upper receiver with its carry handle and rear sight drum
        path('black', 'M -58 -96 L 228 -96 L 232 -76 L 232 -30 L -58 -30 Z'),
        path('black', 'M -40 -96 L -28 -150 L 200 -150 L 214 -96 L 184 -96 L 176 -128 L -10 -128 L -14 -96 Z'),
        circle('black', 190, -142, 14, sw=2), rect('dark', 184, -160, 12, 12, rx=2, sw=1),
        port(58, 152, -76, -42),
        path('black', 'M 156 -80 L 176 -80 Q 186 -66 176 -44 L 156 -44 Z', sw=2),
        circle('black', 212, -58, 15, sw=2), circle('steel', 212, -58, 6, sw=1),
        # lower receiver, magazine well, trigger guard, grip
        path('black', 'M -58 -30 L 232 -30 L 232 14 L 142 14 L 142 18 L 42 18 L 38 46 L -44 46 L -50 -4 L -58 -10 Z', sw=2),
        guard(38, 140, 14, 48, 'black'),
        *grip(142, 14, 60, 150, 40, 'polymer', grooves=3),
        line('#8c96a2', -54, -92, 226, -92, 2),
    ], None)
    p['trigger'] = (blade(88, 14, 44, 10), (88, 14))
    # the T-shaped charging handle at the rear of the upper, under the carry handle
    p['rel_button'] = ([rect('black', 188, -110, 56, 12, rx=3, sw=2), *knob(244, -104, 16, 24)], None)
    p['rel_panel'] = (bolt(62, 148, -72, -46), None)
    p['cover'] = ([rect('black', 56, -78, 98, 38, rx=3, sw=2), line('#8c96a2', 62, -74, 148, -74, 2),
                   *[line('#0d0f12', x, -70, x, -48, 2) for x in (80, 104, 128)]], None)
    # open: swung down on its hinge below the port
    p['cover_open'] = ([rect('black', 56, -40, 98, 30, rx=3, sw=2), line('#0d0f12', 60, -38, 150, -38, 3)], None)
    p['lock'] = (lever(172, -12, 30), (172, -12))
    p['mag'] = (curved_mag(-40, 34, 40, 240, 40, 'park', ribs=3), None)
    return p, dict(length=1100, muzzle=(-546, -40), port=(104, -58), chamber=(104, -58), handle_travel=0.56, panel_travel=0.66,
                   mag_drop=2.0)


def ak():
    # assault rifle: slant muzzle brake, the front sight post at the muzzle,
    # gas tube over the barrel, wooden handguard and stock, stamped receiver
    # with its ribbed top cover and rear sight leaf, the long safety lever on
    # the receiver's side, a deep steel magazine with a strong curve and the
    # paddle catch behind it; the bolt carrier with its charging handle slides
    # in the receiver
    p = {}
    p['frame'] = ([
        # wooden stock with its butt plate
        path('wood', 'M 262 -78 L 300 -84 L 600 -42 L 610 -34 L 610 90 L 596 96 L 540 72 L 300 2 L 262 -8 Z'),
        *[line('#5e3a1c', 320 + i * 60, -62 + i * 8, 560 - i * 20, 40 - i * 14, 2) for i in range(3)],
        rect('dark', 600, -40, 14, 136, rx=4, sw=2),
        # barrel, slant brake, front sight post
        barrel(-600, -330, -30, 14),
        path('black', 'M -660 -42 L -600 -42 L -600 -18 L -652 -18 L -660 -30 Z', sw=2),
        path('black', 'M -590 -38 L -586 -96 L -572 -96 L -566 -38 Z', sw=2), rect('black', -600, -44, 44, 16, rx=3, sw=2),
        # gas block and tube above the barrel, wooden upper handguard on it
        rect('black', -440, -66, 44, 44, rx=4, sw=2),
        rect('black', -420, -64, 300, 18, rx=8, sw=2),
        path('wood', 'M -330 -70 L -110 -70 L -110 -48 L -330 -48 Z'),
        # lower handguard, wood with finger grooves
        path('wood', 'M -340 -46 L -100 -46 L -100 8 Q -220 14 -330 4 Q -348 -20 -340 -46 Z'),
        *[line('#5e3a1c', x, -38, x + 4, 0, 2) for x in range(-320, -120, 40)],
        # stamped receiver, its top cover with ribs, rear sight leaf
        path('black', 'M -100 -74 L 268 -74 L 268 16 L 160 16 L 160 22 L 60 22 L 52 40 L -30 40 L -40 10 L -100 10 Z', sw=2),
        path('black', 'M -96 -74 Q -96 -96 -60 -96 L 240 -92 Q 268 -90 268 -74 Z', sw=2),
        *[line('#0d0f12', x, -92, x, -78, 2) for x in (140, 170, 200, 230)],
        path('black', 'M -80 -96 L -70 -112 L -20 -112 L -14 -96 Z', sw=2),
        port(60, 170, -66, -38),
        guard(60, 150, 16, 44, 'black'),
        *grip(160, 16, 56, 150, 48, 'wood', grooves=0),
        line('#8c96a2', -90, -70, 264, -70, 2),
    ], None)
    p['trigger'] = (blade(104, 16, 42, 10), (104, 16))
    # the bolt carrier seen in the port, its charging handle sticking out at the front of the port
    p['rel_button'] = ([*bolt(66, 166, -62, -42), rect('steel', 40, -62, 40, 14, rx=3, sw=2), *knob(36, -52, 26, 22, 'steel')], None)
    # the long safety lever on the receiver's side, turning about its rear pin
    p['lock'] = ([poly('black', 240, -36, 90, -30, 84, -20, 90, -14, 240, -22), rect('black', 70, -34, 24, 24, rx=5, sw=2),
                  circle('black', 240, -29, 10), circle('steel', 240, -29, 3, sw=1)], (240, -29))
    p['mag'] = ([path('steel', 'M -34 38 L 46 38 Q 36 180 -24 300 L -106 286 Q -38 170 -34 38 Z', sw=3),
                 *[line('#12161b', -34 - 72 * f * f + 10, 38 + 250 * f, 46 - 70 * f * f - 10, 38 + 250 * f, 3) for f in (0.3, 0.5, 0.7)],
                 rect('steel', -112, 280, 90, 18, rx=4, sw=2)], None)
    p['clip_button'] = ([rect('black', 48, 34, 14, 30, rx=4, sw=2), rect('black', 44, 58, 24, 10, rx=3, sw=1)], None)
    return p, dict(length=1270, muzzle=(-660, -30), port=(114, -52), chamber=(114, -52), handle_travel=0.7, mag_drop=2.2)
