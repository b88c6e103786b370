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
# An open-top slide over a bare barrel, a rounded nose and trigger guard, a
# spurred round hammer, a grip raked about 10 degrees with checkered panels.
def m9_22():
    p = {}
    p['frame'] = ([
        # the barrel, seen through the open top and when the slide is held back
        rect('steel', -348, -86, 458, 30, rx=4, sw=2),
        rect('dark', -350, -78, 6, 14, rx=2, sw=1),
        path('polymer', 'M -292 -18 L 252 -18 L 300 -6 L 308 40 Q 318 170 348 290 L 340 306 L 198 314 Q 190 250 170 150 '
                        'L 158 108 L 150 104 L 64 110 Q 4 110 -10 60 L -16 40 L -280 40 Q -302 34 -296 -2 Z '
                        'M 26 48 L 140 48 L 140 92 L 66 98 Q 30 96 24 62 Z'),
        path('polymer', 'M 208 118 L 300 112 Q 312 200 332 276 L 322 290 L 236 294 Q 226 210 208 118 Z', flat=True, sw=2),
        *[circle('dark', 232 + (i % 4) * 22 + (i // 4) * 4, 138 + (i // 4) * 30, 4, sw=1) for i in range(20)],
        circle('steel', 262, 210, 7, sw=2),
        rect('dark', -270, 6, 190, 8, rx=3, sw=1),
        circle('steel', -36, 14, 8, sw=2),
    ], None)
    p['slide'] = ([
        path('black', 'M -352 -78 Q -352 -92 -336 -92 L -298 -92 L -288 -74 L 34 -74 L 44 -92 L 290 -92 L 302 -80 L 302 -18 '
                      'L -290 -18 Q -346 -18 -352 -44 Z'),
        rect('dark', -349, -70, 12, 28, rx=3, sw=2),
        rect('dark', 50, -86, 118, 36, rx=4, sw=2),
        poly('dark', -330, -92, -324, -104, -310, -104, -306, -92, sw=2),
        poly('dark', 254, -92, 258, -106, 282, -106, 286, -92, sw=2),
        *serr(196, 280, -86, -24, 12),
        rect('steel', -250, -58, 150, 8, rx=2, sw=1),
    ], None)
    p['trigger'] = ([path('polymer', 'M 62 40 L 86 40 Q 96 66 84 98 L 70 96 Q 80 66 62 40 Z')], (74, 44))
    p['hammer'] = ([path('black', 'M 282 -14 L 304 -14 Q 318 -50 330 -74 Q 350 -96 334 -112 Q 312 -114 300 -94 Q 290 -60 286 -40 Z'),
                    circle('dark', 322, -96, 9, sw=2),
                    *[line('#0d0f12', 324 + i * 5, -112 + i * 4, 340 + i * 5, -104 + i * 4, 2) for i in range(3)]], (293, -16))
    p['lock'] = ([path('black', 'M 208 -70 L 236 -70 Q 246 -62 236 -54 L 208 -54 Q 200 -62 208 -70 Z'), circle('dark', 222, -62, 6, sw=2)], (222, -62))
    p['mag'] = ([poly('dark', 186, 96, 274, 96, 316, 318, 228, 318), rect('polymer', 222, 316, 104, 18, rx=5)], None)
    p['slide_release'] = ([poly('black', 96, -24, 150, -24, 156, -14, 150, -6, 100, -8, sw=2)], (150, -15))
    return p, dict(length=700, muzzle=(-352, -55), port=(100, -64), round=(18, 5.6), bullet='copper', kind='pistol',
                   slide_travel=-0.72, chamber=(105, -60))

# ---------------------------------------------------------------- Webley
# A short blued slide with a square front, the barrel standing out ahead of
# it, a tall spurred hammer, a nearly upright grip with wooden panels and a
# lanyard ring, a small round trigger guard.
def webley():
    p = {}
    p['frame'] = ([
        rect('steel', -276, -84, 330, 40, rx=5, sw=2),
        rect('dark', -280, -74, 8, 20, rx=2, sw=1),
        path('steel', 'M -224 -10 L 212 -10 L 250 4 L 256 50 L 266 262 Q 262 292 232 294 L 178 294 Q 156 292 152 266 L 132 112 '
                      'L 118 108 Q 62 130 14 104 Q -10 86 -16 44 L -224 44 Q -236 18 -224 -10 Z '
                      'M 20 52 L 118 52 L 118 88 Q 64 108 34 84 Z'),
        path('wood', 'M 172 114 L 246 108 L 254 256 Q 248 276 228 278 L 190 278 Q 178 270 176 250 Z', sw=2),
        circle('steel', 214, 190, 7, sw=2),
        circle('steel', 210, 300, 12, sw=3),
        circle('dark', 210, 300, 6, sw=1),
        circle('steel', -40, 18, 7, sw=2),
    ], None)
    p['slide'] = ([
        poly('steel', -230, -104, 236, -104, 248, -92, 248, -10, -230, -10, -234, -20, -234, -96),
        rect('dark', 10, -96, 120, 44, rx=3, sw=2),
        poly('steel', -200, -104, -196, -114, -180, -114, -176, -104, sw=2),
        *serr(170, 234, -98, -18, 10),
        rect('steel', -160, -70, 90, 10, rx=2, sw=1),
    ], None)
    p['trigger'] = ([path('steel', 'M 56 44 L 80 44 Q 88 70 76 98 L 64 96 Q 72 70 56 44 Z')], (68, 48))
    p['hammer'] = ([path('steel', 'M 238 -16 L 262 -16 Q 270 -60 280 -96 L 300 -122 Q 296 -138 278 -134 L 252 -96 Q 244 -60 240 -40 Z'),
                    *[line('#12161b', 276 + i * 5, -132 + i * 5, 292 + i * 5, -124 + i * 5, 2) for i in range(3)],
                    circle('steel', 250, -22, 10, sw=2)], (250, -20))
    p['lock'] = ([rect('steel', 150, 10, 40, 18, rx=7), circle('dark', 160, 19, 6, sw=2)], (160, 19))
    p['mag'] = ([poly('dark', 164, 104, 244, 104, 262, 290, 182, 290), rect('steel', 176, 288, 92, 16, rx=4)], None)
    return p, dict(length=560, muzzle=(-276, -63), port=(70, -74), round=(17, 6.0), bullet='copper', kind='pistol',
                   slide_travel=-0.62, chamber=(75, -72))

# ---------------------------------------------------------------- Springfield
# A blocky slide with a chamfered nose and serrations fore and aft, a polymer
# frame with an accessory rail, a square hooked trigger guard, a grip raked
# about 16 degrees with a grip safety in its back strap and a flared well.
def springfield():
    p = {}
    p['frame'] = ([
        rect('steel', -372, -86, 480, 36, rx=4, sw=2),
        rect('dark', -376, -76, 8, 18, rx=2, sw=1),
        path('polymer', 'M -360 -16 L 260 -16 L 312 0 L 318 46 L 394 326 L 376 340 L 264 346 L 232 340 L 170 112 L 152 108 '
                        'L 28 108 L 10 112 L 2 98 L -6 64 L -20 42 L -360 42 Z '
                        'M 26 50 L 148 50 L 148 96 L 14 96 Z'),
        path('polymer', 'M 208 122 L 300 116 L 362 318 L 270 324 Z', flat=True, sw=2),
        *[circle('dark', 230 + (i % 4) * 22 + (i // 4) * 10, 144 + (i // 4) * 34, 5, sw=1) for i in range(20)],
        rect('dark', -330, 4, 230, 14, rx=3, sw=1),
        *[rect('black', -322 + i * 36, 6, 18, 10, rx=2, sw=1) for i in range(6)],
    ], None)
    p['slide'] = ([
        poly('park', -350, -96, 300, -96, 316, -84, 316, -16, -378, -16, -378, -66),
        rect('dark', -376, -72, 14, 30, rx=3, sw=2),
        rect('dark', 36, -88, 140, 44, rx=4, sw=2),
        poly('dark', -330, -96, -324, -110, -304, -110, -300, -96, sw=2),
        poly('dark', 262, -96, 266, -112, 296, -112, 300, -96, sw=2),
        rect('steel', 120, -100, 30, 6, rx=2, sw=1),
        *serr(-330, -250, -90, -26, 11),
        *serr(212, 300, -90, -26, 11),
    ], None)
    p['trigger'] = ([poly('polymer', 70, 44, 94, 44, 98, 72, 88, 104, 76, 102, 82, 72), rect('dark', 80, 56, 6, 26, rx=2, sw=1)], (82, 48))
    p['lock'] = ([poly('polymer', 316, 52, 332, 48, 362, 150, 344, 160)], (320, 52))
    p['mag'] = ([poly('dark', 196, 100, 286, 100, 356, 344, 266, 344), rect('polymer', 256, 340, 110, 26, rx=6)], None)
    p['slide_release'] = ([poly('park', 110, -24, 170, -24, 178, -12, 170, -4, 114, -6, sw=2)], (170, -14))
    return p, dict(length=770, muzzle=(-378, -56), port=(106, -66), round=(19, 6.5), bullet='copper', kind='pistol',
                   slide_travel=-0.78, chamber=(110, -62))

# ---------------------------------------------------------------- M1 Carbine
# A slim walnut stock: a handguard over the barrel from the receiver to the
# band, the fore-end below it, a narrow wrist behind the trigger guard and a
# butt that drops to its toe, with an oiler slot and a steel butt plate.
def m1_carbine():
    p = {}
    p['frame'] = ([
        rect('steel', -500, -44, 500, 20, rx=4),
        rect('steel', -512, -52, 20, 34, rx=3, sw=2),
        # the stock: fore-end, the receiver's bed, wrist and butt in one piece
        path('wood', 'M -340 -24 L -24 -24 L -20 -16 L 150 -16 L 176 -22 L 506 -8 L 514 140 Q 470 146 432 126 '
                     'L 286 66 Q 246 48 214 50 Q 184 54 160 64 L 150 62 L 150 40 L 60 40 L 40 28 L -340 20 Q -352 0 -340 -24 Z'),
        # the handguard on top of the barrel
        path('wood', 'M -326 -50 L -40 -56 Q -26 -56 -22 -44 L -22 -26 L -326 -26 Q -334 -38 -326 -50 Z', sw=2),
        rect('steel', -364, -52, 40, 78, rx=5, sw=2),
        rect('steel', -356, 24, 22, 14, rx=3, sw=2),
        rect('dark', 340, 20, 70, 16, rx=7, sw=2),
        path('dark', 'M 506 -10 L 520 -10 L 528 140 L 514 144 Z', sw=2),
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
