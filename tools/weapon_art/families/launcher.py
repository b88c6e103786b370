# families/launcher.py: the single-shot launchers, scripts under
# src/weapons/muzzle/. Two kinds, by the row's settings "kind":
#   "break"      a break-action flare pistol: barrel "Cev" (barrelS) tipped
#                open through its latch "Otvarac", trigger triggerS, hammer
#                orozS on "Oroz", a loose cartridge "Metak" (DragObject with
#                FlarePistol) loaded by drag into the open breech (a volume
#                tagged "cev") or by action button 5, the fired case
#                "Granata", the round's head "gPart" seen in the open breech,
#                the lanyard ring (swingRing), and the counter label.
#   "underbarrel" a carbine with an underbarrel grenade launcher: barrel
#                "rel_part" (m203_reload) sliding forward on the launcher
#                "M_203", trigger trigger_script_m203, and the grenade
#                template Prefab/granade (granade_script) whose copies the
#                trigger lays beside the weapon; button 5 drives the live copy.
# Row settings: kind, rate (seconds between pulls). Row sounds: shot (three
# takes), and per kind the mechanical sounds the scripts play (below).
import math

import launcher_designs as designs
import launcher_sounds
from parts import W, clip, tr, sr, audio
from parts.layers import sprite_of, write_layers, write_picture, write_shadows
from parts.body import body
from parts.effects import flash, muzzle_smoke
from parts.counter import label
from parts.hammer import hammer
from parts import emitter

SOUNDS = {'break': ('shot', 'cock', 'dry', 'release', 'barrel', 'round_in', 'refused', 'case_out', 'case_fall'),
          'underbarrel': ('shot', 'explode', 'barrel', 'dry', 'round_in', 'case_fall')}
PICTURE = {'break': ['ring', 'trigger', 'frame', 'barrel', 'hammer', 'opener'],
           'underbarrel': ['trigger', 'frame', 'rel_part', 'launcher']}
GRENADE_TEMPLATE = 'Prefab/granade'


def check(row, ctx):
    s = row['settings'] or {}
    if s.get('kind') not in SOUNDS:
        ctx.fail(row, f'settings.kind is "{s.get("kind")}", not one of {", ".join(SOUNDS)}')
    if 'rate' not in s:
        ctx.fail(row, 'its settings lack "rate"')
    if not hasattr(designs, row['design'] or ''):
        ctx.fail(row, f'design "{row["design"]}" is not a function of launcher_designs.py')
    snd = row['sounds'] or {}
    missing = [k for k in SOUNDS[s['kind']] if k not in snd]
    if missing:
        ctx.fail(row, f'its sounds lack {", ".join(missing)}')
    ctx.need_sounds(row, [snd[k] for k in SOUNDS[s['kind']]])


def takes(name):
    return name + '_1', [name + '_2', name + '_3']


def rotate(p, about, degrees):
    # a point of the weapon's world-unit plane turned about `about` (counter-clockwise)
    a = math.radians(degrees)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a), about[1] + x * math.sin(a) + y * math.cos(a))


def state_clips(states, prop='euler_z', path=''):
    # Animator clips and states from {state: (length, keys)}
    clips = [clip(n, l, [tr(path, prop, k)]) for n, (l, k) in states.items()]
    return clips, [{"name": n, "clip": n} for n in states]


def animator(states, default):
    clips, st = state_clips(states)
    return {"type": "Animator", "clips": clips, "states": st, "default_state": default}


def round_clips(name, keys, events=None):
    # a clip moving a whole object: keys [(time, (x, y), angle, shown)]
    tracks = [tr("", "pos_x", [(t, p[0]) for t, p, a, v in keys]), tr("", "pos_y", [(t, p[1]) for t, p, a, v in keys]),
              tr("", "euler_z", [(t, a) for t, p, a, v in keys]),
              tr("", "sprite_enabled", [(t, 1 if v else 0) for t, p, a, v in keys], interp="step")]
    c = clip(name, keys[-1][0], tracks)
    if events:
        c["events"] = events
    return c


def art(row, ctx):
    # the row's layers and carousel picture; the design's points, the sprite
    # namer and where each layer was placed
    parts, info = getattr(designs, row['design'])()
    placed = write_layers(ctx.out, row['template'], row['name'], parts)
    if row['picture'] is not None:
        write_picture(ctx.out, row['picture'], f'weapon {row["index"]}, {row["name"]}', parts, PICTURE[row['settings']['kind']],
                      info['length'])
    write_shadows(ctx.out, row['template'], row['name'], parts, placed, PICTURE[row['settings']['kind']])
    return info, sprite_of(row['template']), placed


# ---------------------------------------------------------------- break action
def break_action(row, ctx):
    title, folder, s, snd = row['name'], row['template'], row['settings'], row['sounds']
    info, spr, placed = art(row, ctx)

    hinge = (info['hinge'][0] / 100, -info['hinge'][1] / 100)
    breech = (info['breech_x'] / 100, -info['bore_y'] / 100)
    opened = info['open_angle']
    a = math.radians(opened)
    out_dir = (math.cos(a), math.sin(a))        # out of the open breech, along the bore
    mouth = rotate(breech, hinge, opened)
    half = info['round_length'] / 200
    seated = (mouth[0] - out_dir[0] * half, mouth[1] - out_dir[1] * half)
    entry = (mouth[0] + out_dir[0] * (half + 0.25), mouth[1] + out_dir[1] * (half + 0.25))
    drawn = (mouth[0] + out_dir[0] * (half - 0.35), mouth[1] + out_dir[1] * (half - 0.35))
    rest = (info['rest'][0] / 100, -info['rest'][1] / 100)
    r2 = lambda p: (round(p[0], 4), round(p[1], 4))

    shot, more = takes(snd['shot'])
    bx0, bx1 = (info['muzzle'][0] - info['hinge'][0]) / 100, (info['breech_x'] - info['hinge'][0]) / 100
    cev_box = [round((bx0 + bx1) / 2, 3), round(breech[1] - hinge[1], 3)]
    children = [
        body(placed, spr, {"scrFIRE": "trigger", "scrRELOAD": "Cev", "scrLOCK": "Oroz", "scrAttGrenade": "Metak"}),
        {"name": "ring", "position": W(*placed['ring'][0], -0.05), "components": [sr(spr('ring'), 8)], "scripts": [{"class": "swingRing"}]},
        {"name": "trigger", "position": W(*placed['trigger'][0], -0.35), "components": [
            sr(spr('trigger'), 9), {"type": "Collider2D", "shape": "circle", "offset": [0, -0.3], "radius": 0.32},
            animator({"idle": (0.05, [(0, 0), (0.05, 0)]), "Okidac_back": (0.05, [(0, 0), (0.05, 16)]),
                      "Okidac_fwd": (0.08, [(0, 16), (0.08, 0)])}, "idle"),
            audio()],
         "scripts": [{"class": "triggerS", "fields": {"fireRate": s['rate'], "Grenade_Launch": shot, "Grenade_LaunchTakes": more,
                                                      "Locked": snd['dry'], "LockedRelease": snd['release']}}]},
        {"name": "Cev", "position": [round(hinge[0], 4), round(hinge[1], 4), -0.3], "components": [
            sr(spr('barrel'), 12),
            {"type": "Collider2D", "shape": "box", "offset": cev_box, "size": [round(bx1 - bx0, 3), 1.05]},
            animator({"idle": (0.05, [(0, 0), (0.05, 0)]), "BarrelOpen": (0.16, [(0, 0), (0.16, opened)]),
                      "BarrelClosed": (0.1, [(0, opened), (0.1, 0)])}, "idle")],
         "scripts": [{"class": "barrelS", "fields": {"barOpen": snd['barrel'], "Grenade_Fall": snd['case_fall'], "grenadeOut": snd['case_out']}}],
         "children": [{"name": "gPart", "position": [0, 0, -0.02], "components": [sr(spr('breech_round'), 13, enabled=False)]}]},
        {"name": "Otvarac", "position": W(*placed['opener'][0], -0.5), "components": [
            sr(spr('opener'), 14),
            animator({"idle": (0.05, [(0, 0), (0.05, 0)]), "otvOtv": (0.08, [(0, 0), (0.08, 22)]), "otvZatv": (0.1, [(0, 22), (0.1, 0)])}, "idle"),
            audio()]},
        hammer(placed, spr, "orozS", {"cock": snd['cock']}, cocked=-42),
        # the fired case, drawn out of the open breech and dropped
        {"name": "Granata", "position": [*r2(seated), -0.25], "rotation": opened, "components": [
            sr(spr('case'), 11, enabled=False),
            {"type": "AnimationPlayer", "clips": [
                round_clips("GranIzlazi", [(0, seated, opened, True), (0.3, drawn, opened, True), (0.35, drawn, opened, True)]),
                round_clips("GranSpawn", [(0, drawn, opened, True), (0.45, (drawn[0] + 0.9, drawn[1] - 6), opened - 220, True),
                                          (0.5, (drawn[0] + 0.9, drawn[1] - 6), opened - 220, False), (0.5, seated, opened, False)])]}]},
        # where a dragged round goes in: the mouth of the open breech
        {"name": "BreechMouth", "tag": "cev", "position": [*r2(entry), 0.2], "rotation": opened,
         "components": [{"type": "Collider2D", "shape": "box", "size": [1.6, 1.3], "is_trigger": True}]},
        # the loose cartridge beside the weapon
        {"name": "Metak", "position": [*r2(rest), -0.7], "components": [
            sr(spr('round'), 16),
            {"type": "Collider2D", "shape": "box", "size": [round(half * 2, 3), 0.85]},
            {"type": "AnimationPlayer", "clips": [
                round_clips("GranSpawn", [(0, (rest[0], rest[1] + 0.15), 0, True), (0.1, rest, 0, True)]),
                round_clips("GranUlazi", [(0, entry, opened, True), (0.15, seated, opened, True), (0.2, seated, opened, False)],
                            events=[{"time": 0.2, "method": "ShowgParts"}]),
                round_clips("GranUlazi2", [(0, rest, 0, True), (0.3, entry, opened, True), (0.62, seated, opened, True),
                                           (0.66, seated, opened, False)], events=[{"time": 0.66, "method": "ShowgParts"}])]},
            audio()],
         "scripts": [{"class": "DragObject", "fields": {"distance": 9.8, "grenadeIn": snd['round_in'], "PatronOff": snd['refused'],
                                                         "FlarePistol": True, "cekajZvuk": 0.6}}]},
    ]
    mx, my = info['muzzle']
    children += [
        # a flare's flash: a cone of burning propellant
        flash(W(mx, my, -0.6), kind='cone', size=1.1, lifetime=0.07),
        # a flare leaves a warmer, heavier smoke
        muzzle_smoke(W(mx, my, -0.1), scale=1.4, tint=(0.88, 0.8, 0.76), rotation=170),
    ]
    children += label("0/1")
    tpl = {"comment": f"Weapon {row['index']}, \"{title}\": a single-shot break-action flare pistol (barrel barrelS on \"Cev\" with its latch "
                      "\"Otvarac\", trigger triggerS, hammer orozS, loose round DragObject on \"Metak\" loaded into the volume \"BreechMouth\" "
                      "tagged cev; the insertion clips call ShowgParts when the round is seated). Tagged novaOruzja: its action buttons send "
                      f"messages. The counter is the label alone. Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "tag": "novaOruzja", "children": children}}
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)


# ---------------------------------------------------------------- underbarrel
# The trigger lays the grenade copy at this point from the drag holder
# (screens of 1.55:1 and wider). On the reference screen (16:9) the weapon's
# origin sits on the holder and the stage scales the weapon by 0.87 x 0.85,
# so this is the copy's place in the weapon's frame there; the loading clip
# starts from it (on other screens the round first steps to it).
COPY_PLACE = (round(3.211 / 0.87, 4), round(-2.639 / 0.85, 4))


def underbarrel(row, ctx):
    title, folder, s, snd = row['name'], row['template'], row['settings'], row['sounds']
    info, spr, placed = art(row, ctx)
    shot, more = takes(snd['shot'])
    travel = info['travel'] / 100
    (lx, ly), _ = placed['launcher']
    m203 = W(lx, ly)
    bore = -info['bore_y'] / 100
    L = info['grenade_length'] / 100
    # in the launcher's frame ("M_203", where the copies live)
    rel = lambda p: (round(p[0] - m203[0], 4), round(p[1] - m203[1], 4))
    rest = rel(COPY_PLACE)
    gap = rel((info['breech_x'] / 100 - travel / 2, bore))
    inside = rel((info['breech_x'] / 100 - travel - L / 2 - 0.05, bore))
    rise = rel((info['breech_x'] / 100 - travel / 2 + 0.4, bore - 1.1))
    x0, x1 = info['barrel']
    children = [
        body(placed, spr, {"scrFIRE": "trigger", "scrRELOAD": "rel_part", "runtimeCopies": ["", "", "", "", "granade(Clone)"]}),
        {"name": "M_203", "position": [m203[0], m203[1], -0.2], "components": [sr(spr('launcher'), 11)]},
        {"name": "rel_part", "position": W(*placed['rel_part'][0], -0.3), "components": [
            sr(spr('rel_part'), 12),
            {"type": "Collider2D", "shape": "box", "size": [round((x1 - x0) / 100, 3), 0.8]},
            {"type": "AnimationPlayer", "clips": [clip("rel_part_back", 0.16, [tr("", "pos_x", [(0, W(*placed['rel_part'][0])[0]),
                                                                                           (0.16, W(*placed['rel_part'][0])[0] - travel)],
                                                                                  interp="smooth")])]},
            audio()],
         "scripts": [{"class": "m203_reload", "fields": {"Gun_Reload_Back": snd['barrel'], "Grenade_Fall": snd['case_fall']}}]},
        {"name": "trigger", "position": W(*placed['trigger'][0], -0.35), "components": [
            sr(spr('trigger'), 9), {"type": "Collider2D", "shape": "circle", "offset": [0, -0.25], "radius": 0.3},
            {"type": "AnimationPlayer", "clips": [clip("trigger_back", 0.05, [tr("", "euler_z", [(0, 0), (0.05, 15)])], wrap="clamp_forever")]},
            audio()],
         "scripts": [{"class": "trigger_script_m203", "fields": {"granade": GRENADE_TEMPLATE, "fireRate": s['rate'], "Grenade_Launch": shot,
                                                                 "Grenade_LaunchTakes": more, "Grenade_Explode": snd['explode'],
                                                                 "Locked": snd['dry']}}]},
        # a 40 mm grenade leaves with a low, wide bloom
        flash(W(x0, info['bore_y'], -0.6), kind='bloom', size=1.3, lifetime=0.06),
    ]
    children += label("0/1")
    tpl = {"comment": f"Weapon {row['index']}, \"{title}\": a carbine with an underbarrel grenade launcher (barrel m203_reload on "
                      "\"rel_part\", trigger trigger_script_m203 on \"trigger\", which lays copies of Prefab/granade under \"M_203\"; "
                      "button 5 drives the live copy). Untagged: its buttons call the parts' touch handlers. The counter is the label alone. "
                      f"Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "children": children}}
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)

    # the grenade: its copies sit under "M_203", turned half round
    case_spr = spr('grenade_case')
    grenade = {"comment": f"The 40 mm round of weapon {row['index']}, \"{title}\": trigger_script_m203 lays a copy beside the weapon under "
                          "\"M_203\" (turned half round) and makes a new one when none is left; a tap loads it (granade_script), and after "
                          "the shot the copy plays the spent case out of the opened barrel and removes itself (UnistiME).",
               "object": {"name": "granade", "components": [
                   sr(spr('grenade'), 8),
                   {"type": "Collider2D", "shape": "box", "size": [round(L, 3), 0.7]},
                   {"type": "AnimationPlayer", "clips": [
                       round_clips("granade_in", [(0, rest, 180, True), (0.16, rise, 180, True), (0.24, gap, 180, True),
                                                  (0.35, inside, 180, True)]),
                       dict(round_clips("shell_out", [(0, inside, 180, True), (0.15, gap, 180, True),
                                                      (0.6, (gap[0] + 0.6, gap[1] - 5.5), 420, True)],
                                        events=[{"time": 0.6, "method": "UnistiME"}]),
                            sprites=[{"path": "", "keys": [[0, case_spr]]}])]},
                   audio()],
                   "scripts": [{"class": "granade_script", "fields": {"Grenade_In": snd['round_in'], "Locked": snd['dry']}}]}}
    ctx.out.json(f'assets/resources/templates/{GRENADE_TEMPLATE}.json', grenade, ensure_ascii=False)


def build(rows, ctx):
    launcher_sounds.write(ctx.out)
    for row in rows:
        check(row, ctx)
        {'break': break_action, 'underbarrel': underbarrel}[row['settings']['kind']](row, ctx)
