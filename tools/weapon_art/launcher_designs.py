# launcher_designs.py: the layers of the two launchers, in each weapon's own
# coordinates (SVG units, 100 per world unit, y down, muzzle left): the
# single-shot break-action flare pistol (weapon 22) and the carbine with an
# underbarrel 40 mm grenade launcher (weapon 7), with the points their
# templates need. Each design returns (parts, info): parts {layer: (shapes,
# pivot or None)}.
from art import poly, rect, circle, path, line


def knurl(x0, x1, y0, y1, step, colour='#0d0f12', w=2):
    return [line(colour, x, y0, x + 4, y1, w) for x in range(int(x0), int(x1), step)]


def lerp(a, b, f):
    return (a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f)


def flare_cartridge(x, y, L, d, spent=False):
    # a flare cartridge lying along x, crimped top to the left, centred at (x, y):
    # a drawn aluminium case with a brass head and rim, a red top wad
    x0 = x - L / 2
    shapes = [
        rect('steel', x0, y - d / 2, L * 0.86, d, rx=4, sw=2),
        rect('brass', x0 + L * 0.84, y - d / 2 - 5, L * 0.16, d + 10, rx=3, sw=2),
        line('#6e4e17', x0 + L * 0.9, y - d / 2 - 2, x0 + L * 0.9, y + d / 2 + 2, 2),
        line('#b3c1d0', x0 + 10, y - d / 2 + 6, x0 + L * 0.8, y - d / 2 + 6, 2),
    ]
    if spent:
        shapes.append(path('dark', f'M {x0 + 2} {y - d / 2 + 4} L {x0 + 22} {y - d / 2 + 10} L {x0 + 22} {y + d / 2 - 10} L {x0 + 2} {y + d / 2 - 4} Z', sw=2))
    else:
        shapes += [path('copper', f'M {x0} {y - d / 2 + 3} Q {x0 - 10} {y} {x0} {y + d / 2 - 3} L {x0 + 16} {y + d / 2 - 3} L {x0 + 16} {y - d / 2 + 3} Z', sw=2),
                   line('#4e2a10', x0 + 8, y - d / 2 + 8, x0 + 8, y + d / 2 - 8, 2)]
    return shapes


# ---------------------------------------------------------------- flare pistol
FLARE_HINGE = (40, -8)      # the barrel's hinge pin, below the breech
FLARE_BORE_Y = -74          # the bore's axis with the barrel shut
FLARE_BREECH_X = 70         # the barrel's breech face
FLARE_OPEN = 38             # degrees the barrel tips down
FLARE_ROUND = (210, 80)     # the cartridge: length and diameter


def flare():
    p = {}
    hx, hy = FLARE_HINGE
    by = FLARE_BORE_Y
    bx = FLARE_BREECH_X
    # the frame: a standing breech that the barrel shuts against, the hammer's
    # housing, the grip raked back, the trigger guard and the hinge's knuckle
    p['frame'] = ([
        path('black', f'M {bx} -128 L 238 -128 C 256 -124 270 -110 274 -90 L 278 -40 C 300 40 330 140 350 226 C 354 246 346 262 330 266 '
                      f'L 246 272 C 232 272 222 262 220 248 C 212 180 200 110 188 66 L 176 58 L 60 58 L 18 34 L -4 10 L -4 -30 L {bx} -30 Z'),
        path('black', 'M 54 54 L 200 54 L 204 128 Q 140 164 70 136 L 54 96 Z M 74 68 L 184 68 L 186 116 Q 136 142 86 122 L 74 94 Z', sw=2),
        # the wooden grip panel, swelling to the palm and rounded at the butt
        path('wood', 'M 234 -26 L 264 -34 C 290 60 316 150 334 222 C 336 236 330 246 318 248 L 256 254 C 246 254 240 246 238 234 '
                     'C 230 170 218 110 206 66 Z', sw=2),
        rect('dark', 212, -120, 24, 60, rx=4, sw=2),              # the hammer's slot
        circle('steel', hx, hy, 13, sw=2),                        # hinge knuckle
        circle('dark', 288, 150, 7, sw=2), circle('dark', 262, 60, 7, sw=2),  # grip screws
        line('#8c96a2', bx + 4, -124, 232, -124, 3),
    ], None)
    # the barrel: a thick tube with a muzzle ring, a top rib and the hinge lug
    p['barrel'] = ([
        rect('black', -360, by - 48, bx + 360, 96, rx=6),
        rect('black', -384, by - 54, 34, 108, rx=8),
        rect('black', -300, by - 56, bx + 240, 12, rx=3, sw=2),
        poly('black', -372, by - 54, -366, by - 68, -352, by - 68, -348, by - 54, sw=2),
        poly('black', -8, by + 40, bx, by + 40, bx, hy + 8, hx + 6, hy + 20, -6, hy + 4, sw=2),
        circle('steel', hx, hy, 8, sw=2),
        line('#8c96a2', -340, by - 40, bx - 6, by - 40, 3),
        *[line('#0d0f12', -340 + i * 44, by + 44, -340 + i * 44, by + 30, 2) for i in range(3)],
    ], FLARE_HINGE)
    # the round's head seen in the open breech
    L, d = FLARE_ROUND
    p['breech_round'] = ([rect('brass', bx - 4, by - d / 2 - 5, 12, d + 10, rx=3, sw=2),
                          circle('copper', bx + 2, by, 9, sw=2)], FLARE_HINGE)
    # the barrel latch: a thumb lever on the frame's side, pushed up to open
    p['opener'] = ([poly('steel', 84, -66, 176, -76, 184, -60, 100, -44, 86, -50), circle('dark', 100, -56, 8, sw=2),
                    *knurl(150, 178, -72, -60, 7)], (100, -56))
    # the hammer: its nose strikes over the breech, the spur reaches back for the thumb
    spur = [(lerp((240, -116), (298, -134), t), lerp((262, -104), (304, -122), t)) for t in (0.3, 0.48, 0.66, 0.84)]
    p['hammer'] = ([poly('black', 226, -52, 250, -52, 254, -80, 262, -104, 304, -122, 298, -134, 240, -116, 222, -104),
                    circle('steel', 236, -60, 9, sw=2),
                    *[line('#0d0f12', *lerp(a, b, 0.2), *lerp(a, b, 0.8), 2) for a, b in spur]], (236, -60))
    p['trigger'] = ([poly('black', 112, 58, 134, 58, 138, 86, 126, 118, 114, 116, 120, 88)], (122, 62))
    # the lanyard ring under the grip, hung from its loop
    p['ring'] = ([path('steel', 'M 312 262 m -26 26 a 26 26 0 1 0 52 0 a 26 26 0 1 0 -52 0 Z m 8 0 a 18 18 0 1 1 36 0 a 18 18 0 1 1 -36 0 Z', sw=2),
                  rect('steel', 306, 252, 12, 16, rx=3, sw=2)], (312, 262))
    p['round'] = (flare_cartridge(0, 0, L, d), (0, 0))
    p['case'] = (flare_cartridge(0, 0, L, d, spent=True), (0, 0))
    return p, dict(length=740, muzzle=(-384, by), hinge=FLARE_HINGE, bore_y=by, breech_x=bx, open_angle=FLARE_OPEN,
                   round_length=L, rest=(-120, 228))


# ---------------------------------------------------------------- carbine with launcher
M203_BORE_Y = 44            # the launcher's bore axis
M203_BREECH_X = -150        # its breech face, on the launcher's receiver
M203_BARREL = (-520, -150)  # the barrel, shut
M203_TRAVEL = 160           # how far the barrel slides forward to open
M203_GRENADE = (150, 60)    # the round: length and diameter


def m203():
    p = {}
    by = M203_BORE_Y
    # the carbine: barrel and flash hider, a railed handguard, flat-top
    # receiver with its carrying rail, a curved magazine, pistol grip and a
    # telescoping stock on its buffer tube
    p['frame'] = ([
        rect('park', 180, -58, 420, 40, rx=6),                                          # buffer tube
        path('polymer', 'M 330 -92 L 610 -96 L 640 -80 L 646 40 L 620 58 L 560 58 L 440 -4 L 330 -10 Z'),   # stock
        rect('polymer', 348, -84, 200, 18, rx=6, sw=2),
        *[line('#232528', 572 + i * 12, -80, 572 + i * 12, 40, 2) for i in range(5)],
        # the pistol grip, finger grooves in front, a stippled panel
        path('polymer', 'M 214 -4 L 282 -4 C 296 50 310 100 320 146 C 322 156 314 162 304 164 L 270 168 C 262 168 258 162 256 154 '
                        'C 252 140 258 130 252 118 C 246 104 252 94 246 80 C 240 64 244 52 236 40 Z'),
        *[circle('dark', 262 + (i % 2) * 14 + (i // 2) * 6, 30 + (i // 2) * 24, 3, sw=1, flat=True) for i in range(10)],
        path('dark', 'M 40 0 L 118 0 L 126 110 Q 132 170 156 222 L 82 240 Q 56 184 48 110 Z'),   # magazine
        line('#4a525c', 60, 20, 74, 200, 2),
        rect('park', -60, -96, 300, 100, rx=8),                                          # receiver
        rect('park', -60, -126, 290, 30, rx=4, sw=2),                                    # top rail
        *[rect('dark', -50 + i * 24, -126, 12, 10, rx=1, sw=1) for i in range(12)],
        rect('dark', 120, -74, 80, 34, rx=4, sw=2),                                      # ejection port
        circle('dark', 60, -40, 10, sw=2), poly('park', 212, -60, 246, -70, 250, -52, 216, -44, sw=2),   # selector, forward assist
        path('park', 'M 150 4 L 214 4 L 214 44 L 176 54 L 150 30 Z M 160 10 L 204 10 L 204 36 L 178 44 L 160 26 Z', sw=2),   # trigger guard
        poly('park', 168, 4, 182, 4, 188, 30, 178, 42, 172, 40, 176, 26, sw=2),          # the carbine's trigger
        rect('polymer', -470, -100, 410, 90, rx=10),                                     # handguard
        *[rect('dark', -450 + i * 40, -90, 24, 14, rx=4, sw=1) for i in range(10)],
        rect('black', -700, -72, 240, 26, rx=4),                                         # barrel
        rect('black', -760, -80, 64, 42, rx=5),                                          # flash hider
        *[line('#0d0f12', -752 + i * 14, -78, -752 + i * 14, -64, 3) for i in range(4)],
        poly('black', -520, -72, -510, -132, -490, -132, -480, -72, sw=2),               # front sight
        rect('black', -244, -112, 48, 14, rx=3, sw=2),                                   # the launcher's leaf sight
        path('black', 'M -238 -110 L -232 -156 L -206 -156 L -200 -110 Z M -228 -118 L -224 -146 L -212 -146 L -208 -118 Z', sw=2),
        line('#8c96a2', -226, -130, -210, -130, 2),
        line('#8c96a2', -466, -96, -64, -96, 3),
    ], None)
    # the launcher's receiver, clamped under the handguard, with its own
    # trigger guard and the leaf sight's base
    p['launcher'] = ([
        rect('black', -170, by - 46, 150, 92, rx=8),
        rect('black', -470, -14, 450, 22, rx=4, sw=2),
        path('black', 'M -120 86 L -30 86 L -24 148 L -60 166 L -112 144 Z M -108 96 L -40 96 L -36 138 L -62 152 L -100 136 Z', sw=2),
        circle('steel', -60, by - 20, 8, sw=2),
        line('#8c96a2', -164, by - 40, -24, by - 40, 3),
    ], None)
    # the launcher's barrel: slides forward on its rail to open the breech
    x0, x1 = M203_BARREL
    p['rel_part'] = ([
        rect('black', x0, by - 36, x1 - x0, 72, rx=6),
        rect('black', x0, by - 34, 22, 68, rx=5, sw=2),                                  # the muzzle's ring
        line('#0d0f12', x0 + 30, by - 32, x0 + 30, by + 32, 2),
        rect('black', x0 + 60, by + 26, 170, 18, rx=5, sw=2),                            # the grip groove
        *[line('#0d0f12', x0 + 70 + i * 16, by + 28, x0 + 70 + i * 16, by + 42, 2) for i in range(10)],
        line('#8c96a2', x0 + 8, by - 28, x1 - 8, by - 28, 3),
        rect('dark', x1 - 14, by - 30, 10, 60, rx=2, sw=1),
    ], None)
    p['trigger'] = ([poly('steel', -84, 88, -68, 88, -62, 114, -72, 140, -82, 138, -76, 114)], (-76, 90))
    L, d = M203_GRENADE
    p['grenade'] = (grenade_shapes(0, 0, L, d), (0, 0))
    p['grenade_case'] = (grenade_shapes(0, 0, L, d, spent=True), (0, 0))
    return p, dict(length=1410, muzzle=(-760, -59), bore_y=by, breech_x=M203_BREECH_X, barrel=M203_BARREL,
                   travel=M203_TRAVEL, grenade_length=L, launcher_muzzle=(x0, by))


def grenade_shapes(x, y, L, d, spent=False):
    # a 40 mm round lying along x, nose to the RIGHT (the copy is turned half
    # round when it is placed): an aluminium case and the ogive projectile
    c = L * 0.34
    x1 = x + L / 2
    case_x = x - L / 2
    shapes = [rect('steel', case_x, y - d / 2, c, d, rx=3, sw=2),
              rect('steel', case_x - 4, y - d / 2 - 3, 10, d + 6, rx=2, sw=2),
              line('#b3c1d0', case_x + 8, y - d / 2 + 5, case_x + c - 6, y - d / 2 + 5, 2)]
    if spent:
        shapes.append(rect('dark', case_x + c - 6, y - d / 2 + 5, 8, d - 10, rx=2, sw=1))
        return shapes
    body = case_x + c
    shapes += [path('park', f'M {body} {y - d / 2} L {x1 - 44} {y - d / 2} Q {x1} {y - d / 2 + 6} {x1} {y} Q {x1} {y + d / 2 - 6} {x1 - 44} {y + d / 2} L {body} {y + d / 2} Z'),
               rect('copper', body + 2, y - d / 2 - 2, 10, d + 4, rx=2, sw=2),
               rect('brass', x1 - 58, y - d / 2 + 2, 8, d - 4, rx=2, sw=1),
               line('#9aa196', body + 18, y - d / 2 + 6, x1 - 50, y - d / 2 + 6, 2)]
    return shapes
