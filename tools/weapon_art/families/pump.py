# families/pump.py: the pump shotgun with its own scripts, on "Chainsaw_500":
# trigger sp_trigger (which also lays the loose shell), the fore-end halves
# sp_reload_right_script (the pump: each press one stroke) and
# sp_reload_left_script, the loose shell sp_bullet (a copy of
# Prefab/sp_010_bullet, tapped into the tube), the loading gate
# sp_clip_button, the safety sp_lock and the counter spas_bullets. Writes the
# row's layers, carousel picture, template and the shell's template, and the
# sheet of its own sounds; the others are recipes of the shotgun family's sheet.
#
# Row settings: travel (how far the fore-end moves back, world units,
# negative), rate (the trigger's fireRate). Row sounds: shot (recipe with
# three takes), back, fwd, case, round, in, gate_up, gate_down, safety.
import pump_designs
import sounds
from families.shotgun import bounce, with_peak, S as SHOTGUN_SOUNDS
from parts import W, box_of, clip, tr, sr, audio, without_false
from parts.layers import sprite_of, write_layers, write_chamber, write_picture, write_shadows, shadow_child
from parts.counter import label
from families.shotgun import shell_views, effects

SHELL_TEMPLATE = 'Prefab/sp_010_bullet'
PICTURE_ORDER = ['frame', 'bolt', 'gate', 'trigger', 'port_cover', 'pump_left', 'pump_right', 'lock']
SOUNDS = ('shot', 'back', 'fwd', 'case', 'round', 'in', 'gate_up', 'gate_down', 'safety')
ORDER = {'chamber': 11, 'bolt': 12, 'port_cover': 13, 'pump_left': 14, 'pump_right': 15, 'gate': 12, 'lock': 15}


def check(row, ctx):
    s = row['settings']
    for key in ('travel', 'rate'):
        if key not in s:
            ctx.fail(row, f'its settings lack "{key}"')
    if not hasattr(pump_designs, row['design'] or ''):
        ctx.fail(row, f'design "{row["design"]}" is not a function of pump_designs.py')
    for n in SOUNDS:
        if n not in row['sounds']:
            ctx.fail(row, f'its sounds lack "{n}"')
    ctx.need_sounds(row, [row['sounds'][n] for n in SOUNDS])
    if row.get('recoil', {}).get('name') != 'Chainsaw_500_recoil':
        ctx.fail(row, 'its recoil clip must be "Chainsaw_500_recoil" (the trigger plays it by that name)')


def at(placed, key, z):
    (x, y), _ = placed[key]
    return W(x, y, z)


def half(placed, spr, key, name, clips, script, fields):
    w_, h_ = box_of(placed[key][1])
    return {"name": name, "position": at(placed, key, -0.3), "components": [
        sr(spr(key), ORDER[key]),
        {"type": "Collider2D", "shape": "box", "size": [w_, max(h_ + 0.1, 0.45)]},
        {"type": "AnimationPlayer", "clips": clips},
        audio()],
        "scripts": [{"class": script, "fields": fields}]}


def turning(placed, spr, key, name, clips, script, fields, touch):
    return {"name": name, "position": at(placed, key, -0.34), "components": [
        sr(spr(key), ORDER[key]),
        {"type": "Collider2D", "shape": "box", "size": touch},
        {"type": "AnimationPlayer", "clips": clips},
        audio()],
        "scripts": [{"class": script, "fields": fields}]}


def template(row, ctx):
    title, folder, s, snd = row['name'], row['template'], row['settings'], row['sounds']
    parts, info = getattr(pump_designs, row['design'])()
    spr = sprite_of(folder)
    placed = write_layers(ctx.out, folder, title, parts)
    write_chamber(ctx.out, folder, title, placed, info['chamber'], ctx.calibre(row), views=shell_views)
    if row['picture'] is not None:
        write_picture(ctx.out, row['picture'], f'the extra model {title}', parts, PICTURE_ORDER, info['length'])
    write_shadows(ctx.out, folder, title, parts, placed, PICTURE_ORDER)
    X = s['travel']
    right_x, left_x = at(placed, 'pump_right', 0)[0], at(placed, 'pump_left', 0)[0]
    slide = lambda x0, a, b, length: [tr("", "pos_x", [(0, x0 + a), (length, x0 + b)], interp="smooth")]
    (bx, by), _ = placed['bolt']
    bolt = [round(W(bx, by)[0] - right_x, 4), round(W(bx, by)[1] - at(placed, 'pump_right', 0)[1], 4), 0.05]
    right = half(placed, spr, 'pump_right', "sp_010_reload_part_right",
                 [clip("sp_reload_part_right_back", 0.1, slide(right_x, 0, X, 0.1), wrap="clamp_forever")],
                 "sp_reload_right_script", {"Gun_Reload_Back": snd['back'], "Gun_Reload_Fwd": snd['fwd'],
                                            "Shells_falls": snd['case'], "Bullets_Falls": snd['round']})
    # the bolt rides with the pump's upper half
    right["children"] = [{"name": "Bolt", "position": bolt, "components": [sr(spr('bolt'), ORDER['bolt'])]}]
    left = half(placed, spr, 'pump_left', "sp_010_reload_part_left",
                [clip("sp_reload_part_left_back", 0.1, slide(left_x, 0, X, 0.1), wrap="clamp_forever"),
                 clip("sp_reload_part_left_fwd", 0.12, slide(left_x, X, 0, 0.12), wrap="clamp_forever")],
                "sp_reload_left_script", {})
    turn = lambda name, a, b, length: clip(name, length, [tr("", "euler_z", [(0, a), (length, b)], interp="smooth")], wrap="clamp_forever")
    lock = turning(placed, spr, 'lock', "sp_010_lock", [turn("sp_unlocked", 0, 38, 0.08), turn("sp_locked", 38, 0, 0.08)],
                   "sp_lock", {"Lock": snd['safety']}, [0.5, 0.7])
    gate = turning(placed, spr, 'gate', "sp_010_clip", [turn("sp_clip_up", 0, 14, 0.08), turn("sp_clip_down", 14, 0, 0.08)],
                   "sp_clip_button", {"clip_in": snd['gate_up'], "clip_out": snd['gate_down']}, [1.3, 0.45])
    trig = {"name": "sp_010_trigger", "position": at(placed, 'trigger', -0.35), "components": [
        sr(spr('trigger'), 9),
        {"type": "Collider2D", "shape": "circle", "offset": [0, -round(box_of(placed['trigger'][1])[1] / 2, 3)], "radius": 0.3},
        {"type": "AnimationPlayer", "clips": [turn("sp_trigger_pull_up", 0, 18, 0.05), turn("sp_trigger_pull_off", 18, 0, 0.08)]},
        audio()],
        "scripts": [{"class": "sp_trigger", "fields": {
            "sp_010_bullet": SHELL_TEMPLATE, "fireRate": s['rate'], "GunShot": snd['shot'] + '_1',
            "GunShotVariants": [snd['shot'] + '_2', snd['shot'] + '_3'], "Locked": "dry_click"}}]}
    port_cover = {"name": "PortCover", "position": at(placed, 'port_cover', -0.32),
                  "components": [sr(spr('port_cover'), ORDER['port_cover'])]}
    views = [{"name": "Metak11", "position": W(*placed['chamber'][0], -0.31),
              "components": [sr(spr('chamber'), ORDER['chamber'], enabled=False)]},
             {"name": "Caura11", "position": W(*placed['case_port'][0], -0.31),
              "components": [sr(spr('case_port'), ORDER['chamber'], enabled=False)]}]
    children = [{"name": "Body", "position": at(placed, 'frame', 0), "components": [sr(spr('frame'), 10)],
                 "scripts": [{"class": "_toolScript", "fields": {
                     "scrFIRE": "sp_010_trigger", "scrRELOAD": "sp_010_reload_part_right", "scrLOCK": "sp_010_lock",
                     "scrCLIP": "sp_010_clip", "runtimeCopies": ["", "", "", "", "sp_010_bullet(Clone)"]}}],
                 "children": [shadow_child(placed, spr, 'shadow', 'frame', "Shadow")]},
                trig, *effects(info, row['calibre'], ctx.calibre(row)), *views, right, left, port_cover, gate, lock,
                {"name": "spas_gui_bullets", "scripts": [{"class": "spas_bullets"}]}, *label("0/5")]
    tpl = {"comment": f"Extra model \"{title}\": a pump shotgun whose fore-end is two halves; each press on the upper half "
                      "(sp_reload_right_script) is one stroke of the pump, the lower half (sp_reload_left_script) only slides. "
                      "Trigger sp_trigger on \"sp_010_trigger\", which lays copies of Prefab/sp_010_bullet beside the weapon; a tap "
                      "sends a copy into the tube (button 5 drives the live copy). Gate sp_clip_button, safety sp_lock, counter "
                      "spas_bullets. Untagged: its buttons call the parts' touch handlers. Made by the weapon art generator; "
                      f"layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "children": children}}
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)

    # the loose shell: laid under the weapon's root at 1.8 times its scale; its
    # clip sinks it into the tube's loading port and ends by removing it
    w_, h_ = box_of(placed['shell'][1])
    shell = {"comment": f"The loose 12-gauge shell of the extra model \"{title}\": sp_trigger lays a copy beside the weapon "
                        "and lays another half a second after it is gone; a tap sends it into the tube (sp_bullet), and its "
                        "clip ends by removing it (UnistiME).",
             "object": {"name": "sp_010_bullet", "components": [
                 {"type": "Collider2D", "shape": "box", "size": [round(w_ + 0.2, 3), round(h_ + 0.3, 3)]},
                 {"type": "AnimationPlayer", "clips": [clip("sp_bullet_anim", 0.6, [
                     tr("Shell", "pos_x", [(0, 0), (0.25, 0.35), (0.5, 0.9)], interp="smooth"),
                     tr("Shell", "pos_y", [(0, 0), (0.25, 0.45), (0.5, 0.6)], interp="smooth"),
                     tr("Shell", "euler_z", [(0, 0), (0.25, 20), (0.5, 0)], interp="smooth"),
                     tr("Shell", "scale_x", [(0, 1), (0.4, 0.9), (0.55, 0.2)], interp="smooth"),
                     tr("Shell", "sprite_enabled", [(0, 1), (0.55, 1), (0.56, 0)], interp="step")],
                     events=[{"time": 0.6, "method": "UnistiME"}])]},
                 audio()],
                 "scripts": [{"class": "sp_bullet", "fields": {"Shells_In": snd['in']}}],
                 "children": [{"name": "Shell", "components": [sr(spr('shell'), 30)]}]}}
    ctx.out.json(f'assets/resources/templates/{SHELL_TEMPLATE}.json', shell, ensure_ascii=False)


# The pump's own sounds. Its trigger's source (volume 1, the shot's) plays the
# landings, so they are rendered at half the shotgun sheet's peak to sit 25 to
# 30 dB below the shot; the gate is a sprung flap under the receiver.
SHEET = 'assets/sounds/pump_weapons.json'
# sp_trigger plays the shot at this pitch (its kPitch); the shotgun sheet's
# 12-gauge shot is made for the Chainwas 500's 1.3.
SHOT_PITCH, SHOTGUN_SHOT_PITCH = 1.2, 1.3
S = {
    "shot_12ga_pump": {**sounds.for_pitch(SHOTGUN_SOUNDS["shot_12ga"], SHOT_PITCH / SHOTGUN_SHOT_PITCH),
                       "comment": "12 gauge: no supersonic crack, a broad blast with a deep thump and a long rolling tail; "
                                  f"made for playback at pitch {SHOT_PITCH}"},
    "sp_hull_land": bounce(1301, [0.0, 0.1, 0.17], 1300, 900, 1700, 0.08, 0.11,
                           "a fired plastic hull landing: dull taps, a little ring of its brass head"),
    "sp_shell_drop": bounce(1302, [0.0, 0.12, 0.2], 1000, 700, 1350, 0.1, 0.11, "a live shell dropping: heavier and duller than a hull"),
    "sp_gate_up": with_peak(sounds.click(1303, 2100, q=1.8, tail=0.02, ring=1250, comment="the loading gate flipped up against its spring"), 0.6),
    "sp_gate_down": with_peak(sounds.click(1304, 1700, q=1.5, tail=0.03, ring=900, second=(0.012, 3200),
                                           comment="the loading gate snapping shut: a sprung clack and its latch"), 0.6),
}
COMMENT = ("Sounds of the pump shotgun with the two-half fore-end: its shot, its loading gate and the landings its trigger plays. "
           "Levels are set by each recipe's peak (see the family's note).")


def build(rows, ctx):
    ctx.out.json(SHEET, {"comment": COMMENT, "sounds": S}, newline=False)
    for row in rows:
        check(row, ctx)
        template(row, ctx)
