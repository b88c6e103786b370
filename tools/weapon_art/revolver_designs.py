# revolver_designs.py: the layers of the revolvers (frame, the cylinder seen
# from the side, its face with the ejector star, the case heads, primers and
# firing-pin marks of its chambers, trigger, hammer, latch, ejector rod, the
# chamber gauge, a loose round and a moon clip) as shapes, and the points the
# templates need, in each revolver's own coordinates (SVG units, 100 per world
# unit, y down, muzzle left). The face is drawn square to the eye; the
# template squeezes it to show the swung-out cylinder at an angle.
import math
from art import poly, rect, circle, path, line


def _pt(cx, cy, r, deg):
    # a point at `deg` degrees (counter-clockwise, as the world turns) around (cx, cy)
    a = math.radians(deg)
    return cx + r * math.cos(a), cy - r * math.sin(a)


def _ring(cx, cy, r, n, start):
    return [_pt(cx, cy, r, start + 360 * i / n) for i in range(n)]


def chamber_angles(chambers, fire_at):
    # local angle of chamber k (1 .. chambers) on the face: the cylinder turns
    # by (k - 1) steps to bring chamber k to the firing place `fire_at`
    step = 360 / chambers
    return [fire_at - step * (k - 1) for k in range(1, chambers + 1)]


def face_shapes(R, chambers, pitch, bore, hexagonal, fire_at):
    # the rear face: the cylinder's outline, the chamber mouths and the
    # recess of the ejector star, centred on (0, 0)
    if hexagonal:
        pts = []
        for (x, y) in _ring(0, 0, R / math.cos(math.radians(30)), 6, fire_at):
            pts += [round(x, 1), round(y, 1)]
        outline = poly('black', *pts, sw=4)
    else:
        outline = circle('black', 0, 0, R, sw=4)
    shapes = [outline, circle('dark', 0, 0, R * 0.62, sw=2, flat=True)]
    for a in chamber_angles(chambers, fire_at):
        x, y = _pt(0, 0, pitch, a)
        shapes += [circle('dark', round(x, 1), round(y, 1), bore + 4, sw=2, flat=True),
                   circle('black', round(x, 1), round(y, 1), bore, sw=2, flat=True)]
    hl = _pt(0, 0, R * 0.9, 125)
    shapes.append(line('#8c96a2', round(hl[0], 1), round(hl[1], 1), round(hl[0] + R * 0.5, 1), round(hl[1] - R * 0.12, 1), 3))
    return shapes


def star_shapes(chambers, pitch, bore, fire_at):
    # the ejector star: a plate notched round each chamber
    pts = []
    step = 360 / chambers
    for a in chamber_angles(chambers, fire_at):
        for da, r in ((-step / 2, pitch * 0.78), (-step / 4, pitch * 0.5), (0, pitch - bore * 0.9), (step / 4, pitch * 0.5)):
            x, y = _pt(0, 0, r, a + da)
            pts += [round(x, 1), round(y, 1)]
    return [poly('steel', *pts, sw=2), circle('dark', 0, 0, 7, sw=2)]


def case_head_shapes(rim):
    # a case head in its chamber: rim, head and headstamp ring
    return [circle('brass', 0, 0, rim, sw=2), circle('brass', 0, 0, rim * 0.78, sw=1, flat=True),
            line('#6e4e17', -rim * 0.45, -rim * 0.52, rim * 0.2, -rim * 0.62, 2)]


def primer_shapes(rim):
    return [circle('steel', 0, 0, rim * 0.3, sw=1), line('#e6eef6', -rim * 0.14, -rim * 0.14, rim * 0.06, -rim * 0.2, 2)]


def dent_shapes(rim):
    # the firing pin's strike on a fired primer, and the soot round it
    return [circle('dark', 0, 0, rim * 0.3, sw=1, flat=True), circle('black', 0, 0, rim * 0.11, sw=1)]


def round_side(L, d, bullet='copper'):
    # a loose cartridge lying on the bench, bullet to the left, centred on (0, 0)
    c = L * 0.7
    x0 = -L / 2
    return [rect('brass', x0 + (L - c), -d / 2, c, d, rx=2, sw=2),
            rect('brass', L / 2 - 6, -d / 2 - 3, 6, d + 6, rx=1, sw=2),
            path(bullet, f'M {x0 + L - c} {-d / 2 + 1} L {x0 + 14} {-d / 2 + 3} Q {x0} {-d * 0.1} {x0} 0 '
                         f'Q {x0} {d * 0.1} {x0 + 14} {d / 2 - 3} L {x0 + L - c} {d / 2 - 1} Z', sw=2),
            line('#f3dc92', x0 + L - c + 4, -d / 2 + 3, L / 2 - 10, -d / 2 + 3, 2)]


def moon_shapes(chambers, pitch, rim, fire_at):
    # a moon clip holding a round for every chamber, seen from the case heads
    shapes = [circle('steel', 0, 0, pitch + rim * 0.55, sw=2), circle('dark', 0, 0, pitch - rim * 0.9, sw=2, flat=True)]
    for a in chamber_angles(chambers, fire_at):
        x, y = _pt(0, 0, pitch, a)
        x, y = round(x, 1), round(y, 1)
        shapes += [circle('brass', x, y, rim, sw=2), circle('brass', x, y, rim * 0.78, sw=1, flat=True),
                   circle('steel', x, y, rim * 0.3, sw=1)]
    return shapes


def gauge_shapes(chambers, fire_at):
    # the chamber gauge beside the counter: a disc with a socket per chamber
    shapes = [circle('dark', 0, 0, 62, sw=3)]
    for a in chamber_angles(chambers, fire_at):
        x, y = _pt(0, 0, 38, a)
        shapes.append(circle('black', round(x, 1), round(y, 1), 15, sw=2, flat=True))
    return shapes


def gauge_mark_shapes(fire_at):
    # the firing place on the gauge: a small wedge outside the disc
    x, y = _pt(0, 0, 70, fire_at)
    a = math.radians(fire_at)
    nx, ny = math.cos(a), -math.sin(a)
    tx, ty = -ny, nx
    return [poly('brass', round(x - nx * 8, 1), round(y - ny * 8, 1), round(x + nx * 8 + tx * 9, 1), round(y + ny * 8 + ty * 9, 1),
                 round(x + nx * 8 - tx * 9, 1), round(y + ny * 8 - ty * 9, 1), sw=2)]


def gauge_round_shapes():
    # a round in the gauge; tinted grey once fired
    return [circle('brass', 0, 0, 13, sw=2, flat=True), circle('steel', 0, 0, 4, sw=1, flat=True)]


def fluted_side(mat, flute, x0, L, R, hl):
    # the cylinder seen from the side: a bevelled front, the flutes between
    # the chambers (the top and bottom ones foreshortened), the stop notches
    # at the rear, the lit edge along the top
    x1, b, r = x0 + L, 16, 7
    body = path(mat, f'M {x0 + b} {-R} L {x1 - r} {-R} Q {x1} {-R} {x1} {-R + r} L {x1} {R - r} Q {x1} {R} {x1 - r} {R} '
                     f'L {x0 + b} {R} Q {x0} {R - 4} {x0} {R - b} L {x0} {-R + b} Q {x0} {-R + 4} {x0 + b} {-R} Z', sw=3)
    shapes = [body, line('#0d0f12', x0 + b, -R + 6, x0 + b, R - 6, 2)]
    for y, h in ((-R * 0.64, R * 0.15), (0, R * 0.3), (R * 0.64, R * 0.15)):
        shapes.append(rect(flute, x0 + b + 10, round(y - h / 2, 1), L - b - 40, round(h, 1), rx=round(h / 2, 1), sw=1, flat=True))
    for y in (-R * 0.32, R * 0.32):
        shapes.append(rect('dark', x1 - 30, round(y - 4, 1), 14, 8, rx=2, sw=1, flat=True))
    shapes.append(line(hl, x0 + b, -R + 8, x1 - 10, -R + 8, 3))
    return shapes


def window_shapes(x0, x1, R, L):
    # the frame's window behind the cylinder, and the recoil shield's face
    return [rect('dark', x0 - 6, -R - 6, L + 12, 2 * R + 12, rx=4, sw=2),
            rect('black', x1 - 4, -R + 4, 12, 2 * R - 8, rx=3, sw=1, flat=True)]


def cylinder_layers(p, R, chambers, pitch, bore, rim, fire_at, hexagonal, round_size):
    # the layers of the cylinder's face and chambers, the gauge, a loose round
    # and a moon clip, which every revolver draws from its cylinder's numbers
    p['face'] = (face_shapes(R, chambers, pitch, bore, hexagonal, fire_at), (0, 0))
    p['star'] = (star_shapes(chambers, pitch, bore, fire_at), (0, 0))
    p['case_head'] = (case_head_shapes(rim), (0, 0))
    p['primer'] = (primer_shapes(rim), (0, 0))
    p['dent'] = (dent_shapes(rim), (0, 0))
    p['gauge'] = (gauge_shapes(chambers, fire_at), (0, 0))
    p['gauge_mark'] = (gauge_mark_shapes(fire_at), (0, 0))
    p['gauge_round'] = (gauge_round_shapes(), (0, 0))
    p['round'] = (round_side(*round_size), (0, 0))
    p['moon'] = (moon_shapes(chambers, pitch, rim, fire_at), (0, 0))


# ---------------------------------------------------------------- Rhino 200DS
def rhino_200ds():
    # A short-barrelled six-shot .357 that fires from the bottom chamber: the
    # barrel low in a tall, flat-sided front slab that houses the ejector rod,
    # a hexagonal cylinder, a cocking lever in place of a hammer spur (it
    # springs back once the action is cocked), a red cocked indicator on top,
    # a lever latch behind the cylinder, a steeply raked rubber grip.
    p = {}
    CX, R, L = -40, 72, 150        # cylinder: centre x, radius (across the flats / 2), length
    PITCH, BORE, RIM = 48, 14, 20  # chamber circle, chamber mouth, case rim
    FIRE = -90                     # the firing chamber is at the bottom
    x0, x1 = CX - L / 2, CX + L / 2
    bore_y = PITCH
    p['window'] = (window_shapes(x0, x1, R, L), None)
    p['frame'] = ([
        # front slab: top rib over the rod, the barrel at the bottom
        path('black', f'M -336 -58 L -322 -70 L {x0 - 4} -78 L {x0 - 4} 76 L -300 76 Q -336 76 -338 60 L -338 {bore_y - 24} '
                      f'L -336 -58 Z M -300 -14 L {x0 - 22} -14 L {x0 - 22} 14 L -300 14 Z'),
        rect('black', -338, bore_y - 22, 338 + x0 - 4, 46, rx=4, sw=2),
        line('#8c96a2', -330, bore_y - 18, x0 - 12, bore_y - 18, 2),
        rect('dark', -343, bore_y - 19, 12, 38, rx=5, sw=2),
        circle('black', -337, bore_y, 9, sw=2, flat=True),
        poly('black', -326, -70, -318, -92, -300, -92, -296, -72, sw=2),
        rect('steel', -318, -88, 8, 12, rx=2, sw=1),
        *[line('#0d0f12', -290 + i * 16, -70, -290 + i * 16, -60, 2) for i in range(9)],
        # top strap, recoil shield, rear frame with the grip frame and the guard
        path('black', f'M {x0 - 4} -78 L {x1} -84 L 120 -92 L 150 -78 L 172 -30 L 176 40 L 160 70 L 110 78 L {x1 + 2} 80 '
                      f'L {x1 + 2} {R + 2} L {x1 - 2} -{R + 4} L {x0 - 4} -{R + 4} Z'),
        # an angular guard to match the slab: straight sides, a faceted
        # front and a flat bottom
        path('black', f'M {x0 + 20} 76 L 112 78 L 116 142 L 94 172 L -24 172 L -62 140 L {x0 + 28} 80 Z '
                      f'M {x0 + 46} 88 L 98 88 L 100 136 L 84 158 L -16 158 L -44 134 Z', sw=3),
        # the grip: a steeply raked wrap-around of rubber, swelling to the
        # palm, finger grooves in front, a stippled panel
        path('polymer', 'M 100 60 L 172 30 C 204 96 232 196 236 256 C 238 288 222 302 198 302 L 152 302 C 130 300 122 284 126 266 '
                        'C 130 250 120 240 124 226 C 128 212 118 202 120 188 C 124 174 114 164 114 150 C 114 120 108 90 100 60 Z'),
        *[circle('dark', 148 + (i % 3) * 18 + (i // 3) * 9, 110 + (i // 3) * 34, 4, sw=1, flat=True) for i in range(15)],
        line('#8c96a2', x0, -80, 118, -92, 3),
    ], None)
    p['cyl_side'] = ([
        rect('black', x0, -R, L, 2 * R, rx=10, sw=3),
        rect('black', x0, -R * 0.52, L, R * 1.04, rx=2, sw=2, flat=True),
        rect('dark', x0 + 6, R * 0.52, L - 12, R * 0.42, rx=4, sw=1, flat=True),
        line('#8c96a2', x0 + 8, -R + 10, x1 - 8, -R + 10, 3),
        line('#0d0f12', x0 + 12, -R * 0.52, x1 - 12, -R * 0.52, 2),
        line('#0d0f12', x0 + 12, R * 0.52, x1 - 12, R * 0.52, 2),
        rect('dark', x0 + L * 0.4, -R * 0.3, 24, 12, rx=5, sw=1),
    ], (CX, 0))
    p['rod'] = ([rect('steel', -262, -7, 212, 14, rx=3, sw=2),
                 rect('black', -288, -13, 30, 26, rx=6, sw=2),
                 *[line('#0d0f12', -284 + i * 6, -11, -284 + i * 6, 11, 2) for i in range(4)]], (-50, 0))
    p['trigger'] = ([path('black', 'M 2 78 L 22 78 C 30 104 36 126 30 146 L 20 150 C 22 128 14 106 2 90 Z', sw=2)], (12, 80))
    p['hammer'] = ([path('black', 'M 116 -66 L 142 -74 L 188 -122 L 206 -116 L 196 -98 L 154 -50 L 128 -44 Z', sw=3),
                    *[line('#0d0f12', 180 + i * 5, -110 + i * 5, 194 + i * 5, -118 + i * 5, 2) for i in range(3)],
                    circle('steel', 128, -58, 7, sw=2)], (128, -58))
    p['latch'] = ([path('black', 'M 82 -6 C 90 -2 92 10 84 16 L 46 46 C 40 50 32 44 36 38 L 70 4 Z', sw=2),
                   circle('steel', 78, 4, 6, sw=2),
                   *[line('#0d0f12', 44 + i * 6, 38 - i * 6, 50 + i * 6, 44 - i * 6, 2) for i in range(3)]], (78, 4))
    p['cock_ind'] = ([rect('copper', 92, -104, 10, 16, rx=3, sw=2), line('#ff6a4a', 95, -101, 95, -92, 2)], (97, -92))
    p['indicator'] = ([circle('copper', 132, -28, 7, sw=2), circle('copper', 132, -28, 3, sw=1, flat=True)], (132, -28))
    cylinder_layers(p, R, 6, PITCH, BORE, RIM, FIRE, True, (150, 38))
    info = dict(length=600, chambers=6, fire_at=FIRE, pitch=PITCH, cylinder=(CX, 0), cylinder_radius=R, cylinder_length=L,
                muzzle=(-343, bore_y), rod_head=(-273, 0), frame_front=x0,
                # where the swung-out cylinder's face goes, and how much the view squeezes it
                face_open=(-150, 210), face_squeeze=0.62,
                # the loose round and the moon clip on the bench, right of the grip
                round_rest=(330, 190), moon_rest=(340, 330),
                gauge=(-300, -230), latch_turn=22, hammer_cocked=-34, trigger_pull=24)
    return p, info


# ---------------------------------------------------------------- service six
def service_six():
    # A four-inch six-shot .357 of the classic pattern: the barrel on top with
    # a ventilated rib and a full-length underlug that hides the ejector rod,
    # a round fluted cylinder firing from the top chamber, a hammer with a
    # checkered spur, a pull-back latch, a square-butt walnut grip on a
    # near-upright grip frame whose back strap humps behind the hammer.
    p = {}
    CX, R, L = -20, 70, 150
    PITCH, BORE, RIM = 46, 14, 19
    FIRE = 90
    x0, x1 = CX - L / 2, CX + L / 2
    by = -PITCH
    p['window'] = (window_shapes(x0, x1, R, L), None)
    p['frame'] = ([
        # barrel, rib and underlug
        rect('steel', -486, by - 22, 486 + x0 - 4, 44, rx=6, sw=3),
        rect('steel', -480, by - 36, 470 + x0, 14, rx=3, sw=2),
        *[rect('dark', -470 + i * 34, by - 34, 18, 8, rx=2, sw=1, flat=True) for i in range(int((x0 + 456) / 34))],
        poly('steel', -478, by - 36, -474, by - 56, -452, by - 56, -446, by - 36, sw=2),
        rect('steel', -482, by + 18, 478 + x0, 50, rx=20, sw=3),
        line('#b3c1d0', -474, by - 16, x0 - 14, by - 16, 3),
        rect('dark', -492, by - 12, 10, 24, rx=4, sw=2),
        # top strap with its rear sight, the hammer's slot, the back strap's
        # round hump, the recoil shield and the round guard
        path('steel', f'M {x0 - 4} -82 L {x1} -86 L 136 -84 C 164 -80 184 -62 188 -34 C 192 -4 182 26 166 52 L 150 72 L 100 78 '
                      f'L {x1 + 2} 80 L {x1 + 2} {R + 4} L {x1 - 2} -{R + 4} L {x0 - 4} -{R + 4} Z'),
        poly('steel', 94, -86, 98, -100, 118, -100, 122, -86, sw=2),
        rect('dark', 104, -98, 8, 8, rx=1, sw=1, flat=True),
        path('steel', f'M {x0 + 4} 70 L 100 74 C 110 116 96 160 56 166 C 20 170 -30 168 -56 138 C -74 118 -80 96 {x0 + 4} 76 Z '
                      f'M {x0 + 30} 84 L 84 84 C 92 116 80 148 52 152 C 22 156 -20 154 -40 132 C -52 118 -56 100 {x0 + 30} 84 Z', sw=3),
        rect('steel', x0 - 4, R - 2, L + 8, 14, rx=4, sw=2),
        # the square-butt walnut grip, its steel back strap and butt, a medallion
        path('wood', 'M 98 64 L 164 48 C 180 106 192 190 198 284 L 118 292 C 114 222 108 144 98 64 Z'),
        path('steel', 'M 164 48 L 178 42 C 194 104 206 190 210 284 L 198 284 C 192 190 180 106 164 48 Z', sw=2),
        poly('steel', 114, 290, 212, 282, 214, 294, 116, 302, sw=2),
        circle('brass', 146, 150, 10, sw=2),
        line('#b3c1d0', x0, -84, 118, -90, 3),
    ], None)
    p['cyl_side'] = (fluted_side('steel', 'dark', x0, L, R, '#b3c1d0'), (CX, 0))
    p['rod'] = ([rect('steel', -440, -7, 410, 14, rx=3, sw=2),
                 rect('steel', -462, -11, 26, 22, rx=8, sw=2),
                 *[line('#3c4652', -458 + i * 5, -9, -458 + i * 5, 9, 2) for i in range(4)]], (-30, 0))
    p['trigger'] = ([path('steel', 'M 8 74 L 30 74 C 38 100 42 122 34 142 L 24 146 C 26 122 18 100 8 86 Z', sw=2)], (18, 76))
    # the hammer rises out of the frame and its checkered spur curls back over the grip
    p['hammer'] = ([path('steel', 'M 140 -70 L 150 -96 C 160 -112 184 -118 206 -114 L 232 -106 C 240 -103 238 -92 230 -93 '
                                  'L 202 -97 C 188 -97 178 -88 174 -72 L 168 -44 L 148 -36 Z', sw=3),
                    *[line('#3c4652', 196 + i * 7, -112 + i, 194 + i * 7, -100 + i, 2) for i in range(5)],
                    circle('dark', 152, -54, 6, sw=2)], (152, -54))
    p['latch'] = ([path('steel', 'M 64 -22 L 100 -26 C 108 -26 110 -10 102 -8 L 66 -6 Z', sw=2),
                   *[line('#3c4652', 84 + i * 5, -24, 84 + i * 5, -9, 2) for i in range(3)]], (82, -16))
    cylinder_layers(p, R, 6, PITCH, BORE, RIM, FIRE, False, (150, 38))
    info = dict(length=700, chambers=6, fire_at=FIRE, pitch=PITCH, cylinder=(CX, 0), cylinder_radius=R, cylinder_length=L,
                muzzle=(-492, by), face_open=(-150, 230), face_squeeze=0.62,
                round_rest=(330, 190), moon_rest=(340, 330),
                gauge=(-380, -230), latch_turn=0, latch_shift=0.12, hammer_cocked=-36, trigger_pull=22)
    return p, info


# ---------------------------------------------------------------- pocket five
def pocket_five():
    # A snub-nosed five-shot .38: a short barrel with a ramp sight and the
    # ejector rod bare beneath it, a small round cylinder firing from the top
    # chamber, a thumb latch pushed forward (it turns the cylinder out as a
    # lever latch does), a bobbed hammer spur, a small round frame and a
    # short rubber boot grip with finger grooves.
    p = {}
    CX, R, L = -10, 64, 140
    PITCH, BORE, RIM = 38, 13, 17
    FIRE = 90
    x0, x1 = CX - L / 2, CX + L / 2
    by = -PITCH
    p['window'] = (window_shapes(x0, x1, R, L), None)
    p['frame'] = ([
        rect('park', -300, by - 20, 300 + x0 - 4, 40, rx=6, sw=3),
        poly('park', -292, by - 20, -284, by - 46, -246, by - 40, -236, by - 20, sw=2),
        rect('park', -250, by + 16, 250 + x0 - 10, 16, rx=6, sw=2),
        line('#9aa196', -292, by - 12, x0 - 14, by - 12, 3),
        rect('dark', -306, by - 11, 10, 22, rx=4, sw=2),
        path('park', f'M {x0 - 4} -74 L {x1} -78 L 104 -80 C 126 -80 142 -68 150 -48 C 160 -22 156 14 144 42 L 128 66 L 90 74 '
                     f'L {x1 + 2} 76 L {x1 + 2} {R + 4} L {x1 - 2} -{R + 4} L {x0 - 4} -{R + 4} Z'),
        rect('dark', 70, -82, 40, 6, rx=2, sw=1, flat=True),
        path('park', f'M {x0 + 28} 66 L 88 70 C 96 118 72 152 30 152 C -10 152 -36 118 {x0 + 28} 72 Z '
                     f'M {x0 + 46} 80 L 74 80 C 80 114 62 140 30 140 C 0 140 -20 114 {x0 + 46} 80 Z', sw=3),
        rect('park', x0 - 4, R - 2, L + 8, 12, rx=4, sw=2),
        path('polymer', 'M 84 60 L 146 38 C 168 78 182 128 186 176 C 190 212 176 232 150 234 L 112 234 '
                        'C 94 232 90 216 96 202 C 100 190 92 180 96 168 C 100 156 92 146 94 134 C 98 108 92 84 84 60 Z'),
        *[line('#111214', 100, 150 + i * 34, 116, 146 + i * 34, 3) for i in range(2)],
        *[circle('dark', 130 + (i % 3) * 15, 96 + (i // 3) * 28, 3, sw=1, flat=True) for i in range(12)],
        line('#9aa196', x0, -76, 108, -80, 3),
    ], None)
    p['cyl_side'] = (fluted_side('park', 'dark', x0, L, R, '#9aa196'), (CX, 0))
    p['rod'] = ([rect('steel', -236, -7, 220, 14, rx=3, sw=2),
                 rect('park', -258, -11, 26, 22, rx=9, sw=2)], (-16, 0))
    p['trigger'] = ([path('park', 'M 4 70 L 24 70 C 32 94 36 114 28 132 L 18 136 C 20 114 14 94 4 82 Z', sw=2)], (14, 72))
    p['hammer'] = ([path('park', 'M 118 -64 L 140 -74 L 160 -88 C 170 -94 182 -86 176 -76 L 150 -40 L 126 -32 Z', sw=3),
                    circle('dark', 132, -48, 6, sw=2)], (132, -48))
    p['latch'] = ([path('park', 'M 56 -30 L 96 -32 C 104 -32 106 -18 98 -16 L 58 -14 C 50 -16 50 -28 56 -30 Z', sw=2),
                   *[line('#141614', 70 + i * 6, -29, 70 + i * 6, -17, 2) for i in range(4)]], (76, -23))
    cylinder_layers(p, R, 5, PITCH, BORE, RIM, FIRE, False, (130, 34))
    info = dict(length=520, chambers=5, fire_at=FIRE, pitch=PITCH, cylinder=(CX, 0), cylinder_radius=R, cylinder_length=L,
                muzzle=(-306, by), face_open=(-120, 220), face_squeeze=0.62,
                round_rest=(320, 170), moon_rest=(330, 300),
                gauge=(-260, -210), latch_turn=0, latch_shift=-0.12, hammer_cocked=-30, trigger_pull=22)
    return p, info


# ---------------------------------------------------------------- stainless 44
def stainless_44():
    # A large-frame six-shot .44 Magnum in brushed stainless: a long tapered
    # barrel with a red-insert ramp sight and a short shroud over the front
    # of the ejector rod, a tall adjustable rear sight on the top strap, a
    # round fluted cylinder firing from the top chamber, a wide target hammer
    # spur, a thumb latch that slides forward, a long grip frame humped high
    # behind the hammer and a round-butt rubber grip with finger grooves.
    p = {}
    CX, R, L = -10, 76, 164
    PITCH, BORE, RIM = 50, 16, 21
    FIRE = 90
    x0, x1 = CX - L / 2, CX + L / 2
    by = -PITCH
    p['window'] = (window_shapes(x0, x1, R, L), None)
    p['frame'] = ([
        # tapered barrel, its ramp sight with the red insert, the rod's shroud
        poly('stainless', -560, by - 16, x0 - 4, by - 24, x0 - 4, by + 24, -560, by + 16, sw=3),
        line('#e3e9ee', -552, by - 11, x0 - 14, by - 18, 3),
        poly('stainless', -548, by - 16, -540, by - 48, -506, by - 42, -498, by - 18, sw=2),
        rect('copper', -538, by - 42, 12, 14, rx=2, sw=1),
        rect('dark', -566, by - 10, 10, 20, rx=4, sw=2),
        path('stainless', f'M -300 {by + 18} L {x0 - 4} {by + 22} L {x0 - 4} {by + 58} L -270 {by + 56} Q -300 {by + 50} -300 {by + 18} Z', sw=2),
        # top strap with the rear sight, recoil shield, rear frame and guard
        path('stainless', f'M {x0 - 4} -88 L {x1} -92 L 128 -96 C 160 -96 182 -78 190 -50 C 198 -18 194 22 180 54 L 156 78 L 104 82 '
                          f'L {x1 + 2} 84 L {x1 + 2} {R + 4} L {x1 - 2} -{R + 4} L {x0 - 4} -{R + 4} Z'),
        rect('dark', 60, -118, 56, 26, rx=4, sw=2),
        rect('stainless', 64, -124, 14, 10, rx=2, sw=1),
        path('stainless', f'M {x0 + 6} 74 L 110 78 L 114 150 C 114 172 102 182 82 182 L -36 182 C -60 182 -74 168 -76 146 L {x0 + 10} 80 Z '
                          f'M {x0 + 30} 88 L 94 88 L 98 146 C 98 160 90 166 78 166 L -30 166 C -46 166 -56 156 -58 140 Z', sw=3),
        rect('stainless', x0 - 4, R - 2, L + 8, 14, rx=4, sw=2),
        # the round-butt rubber grip with its finger grooves and stipple
        path('polymer', 'M 96 64 L 180 46 C 198 104 208 176 212 240 C 216 284 200 308 170 310 L 132 310 '
                        'C 108 306 102 286 108 266 C 112 250 100 240 104 224 C 108 208 96 198 100 182 C 104 136 100 98 96 64 Z'),
        *[line('#111214', 112, 194 + i * 40, 134, 190 + i * 40, 3) for i in range(3)],
        *[circle('dark', 148 + (i % 3) * 18, 96 + (i // 3) * 34, 3, sw=1, flat=True) for i in range(15)],
        line('#e3e9ee', x0, -90, 122, -96, 3),
    ], None)
    p['cyl_side'] = (fluted_side('stainless', 'park', x0, L, R, '#e3e9ee'), (CX, 0))
    p['rod'] = ([rect('stainless', -316, -8, 300, 16, rx=3, sw=2),
                 rect('stainless', -338, -12, 26, 24, rx=8, sw=2),
                 *[line('#7c858e', -334 + i * 5, -10, -334 + i * 5, 10, 2) for i in range(4)]], (-16, 0))
    p['trigger'] = ([path('stainless', 'M 6 78 L 30 78 C 40 104 44 128 36 148 L 24 152 C 26 128 18 104 6 90 Z', sw=2)], (18, 80))
    # the wide target spur
    p['hammer'] = ([path('stainless', 'M 142 -74 L 152 -102 C 164 -122 196 -128 228 -124 L 252 -118 C 260 -115 258 -102 250 -102 '
                                      'L 214 -102 C 196 -100 184 -90 178 -72 L 172 -44 L 150 -38 Z', sw=3),
                    *[line('#7c858e', 204 + i * 8, -122, 202 + i * 8, -106, 2) for i in range(5)],
                    circle('dark', 154, -56, 6, sw=2)], (154, -56))
    # the thumb latch on the frame's side behind the cylinder: pushed forward, it frees the crane
    p['latch'] = ([path('stainless', 'M 60 -34 L 104 -36 C 114 -36 116 -20 106 -18 L 62 -16 C 54 -18 52 -32 60 -34 Z', sw=2),
                   *[line('#7c858e', 74 + i * 7, -33, 74 + i * 7, -19, 2) for i in range(4)]], (80, -26))
    cylinder_layers(p, R, 6, PITCH, BORE, RIM, FIRE, False, (170, 44))
    info = dict(length=790, chambers=6, fire_at=FIRE, pitch=PITCH, cylinder=(CX, 0), cylinder_radius=R, cylinder_length=L,
                muzzle=(-566, by), face_open=(-160, 240), face_squeeze=0.62,
                round_rest=(340, 200), moon_rest=(350, 340),
                gauge=(-420, -240), latch_turn=0, latch_shift=-0.1, hammer_cocked=-38, trigger_pull=22)
    return p, info


DESIGNS = {'rhino_200ds': rhino_200ds, 'service_six': service_six, 'pocket_five': pocket_five, 'stainless_44': stainless_44}
