# stage_art.py: the gun stage's quiet default background, "stage/bench": a
# dark workbench with a rubber mat under the weapon, a soft pool of light
# from the upper left and a vignette. Kept low in contrast and colour so it
# never competes with the weapon. Drawn for the 1920x1080 reference screen
# (108 units a world unit, like the surroundings pictures) and rasterised at
# half size.
import random

BENCH = 'assets/sprites/stage/bench.svg'


def bench_svg():
    rnd = random.Random('bench')
    grain = []
    y = 0
    while y < 1080:
        # the bench top's grain: long, faint, gently waving lines
        pts = ' '.join(f'{x},{y + 6 * rnd.uniform(-1, 1) + 10 * ((x / 1920) - 0.5) * rnd.uniform(-1, 1):.0f}'
                       for x in range(0, 1921, 160))
        grain.append(f'<polyline points="{pts}" fill="none" stroke="#000" stroke-opacity="{rnd.uniform(0.08, 0.18):.2f}" '
                     f'stroke-width="{rnd.uniform(2, 5):.1f}"/>')
        y += rnd.uniform(14, 34)
    grid = ''.join(f'<line x1="{x}" y1="200" x2="{x}" y2="890" />' for x in range(400, 1600, 120))
    grid += ''.join(f'<line x1="330" y1="{y}" x2="1590" y2="{y}" />' for y in range(280, 890, 120))
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<!-- stage/bench: the gun stage's default background: a dark workbench with a
     rubber mat, soft light from the upper left, a vignette. Quiet on purpose:
     it must never compete with the weapon. At 16:9 the stage shows about the
     middle 1420 x 800 of it (x 250..1670, y 140..940). Made by
     tools/weapon_art/gen.py. -->
<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080"
     data-raster-size="960 540" data-pixels-per-unit="108" data-pivot="0.5 0.5">
  <defs>
    <linearGradient id="bench" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#1f1b18"/><stop offset="1" stop-color="#171412"/>
    </linearGradient>
    <linearGradient id="mat" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#23292a"/><stop offset="1" stop-color="#1b2021"/>
    </linearGradient>
    <radialGradient id="light" cx="0.4" cy="0.36" r="0.55">
      <stop offset="0" stop-color="#f4f1ea" stop-opacity="0.11"/>
      <stop offset="0.6" stop-color="#f4f1ea" stop-opacity="0.035"/>
      <stop offset="1" stop-color="#f4f1ea" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="vignette" cx="0.5" cy="0.5" r="0.6">
      <stop offset="0.5" stop-color="#000" stop-opacity="0"/>
      <stop offset="1" stop-color="#000" stop-opacity="0.55"/>
    </radialGradient>
    <filter id="soft" x="-5%" y="-5%" width="110%" height="110%"><feGaussianBlur stdDeviation="3"/></filter>
    <filter id="shadow" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="12"/></filter>
  </defs>
  <rect width="1920" height="1080" fill="url(#bench)"/>
  <g filter="url(#soft)">{''.join(grain)}</g>
  <rect x="332" y="206" width="1268" height="708" rx="24" fill="#000" fill-opacity="0.5" filter="url(#shadow)"/>
  <rect x="320" y="190" width="1280" height="710" rx="24" fill="url(#mat)"/>
  <g stroke="#ffffff" stroke-opacity="0.02" stroke-width="2">{grid}</g>
  <rect x="338" y="208" width="1244" height="674" rx="14" fill="none" stroke="#5a6664" stroke-opacity="0.16"
        stroke-width="3" stroke-dasharray="14 10"/>
  <rect x="320" y="190" width="1280" height="710" rx="24" fill="none" stroke="#39413f" stroke-opacity="0.7" stroke-width="4"/>
  <rect width="1920" height="1080" fill="url(#light)"/>
  <rect width="1920" height="1080" fill="url(#vignette)"/>
</svg>
'''


def write(out):
    out.text(BENCH, bench_svg())
