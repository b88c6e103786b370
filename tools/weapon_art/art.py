# art.py: the drawing helpers of the generic weapons' art: shapes (polygons,
# rectangles, circles, paths, lines) in a weapon's own coordinates (SVG units,
# 100 per world unit, y down, muzzle left), materials in two tones with an
# outline and a highlight (docs/asset-tools.md), one SVG per layer with its pivot.
# Shape helpers: parts as SVG layers in one weapon coordinate system (SVG
# units, 100 per world unit, y down, muzzle to the left).
import os, re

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

def render(shapes, ids):
    out, defs = [], set()
    for s in shapes:
        k = s.kw
        if s.kind == 'line':
            out.append(f'<path d="M {k["x1"]} {k["y1"]} L {k["x2"]} {k["y2"]}" stroke="{s.mat}" stroke-width="{k["sw"]}" stroke-linecap="round"/>')
            continue
        lit, shade, outl, hl = MAT[s.mat]
        gid = 'g_' + s.mat
        defs.add(s.mat)
        fill = f'url(#{gid})' if not k.get('flat') else lit
        st = f'fill="{fill}" stroke="{outl}" stroke-width="{k.get("sw", 3)}" stroke-linejoin="round"'
        if s.kind == 'poly':
            p = ' '.join(f'{x:g},{y:g}' for x, y in zip(k['pts'][0::2], k['pts'][1::2]))
            out.append(f'<polygon points="{p}" {st}/>')
        elif s.kind == 'rect':
            out.append(f'<rect x="{k["x"]}" y="{k["y"]}" width="{k["w"]}" height="{k["h"]}" rx="{k.get("rx", 2)}" {st}/>')
        elif s.kind == 'circle':
            out.append(f'<circle cx="{k["cx"]}" cy="{k["cy"]}" r="{k["r"]}" {st}/>')
        else:
            out.append(f'<path d="{k["d"]}" fill-rule="evenodd" {st}/>')
    g = []
    for m in sorted(defs):
        lit, shade, outl, hl = MAT[m]
        g.append(f'<linearGradient id="g_{m}" x1="0" y1="0" x2="0" y2="1" gradientUnits="objectBoundingBox">'
                 f'<stop offset="0" stop-color="{hl}"/><stop offset="0.06" stop-color="{lit}"/>'
                 f'<stop offset="0.52" stop-color="{lit}"/><stop offset="0.54" stop-color="{shade}"/>'
                 f'<stop offset="1" stop-color="{shade}"/></linearGradient>')
    return '<defs>' + ''.join(g) + '</defs>\n  ' + '\n  '.join(out)

def write_svg(path_, shapes, pivot=None, comment='', bg=None, ppu=None):
    x0, y0, x1, y1 = bbox_of(shapes)
    w, h = x1 - x0, y1 - y0
    if pivot is None:
        pv = (0.5, 0.5)
    else:
        pv = ((pivot[0] - x0) / w, (y1 - pivot[1]) / h)
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    extra = f' data-pixels-per-unit="{ppu}"' if ppu else ''
    body = render(shapes, None)
    if bg:
        body = f'<rect x="{x0:g}" y="{y0:g}" width="{w:g}" height="{h:g}" fill="{bg}"/>\n  ' + body
    with open(path_, 'w') as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- {comment} -->\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" viewBox="{x0:g} {y0:g} {w:g} {h:g}" '
                f'data-pivot="{pv[0]:.4f} {pv[1]:.4f}"{extra}>\n  {body}\n</svg>\n')
    cx = (x0 + x1) / 2 if pivot is None else pivot[0]
    cy = (y0 + y1) / 2 if pivot is None else pivot[1]
    return (cx, cy), (x0, y0, x1, y1)
