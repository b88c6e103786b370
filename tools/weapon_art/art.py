# art.py: the drawing helpers of the generic weapons' art: shapes (polygons,
# rectangles, circles, paths, lines) in a weapon's own coordinates (SVG units,
# 100 per world unit, y down, muzzle left), materials in two tones with an
# outline and a highlight (docs/asset-tools.md), one SVG per layer with its pivot.
# Shape helpers: parts as SVG layers in one weapon coordinate system (SVG
# units, 100 per world unit, y down, muzzle to the left).
import math, os, random, re

MAT = {
  'steel':   ('#6d7b8c', '#3c4652', '#12161b', '#b3c1d0'),
  'black':   ('#4a5058', '#2b3036', '#0d0f12', '#8c96a2'),
  'park':    ('#5d625c', '#3b3f3a', '#141614', '#9aa196'),
  'stainless': ('#a9b2ba', '#7c858e', '#2e3338', '#e3e9ee'),
  'polymer': ('#3b3e44', '#2e3034', '#111214', '#6a6e76'),
  'wood':    ('#8c5a30', '#663f20', '#2b180a', '#b98a5a'),
  'brass':   ('#dcb354', '#b8892f', '#6e4e17', '#f3dc92'),
  'copper':  ('#c8773a', '#9a5426', '#4e2a10', '#eab080'),
  'dark':    ('#24282d', '#181b1f', '#08090a', '#4a525c'),
  'glass':   ('#5c7c96', '#2c4254', '#0d1620', '#b8d4ea'),
  'shell_red':  ('#b3262b', '#7e171c', '#3d0a0c', '#e27a7e'),
  'shell_dark': ('#7a2226', '#561417', '#2a0809', '#b85a5e'),
}

def nums(d):
    return [float(v) for v in re.findall(r'-?\d+(?:\.\d+)?', d)]

class Shape:
    def __init__(self, kind, mat, **kw):
        self.kind, self.mat, self.kw = kind, mat, kw
    def bbox(self):
        k = self.kw
        if self.kind == 'poly':
            xs = k['pts'][0::2]; ys = k['pts'][1::2]
        elif self.kind == 'rect':
            xs = [k['x'], k['x'] + k['w']]; ys = [k['y'], k['y'] + k['h']]
        elif self.kind == 'circle':
            xs = [k['cx'] - k['r'], k['cx'] + k['r']]; ys = [k['cy'] - k['r'], k['cy'] + k['r']]
        elif self.kind == 'path':
            v = nums(k['d']); xs = v[0::2]; ys = v[1::2]
        else:
            xs = [k['x1'], k['x2']]; ys = [k['y1'], k['y2']]
        w = k.get('sw', 3)
        return min(xs) - w, min(ys) - w, max(xs) + w, max(ys) + w

def poly(mat, *pts, **kw): return Shape('poly', mat, pts=list(pts), **kw)
def rect(mat, x, y, w, h, **kw): return Shape('rect', mat, x=x, y=y, w=w, h=h, **kw)
def circle(mat, cx, cy, r, **kw): return Shape('circle', mat, cx=cx, cy=cy, r=r, **kw)
def path(mat, d, **kw): return Shape('path', mat, d=d, **kw)
def line(colour, x1, y1, x2, y2, w=2): return Shape('line', colour, x1=x1, y1=y1, x2=x2, y2=y2, sw=w)

def bbox_of(shapes):
    b = [s.bbox() for s in shapes]
    return min(x[0] for x in b), min(x[1] for x in b), max(x[2] for x in b), max(x[3] for x in b)

# how each material is finished: 'spec' a bright band near the lit edge
# (polished or blued steel), 'grain' wood grain lines, 'texture' a fine
# stipple (polymer, parkerised steel)
FINISH = {'steel': 'spec', 'black': 'spec', 'glass': 'spec', 'brass': 'spec', 'copper': 'spec',
          'park': None, 'polymer': 'texture', 'dark': None, 'wood': 'grain'}


def points_of(s):
    # the outline points of a shape (a path's numbers in pairs; circles: none)
    k = s.kw
    if s.kind == 'poly':
        v = k['pts']
    elif s.kind == 'rect':
        x, y, w, h = k['x'], k['y'], k['w'], k['h']
        v = [x, y, x + w, y, x + w, y + h, x, y + h]
    elif s.kind == 'path':
        v = nums(k['d'])
    else:
        return []
    return list(zip(v[0::2], v[1::2]))


def shade_axis(s):
    # the direction the shading runs across the part (unit vector, away from
    # the light at the upper left) and the part's centre and half-depth along
    # it: across the part's long axis, so a grip is shaded left to right and a
    # barrel top to bottom; (0, 1) for round or square parts
    pts = points_of(s)
    x0, y0, x1, y1 = s.bbox()
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    n = (0.0, 1.0)
    if len(pts) >= 3:
        mx = sum(p[0] for p in pts) / len(pts)
        my = sum(p[1] for p in pts) / len(pts)
        sxx = sum((p[0] - mx) ** 2 for p in pts)
        syy = sum((p[1] - my) ** 2 for p in pts)
        sxy = sum((p[0] - mx) * (p[1] - my) for p in pts)
        tr_, det = sxx + syy, sxx * syy - sxy * sxy
        disc = math.sqrt(max(tr_ * tr_ / 4 - det, 0))
        l1, l2 = tr_ / 2 + disc, tr_ / 2 - disc
        if l1 > 1.8 * max(l2, 1e-6):
            ang = 0.5 * math.atan2(2 * sxy, sxx - syy)   # the long axis
            n = (-math.sin(ang), math.cos(ang))
            if n[0] + n[1] < 0:
                n = (-n[0], -n[1])
        cx, cy = mx, my
        half = max(abs((p[0] - cx) * n[0] + (p[1] - cy) * n[1]) for p in pts)
    else:
        half = (y1 - y0) / 2
    return n, (cx, cy), max(half, 1.0)


def top_edges(s):
    # the outline's edges that face up (towards the light): where the
    # highlight line runs
    pts = points_of(s)
    if s.kind == 'path':
        d = s.kw['d']
        if re.search(r'[QCAqca]', d):
            return []
        pts = pts[:len(re.split(r'[Zz]', d)[0].split('L'))]  # the outer outline only
    if len(pts) < 3:
        return []
    area = sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1] for i in range(len(pts)))
    sign = 1 if area > 0 else -1
    out = []
    for i in range(len(pts)):
        (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
        L = math.hypot(bx - ax, by - ay)
        if L < 14:
            continue
        # outward normal (y down): for a clockwise outline (area > 0) it is (dy, -dx)
        nx, ny = sign * (by - ay) / L, sign * -(bx - ax) / L
        if ny < -0.55:
            ux, uy = (bx - ax) / L, (by - ay) / L
            inset = 2.2
            out.append((ax + ux * 4 - nx * inset, ay + uy * 4 - ny * inset, bx - ux * 4 - nx * inset, by - uy * 4 - ny * inset))
    return out


def grain_lines(s, rnd):
    # wood grain: long, gently waving lines along the part's long axis, a few darker
    n, (cx, cy), half = shade_axis(s)
    ax, ay = n[1], -n[0]   # along the part
    x0, y0, x1, y1 = s.bbox()
    reach = math.hypot(x1 - x0, y1 - y0) / 2 + 10
    # a line every 26 units or so, each of 9 points (a wave is 250 units long,
    # so 9 points keep it smooth on any part a weapon has)
    out = []
    step = 26
    k = -half + step * rnd.uniform(0.3, 0.7)
    while k <= half:
        wob = rnd.uniform(1.5, 4.0)
        ph = rnd.uniform(0, 6.28)
        seg = []
        for j in range(9):
            t = -reach + 2 * reach * j / 8
            w = k + wob * math.sin(ph + t / 40.0)
            seg.append(f'{cx + ax * t + n[0] * w:.0f},{cy + ay * t + n[1] * w:.0f}')
        dark = rnd.random() < 0.5
        out.append((' '.join(seg), dark))
        k += step * rnd.uniform(0.7, 1.4)
    return out


def render(shapes, ids=None, seed='art'):
    rnd = random.Random(seed)
    out, defs, mats, textures = [], [], set(), set()
    for i, s in enumerate(shapes):
        k = s.kw
        if s.kind == 'line':
            out.append(f'<path d="M {k["x1"]} {k["y1"]} L {k["x2"]} {k["y2"]}" stroke="{s.mat}" stroke-width="{k["sw"]}" stroke-linecap="round"/>')
            continue
        lit, shade, outl, hl = MAT[s.mat]
        mats.add(s.mat)
        if k.get('flat'):
            fill = lit
        else:
            n, (cx, cy), half = shade_axis(s)
            gid = f'g{i}'
            defs.append(f'<linearGradient id="{gid}" xlink:href="#m_{s.mat}" gradientUnits="userSpaceOnUse" '
                        f'x1="{cx - n[0] * half:.1f}" y1="{cy - n[1] * half:.1f}" x2="{cx + n[0] * half:.1f}" y2="{cy + n[1] * half:.1f}"/>')
            fill = f'url(#{gid})'
        st = f'stroke="{outl}" stroke-width="{k.get("sw", 3)}" stroke-linejoin="round"'
        if s.kind == 'poly':
            p = ' '.join(f'{x:g},{y:g}' for x, y in zip(k['pts'][0::2], k['pts'][1::2]))
            geo = f'<polygon points="{p}"'
        elif s.kind == 'rect':
            geo = f'<rect x="{k["x"]}" y="{k["y"]}" width="{k["w"]}" height="{k["h"]}" rx="{k.get("rx", 2)}"'
        elif s.kind == 'circle':
            geo = f'<circle cx="{k["cx"]}" cy="{k["cy"]}" r="{k["r"]}"'
        else:
            geo = f'<path d="{k["d"]}" fill-rule="evenodd"'
        finish = FINISH.get(s.mat)
        big = (s.bbox()[2] - s.bbox()[0]) * (s.bbox()[3] - s.bbox()[1]) > 900
        if finish == 'grain' and big:
            # the grain, clipped to the part, under its outline
            out.append(f'{geo} fill="{fill}"/>')
            defs.append(f'<clipPath id="c{i}">{geo}/></clipPath>')
            grain = grain_lines(s, rnd)
            lines = ''.join(f'<g stroke="{c}" stroke-opacity="{o}" stroke-width="{w}">' +
                            ''.join(f'<polyline points="{pts}"/>' for pts, dark in grain if dark == d) + '</g>'
                            for d, c, o, w in ((True, '#3a2110', 0.55, 1.6), (False, '#a8703e', 0.35, 1.2)))
            out.append(f'<g clip-path="url(#c{i})" fill="none">{lines}</g>')
            out.append(f'{geo} fill="none" {st}/>')
        elif finish == 'texture' and big:
            textures.add(s.mat)
            out.append(f'{geo} fill="{fill}" {st}/>')
            out.append(f'{geo} fill="url(#t_{s.mat})" stroke="none"/>')
        else:
            out.append(f'{geo} fill="{fill}" {st}/>')
        if not k.get('flat'):
            for x1_, y1_, x2_, y2_ in top_edges(s):
                out.append(f'<path d="M {x1_:.1f} {y1_:.1f} L {x2_:.1f} {y2_:.1f}" stroke="{hl}" stroke-opacity="0.75" '
                           f'stroke-width="1.6" stroke-linecap="round"/>')
    g = []
    for m in sorted(mats):
        lit, shade, outl, hl = MAT[m]
        # flat tones in bands across the part (flat areas keep the atlas small)
        mid = mix(lit, shade, 0.5)
        if FINISH.get(m) == 'spec':
            bands = [(0.06, mix(lit, hl, 0.5)), (0.16, lit), (0.24, mix(lit, hl, 0.6)), (0.5, lit), (0.78, mid), (1, shade)]
        else:
            bands = [(0.06, mix(lit, hl, 0.4)), (0.5, lit), (0.78, mid), (1, shade)]
        stops, at = [], 0
        for end, c in bands:
            stops += [(at, c, 1), (end, c, 1)]
            at = end
        g.append(f'<linearGradient id="m_{m}">' + ''.join(
            f'<stop offset="{o:g}" stop-color="{c}"{"" if a == 1 else f" stop-opacity={chr(34)}{a}{chr(34)}"}/>' for o, c, a in stops)
            + '</linearGradient>')
    for m in sorted(textures):
        lit, shade, outl, hl = MAT[m]
        # a fine vertical grain, one pixel in three: reads as a moulded
        # texture and packs small (each row repeats itself)
        g.append(f'<pattern id="t_{m}" width="3" height="8" patternUnits="userSpaceOnUse">'
                 f'<rect x="0" y="0" width="1" height="8" fill="{outl}" fill-opacity="0.14"/></pattern>')
    return '<defs>' + ''.join(g + defs) + '</defs>\n  ' + '\n  '.join(out)


def mix(a, b, t):
    # the colour t of the way from a to b (#rrggbb)
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return '#' + ''.join(f'{round(x + (y - x) * t):02x}' for x, y in zip(ca, cb))


def write_svg(path_, shapes, pivot=None, comment='', bg=None, ppu=None, fit=None):
    # fit: (w, h) in pixels the picture is rasterised to fit (never enlarged)
    x0, y0, x1, y1 = bbox_of(shapes)
    w, h = x1 - x0, y1 - y0
    if pivot is None:
        pv = (0.5, 0.5)
    else:
        pv = ((pivot[0] - x0) / w, (y1 - pivot[1]) / h)
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    extra = f' data-pixels-per-unit="{ppu}"' if ppu else ''
    if fit:
        k = min(1.0, fit[0] / w, fit[1] / h)
        if k < 1:
            extra += f' data-raster-size="{round(w * k)} {round(h * k)}"'
    body = render(shapes, seed=os.path.basename(path_))
    if bg:
        body = f'<rect x="{x0:g}" y="{y0:g}" width="{w:g}" height="{h:g}" fill="{bg}"/>\n  ' + body
    with open(path_, 'w') as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w:g}" height="{h:g}" viewBox="{x0:g} {y0:g} {w:g} {h:g}" '
                f'data-pivot="{pv[0]:.4f} {pv[1]:.4f}"{extra}>\n  {body}\n</svg>\n')
    cx = (x0 + x1) / 2 if pivot is None else pivot[0]
    cy = (y0 + y1) / 2 if pivot is None else pivot[1]
    return (cx, cy), (x0, y0, x1, y1)


# a shadow falls this far down and to the right of its part (SVG units),
# this soft, this dark
SHADOW_OFFSET, SHADOW_BLUR, SHADOW_ALPHA = (10, 16), 9, 0.5


def geometry(s):
    # the shape's outline alone, filled black (for a shadow)
    k = s.kw
    if s.kind == 'poly':
        return '<polygon points="' + ' '.join(f'{x:g},{y:g}' for x, y in zip(k['pts'][0::2], k['pts'][1::2])) + '"/>'
    if s.kind == 'rect':
        return f'<rect x="{k["x"]}" y="{k["y"]}" width="{k["w"]}" height="{k["h"]}" rx="{k.get("rx", 2)}"/>'
    if s.kind == 'circle':
        return f'<circle cx="{k["cx"]}" cy="{k["cy"]}" r="{k["r"]}"/>'
    if s.kind == 'path':
        return f'<path d="{k["d"]}" fill-rule="evenodd"/>'
    return ''


def write_shadow(path_, shapes, comment=''):
    # the soft shadow the shapes cast on the bench: their silhouette, offset
    # away from the light and blurred, rasterised at an eighth of its size (it is
    # all blur). Returns its centre and box in the shapes' coordinates.
    x0, y0, x1, y1 = bbox_of(shapes)
    m = SHADOW_BLUR * 3
    dx, dy = SHADOW_OFFSET
    x0, y0, x1, y1 = x0 - m + dx, y0 - m + dy, x1 + m + dx, y1 + m + dy
    w, h = x1 - x0, y1 - y0
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    body = ''.join(geometry(s) for s in shapes if s.kind != 'line')
    with open(path_, 'w') as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" viewBox="{x0:g} {y0:g} {w:g} {h:g}" '
                f'data-pivot="0.5 0.5" data-raster-size="{max(1, round(w / 8))} {max(1, round(h / 8))}">\n'
                f'  <defs><filter id="s" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="{SHADOW_BLUR}"/></filter></defs>\n'
                f'  <g opacity="{SHADOW_ALPHA}"><g filter="url(#s)" transform="translate({dx} {dy})" fill="#000">{body}</g></g>\n</svg>\n')
    return ((x0 + x1) / 2, (y0 + y1) / 2), (x0, y0, x1, y1)
