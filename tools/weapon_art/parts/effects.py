# parts/effects.py: the shared effect sprites (muzzle flashes, smoke, a case
# and a round per calibre, under sprites/weapons/generic_fx/) and the effect
# objects of a template: the muzzle flash and smoke, the port smoke, the
# ejected case and round emitters, and the round and case seen in the action.
import math, random
from art import write_svg
from designs import round_shapes, case_shapes
from designs_shotgun import shell_shapes, hull_shapes
from parts import W, emitter, sr

FX = 'assets/sprites/weapons/generic_fx'
SMOKE = "weapons/generic_fx/smoke"
# muzzle-flash shapes by kind: a small star (rimfire and pocket pistols), a
# cone of flame (pistols and rifles), a wide bloom (heavy rifles, shotguns);
# three of each, one chosen at random per shot
FLASH_KINDS = ('star', 'cone', 'bloom')
FLASH_SETS = {k: [f"weapons/generic_fx/flash_{k}_{i}" for i in (1, 2, 3)] for k in FLASH_KINDS}
# each calibre's flash: its kind and height in world units (the sprite keeps its proportions)
FLASH = {'22lr': ('star', 0.42), '380': ('star', 0.55), '9mm': ('cone', 0.62), '45acp': ('cone', 0.7),
         '38spl': ('cone', 0.66), '357': ('cone', 0.86), '30carbine': ('cone', 0.78), '9x39': ('cone', 0.6),
         '556': ('cone', 0.9), '792': ('cone', 1.05), '762': ('cone', 1.05), '127': ('bloom', 1.9), '12ga': ('bloom', 1.7),
         '9pak': ('cone', 0.7), '762x39': ('cone', 1.0), '44mag': ('cone', 0.95)}
# (length, height) of each kind's sprite, in SVG units
FLASH_BOX = {'star': (120, 96), 'cone': (220, 100), 'bloom': (240, 170)}


def flash_kind(calibre):
    return FLASH.get(calibre, ('cone', 0.8))[0]


def flash_sprites(calibre):
    return FLASH_SETS[flash_kind(calibre)]


def flash_size(calibre):
    return FLASH.get(calibre, ('cone', 0.8))[1]


def _flame(rnd, cx, rx, ry, spikes, jag):
    # a closed flame outline around (cx, 0): an ellipse with `spikes` points
    # pushed out by up to `jag` of its radius
    pts = []
    n = spikes * 2
    for i in range(n):
        a = 2 * math.pi * (i + rnd.uniform(-0.2, 0.2)) / n
        k = (1 + jag * rnd.uniform(0.4, 1.0)) if i % 2 == 0 else (1 - jag * rnd.uniform(0.3, 0.6))
        pts.append(f'{cx + rx * k * math.cos(a):.1f},{ry * k * math.sin(a):.1f}')
    return ' '.join(pts)


def _flash_svg(kind, variant):
    # points along +x from the muzzle at x = 0 (the emitter turns it to the muzzle)
    rnd = random.Random(f'{kind}{variant}')
    L, H = FLASH_BOX[kind]
    x0, y0 = -12, -H / 2
    body = []
    if kind == 'star':
        body.append(f'<polygon points="{_flame(rnd, L * 0.36, L * 0.4, H * 0.42, 4 + variant, 0.75)}" fill="url(#f)" filter="url(#b)"/>')
        body.append(f'<ellipse cx="{L * 0.3:.1f}" cy="0" rx="{L * 0.16:.1f}" ry="{H * 0.12:.1f}" fill="#fffdf2" filter="url(#b)"/>')
    elif kind == 'cone':
        body.append(f'<ellipse cx="{L * 0.45:.1f}" cy="0" rx="{L * 0.48:.1f}" ry="{H * 0.4:.1f}" fill="url(#g)"/>')
        body.append(f'<polygon points="{_flame(rnd, L * 0.42, L * 0.42, H * 0.3, 6 + variant, 0.45)}" fill="url(#f)" filter="url(#b)"/>')
        body.append(f'<ellipse cx="{L * 0.2:.1f}" cy="0" rx="{L * 0.18:.1f}" ry="{H * 0.1:.1f}" fill="#fffdf2" filter="url(#b)"/>')
    else:
        body.append(f'<ellipse cx="{L * 0.42:.1f}" cy="0" rx="{L * 0.46:.1f}" ry="{H * 0.46:.1f}" fill="url(#g)"/>')
        for side in (-1, 1):
            # the side jets of a muzzle brake or a wide shot: flames thrown out sideways
            a = math.radians(side * rnd.uniform(50, 62))
            jl = H * rnd.uniform(0.52, 0.58)
            jx, jy = jl * math.cos(a), jl * math.sin(a)
            px_, py_ = -math.sin(a) * 15, math.cos(a) * 15
            body.append(f'<polygon points="8,{-4 * side} {jx * 0.5 + px_:.1f},{jy * 0.5 + py_:.1f} {jx:.1f},{jy:.1f} '
                        f'{jx * 0.5 - px_:.1f},{jy * 0.5 - py_:.1f}" fill="url(#f)" filter="url(#b)"/>')
        body.append(f'<polygon points="{_flame(rnd, L * 0.42, L * 0.4, H * 0.3, 7 + variant, 0.45)}" fill="url(#f)" filter="url(#b)"/>')
        body.append(f'<ellipse cx="{L * 0.24:.1f}" cy="0" rx="{L * 0.2:.1f}" ry="{H * 0.14:.1f}" fill="#fffdf2" filter="url(#b)"/>')
    w, h = L + 12, H
    pivot = (0 - x0) / w
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- muzzle flash, {kind} {variant}: a hot core in flame, '
            f'pointing away from the muzzle at its left end -->\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" viewBox="{x0:g} {y0:g} {w:g} {h:g}" data-pivot="{pivot:.4f} 0.5">\n'
            f'  <defs><radialGradient id="f"><stop offset="0" stop-color="#fffbe6"/><stop offset="0.25" stop-color="#ffe08a"/>'
            f'<stop offset="0.55" stop-color="#ffa23a" stop-opacity="0.85"/><stop offset="0.82" stop-color="#ff6414" stop-opacity="0.4"/>'
            f'<stop offset="1" stop-color="#ff4a00" stop-opacity="0"/></radialGradient>'
            f'<radialGradient id="g"><stop offset="0" stop-color="#ffb347" stop-opacity="0.55"/><stop offset="1" stop-color="#ff6a00" stop-opacity="0"/></radialGradient>'
            f'<filter id="b" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="{2 if kind == "star" else 3}"/></filter></defs>\n'
            + ''.join(f'  {b}\n' for b in body) + '</svg>\n')


def _smoke_svg():
    # a soft, uneven puff: a few blurred blobs of thin grey, densest in the middle
    rnd = random.Random('smoke')
    blobs = []
    for i in range(6):
        a = 2 * math.pi * i / 6 + rnd.uniform(-0.3, 0.3)
        r = rnd.uniform(12, 20)
        blobs.append(f'<circle cx="{r * math.cos(a):.1f}" cy="{r * math.sin(a):.1f}" r="{rnd.uniform(18, 26):.1f}" fill="url(#s)"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- a soft smoke puff: thin grey blobs, blurred, no hard edge -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="-64 -64 128 128" data-pivot="0.5 0.5">\n'
            '  <defs><radialGradient id="s"><stop offset="0" stop-color="#d6d8da" stop-opacity="0.5"/>'
            '<stop offset="0.7" stop-color="#c0c4c8" stop-opacity="0.2"/><stop offset="1" stop-color="#b0b4b8" stop-opacity="0"/></radialGradient>'
            '<filter id="b" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="7"/></filter></defs>\n'
            '  <g filter="url(#b)">' + ''.join(blobs) + '</g>\n</svg>\n')


def write_fx_sprites(out):
    for kind in FLASH_KINDS:
        for i in (1, 2, 3):
            out.text(f'{FX}/flash_{kind}_{i}.svg', _flash_svg(kind, i))
    out.text(f'{FX}/smoke.svg', _smoke_svg())


def write_calibre_sprites(out, calibres):
    # calibres: {name: (case length, diameter)}; a gauge ("12ga") is a shotgun
    # shell: a plastic hull on a brass head, and its fired hull
    for c, (L, d) in calibres.items():
        if c.endswith('ga'):
            write_svg(out.path(f'{FX}/case_{c}.svg'), hull_shapes(0, 0, L * 3, d * 2), comment=f'a fired {c} hull, side view')
            write_svg(out.path(f'{FX}/round_{c}.svg'), shell_shapes(0, 0, L * 3, d * 2), comment=f'a live {c} shell, crimp to the left')
            continue
        write_svg(out.path(f'{FX}/case_{c}.svg'), case_shapes(0, 0, L * 2, d * 2), comment=f'an empty {c} case, side view')
        write_svg(out.path(f'{FX}/round_{c}.svg'), round_shapes(0, 0, L * 3, d * 2), comment=f'a live {c} round, bullet to the left')


def flash(at, calibre=None, kind=None, size=None, lifetime=0.05, name="eff_pucaj"):
    # a muzzle-flash emitter at `at` (a local position: the muzzle), turned to
    # point away from it; its particles ride the weapon's recoil. The kind and
    # size come from the calibre unless given.
    kind = kind or flash_kind(calibre)
    return {"name": name, "position": at, "rotation": 180, "components": [
        emitter(FLASH_SETS[kind][0], start_lifetime=lifetime, start_speed=0, start_size=size or flash_size(calibre),
                spread_degrees=0, rotation_range=8, spin_range=0, local_space=True,
                emission_rate=100, duration=0.02, max_particles=3)]}


def muzzle(muzzle_at, calibre):
    # "eff_pucaj" (the flash, its base on the muzzle, riding the weapon's
    # recoil) and "smoke" (the shot's drifting puff), sized by calibre
    mx, my = muzzle_at
    k = smoke_scale(calibre)
    return [
        flash(W(mx, my, -0.6), calibre),
        {"name": "smoke", "position": W(mx, my, -0.1), "rotation": 160, "components": [
            emitter(SMOKE, color=[0.86, 0.86, 0.86, 0.22], start_lifetime=2.2, start_speed=0.4, start_size=round(0.6 * k, 3),
                    size_over_life=3.2, spread_degrees=30, gravity=-0.12, spin_range=40,
                    emission_rate=14, duration=0.5, max_particles=16)]},
    ]


def smoke_scale(calibre):
    # smoke grows with the flash: 1 for a 9 mm pistol
    return round(max(0.7, min(2.0, (flash_size(calibre) / 0.62) ** 0.6)), 3)


def port_smoke(port_at):
    # "smoke2": a thin wisp from the ejection port at each shot
    px, py = port_at
    return {"name": "smoke2", "position": W(px, py, -0.1), "rotation": 90, "components": [
        emitter(SMOKE, color=[0.84, 0.84, 0.84, 0.25], start_lifetime=1.6, start_speed=0.3, start_size=0.3,
                size_over_life=3.5, spread_degrees=25, gravity=-0.15, spin_range=40,
                emission_rate=12, duration=0.4, max_particles=12)]}


def case_size(dims):
    # the height of a case or round sprite of a calibre (case length, diameter) as
    # drawn: twice the diameter in SVG units plus the outline, true to the
    # rounds drawn in the weapons
    return round((dims[1] * 2 + 4) / 100, 3)


def muzzle_smoke(at, calibre=None, scale=None, tint=(0.86, 0.86, 0.86), rotation=180, name="Smoke"):
    # "Smoke": the puffs a shot bursts out of the muzzle at `at` (a dozen or
    # more at once, so each is faint): thrown out fast, slowed by the air
    # within a hand's width, then hanging and drifting up as they grow and
    # fade; sized by calibre (or `scale`)
    k = scale or smoke_scale(calibre)
    return {"name": name, "position": at, "rotation": rotation, "components": [
        emitter(SMOKE, color=[*tint, 0.08], start_lifetime=2.0, start_speed=round(2.4 * k ** 0.5, 3), speed_range=0.75, start_size=round(0.7 * k, 3),
                size_over_life=3.2, spread_degrees=32, gravity=-0.45, drag=3.5, spin_range=40, max_particles=48)]}


def smoke_and_ejection(muzzle_at, port_at, calibre, dims):
    # "Smoke" and "SmokeC" (bursts at the muzzle and the port), "Caure" and
    # "Meci" (ejected cases and rounds of the calibre, dims its case length and
    # diameter): thrown up and back out of the port, spinning, they fall out
    # of the picture as solid brass (no fading: they leave the view within
    # their lifetime)
    mx, my = muzzle_at
    px, py = port_at
    k = smoke_scale(calibre)
    size = case_size(dims)
    return [
        muzzle_smoke(W(mx, my, -0.1), calibre),
        {"name": "SmokeC", "position": W(px, py, -0.1), "rotation": 90, "components": [
            emitter(SMOKE, color=[0.84, 0.84, 0.84, 0.07], start_lifetime=1.4, start_speed=0.9, speed_range=0.6, start_size=round(0.34 * k, 3),
                    size_over_life=3, spread_degrees=35, gravity=-0.4, drag=2.5, spin_range=40, max_particles=48)]},
        {"name": "Caure", "position": W(px, py, -0.5), "rotation": 72, "components": [
            emitter(f"weapons/generic_fx/case_{calibre}", start_lifetime=2.4, start_speed=5.6, start_size=size, fade_out=0,
                    spread_degrees=9, gravity=9.8, spin_range=1100, max_particles=32)]},
        {"name": "Meci", "position": W(px, py, -0.5), "rotation": 78, "components": [
            emitter(f"weapons/generic_fx/round_{calibre}", start_lifetime=2.4, start_speed=4.6, start_size=size, fade_out=0,
                    spread_degrees=8, gravity=9.8, spin_range=600, max_particles=12)]},
    ]


def chamber_views(placed, spr):
    # "Metak" and "Caura": the round and the case seen in the open action, hidden at first
    return [
        {"name": "Metak", "position": W(*placed['chamber'][0], 0), "components": [sr(spr('chamber'), 5, enabled=False)]},
        {"name": "Caura", "position": W(*placed['case_port'][0], 0), "components": [sr(spr('case_port'), 5, enabled=False)]},
    ]
