# gen.py: writes the generic weapons' art and templates: the SVG layers under
# assets/sprites/weapons/<weapon>/, the effects under weapons/generic_fx/, the
# carousel pictures scene_gun/Guns/<index>, and the templates
# assets/resources/templates/Weapons/<weapon>.json with every object, clip,
# sound and setting the generic scripts look up. --print-recoils prints the
# recoil clips that the main scene's MasterParent carries.
#
#   python3 tools/weapon_art/gen.py [--print-recoils]
import json, os, sys, copy
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art import *
from designs import WEAPONS, round_shapes, case_shapes

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
SPR = ROOT + '/sprites/weapons'

def W(x, y, z=0.0):
    return [round(x / 100, 4), round(-y / 100, 4), z]

# ---------------------------------------------------------------- effects
FX = SPR + '/generic_fx'
def fx():
    # three muzzle-flash shapes, pointing left (the emitter is turned to the muzzle)
    import math
    shapes = []
    for name, spikes, seed in (('flash_a', 5, 1), ('flash_b', 7, 2), ('flash_c', 4, 3)):
        pts = []
        n = spikes * 2
        for i in range(n):
            a = 2 * math.pi * i / n
            r = (60 if i % 2 == 0 else 22) * (1 + 0.25 * ((i * 7 + seed) % 3 - 1))
            pts += [round(r * math.cos(a) * 1.6, 1), round(r * math.sin(a), 1)]
        with open(f'{FX}/{name}.svg', 'w') as f:
            f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<!-- muzzle flash, shape {name[-1]}: a hot core in a star of flame -->\n'
                    f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="130" viewBox="-100 -65 200 130" data-pivot="0.5 0.5">\n'
                    f'  <defs><radialGradient id="h"><stop offset="0" stop-color="#fffbe6"/><stop offset="0.35" stop-color="#ffd36a"/>'
                    f'<stop offset="0.8" stop-color="#ff7a1a" stop-opacity="0.8"/><stop offset="1" stop-color="#ff4a00" stop-opacity="0"/></radialGradient>'
                    f'<filter id="b"><feGaussianBlur stdDeviation="2.5"/></filter></defs>\n'
                    f'  <polygon points="{" ".join(f"{x},{y}" for x, y in zip(pts[0::2], pts[1::2]))}" fill="url(#h)" filter="url(#b)"/>\n'
                    f'  <ellipse cx="0" cy="0" rx="26" ry="14" fill="#fffdf0" filter="url(#b)"/>\n</svg>\n')
    with open(f'{FX}/smoke.svg', 'w') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<!-- a soft smoke puff -->\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="-60 -60 120 120" data-pivot="0.5 0.5">\n'
                '  <defs><radialGradient id="s"><stop offset="0" stop-color="#d8dadc" stop-opacity="0.9"/><stop offset="0.6" stop-color="#b8bcc0" stop-opacity="0.45"/>'
                '<stop offset="1" stop-color="#9a9ea2" stop-opacity="0"/></radialGradient></defs>\n'
                '  <circle cx="0" cy="0" r="58" fill="url(#s)"/>\n</svg>\n')

CALIBRES = {  # name: (case length, diameter, bullet length share)
    '22lr': (15, 5.6), '380': (17, 6.0), '9mm': (19, 6.5), '30carbine': (23, 6.2), '792': (30, 6.8), '127': (40, 9.0)}
def calibre_sprites():
    for c, (L, d) in CALIBRES.items():
        write_svg(f'{FX}/case_{c}.svg', case_shapes(0, 0, L * 2, d * 2), comment=f'an empty {c} case, side view')
        write_svg(f'{FX}/round_{c}.svg', round_shapes(0, 0, L * 3, d * 2), comment=f'a live {c} round, bullet to the left')

# ---------------------------------------------------------------- per weapon settings
SET = {
 17: dict(cal='22lr', shot='shot_22lr', switch='M9_22', cap=10, rate=0.12, hammer=True, double=True, pistol=True,
          slide_release=True, lock='two', case_land='case_land', recoil=('PistolRecoil', [[0, 0], [0.03, 0.16], [0.16, 0]], [[0, 0], [0.03, -4], [0.16, 0]]),
          slide_back='slide_back', slide_fwd='slide_fwd', mag_drop=1.5),
 18: dict(cal='127', shot='shot_127', switch='M93', cap=5, rate=0.12, sniper=True, lockFree=True, lock='none',
          case_land='case_land_heavy', recoil=('m93_recoil', [[0, 0], [0.05, 0.6], [0.42, 0]], [[0, 0], [0.06, -6], [0.45, 0]]),
          slide_back='bolt_open', slide_fwd='bolt_close', mag_drop=1.6),
 19: dict(cal='30carbine', shot='shot_30carbine', switch='M1_Carbine', cap=15, rate=0.12, lock='two', case_land='case_land',
          recoil=('M1_Carbine_Recoil', [[0, 0], [0.04, 0.26], [0.22, 0]], [[0, 0], [0.04, -3], [0.22, 0]]),
          slide_back='charge_back', slide_fwd='charge_fwd', mag_drop=2.2),
 20: dict(cal='380', shot='shot_380', switch='Webley', cap=7, rate=0.12, hammer=True, double=False, pistol=True,
          release_bolt=True, lock='two', case_land='case_land', recoil=('webley_recoil', [[0, 0], [0.03, 0.2], [0.17, 0]], [[0, 0], [0.03, -6], [0.17, 0]]),
          slide_back='slide_back', slide_fwd='slide_fwd', mag_drop=1.4),
 21: dict(cal='792', shot='shot_792', switch='ZfG38', cap=100, rate=0.09, fullAuto=True, lockFree=True, lock='none',
          case_land='case_land_heavy', recoil=('ZfG38_recoil', [[0, 0], [0.025, 0.14], [0.085, 0]], [[0, 0], [0.025, -1.6], [0.085, 0]]),
          slide_back='charge_back', slide_fwd='charge_fwd', mag_drop=2.0),
 23: dict(cal='9mm', shot='shot_9mm', switch='springfild', cap=19, rate=0.12, pistol=True, slide_release=True, lock='two',
          case_land='case_land', recoil=('springfild_recoil', [[0, 0], [0.03, 0.22], [0.17, 0]], [[0, 0], [0.03, -6], [0.17, 0]]),
          slide_back='slide_back', slide_fwd='slide_fwd', mag_drop=1.6),
 24: dict(cal='9mm', shot='shot_9mm_carbine', switch='MPX', cap=30, rate=0.075, lock='three', case_land='case_land',
          recoil=('mpx_recoil', [[0, 0], [0.025, 0.12], [0.07, 0]], [[0, 0], [0.025, -1.8], [0.07, 0]]),
          slide_back='charge_back', slide_fwd='charge_fwd', mag_drop=2.4),
}

def clip(name, length, tracks, wrap=None, sprites=None):
    c = {"name": name, "length": length, "tracks": tracks}
    if wrap: c["wrap"] = wrap
    if sprites: c["sprites"] = sprites
    return c
def tr(path_, prop, keys, interp=None):
    t = {"path": path_, "property": prop, "keys": [[round(a, 4), round(b, 4)] for a, b in keys]}
    if interp: t["interp"] = interp
    return t

def emitter(sprite, **kw):
    e = {"type": "ParticleEmitter", "sprite": sprite}
    e.update(kw)
    return e

def sr(sprite, order, **kw):
    d = {"type": "SpriteRenderer", "sprite": sprite, "order": order}
    d.update(kw)
    return d

def box_of(bb, pad=0):
    x0, y0, x1, y1 = bb
    return [round((x1 - x0) / 100 + pad, 3), round((y1 - y0) / 100 + pad, 3)]

RECOILS = {}

def build(idx):
    folder, title, design = WEAPONS[idx]
    s = SET[idx]
    parts, info = design()
    base = f'{SPR}/{folder}'
    spr = lambda n: f'weapons/{folder}/{n}'
    placed = {}
    for name, (shapes, pivot) in parts.items():
        placed[name] = write_svg(f'{base}/{name}.svg', shapes, pivot, comment=f'{title}: {name} layer, in the weapon\'s own coordinates (muzzle left)')
    # the chamber round, the case in the port and the feed round
    cx, cy = info['chamber']
    L, d = CALIBRES[s['cal']]
    placed['chamber'] = write_svg(f'{base}/chamber.svg', round_shapes(cx, cy, L * 3, d * 2), comment=f'{title}: the round seen in the open action')
    placed['case_port'] = write_svg(f'{base}/case_port.svg', case_shapes(cx, cy, L * 2, d * 2), comment=f'{title}: a fired case in the port')
    # carousel picture: every layer in its place, magazine seated
    order = ['mag', 'bolt', 'frame', 'trigger', 'hammer', 'slide', 'handle', 'slide_release', 'lock']
    allshapes = []
    for n in order:
        if n in parts: allshapes += parts[n][0]
    write_svg(f'{ROOT}/sprites/scene_gun/Guns/{idx}.svg', allshapes, None, comment=f'carousel picture of weapon {idx}, {title}', bg=None,
              ppu=max(100, int(info['length'] / 5.5)))

    is_pistol = s.get('pistol', False)
    sniper = s.get('sniper', False)
    X = info['slide_travel']
    (scx, scy), sbb = placed['slide']
    slide_w = W(scx, scy)
    children = []
    # Body with the button bindings
    (fx_, fy_), fbb = placed['frame']
    tool = {"scrFIRE": "trigger", "scrRELOAD": "Action/SlideHolder/rel_button", "scrLOCK": "lock" if s['lock'] != 'none' else None,
            "scrCLIP": "clip"}
    children.append({"name": "Body", "position": W(fx_, fy_), "components": [sr(spr('frame'), 10)],
                     "scripts": [{"class": "_toolScript", "fields": tool}]})
    # trigger
    (tx, ty), tbb = placed['trigger']
    trig_fields = {
        "fireRate": s['rate'], s['switch']: True, "OrozFree": not s.get('hammer', False), "Oroz": s.get('hammer', False),
        "doubleAction": s.get('double', False), "Pistol": is_pistol, "BoltBack": not sniper, "slideRelease": s.get('slide_release', False),
        "fullAuto": s.get('fullAuto', False), "lockFree": s.get('lockFree', False), "SndEfekti": True,
        "GunShot": s['shot'] + '_1', "GunShotVariants": [s['shot'] + '_2', s['shot'] + '_3'],
        "FlashSprites": ["weapons/generic_fx/flash_a", "weapons/generic_fx/flash_b", "weapons/generic_fx/flash_c"],
        "boltCatch": "slide_catch", "Shells_falls": s['case_land'] + ('_1' if s['case_land'] == 'case_land' else ''),
        "Locked": "dry_click", "LockedReleased": "trigger_reset", "objToMove": "Action/SlideHolder/rel_button",
    }
    for k in [k for k, v in trig_fields.items() if v is False]:
        del trig_fields[k]
    tclips = [clip(n, l, [tr("", "euler_z", k)], wrap="clamp_forever") for n, l, k in [
        ("trigger_back", 0.05, [(0, 0), (0.05, 18)]), ("trigger_idle", 0.08, [(0, 18), (0.08, 0)]),
        ("trigger_idle_half", 0.08, [(0, 18), (0.08, 8)]), ("trigger_lil", 0.04, [(0, 0), (0.04, 6)]),
        ("trigger_lil_back", 0.05, [(0, 6), (0.05, 0)]), ("triggerDoPola", 0.06, [(0, 0), (0.06, 8)]),
        ("triggerOdPola", 0.06, [(0, 8), (0.06, 0)]), ("triggerOdPolaDoKraja", 0.04, [(0, 8), (0.04, 18)])]]
    tw, th = box_of(tbb)
    children.append({"name": "trigger", "position": W(tx, ty, -0.35),
                     "components": [sr(spr('trigger'), 9),
                                    {"type": "Collider2D", "shape": "circle", "offset": [0, -round(th / 2, 3)], "radius": 0.3},
                                    {"type": "AnimationPlayer", "clips": tclips},
                                    {"type": "AudioSource", "output": "default"}],
                     "scripts": [{"class": "mguntrigger", "fields": trig_fields}]})
    mx, my = info['muzzle']
    px, py = info['port']
    flash = emitter("weapons/generic_fx/flash_a", start_lifetime=0.05, start_speed=0, start_size=1.1 if not is_pistol else 0.8,
                    spread_degrees=0, emission_rate=100, duration=0.02, max_particles=3)
    children += [
        {"name": "eff_pucaj", "position": W(mx - 30, my, -0.6), "rotation": 180, "components": [flash]},
        {"name": "smoke", "position": W(mx, my, -0.1), "rotation": 150, "components": [
            emitter("weapons/generic_fx/smoke", color=[0.85, 0.85, 0.85, 0.5], start_lifetime=1.6, start_speed=0.5, start_size=0.5,
                    size_over_life=3, spread_degrees=20, gravity=-0.25, emission_rate=24, duration=0.6, max_particles=24)]},
    ]
    if s['switch'] == 'Webley':
        children.append({"name": "smoke2", "position": W(px, py, -0.1), "rotation": 90, "components": [
            emitter("weapons/generic_fx/smoke", color=[0.8, 0.8, 0.8, 0.45], start_lifetime=1.2, start_speed=0.35, start_size=0.35,
                    size_over_life=2.5, spread_degrees=25, gravity=-0.2, emission_rate=20, duration=0.5, max_particles=16)]})
    children += [
        {"name": "Smoke", "position": W(mx, my, -0.1), "rotation": 180, "components": [
            emitter("weapons/generic_fx/smoke", color=[0.82, 0.82, 0.82, 0.55], start_lifetime=0.9, start_speed=0.9, start_size=0.45,
                    size_over_life=2.5, spread_degrees=25, gravity=-0.3, max_particles=48)]},
        {"name": "SmokeC", "position": W(px, py, -0.1), "rotation": 90, "components": [
            emitter("weapons/generic_fx/smoke", color=[0.8, 0.8, 0.8, 0.4], start_lifetime=0.7, start_speed=0.4, start_size=0.3,
                    size_over_life=2.2, spread_degrees=35, gravity=-0.2, max_particles=48)]},
        {"name": "Caure", "position": W(px, py, -0.5), "rotation": 65, "components": [
            emitter(f"weapons/generic_fx/case_{s['cal']}", start_lifetime=1.2, start_speed=4, start_size=0.18 if is_pistol else 0.24,
                    spread_degrees=12, gravity=9.8, max_particles=12)]},
        {"name": "Meci", "position": W(px, py, -0.5), "rotation": 80, "components": [
            emitter(f"weapons/generic_fx/round_{s['cal']}", start_lifetime=1.3, start_speed=3, start_size=0.24 if is_pistol else 0.34,
                    spread_degrees=10, gravity=9.8, max_particles=6)]},
        {"name": "Metak", "position": W(*placed['chamber'][0], 0), "components": [sr(spr('chamber'), 5, enabled=False)]},
        {"name": "Caura", "position": W(*placed['case_port'][0], 0), "components": [sr(spr('case_port'), 5, enabled=False)]},
    ]
    # the action: mirrored in x so that the part's local x runs back to the right
    rel_children = []
    rb_clips = [clip("rel_part_back2", 0.035, [tr("", "pos_x", [(0, 0), (0.035, X)])]),
                clip("rel_part_fwd2", 0.06, [tr("", "pos_x", [(0, X), (0.06, 0)])])]
    ch = W(*placed['chamber'][0])
    feed_local = [round(-(ch[0] - slide_w[0]), 4), round(ch[1] - slide_w[1], 4), 0.05]
    rel_children.append({"name": "Feed", "position": feed_local, "components": [sr(spr('chamber'), 11, enabled=False, flip_x=True)]})
    rb_clips.append(clip("UbaciMetak", 0.12, [tr("Feed", "pos_y", [(0, feed_local[1] - 0.25), (0.1, feed_local[1])]),
                                               tr("Feed", "sprite_enabled", [(0, 1), (0.11, 1), (0.12, 0)], interp="step")]))
    if sniper:
        (hx, hy), hbb = placed['handle']
        hw = W(hx, hy)
        hl = [round(-(hw[0] - slide_w[0]), 4), round(hw[1] - slide_w[1], 4), -0.02]
        rel_children.append({"name": "Handle", "position": hl, "components": [sr(spr('handle'), 13, flip_x=True)]})
        rb_clips.append(clip("ruckaGore", 0.15, [tr("Handle", "pos_y", [(0, hl[1]), (0.15, hl[1] + 0.42)])]))
    else:
        rb_clips.append(clip("ruckaGore", 0.15, [tr("Feed", "pos_x", [(0, feed_local[0]), (0.15, feed_local[0])])]))
    sw_, sh_ = box_of(sbb)
    gizmo_fields = {"XlockMin": 0, "XlockMax": X, "pistol": is_pistol, "sniper": sniper, "metakCev": "Metak",
                    "Gun_Reload_Back": s['slide_back'], "Gun_Reload_Fwd": s['slide_fwd'], "Bull_Fall": "round_drop",
                    "Shell_Fall": s['case_land'] + ('_2' if s['case_land'] == 'case_land' else ''), "SniperHandle": "bolt_handle"}
    for k in [k for k, v in gizmo_fields.items() if v is False]:
        del gizmo_fields[k]
    rel_button = {"name": "rel_button", "components": [
        sr(spr('slide'), 12, flip_x=True),
        {"type": "Collider2D", "shape": "box", "size": [min(sw_, 3.0), max(sh_, 0.5)]},
        {"type": "Animator", "clips": [clip("rest_pose", 0.1, [tr("", "pos_x", [(0, 0), (0.1, 0)])]),
                                       clip("open_pose", 0.1, [tr("", "pos_x", [(0, X), (0.1, X)])])],
         "states": [{"name": "idle", "clip": "rest_pose"}, {"name": "rel_part_fwd", "clip": "rest_pose"},
                    {"name": "rel_part_back", "clip": "open_pose"}], "default_state": "idle"},
        {"type": "AnimationPlayer", "clips": rb_clips},
        {"type": "AudioSource", "output": "default"}],
        "scripts": [{"class": "gizmo", "fields": gizmo_fields}], "children": rel_children}
    action = {"name": "Action", "scale": [-1, 1], "children": [
        {"name": "SlideHolder", "position": [-slide_w[0], slide_w[1], -0.3], "children": [rel_button]}]}
    if 'bolt' in placed:
        (bx, by), bbb = placed['bolt']
        bw = W(bx, by)
        pt = info.get('panel_travel', 0)
        action["children"].insert(0, {"name": "PanelHolder", "position": [-bw[0], bw[1], -0.05], "children": [
            {"name": "rel_panel", "components": [sr(spr('bolt'), 11, flip_x=True),
                                                 {"type": "AnimationPlayer", "clips": [clip("rel_panel", 0.1, [tr("", "pos_x", [(0, 0), (0.1, pt)])])]}]}]})
    else:
        children.append({"name": "rel_panel", "components": [
            {"type": "AnimationPlayer", "clips": [clip("rel_panel", 0.1, [tr("", "pos_x", [(0, 0), (0.1, 0)])])]}]})
    children.append(action)
    # selector
    (lx, ly), lbb = placed['lock']
    lock_angles = {'two': (0, -35, -35), 'three': (0, -60, -120), 'none': (0, 0, 0)}[s['lock']]
    a0, a1, a2 = lock_angles
    lclips = [clip("locked_auto", 0.08, [tr("", "euler_z", [(0, a0), (0.08, a1)])]),
              clip("semi_auto", 0.08, [tr("", "euler_z", [(0, a1), (0.08, a2)])]),
              clip("fullauto_semi", 0.08, [tr("", "euler_z", [(0, a2), (0.08, a1)])]),
              clip("fullauto_locked", 0.1, [tr("", "euler_z", [(0, a2), (0.1, a0)])])]
    lock_comps = [sr(spr('lock'), 14), {"type": "AnimationPlayer", "clips": lclips}, {"type": "AudioSource", "output": "default"}]
    if s['lock'] != 'none':
        lock_comps.insert(1, {"type": "Collider2D", "shape": "circle", "radius": 0.22})
    lock_fields = {"lockFree": s.get('lockFree', False), "threeStates": s['lock'] == 'three', "on": "selector" if s['lock'] == 'three' else "safety_click",
                   "off": "safety_click", "lockedsnd": "dry_click"}
    for k in [k for k, v in lock_fields.items() if v is False]:
        del lock_fields[k]
    children.append({"name": "lock", "position": W(lx, ly, -0.5), "components": lock_comps,
                     "scripts": [{"class": "swipeHoriz", "fields": lock_fields}]})
    if s.get('hammer'):
        (hx, hy), hbb = placed['hammer']
        hc = [clip(n, l, [tr("", "euler_z", k)]) for n, l, k in [
            ("hammer_rest", 0.1, [(0, 0), (0.1, 0)]), ("hammer_cock", 0.05, [(0, 0), (0.05, -38)]),
            ("hammer_cock_slow", 0.13, [(0, 0), (0.13, -38)]), ("hammer_lower", 0.2, [(0, -38), (0.2, 0)]),
            ("hammer_fall", 0.025, [(0, -38), (0.025, 0)])]]
        children.append({"name": "Oroz", "position": W(hx, hy, -0.45), "components": [
            sr(spr('hammer'), 13),
            {"type": "Collider2D", "shape": "circle", "offset": [0.12, 0.4], "radius": 0.2},
            {"type": "Animator", "clips": hc, "states": [
                {"name": "idle", "clip": "hammer_rest"}, {"name": "orozBack", "clip": "hammer_cock"},
                {"name": "orozBackSlow", "clip": "hammer_cock_slow"}, {"name": "orozFwdSlow", "clip": "hammer_lower"},
                {"name": "orozFwd", "clip": "hammer_fall"}], "default_state": "idle"},
            {"type": "AudioSource", "output": "default"}],
            "scripts": [{"class": "orozS", "fields": {"triger_hammer": True, "cock": "hammer_cock"}}]})
    # magazine
    (gx, gy), gbb = placed['mag']
    mw = W(gx, gy, -0.3)
    y0 = mw[1]
    yh, yo = round(y0 - 0.35, 4), round(y0 - s['mag_drop'], 4)
    mc = [clip(n, l, [tr("", "pos_y", k, interp="smooth")]) for n, l, k in [
        ("mag_out_pose", 0.1, [(0, yo), (0.1, yo)]), ("mag_up_half", 0.12, [(0, yo), (0.12, yh)]),
        ("mag_up_full", 0.06, [(0, yh), (0.06, y0)]), ("mag_down", 0.18, [(0, y0), (0.18, yo)]),
        ("mag_down_half", 0.14, [(0, yh), (0.14, yo)])]]
    gw, gh = box_of(gbb)
    children.append({"name": "clip", "position": mw, "components": [
        sr(spr('mag'), 7),
        {"type": "Collider2D", "shape": "box", "size": [min(gw, 1.2), min(gh, 1.6)]},
        {"type": "Animator", "clips": mc, "states": [
            {"name": "out", "clip": "mag_out_pose"}, {"name": "clip_up", "clip": "mag_up_half"},
            {"name": "clip_up_full", "clip": "mag_up_full"}, {"name": "clip_down", "clip": "mag_down"},
            {"name": "clip_down_half", "clip": "mag_down_half"}], "default_state": "out"},
        {"type": "AudioSource", "output": "default"}],
        "scripts": [{"class": "clip_scriptN", "fields": dict({"ImaShake": True, "clip_in": "mag_slide", "clip_in_full": "mag_in", "clip_out": "mag_out"},
                                                              **({"releaseBolt": True, "objToMove": "Action/SlideHolder/rel_button"} if s.get('release_bolt') else {}))}]})
    if s.get('slide_release'):
        (rx, ry), rbb = placed['slide_release']
        children.append({"name": "slideRel", "position": W(rx, ry, -0.4), "components": [
            sr(spr('slide_release'), 13),
            {"type": "AnimationPlayer", "clips": [clip("slideUp", 0.04, [tr("", "euler_z", [(0, 0), (0.04, -10)])]),
                                                  clip("slideDown", 0.05, [tr("", "euler_z", [(0, -10), (0.05, 0)])])]},
            {"type": "AudioSource", "clip": "slide_catch", "output": "default"}]})
    children.append({"name": "gui_bullets", "scripts": [{"class": "bulletsNo", "fields": {"brojMetkova": s['cap']}}]})
    children.append({"name": "HUD", "components": [{"type": "Canvas", "reference_resolution": [1920, 1080], "match": 0.5, "sort_order": 5}],
                     "children": [{"name": "txt_bullets_num",
                                   "rect": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "size": [360, 90], "position": [60, 40]},
                                   "components": [{"type": "Text", "text": f"0/{s['cap']}", "font_size": 56, "color": [1, 1, 1, 0.92],
                                                   "align": "left", "raycast_target": False}]}]})
    tpl = {"comment": f"Weapon {idx}, \"{title}\": a generic firearm (trigger mguntrigger with the {s['switch']} switch, magazine clip_scriptN, "
                      f"counter bulletsNo, action gizmo, selector swipeHoriz{', hammer orozS' if s.get('hammer') else ''}). Tagged novaOruzja: "
                      f"its action buttons send messages. The action part sits under \"Action\", mirrored in x, so that pulling it to the "
                      f"right moves it back (its local x falls). Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "tag": "novaOruzja", "children": children}}
    out = f'{ROOT}/resources/templates/Weapons/{folder}.json'
    with open(out, 'w') as f:
        json.dump(tpl, f, indent=1, ensure_ascii=False)
        f.write('\n')
    name, px_, rot = s['recoil']
    RECOILS[name] = clip(name, max(px_[-1][0], rot[-1][0]), [tr("", "pos_x", px_, interp="smooth"), tr("", "euler_z", rot, interp="smooth")])

os.makedirs(FX, exist_ok=True)
fx()
calibre_sprites()
for i in sorted(WEAPONS):
    build(i)
if '--print-recoils' in sys.argv:
    print(',\n'.join(json.dumps(RECOILS[k], separators=(', ', ': ')) for k in sorted(RECOILS)))
