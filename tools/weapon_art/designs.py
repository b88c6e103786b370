# designs.py: the layers of the seven generic-firearm weapons (frame, slide or
# bolt, trigger, hammer, selector, magazine, ...) as shapes, and the points the
# templates need (muzzle, ejection port, chamber); the weapon manifest names a
# design by its function.
# The seven weapons' layers, in each weapon's own coordinates (SVG units, y
# down, muzzle left). Each design: parts {layer: (shapes, pivot or None)} and
# points (muzzle, port, ...).
from art import poly, rect, circle, path, line

def serr(x0, x1, y0, y1, step, colour='#1a1e24'):
    return [line(colour, x, y0, x - 4, y1, 4) for x in range(int(x0), int(x1), step)]

def round_shapes(x, y, L, d, bullet='copper'):
    # a cartridge lying along x, bullet to the left, centred at (x, y)
    c = L * 0.62
    return [rect('brass', x - L / 2 + (L - c), y - d / 2, c, d, rx=1, sw=2),
            poly(bullet, x - L / 2 + (L - c), y - d / 2, x - L / 2 + (L - c), y + d / 2, x - L / 2 + 4, y + d / 4, x - L / 2, y, x - L / 2 + 4, y - d / 4, sw=2)]

def case_shapes(x, y, L, d):
    return [rect('brass', x - L / 2, y - d / 2, L, d, rx=2, sw=2), line('#6e4e17', x + L / 2 - 5, y - d / 2 + 2, x + L / 2 - 5, y + d / 2 - 2, 2)]

# ---------------------------------------------------------------- M9-22
def m9_22():
    p = {}
    p['frame'] = ([
        path('polymer', 'M -330 -18 L 250 -18 L 300 -4 L 306 44 L 346 296 L 186 306 L 152 104 L 40 104 L -18 62 L -22 40 L -330 40 Z '
                        'M 22 48 L 140 48 L 140 88 L 44 88 Z'),
        rect('polymer', 196, 120, 120, 150, rx=10, flat=True, sw=2),
        *[line('#232528', 204 + i * 14, 130, 214 + i * 14, 260, 3) for i in range(7)],
        rect('dark', -300, 4, 200, 10, rx=3, sw=1),
    ], None)
    p['slide'] = ([
        poly('black', -345, -92, 290, -92, 302, -80, 302, -18, -345, -18, -352, -30, -352, -80),
        rect('dark', -349, -70, 14, 30, rx=3, sw=2),
        rect('dark', 40, -84, 130, 40, rx=4, sw=2),
        poly('dark', -320, -92, -312, -104, -296, -104, -292, -92, sw=2),
        poly('dark', 250, -92, 254, -106, 282, -106, 286, -92, sw=2),
        *serr(196, 280, -86, -24, 12),
        rect('steel', -250, -60, 120, 10, rx=2, sw=1),
    ], None)
    p['trigger'] = ([poly('polymer', 62, 40, 86, 40, 90, 66, 82, 96, 70, 94, 74, 66)], (74, 44))
    p['hammer'] = ([poly('black', 282, -14, 304, -14, 320, -70, 340, -104, 318, -112, 296, -62, 286, -40),
                    *[line('#0d0f12', 314 + i * 4, -104 + i * 6, 330 + i * 4, -98 + i * 6, 2) for i in range(3)]], (293, -16))
    p['lock'] = ([rect('black', 214, -70, 34, 16, rx=6), circle('dark', 222, -62, 6, sw=2)], (222, -62))
    p['mag'] = ([poly('dark', 186, 96, 274, 96, 316, 318, 228, 318), rect('polymer', 222, 316, 104, 18, rx=5)], None)
    p['slide_release'] = ([poly('black', 96, -24, 150, -24, 156, -14, 150, -6, 100, -8, sw=2)], (150, -15))
    return p, dict(length=700, muzzle=(-352, -55), port=(100, -64), round=(18, 5.6), bullet='copper', kind='pistol',
                   slide_travel=-0.72, chamber=(105, -60))

# ---------------------------------------------------------------- Webley
def webley():
    p = {}
    p['frame'] = ([
        path('steel', 'M -250 -10 L 210 -10 L 250 6 L 256 50 L 300 270 L 160 280 L 132 110 L 30 110 L -20 70 L -24 44 L -250 44 Z '
                      'M 18 52 L 124 52 L 124 94 L 40 94 Z'),
        path('wood', 'M 176 112 L 262 104 L 292 258 L 186 266 Z', sw=2),
        *[line('#4a2b12', 192 + i * 12, 124, 210 + i * 12, 250, 2) for i in range(6)],
    ], None)
    p['slide'] = ([
        poly('steel', -262, -104, 236, -104, 248, -92, 248, -10, -262, -10, -262, -104),
        rect('dark', -276, -76, 20, 26, rx=4, sw=2),
        rect('dark', 10, -96, 120, 44, rx=3, sw=2),
        *serr(170, 234, -98, -18, 10),
        rect('steel', -160, -70, 90, 10, rx=2, sw=1),
    ], None)
    p['trigger'] = ([poly('steel', 56, 44, 80, 44, 84, 70, 74, 100, 62, 98, 68, 70)], (68, 48))
    p['hammer'] = ([poly('steel', 238, -16, 262, -16, 274, -84, 296, -124, 274, -132, 250, -80, 244, -44),
                    circle('steel', 250, -22, 10, sw=2)], (250, -20))
    p['lock'] = ([rect('steel', 150, 10, 40, 18, rx=7), circle('dark', 160, 19, 6, sw=2)], (160, 19))
    p['mag'] = ([poly('dark', 164, 104, 244, 104, 282, 290, 202, 290), rect('steel', 196, 288, 92, 16, rx=4)], None)
    return p, dict(length=560, muzzle=(-276, -63), port=(70, -74), round=(17, 6.0), bullet='copper', kind='pistol',
                   slide_travel=-0.62, chamber=(75, -72))

# ---------------------------------------------------------------- Springfield
def springfield():
    p = {}
    p['frame'] = ([
        path('polymer', 'M -360 -16 L 260 -16 L 312 0 L 318 48 L 364 320 L 196 330 L 160 110 L 46 110 L -16 66 L -20 42 L -360 42 Z '
                        'M 24 50 L 150 50 L 150 94 L 48 94 Z'),
        rect('polymer', 206, 120, 124, 170, rx=10, flat=True, sw=2),
        *[circle('dark', 226 + (i % 4) * 26, 140 + (i // 4) * 34, 5, sw=1) for i in range(16)],
        rect('polymer', 240, 26, 60, 36, rx=8, sw=2),
        rect('dark', -320, 4, 220, 12, rx=3, sw=1),
    ], None)
    p['slide'] = ([
        poly('park', -372, -96, 300, -96, 316, -84, 316, -16, -372, -16, -378, -36, -378, -80),
        rect('dark', -376, -72, 14, 30, rx=3, sw=2),
        rect('dark', 36, -88, 140, 44, rx=4, sw=2),
        poly('dark', -340, -96, -334, -110, -314, -110, -310, -96, sw=2),
        poly('dark', 262, -96, 266, -112, 296, -112, 300, -96, sw=2),
        *serr(-330, -250, -90, -26, 11),
        *serr(212, 300, -90, -26, 11),
    ], None)
    p['trigger'] = ([poly('polymer', 70, 44, 94, 44, 98, 72, 88, 104, 76, 102, 82, 72), rect('dark', 80, 56, 6, 26, rx=2, sw=1)], (82, 48))
    p['lock'] = ([poly('polymer', 318, 60, 336, 56, 352, 120, 332, 126)], (322, 60))
    p['mag'] = ([poly('dark', 196, 100, 286, 100, 338, 344, 248, 344), rect('polymer', 240, 340, 110, 26, rx=6)], None)
    p['slide_release'] = ([poly('park', 110, -24, 170, -24, 178, -12, 170, -4, 114, -6, sw=2)], (170, -14))
    return p, dict(length=740, muzzle=(-378, -56), port=(106, -66), round=(19, 6.5), bullet='copper', kind='pistol',
                   slide_travel=-0.78, chamber=(110, -62))

# ---------------------------------------------------------------- M1 Carbine
def m1_carbine():
    p = {}
    p['frame'] = ([
        path('wood', 'M -330 -20 L 90 -20 L 140 -12 L 500 0 L 520 12 L 520 150 L 470 150 L 230 40 L 120 40 L 60 60 L -330 20 Z'),
        *[line('#4a2b12', 250 + i * 40, 30 + i * 6, 480, 90 + i * 10, 2) for i in range(3)],
        rect('steel', -500, -44, 500, 20, rx=4),
        rect('steel', -512, -52, 20, 34, rx=3, sw=2),
        rect('steel', -360, -50, 40, 76, rx=4, sw=2),
        rect('park', -20, -62, 170, 46, rx=6),
        poly('park', 130, -62, 150, -80, 170, -80, 170, -62, sw=2),
        path('park', 'M 60 40 L 150 40 L 150 78 L 100 78 L 60 60 Z M 72 46 L 140 46 L 140 70 L 104 70 L 76 56 Z', sw=2),
        rect('dark', 20, -58, 70, 18, rx=3, sw=2),
    ], None)
    p['slide'] = ([rect('park', -200, -40, 240, 16, rx=4), rect('park', 26, -54, 24, 36, rx=5), circle('steel', 38, -54, 9, sw=2)], None)
    p['bolt'] = ([rect('steel', 20, -56, 66, 14, rx=2, sw=2)], None)
    p['trigger'] = ([poly('steel', 100, 40, 116, 40, 120, 60, 112, 74, 104, 72, 108, 56)], (108, 42))
    p['lock'] = ([rect('steel', 64, 42, 20, 12, rx=3, sw=2)], (74, 48))
    p['mag'] = ([path('dark', 'M -4 -20 L 56 -20 L 60 140 Q 56 170 40 176 L -6 172 Q 0 130 -4 -20 Z'), rect('park', -10, 166, 56, 12, rx=3, sw=2)], None)
    return p, dict(length=1030, muzzle=(-512, -34), port=(52, -50), round=(23, 6.2), bullet='copper', kind='rifle',
                   slide_travel=-0.9, chamber=(54, -48), panel_travel=-0.42)

# ---------------------------------------------------------------- MPX
def mpx():
    p = {}
    p['frame'] = ([
        rect('black', -430, -74, 250, 70, rx=6),
        *[rect('dark', -410 + i * 44, -60, 28, 12, rx=4, sw=1) for i in range(5)],
        rect('black', -180, -90, 420, 94, rx=8),
        rect('black', -170, -110, 380, 22, rx=4),
        *[line('#0d0f12', -160 + i * 24, -108, -160 + i * 24, -92, 3) for i in range(16)],
        rect('steel', -470, -52, 44, 28, rx=4, sw=2),
        poly('polymer', 120, 4, 190, 4, 236, 170, 170, 176),
        *[line('#111214', 150 + i * 6, 30 + i * 28, 196 + i * 6, 30 + i * 28, 2) for i in range(5)],
        path('black', 'M 20 4 L 120 4 L 126 44 L 40 44 Z M 40 10 L 112 10 L 116 38 L 52 38 Z', sw=2),
        rect('black', 240, -74, 60, 30, rx=6, sw=2),
        poly('polymer', 300, -74, 470, -80, 480, -40, 470, 40, 440, 40, 430, -20, 300, -44),
        rect('dark', -110, -64, 90, 28, rx=3, sw=2),
    ], None)
    p['slide'] = ([rect('black', 200, -100, 70, 16, rx=4, sw=2), poly('black', 262, -104, 290, -112, 296, -82, 262, -84, sw=2)], None)
    p['bolt'] = ([rect('steel', -104, -60, 76, 20, rx=2, sw=2)], None)
    p['trigger'] = ([poly('black', 70, 4, 88, 4, 92, 26, 84, 40, 76, 38, 80, 24)], (80, 6))
    p['lock'] = ([poly('black', 170, -30, 200, -24, 206, -20, 200, -14, 170, -10), circle('dark', 178, -20, 8, sw=2)], (178, -20))
    p['mag'] = ([poly('dark', -20, -6, 40, -6, 52, 250, -2, 256), rect('black', -8, 250, 66, 18, rx=4, sw=2)], None)
    return p, dict(length=950, muzzle=(-470, -38), port=(-66, -50), round=(19, 6.5), bullet='copper', kind='rifle',
                   slide_travel=-0.8, chamber=(-62, -50), panel_travel=-0.5)

# ---------------------------------------------------------------- ZfG 38
def zfg38():
    p = {}
    p['frame'] = ([
        rect('steel', -680, -40, 120, 24, rx=4, sw=2),
        rect('dark', -700, -48, 30, 40, rx=5, sw=2),
        rect('park', -580, -60, 400, 64, rx=10),
        *[circle('dark', -550 + i * 46, -28, 11, sw=2) for i in range(8)],
        rect('park', -190, -86, 420, 100, rx=8),
        rect('park', -150, -110, 60, 26, rx=4, sw=2),
        poly('wood', 230, -70, 620, -30, 640, 70, 600, 90, 230, 20),
        *[line('#4a2b12', 280 + i * 60, -40 + i * 4, 590, 0 + i * 16, 2) for i in range(4)],
        poly('wood', 120, 14, 180, 14, 220, 170, 160, 176),
        path('park', 'M 30 14 L 120 14 L 124 54 L 46 54 Z M 46 20 L 114 20 L 116 46 L 56 46 Z', sw=2),
        poly('park', -470, 0, -440, 0, -520, 170, -540, 166, sw=2),
        poly('park', -450, 0, -420, 0, -390, 170, -410, 174, sw=2),
        rect('dark', -60, -78, 100, 30, rx=3, sw=2),
    ], None)
    p['slide'] = ([rect('steel', -30, -20, 40, 18, rx=4, sw=2), circle('steel', -10, -2, 14, sw=2)], None)
    p['bolt'] = ([rect('steel', -54, -72, 88, 20, rx=2, sw=2)], None)
    p['trigger'] = ([poly('park', 72, 14, 92, 14, 96, 38, 86, 52, 78, 50, 82, 34)], (82, 16))
    p['lock'] = ([rect('park', 130, -30, 30, 14, rx=4, sw=2)], (145, -23))
    p['mag'] = ([circle('dark', -20, 80, 96), circle('park', -20, 80, 70, sw=2), circle('steel', -20, 80, 18, sw=2),
                 rect('dark', -50, 0, 60, 30, rx=4, sw=2)], None)
    return p, dict(length=1340, muzzle=(-700, -28), port=(-10, -62), round=(30, 6.8), bullet='copper', kind='rifle',
                   slide_travel=-1.0, chamber=(-10, -60), panel_travel=-0.6)

# ---------------------------------------------------------------- Crna Strela
def crna_strela():
    p = {}
    p['frame'] = ([
        rect('dark', -700, -54, 76, 44, rx=6),
        *[rect('black', -690 + i * 18, -48, 8, 32, rx=2, sw=1) for i in range(3)],
        rect('park', -626, -46, 470, 28, rx=4),
        rect('park', -160, -70, 400, 82, rx=8),
        rect('dark', -120, -150, 320, 40, rx=16),
        rect('glass', -150, -146, 36, 32, rx=8, sw=2),
        rect('dark', 190, -148, 40, 36, rx=10, sw=2),
        rect('park', -40, -112, 16, 42, sw=2), rect('park', 120, -112, 16, 42, sw=2),
        poly('polymer', 240, -60, 620, -70, 650, -40, 640, 100, 600, 110, 560, 40, 300, 30, 240, 12),
        rect('polymer', 600, -80, 56, 190, rx=10, sw=2),
        poly('polymer', 200, 12, 260, 12, 300, 170, 236, 176),
        path('park', 'M 100 12 L 200 12 L 204 54 L 116 54 Z M 116 18 L 194 18 L 196 46 L 126 46 Z', sw=2),
        poly('park', -560, -20, -530, -20, -610, 170, -630, 166, sw=2),
        poly('park', -540, -20, -510, -20, -470, 170, -490, 174, sw=2),
    ], None)
    p['slide'] = ([rect('steel', -40, -66, 200, 26, rx=6), rect('steel', 150, -60, 16, 14, sw=2)], None)
    p['handle'] = ([rect('steel', 150, -56, 12, 60, rx=4, sw=2), circle('steel', 156, 8, 16, sw=2)], None)
    p['trigger'] = ([poly('park', 142, 12, 162, 12, 166, 38, 156, 54, 148, 52, 152, 36)], (152, 14))
    p['lock'] = ([rect('park', 100, -20, 20, 10, rx=3, sw=2)], (110, -15))
    p['mag'] = ([rect('dark', 0, 0, 90, 140, rx=6), rect('park', -6, 136, 102, 14, rx=4, sw=2)], None)
    return p, dict(length=1360, muzzle=(-700, -32), port=(40, -50), round=(40, 9.0), bullet='copper', kind='sniper',
                   slide_travel=-1.1, chamber=(40, -48), panel_travel=0)
