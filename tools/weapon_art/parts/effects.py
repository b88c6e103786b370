# parts/effects.py: the shared effect sprites (muzzle flashes, smoke, a case
# and a round per calibre, under sprites/weapons/generic_fx/) and the effect
# objects of a template: the muzzle flash and smoke, the port smoke, the
# ejected case and round emitters, and the round and case seen in the action.
import math
from art import write_svg
from designs import round_shapes, case_shapes
from designs_shotgun import shell_shapes, hull_shapes
from parts import W, emitter, sr

FX = 'assets/sprites/weapons/generic_fx'
FLASHES = ["weapons/generic_fx/flash_a", "weapons/generic_fx/flash_b", "weapons/generic_fx/flash_c"]
SMOKE = "weapons/generic_fx/smoke"


def write_fx_sprites(out):
    # three muzzle-flash shapes, pointing left (the emitter is turned to the muzzle), and a smoke puff
    for name, spikes, seed in (('flash_a', 5, 1), ('flash_b', 7, 2), ('flash_c', 4, 3)):
        pts = []
        n = spikes * 2
        for i in range(n):
            a = 2 * math.pi * i / n
            r = (60 if i % 2 == 0 else 22) * (1 + 0.25 * ((i * 7 + seed) % 3 - 1))
            pts += [round(r * math.cos(a) * 1.6, 1), round(r * math.sin(a), 1)]
        out.text(f'{FX}/{name}.svg',
                 f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- muzzle flash, shape {name[-1]}: a hot core in a star of flame -->\n'
                 f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="130" viewBox="-100 -65 200 130" data-pivot="0.5 0.5">\n'
                 f'  <defs><radialGradient id="h"><stop offset="0" stop-color="#fffbe6"/><stop offset="0.35" stop-color="#ffd36a"/>'
                 f'<stop offset="0.8" stop-color="#ff7a1a" stop-opacity="0.8"/><stop offset="1" stop-color="#ff4a00" stop-opacity="0"/></radialGradient>'
                 f'<filter id="b"><feGaussianBlur stdDeviation="2.5"/></filter></defs>\n'
                 f'  <polygon points="{" ".join(f"{x},{y}" for x, y in zip(pts[0::2], pts[1::2]))}" fill="url(#h)" filter="url(#b)"/>\n'
                 f'  <ellipse cx="0" cy="0" rx="26" ry="14" fill="#fffdf0" filter="url(#b)"/>\n</svg>\n')
    out.text(f'{FX}/smoke.svg',
             '<?xml version="1.0" encoding="UTF-8"?>\n<!-- a soft smoke puff -->\n'
             '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="-60 -60 120 120" data-pivot="0.5 0.5">\n'
             '  <defs><radialGradient id="s"><stop offset="0" stop-color="#d8dadc" stop-opacity="0.9"/><stop offset="0.6" stop-color="#b8bcc0" stop-opacity="0.45"/>'
             '<stop offset="1" stop-color="#9a9ea2" stop-opacity="0"/></radialGradient></defs>\n'
             '  <circle cx="0" cy="0" r="58" fill="url(#s)"/>\n</svg>\n')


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


def muzzle(muzzle_at, small):
    # "eff_pucaj" (the flash, turned to the muzzle) and "smoke" (the shot's puff)
    mx, my = muzzle_at
    flash = emitter(FLASHES[0], start_lifetime=0.05, start_speed=0, start_size=0.8 if small else 1.1,
                    spread_degrees=0, emission_rate=100, duration=0.02, max_particles=3)
    return [
        {"name": "eff_pucaj", "position": W(mx - 30, my, -0.6), "rotation": 180, "components": [flash]},
        {"name": "smoke", "position": W(mx, my, -0.1), "rotation": 150, "components": [
            emitter(SMOKE, color=[0.85, 0.85, 0.85, 0.5], start_lifetime=1.6, start_speed=0.5, start_size=0.5,
                    size_over_life=3, spread_degrees=20, gravity=-0.25, emission_rate=24, duration=0.6, max_particles=24)]},
    ]


def port_smoke(port_at):
    # "smoke2": a puff from the ejection port at each shot
    px, py = port_at
    return {"name": "smoke2", "position": W(px, py, -0.1), "rotation": 90, "components": [
        emitter(SMOKE, color=[0.8, 0.8, 0.8, 0.45], start_lifetime=1.2, start_speed=0.35, start_size=0.35,
                size_over_life=2.5, spread_degrees=25, gravity=-0.2, emission_rate=20, duration=0.5, max_particles=16)]}


def smoke_and_ejection(muzzle_at, port_at, calibre, small):
    # "Smoke" and "SmokeC" (bursts at the muzzle and the port), "Caure" and
    # "Meci" (ejected cases and rounds of the calibre, `small` for pistols)
    mx, my = muzzle_at
    px, py = port_at
    return [
        {"name": "Smoke", "position": W(mx, my, -0.1), "rotation": 180, "components": [
            emitter(SMOKE, color=[0.82, 0.82, 0.82, 0.55], start_lifetime=0.9, start_speed=0.9, start_size=0.45,
                    size_over_life=2.5, spread_degrees=25, gravity=-0.3, max_particles=48)]},
        {"name": "SmokeC", "position": W(px, py, -0.1), "rotation": 90, "components": [
            emitter(SMOKE, color=[0.8, 0.8, 0.8, 0.4], start_lifetime=0.7, start_speed=0.4, start_size=0.3,
                    size_over_life=2.2, spread_degrees=35, gravity=-0.2, max_particles=48)]},
        {"name": "Caure", "position": W(px, py, -0.5), "rotation": 65, "components": [
            emitter(f"weapons/generic_fx/case_{calibre}", start_lifetime=1.2, start_speed=4, start_size=0.18 if small else 0.24,
                    spread_degrees=12, gravity=9.8, max_particles=12)]},
        {"name": "Meci", "position": W(px, py, -0.5), "rotation": 80, "components": [
            emitter(f"weapons/generic_fx/round_{calibre}", start_lifetime=1.3, start_speed=3, start_size=0.24 if small else 0.34,
                    spread_degrees=10, gravity=9.8, max_particles=6)]},
    ]


def chamber_views(placed, spr):
    # "Metak" and "Caura": the round and the case seen in the open action, hidden at first
    return [
        {"name": "Metak", "position": W(*placed['chamber'][0], 0), "components": [sr(spr('chamber'), 5, enabled=False)]},
        {"name": "Caura", "position": W(*placed['case_port'][0], 0), "components": [sr(spr('case_port'), 5, enabled=False)]},
    ]
