# families/muzzle.py: the muzzle-loaders: the percussion musket (trigger
# triggerFlint, hammer orozFlint, the turning rifle rifleRotate, the cap-box
# lid kundak, and the charge: flask DragBarut, ball DragBall, cap DragCap,
# ramrod sipkaFlint) and the early flintlock pistol (trigger
# trigger_script_f, cock backtrigger_f, ramrod rod_f, ball bullet_in_f with
# its copy Prefab/bullet). Writes each row's layers, carousel picture and
# template, the family's effect sprites and its sound sheet.
#
# Row design: "musket" or "flintlock" (muzzle_designs.py), which also picks
# the template's layout. Row settings, musket: setTriggerBool, tarvel,
# sipkaOdvojena, distance (drag depth of the loading items), fireRate;
# flintlock: fireRate. Row sounds: the recipe of every role the template
# plays (the shot has three takes, _1.._3), as ROLES lists them.
import math
import muzzle_designs as D
import muzzle_sounds
from art import write_svg, path
from parts import W, sr, emitter
from parts.effects import flash
from parts.layers import PICTURE_FIT, write_layers, write_shadows, shadow_child, shadow_turn_keys

SPRITES = 'assets/sprites'
FX = 'weapons/muzzle_fx'
ROLES = {
    'musket': ('shot', 'cap_fire', 'dry', 'release', 'cock', 'cock_off', 'turn_up', 'turn_down', 'rod_draw', 'rod_first',
               'rod_ram', 'rod_back', 'refused', 'item_back', 'powder', 'ball', 'cap', 'lid'),
    'flintlock': ('shot', 'dry', 'cock', 'ram', 'ball'),
}
SETTINGS = {'musket': ('setTriggerBool', 'tarvel', 'sipkaOdvojena', 'distance', 'fireRate'), 'flintlock': ('fireRate',)}


def clip(name, length, tracks, wrap='clamp_forever', sprites=None, events=None):
    c = {"name": name, "length": length, "tracks": tracks}
    if wrap: c["wrap"] = wrap
    if sprites: c["sprites"] = sprites
    if events: c["events"] = events
    return c


def tr(path_, prop, keys, interp='smooth'):
    t = {"path": path_, "property": prop, "keys": [[round(a, 4), round(b, 4)] for a, b in keys]}
    if interp: t["interp"] = interp
    return t


def pose(path_, t, **props):
    return [tr(path_, k, [(0, v), (t, v)]) for k, v in props.items()]


def sr(sprite, order, **kw):
    d = {"type": "SpriteRenderer", "sprite": sprite, "order": order}
    d.update(kw)
    return d


def audio(**kw):
    d = {"type": "AudioSource", "output": "default"}
    d.update(kw)
    return d


def animator(clips, states, default):
    return {"type": "Animator", "clips": clips, "states": [{"name": n, "clip": c} for n, c in states], "default_state": default}


def emitter(sprite, **kw):
    e = {"type": "ParticleEmitter", "sprite": sprite}
    e.update(kw)
    return e


def hud(text):
    return {"name": "HUD", "components": [{"type": "Canvas", "reference_resolution": [1920, 1080], "match": 0.5, "sort_order": 5}],
            "children": [{"name": "txt_bullets_num",
                          "rect": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "size": [360, 90], "position": [60, 40]},
                          "components": [{"type": "Text", "text": text, "font_size": 56, "color": [1, 1, 1, 0.92], "align": "left",
                                          "raycast_target": False}]}]}




def fx(out):
    base = f'{SPRITES}/{FX}'
    # black-powder smoke: a dense, grey-white billow
    out.text(f'{base}/powder_smoke.svg', ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- black-powder smoke: a dense, lumpy grey-white billow -->\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="140" height="140" viewBox="-70 -70 140 140" data-pivot="0.5 0.5">\n'
                '  <defs><radialGradient id="s"><stop offset="0" stop-color="#eceae4" stop-opacity="0.95"/>'
                '<stop offset="0.55" stop-color="#cfcbc2" stop-opacity="0.6"/><stop offset="1" stop-color="#a8a49c" stop-opacity="0"/></radialGradient>'
                '<filter id="b"><feGaussianBlur stdDeviation="4"/></filter></defs>\n'
                '  <g filter="url(#b)"><circle cx="-14" cy="6" r="44" fill="url(#s)"/><circle cx="18" cy="-10" r="40" fill="url(#s)"/>'
                '<circle cx="10" cy="20" r="34" fill="url(#s)"/></g>\n</svg>\n'))
    # the flash of a cap or of the priming powder in the pan: a small, bright burst
    out.text(f'{base}/prime_flash.svg', ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- the flash of a percussion cap or of the priming in the pan -->\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="-40 -40 80 80" data-pivot="0.5 0.5">\n'
                '  <defs><radialGradient id="h"><stop offset="0" stop-color="#fffbe6"/><stop offset="0.4" stop-color="#ffc850"/>'
                '<stop offset="1" stop-color="#ff5a00" stop-opacity="0"/></radialGradient><filter id="b"><feGaussianBlur stdDeviation="2"/></filter></defs>\n'
                '  <circle cx="0" cy="0" r="36" fill="url(#h)" filter="url(#b)"/>\n</svg>\n'))


def picture(out, row, shape_lists, length):
    if row['picture'] is None:
        return
    allshapes = [s for l in shape_lists for s in l]
    write_svg(out.path(f'{SPRITES}/scene_gun/Guns/{row["picture"]}.svg'), allshapes, None,
              comment=f'carousel picture of weapon {row["index"]}, {row["name"]}',
              ppu=max(100, int(length / 5.5)), fit=PICTURE_FIT)


# ---------------------------------------------------------------- Musket
MUSKET_UP = dict(rot=-90, x=3.0, y=-2.5)  # the rifle's upright pose (root frame)


def musket(row, ctx):
    out, folder, title, idx, s, snd = ctx.out, row['template'], row['name'], row['index'], row['settings'], row['sounds']
    parts, info = D.musket()
    placed = write_layers(out, folder, title, parts)
    for name, shapes, what in (('flask', D.flask(), 'the powder flask'), ('ball', D.ball(20), 'the lead ball'),
                               ('cap', D.cap(), 'a percussion cap')):
        write_svg(out.path(f'{SPRITES}/weapons/{folder}/{name}.svg'), shapes, (0, 0), comment=f'{title}: {what}')
    shown = ['stock', 'ramrod', 'barrel', 'lid', 'hammer']
    picture(out, row, [parts[n][0] for n in shown], 1300)
    write_shadows(out, folder, title, parts, placed, shown)
    spr = lambda n: f'weapons/{folder}/{n}'

    mx, my = info['muzzle']
    muzzle = W(mx, my)
    nip = W(*info['nipple'])
    up = MUSKET_UP
    # the muzzle in the root frame when the rifle stands upright
    a = math.radians(up['rot'])
    mu = [round(muzzle[0] * math.cos(a) - muzzle[1] * math.sin(a) + up['x'], 3),
          round(muzzle[0] * math.sin(a) + muzzle[1] * math.cos(a) + up['y'], 3)]
    flask_rest, ball_rest, cap_rest = W(*info['flask_rest']), W(*info['ball_rest']), W(*info['cap_rest'])

    # ---- the rifle: turns upright and back; its shadow keeps falling down and
    # to the right while it turns
    shadow = shadow_child(placed, spr, 'shadow', 'stock', "Shadow")

    def turn(keys):
        xs, ys = shadow_turn_keys(shadow, keys)
        return [tr('', 'euler_z', keys), tr('Telo/Stock/Shadow', 'pos_x', xs, interp='linear'),
                tr('Telo/Stock/Shadow', 'pos_y', ys, interp='linear')]
    rclips = [clip('rifle_flat', 0.1, pose('', 0.1, euler_z=0, pos_x=0, pos_y=0) + turn([(0, 0), (0.1, 0)])[1:]),
              clip('rifle_up', 0.3, turn([(0, 0), (0.3, up['rot'])]) + [tr('', 'pos_x', [(0, 0), (0.3, up['x'])]),
                                     tr('', 'pos_y', [(0, 0), (0.12, 0.3), (0.3, up['y'])])]),
              clip('rifle_down', 0.3, turn([(0, up['rot']), (0.3, 0)]) + [tr('', 'pos_x', [(0, up['x']), (0.3, 0)]),
                                       tr('', 'pos_y', [(0, up['y']), (0.18, 0.3), (0.3, 0)])])]
    (hx, hy), _ = placed['hammer']
    (tx, ty), _ = placed['trigger']
    (rx, ry), _ = placed['ramrod']
    (lx, ly), _ = placed['lid']
    rod0 = W(rx, ry)
    out_x = round(rod0[0] - 6.2, 3)
    bore_y = muzzle[1]
    deep, half = round(out_x + 4.5, 3), round(out_x + 3.9, 3)
    sipka = [clip('sipka_idle', 0.1, pose('', 0.1, pos_x=rod0[0], pos_y=rod0[1])),
             clip('sipka_act', 2.48, [
                 tr('', 'pos_x', [(0, rod0[0]), (0.5, out_x), (0.6, out_x), (0.8, deep), (0.92, half), (1.03, deep), (1.22, half),
                                  (1.43, deep), (1.9, out_x), (2.1, out_x), (2.48, rod0[0])]),
                 tr('', 'pos_y', [(0, rod0[1]), (0.5, rod0[1]), (0.6, bore_y), (1.9, bore_y), (2.1, rod0[1]), (2.48, rod0[1])])])]
    oroz = [clip('hammer_down', 0.1, pose('', 0.1, euler_z=0)),
            clip('hammer_half', 0.08, [tr('', 'euler_z', [(0, 0), (0.08, -22)])]),
            clip('hammer_full', 0.08, [tr('', 'euler_z', [(0, -22), (0.08, -44)])]),
            clip('hammer_fall', 0.035, [tr('', 'euler_z', [(0, -44), (0.035, 0)], interp='linear')])]
    okidac = [clip('trigger_pull', 0.05, [tr('', 'euler_z', [(0, 0), (0.05, 14)])]),
              clip('trigger_let', 0.06, [tr('', 'euler_z', [(0, 14), (0.06, 0)])])]
    recoil = [clip('recoil', 0.5, [tr('', 'pos_x', [(0, 0), (0.04, 0.42), (0.5, 0)]), tr('', 'euler_z', [(0, 0), (0.05, -5), (0.5, 0)])]),
              clip('idle_pose', 0.1, pose('', 0.1, pos_x=0, euler_z=0))]
    lid_out = round(W(lx, ly)[0] + 0.5, 3)
    lid_in = W(lx, ly)[0]
    telo_children = [
        {"name": "Stock", "components": [sr(spr('stock'), 10)], "children": [shadow]},
        {"name": "Barrel", "components": [sr(spr('barrel'), 14)]},
        {"name": "Sipka", "position": W(rx, ry, -0.3), "components": [
            sr(spr('ramrod'), 12), {"type": "Collider2D", "shape": "box", "size": [5.4, 0.3]},
            animator(sipka, [('sipkaIdle', 'sipka_idle'), ('sipkaAct', 'sipka_act')], 'sipkaIdle'),
            audio()],
         "scripts": [{"class": "sipkaFlint", "fields": {"sipkaOdvojena": s['sipkaOdvojena'], "izvlacenje": snd['rod_draw'], "prvoNab": snd['rod_first'],
                                                       "nabijanje": snd['rod_ram'], "uvlacenje": snd['rod_back'], "cekaj": snd['refused']}}]},
        {"name": "Oroz", "position": W(hx, hy, -0.4), "components": [
            sr(spr('hammer'), 16), {"type": "Collider2D", "shape": "circle", "offset": [-0.3, 0.5], "radius": 0.32},
            animator(oroz, [('Down', 'hammer_down'), ('orozHalfCock', 'hammer_half'), ('orozFullCock', 'hammer_full'),
                            ('orozDecock', 'hammer_fall')], 'Down'),
            audio()],
         "scripts": [{"class": "orozFlint", "fields": {"cock": snd['cock'], "cockOFF": snd['cock_off']}}]},
        {"name": "Okidac", "position": W(tx, ty, -0.4), "components": [
            sr(spr('trigger'), 9), {"type": "Collider2D", "shape": "circle", "offset": [0.08, -0.2], "radius": 0.3},
            animator(okidac, [('Idle', None), ('Okidac_back', 'trigger_pull'), ('Okidac_fwd', 'trigger_let')], 'Idle'),
            audio()],
         "scripts": [{"class": "triggerFlint", "fields": {
             "setTriggerBool": s['setTriggerBool'], "Kapisla": "capHome/Kapisla", "MetakZrno": "Zrno", "GO_To_Transform": "capHome",
             "GunShot": snd['shot'] + '_1', "GunShotVariants": [snd['shot'] + '_2', snd['shot'] + '_3'], "Capfire": snd['cap_fire'],
             "Locked": snd['dry'], "LockedRelease": snd['release'], "fireRate": s['fireRate']}}]},
        {"name": "lid", "position": [lid_out, W(lx, ly)[1], -0.3], "components": [
            sr(spr('lid'), 11), {"type": "Collider2D", "shape": "box", "size": [1.1, 0.36]},
            {"type": "AnimationPlayer", "clips": [clip('buttAnimIn', 0.18, [tr('', 'pos_x', [(0, lid_out), (0.18, lid_in)])])]},
            audio(clip=snd['lid'])],
         "scripts": [{"class": "kundak"}]},
        {"name": "cev", "tag": "cev", "position": [muzzle[0], muzzle[1], 0],
         "components": [{"type": "Collider2D", "shape": "box", "size": [0.9, 0.9], "is_trigger": True, "detects_triggers": False}]},
        {"name": "nipple", "tag": "cap", "position": [nip[0], nip[1], 0],
         "components": [{"type": "Collider2D", "shape": "circle", "radius": 0.4, "is_trigger": True, "detects_triggers": False}]},
        # black powder: a wide bloom
        flash([muzzle[0], muzzle[1], -0.6], kind='bloom', size=1.7, lifetime=0.07),
        {"name": "eff_pucaj2", "position": [nip[0], nip[1] + 0.1, -0.6], "components": [
            emitter(f'{FX}/prime_flash', start_lifetime=0.08, start_speed=0.4, start_size=0.7, spread_degrees=40,
                    emission_rate=80, duration=0.04, max_particles=4)]},
        {"name": "Smoke", "position": [muzzle[0] - 0.2, muzzle[1], -0.2], "rotation": 175, "components": [
            emitter(f'{FX}/powder_smoke', color=[0.92, 0.91, 0.88, 0.45], start_lifetime=2.8, start_speed=4.5, speed_range=0.8, start_size=0.8,
                    size_over_life=4, spread_degrees=22, gravity=-0.5, drag=2.6, max_particles=48)]},
    ]
    telo = {"name": "Telo", "components": [animator(recoil, [('Rest', None), ('MusketRecoil', 'recoil'), ('RifleIdle', 'idle_pose')], 'Rest')],
            "scripts": [{"class": "_toolScript", "fields": {
                "scrFIRE": "Rifle/Telo/Okidac", "scrRELOAD": "Rifle", "scrLOCK": "Rifle/Telo/Oroz", "scrAttGrenade": "Zrno",
                "scrGunStock": "capHome/Kapisla", "scrFrontHandle": "Barut", "scrRammingRod": "Rifle/Telo/Sipka"}}],
            "children": telo_children}
    rifle = {"name": "Rifle", "components": [
        {"type": "Collider2D", "shape": "box", "offset": [0, 0.1], "size": [13, 1.0]},
        animator(rclips, [('Flat', 'rifle_flat'), ('RifleRotate', 'rifle_up'), ('RifleBack', 'rifle_down')], 'Flat'),
        audio()],
        "scripts": [{"class": "rifleRotate", "fields": {"rotate": snd['turn_up'], "rotateInverse": snd['turn_down'], "tarvel": s['tarvel']}}],
        "children": [telo]}
    # ---- the loose items
    above = [mu[0], round(mu[1] + 0.42, 3)]
    mouth = [mu[0], round(mu[1] + 0.02, 3)]
    flat_mouth = [round(muzzle[0] - 0.18, 3), muzzle[1]]
    ball_clips = [
        clip('ball_spawn', 0.25, [tr('', 'pos_x', [(0, ball_rest[0]), (0.25, ball_rest[0])]), tr('', 'pos_y', [(0, ball_rest[1]), (0.25, ball_rest[1])]),
                                  tr('', 'scale_x', [(0, 0.1), (0.25, 1)]), tr('', 'scale_y', [(0, 0.1), (0.25, 1)]),
                                  tr('', 'sprite_enabled', [(0, 1), (0.25, 1)], interp='step')]),
        clip('ball_in', 0.75, [tr('', 'pos_x', [(0, ball_rest[0]), (0.5, above[0]), (0.75, mouth[0])]),
                               tr('', 'pos_y', [(0, ball_rest[1]), (0.3, above[1] + 0.6), (0.5, above[1]), (0.75, mouth[1])]),
                               tr('', 'scale_x', [(0, 1), (0.75, 0.85)]), tr('', 'scale_y', [(0, 1), (0.75, 0.85)])]),
        clip('ball_in_short', 0.2, [tr('', 'pos_x', [(0, above[0]), (0.2, mouth[0])]), tr('', 'pos_y', [(0, above[1]), (0.2, mouth[1])]),
                                    tr('', 'scale_x', [(0, 1), (0.2, 0.85)]), tr('', 'scale_y', [(0, 1), (0.2, 0.85)])]),
        clip('ball_in_flat', 0.7, [tr('', 'pos_x', [(0, ball_rest[0]), (0.5, flat_mouth[0] - 0.3), (0.65, flat_mouth[0] + 0.15)]),
                                   tr('', 'pos_y', [(0, ball_rest[1]), (0.3, 1.2), (0.5, flat_mouth[1]), (0.65, flat_mouth[1])]),
                                   tr('', 'sprite_enabled', [(0, 1), (0.65, 1), (0.66, 0)], interp='step')]),
        clip('ball_in_flat_short', 0.2, [tr('', 'pos_x', [(0, flat_mouth[0] - 0.2), (0.18, flat_mouth[0] + 0.15)]),
                                         tr('', 'pos_y', [(0, flat_mouth[1]), (0.18, flat_mouth[1])]),
                                         tr('', 'sprite_enabled', [(0, 1), (0.18, 1), (0.19, 0)], interp='step')]),
    ]
    flask_pour = [round(mu[0] - 0.1, 3), round(mu[1] + 0.95, 3)]
    barut = [clip('barutIdle', 0.1, [tr('', 'pos_x', [(0, flask_rest[0]), (0.1, flask_rest[0])]), tr('', 'pos_y', [(0, flask_rest[1]), (0.1, flask_rest[1])]),
                                     tr('', 'euler_z', [(0, -18), (0.1, -18)])], wrap='once'),
             clip('barutIn', 3.4, [tr('', 'pos_x', [(0, flask_rest[0]), (0.6, flask_pour[0]), (2.7, flask_pour[0]), (3.4, flask_rest[0])]),
                                   tr('', 'pos_y', [(0, flask_rest[1]), (0.35, flask_pour[1] + 0.8), (0.6, flask_pour[1]), (2.7, flask_pour[1]), (3.4, flask_rest[1])]),
                                   tr('', 'euler_z', [(0, -18), (0.6, 160), (1.6, 170), (2.5, 160), (2.8, 60), (3.4, -18)])], wrap='once'),
             clip('barutInShort', 3.0, [tr('', 'pos_x', [(0, flask_pour[0]), (2.3, flask_pour[0]), (3.0, flask_rest[0])]),
                                        tr('', 'pos_y', [(0, flask_pour[1]), (2.3, flask_pour[1]), (3.0, flask_rest[1])]),
                                        tr('', 'euler_z', [(0, 20), (0.25, 160), (1.3, 170), (2.1, 160), (2.4, 60), (3.0, -18)])], wrap='once')]
    cap_on = [nip[0], round(nip[1] + 0.06, 3)]
    capc = [clip('cap_idle', 0.1, pose('', 0.1, pos_x=cap_rest[0], pos_y=cap_rest[1], euler_z=0, scale_x=1, scale_y=1)),
            clip('cap_spawn', 0.25, [tr('', 'pos_x', [(0, cap_rest[0]), (0.25, cap_rest[0])]), tr('', 'pos_y', [(0, cap_rest[1]), (0.25, cap_rest[1])]),
                                     tr('', 'euler_z', [(0, 0), (0.25, 0)]),
                                     tr('', 'scale_x', [(0, 0.1), (0.25, 1)]), tr('', 'scale_y', [(0, 0.1), (0.25, 1)])]),
            clip('cap_in', 0.35, [tr('', 'pos_x', [(0, cap_on[0] - 0.5), (0.35, cap_on[0])]), tr('', 'pos_y', [(0, cap_on[1] + 0.8), (0.35, cap_on[1])]),
                                  tr('', 'euler_z', [(0, 0), (0.35, 0)])]),
            clip('cap_in_short', 0.15, [tr('', 'pos_x', [(0, cap_on[0]), (0.15, cap_on[0])]), tr('', 'pos_y', [(0, cap_on[1] + 0.25), (0.15, cap_on[1])]),
                                        tr('', 'euler_z', [(0, 0), (0.15, 0)])])]
    hints = {  # where the hint points, in the hint parent's (the root's) frame
        'muzzle_up': [mu[0] + 0.3, mu[1] + 0.5], 'flask': [flask_rest[0] + 0.3, flask_rest[1] + 0.6],
        'ball': [ball_rest[0] + 0.2, ball_rest[1] + 0.4], 'cap': [cap_rest[0] + 0.2, cap_rest[1] + 0.4],
        'ramrod_up': [round(up['x'] + 0.3, 3), 1.2], 'ramrod_flat': [-3.0, 0.3], 'rifle': [4.6, 0.4],
        'rifle_up': [round(up['x'] + 0.6, 3), -1.0], 'hammer': [2.5, 1.0], 'trigger': [2.75, -0.1], 'nipple': [nip[0] + 0.2, nip[1] + 0.3]}
    common = {"distance": s['distance'], "GO_To_Transform": "HelpSpot", "PatronOff": snd['item_back']}
    items = [
        {"name": "Barut", "position": [flask_rest[0], flask_rest[1], -0.6], "rotation": -18, "components": [
            sr(spr('flask'), 18), {"type": "Collider2D", "shape": "box", "size": [0.9, 1.2]},
            {"type": "AnimationPlayer", "clips": barut},
            {"type": "Animator", "states": [{"name": "Hold", "clip": None}], "default_state": "Hold"},
            audio()],
         "scripts": [{"class": "DragBarut", "fields": dict(common, grenadeIn=snd['powder'],
                      helpPositionCev=hints['muzzle_up'], helpPosNapunjen=hints['ball'], helpIspraviPusku=hints['ramrod_up'],
                      helpSveZavrseno=hints['rifle_up'], helpPositionRot=hints['rifle'], helpSipkaVodoravno=hints['ramrod_flat'],
                      helpPosCap=hints['cap'], helpTrigPos=hints['trigger'], setTrigPos=hints['trigger'])}]},
        {"name": "Zrno", "position": [ball_rest[0], ball_rest[1], -0.6], "components": [
            sr(spr('ball'), 15), {"type": "Collider2D", "shape": "circle", "radius": 0.35},
            animator(ball_clips, [('zrnoSpawn', 'ball_spawn'), ('zrnoIn', 'ball_in'), ('zrnoInShort', 'ball_in_short'),
                                  ('zrnoInFlat', 'ball_in_flat'), ('zrnoInFlatShort', 'ball_in_flat_short')], 'zrnoSpawn'),
            audio()],
         "scripts": [{"class": "DragBall", "fields": dict(common, grenadeIn=snd['ball'],
                      helpNapunjen=hints['flask'], helpPositionCev=hints['muzzle_up'], helpIspraviPusku=hints['ramrod_up'],
                      helpSveZavrseno=hints['rifle_up'], helpPosBarut=hints['flask'], helpSipkaVodoravno=hints['ramrod_flat'],
                      helpPosCap=hints['cap'], helpTrigPos=hints['trigger'])}]},
        {"name": "capHome", "children": [
            {"name": "Kapisla", "position": [cap_rest[0], cap_rest[1], -0.6], "components": [
                sr(spr('cap'), 17), {"type": "Collider2D", "shape": "box", "size": [0.5, 0.5]},
                animator(capc, [('capIdle', 'cap_idle'), ('capSpawn', 'cap_spawn'), ('capIn', 'cap_in'), ('capInShort', 'cap_in_short')],
                         'capIdle'),
                audio()],
             "scripts": [{"class": "DragCap", "fields": dict(common, grenadeIn=snd['cap'],
                          helpNapunjen=hints['flask'], helpPosNapunjen=hints['ball'], helpIspraviPusku=hints['ramrod_up'],
                          helpSveZavrseno=hints['rifle_up'], helpPosDecocked=hints['hammer'], helpTrigPos=hints['trigger'])}]}]},
        {"name": "HelpSpot"},
    ]
    tpl = {"comment": f"Weapon {idx}, \"{title}\": a percussion muzzle-loader. Tagged flint: action buttons 2 to 8 send messages "
                      "(2 turns the rifle, 3 the hammer, 5 the ball, 7 the cap, 8 the powder; 9 presses the ramrod). The rifle \"Rifle\" "
                      "turns upright for loading; its body \"Telo\" carries the recoil and, once it is on, the cap. The cap box lid "
                      f"in the butt (kundak) works by swipes only. Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "tag": "flint", "children": [rifle] + items + [hud("0/1")]}}
    out.json(ctx.template_path(row), tpl, ensure_ascii=False)


# ---------------------------------------------------------------- Flintlock
def flintlock(row, ctx):
    out, folder, title, idx, s, snd = ctx.out, row['template'], row['name'], row['index'], row['settings'], row['sounds']
    parts, info = D.flintlock()
    placed = write_layers(out, folder, title, parts)
    write_svg(out.path(f'{SPRITES}/weapons/{folder}/ball.svg'), D.ball(13), (0, 0), comment=f'{title}: the pistol ball')
    shown = ['stock', 'rod', 'barrel', 'trigger', 'frizzen', 'cock']
    picture(out, row, [parts[n][0] for n in shown], 700)
    write_shadows(out, folder, title, parts, placed, shown)
    spr = lambda n: f'weapons/{folder}/{n}'
    (cx, cy), _ = placed['cock']
    (fx_, fy_), _ = placed['frizzen']
    (tx, ty), _ = placed['trigger']
    (rx, ry), _ = placed['rod']
    mx, my = info['muzzle']
    muzzle = W(mx, my)
    pan = W(*info['pan'])
    rod0 = W(rx, ry)
    out_x = round(rod0[0] - 3.1, 3)
    bore = W(0, -37)[1]
    deep = round(out_x + 2.6, 3)
    rod_fill = clip('rod_fill', 1.2, [
        tr('', 'pos_x', [(0, rod0[0]), (0.35, out_x), (0.45, out_x), (0.6, deep), (0.72, deep - 0.4), (0.9, deep), (1.0, out_x + 0.4), (1.2, rod0[0])]),
        tr('', 'pos_y', [(0, rod0[1]), (0.35, rod0[1]), (0.45, bore), (0.95, bore), (1.05, rod0[1]), (1.2, rod0[1])])])
    rod_fill_2 = clip('rod_fill_2', 1.1, [
        tr('', 'pos_x', [(0, rod0[0]), (0.3, out_x), (0.38, out_x), (0.55, deep), (0.7, deep - 0.4), (0.85, deep), (0.95, out_x + 0.4), (1.1, rod0[0])]),
        tr('', 'pos_y', [(0, rod0[1]), (0.3, rod0[1]), (0.38, bore), (0.9, bore), (1.0, rod0[1]), (1.1, rod0[1])])])
    cockc = clip('backtrigger_back', 0.14, [tr('cock', 'euler_z', [(0, 0), (0.14, -38)]),
                                            tr('frizzen', 'euler_z', [(0, -48), (0.03, 0), (0.14, 0)])])
    ball_local = [-3.25, -2.14]
    tool = {"scrFIRE": "trigger", "scrRELOAD": "rod", "scrLOCK": "backtrigger", "scrCLIP": "bullet_in"}
    children = [
        {"name": "Stock", "components": [sr(spr('stock'), 10)], "scripts": [{"class": "_toolScript", "fields": tool}],
         "children": [shadow_child(placed, spr, 'shadow', 'stock', "Shadow")]},
        {"name": "Barrel", "components": [sr(spr('barrel'), 14)]},
        {"name": "trigger", "position": W(tx, ty, -0.4), "components": [
            sr(spr('trigger'), 9), {"type": "Collider2D", "shape": "circle", "offset": [0.06, -0.2], "radius": 0.28},
            {"type": "AnimationPlayer", "clips": [clip('trigger_back', 0.05, [tr('', 'euler_z', [(0, 0), (0.05, 14)])])]},
            audio()],
         "scripts": [{"class": "trigger_script_f", "fields": {"bullet_f": "Prefab/bullet", "GUN_FIRE": snd['shot'] + '_1',
                                                             "GunShotVariants": [snd['shot'] + '_2', snd['shot'] + '_3'],
                                                             "Locked": snd['dry'], "fireRate": s['fireRate']}}]},
        flash([muzzle[0], muzzle[1], -0.6], kind='bloom', size=1.3, lifetime=0.06),
        {"name": "eff_pucaj_2", "position": [pan[0], pan[1] + 0.15, -0.6], "components": [
            emitter(f'{FX}/prime_flash', start_lifetime=0.12, start_speed=0.6, start_size=0.9, spread_degrees=50,
                    emission_rate=90, duration=0.05, max_particles=6)]},
        # the charge's black-powder smoke, a smaller billow than the musket's
        {"name": "Smoke", "position": [muzzle[0] - 0.15, muzzle[1], -0.2], "rotation": 175, "components": [
            emitter(f'{FX}/powder_smoke', color=[0.92, 0.91, 0.88, 0.4], start_lifetime=2.6, start_speed=3.6, speed_range=0.8, start_size=0.6,
                    size_over_life=4, spread_degrees=24, gravity=-0.5, drag=2.8, max_particles=40)]},
        {"name": "backtrigger", "position": [0, 0, -0.45], "components": [
            {"type": "Collider2D", "shape": "circle", "offset": [0.8, 0.55], "radius": 0.35},
            {"type": "AnimationPlayer", "clips": [cockc]},
            audio()],
         "scripts": [{"class": "backtrigger_f", "fields": {"cock": snd['cock']}}],
         "children": [{"name": "frizzen", "position": W(fx_, fy_), "rotation": -48, "components": [sr(spr('frizzen'), 15)]},
                      {"name": "cock", "position": W(cx, cy), "components": [sr(spr('cock'), 16)]}]},
        {"name": "rod", "position": W(rx, ry, -0.3), "components": [
            sr(spr('rod'), 12), {"type": "Collider2D", "shape": "box", "size": [3.0, 0.28]},
            {"type": "AnimationPlayer", "clips": [rod_fill, rod_fill_2]}, audio()],
         "scripts": [{"class": "rod_f", "fields": {"loading": snd['ram']}}]},
        {"name": "bullet_in", "position": [ball_local[0], ball_local[1], -0.3], "components": [
            {"type": "Collider2D", "shape": "box", "size": [1.4, 1.2]}],
         "scripts": [{"class": "bullet_in_f", "fields": {"ball_in": snd['ball']}}]},
        hud("0/1"),
    ]
    tpl = {"comment": f"Weapon {idx}, \"{title}\": an early flintlock pistol, untagged (its action buttons call the parts' press and "
                      "release handlers: 2 the ramrod \"rod\", 3 the cock \"backtrigger\", 4 the ball \"bullet_in\"). The trigger lays "
                      f"a ball copy of Prefab/bullet beside the pistol. Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "children": children}}
    out.json(ctx.template_path(row), tpl, ensure_ascii=False)
    # the ball laid out beside the pistol, and its flight into the muzzle
    target = [round(muzzle[0] + 0.12, 3), muzzle[1]]
    ball = {"comment": "The flintlock's ball: laid out beside the pistol under \"Flintlock\"; \"bullet_in\" flies it into the muzzle. "
                       "Made by the weapon art generator.",
            "object": {"name": "bullet", "components": [
                sr(spr('ball'), 15),
                {"type": "AnimationPlayer", "clips": [clip('bullet_in', 0.75, [
                    tr('', 'pos_x', [(0, ball_local[0]), (0.45, target[0] - 0.5), (0.72, target[0])]),
                    tr('', 'pos_y', [(0, ball_local[1]), (0.25, target[1] + 0.5), (0.45, target[1]), (0.72, target[1])]),
                    tr('', 'sprite_enabled', [(0, 1), (0.72, 1), (0.73, 0)], interp='step')])]},
                audio()]}}
    out.json('assets/resources/templates/Prefab/bullet.json', ball)



def check(row, ctx):
    kind = row['design']
    if kind not in ROLES:
        ctx.fail(row, f'design "{kind}" is not one of {", ".join(ROLES)}')
    for key in SETTINGS[kind]:
        if key not in (row['settings'] or {}):
            ctx.fail(row, f'its settings lack "{key}"')
    missing = [r for r in ROLES[kind] if r not in (row['sounds'] or {})]
    if missing:
        ctx.fail(row, f'its sounds lack {", ".join(missing)}')
    snd = row['sounds']
    ctx.need_sounds(row, [snd[r] for r in ROLES[kind]])


def build(rows, ctx):
    if not rows:
        return
    muzzle_sounds.write(ctx.out)
    fx(ctx.out)
    for row in rows:
        check(row, ctx)
        (musket if row['design'] == 'musket' else flintlock)(row, ctx)
