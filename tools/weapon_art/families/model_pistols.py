# families/model_pistols.py: the templates of the per-model pistols, rows of
# the family `models` whose settings say "line": "pistol". Their scripts
# (src/weapons/models/: a trigger, a slide, a magazine, a safety, a hammer
# and a counter) find their parts by the model's own object names: the
# settings' prefix followed by "trigger", "reload_part" (the slide),
# "back_trigger" (the hammer), "lock" (the safety) and "clip_empty" (the
# magazine); the counter sits on settings.counter_object. Shared with the
# rifles of the family: "eff_pucaj", "Caure", "Meci", "Caura11", "Metak11"
# and the label "txt_bullets_num".
#
# Pistol settings: line, prefix, trigger, slide, magazine, safety, hammer,
# counter (the member script classes), counter_object, capacity, and clips:
# the clip name of the trigger, slide, hammer and safety (each one clip,
# cross-faded both ways) and mag_out / mag_in; slide_stop: null, or the
# script, clips "down" (raised by the last round, as the lever holds the
# slide) and "up" (let down again) and "sound" of the lever "Kocnica2";
# relay: the trigger plays its shot through "SoundEff" (testEff), which plays
# the audio source of "SoundObj"; selector: null, or the four-position
# selector's "steps" (clips of the slide turning the lever "<prefix>lock",
# which the slide carries) and "angles"; catch: true when the magazine's
# sounds also play on "<prefix>clip_button". A trigger or hammer clip given
# as [there, back] is two clips played outright.
from parts import W, box_of, clip, tr, sr
from parts.magazine import rest_pose, mag_move, mag_shadow
from parts.effects import muzzle, smoke_and_ejection, flash_sprites
from parts.body import body
from parts.counter import counter

SETTINGS = ('prefix', 'trigger', 'slide', 'magazine', 'safety', 'hammer', 'counter', 'counter_object', 'capacity', 'clips')
CLIPS = ('trigger', 'slide', 'hammer', 'safety', 'mag_out', 'mag_in')
PICTURE_ORDER = ['mag', 'frame', 'trigger', 'hammer', 'slide', 'lock', 'slide_stop']


def check(row, ctx):
    s = row['settings']
    for key in SETTINGS:
        if key not in s:
            ctx.fail(row, f'its settings lack "{key}"')
    for key in CLIPS:
        if key not in s['clips']:
            ctx.fail(row, f'settings.clips lacks "{key}"')


def template(row, ctx, level, quiet_volume, write_art):
    # level: the trigger's source volume (the shot's); quiet_volume: that of
    # the handling sources; write_art: the family's writer of a row's art
    idx, title, folder, s, snd = row['index'], row['name'], row['template'], row['settings'], row['sounds']
    info, placed, spr = write_art(row, ctx, PICTURE_ORDER)
    k, shot_name, c, pre = snd['kit'], snd['shot'], s['clips'], s['prefix']
    quiet = {"type": "AudioSource", "output": "default", "volume": quiet_volume}
    names = {n: pre + n for n in ('trigger', 'reload_part', 'back_trigger', 'lock', 'clip_empty')}

    def part(name, layer, order, z, collider, clips, script, fields, **extra):
        (x, y), _ = placed[layer]
        o = {"name": name, "position": W(x, y, z), **extra, "components": [
            sr(spr(layer), order), collider, {"type": "AnimationPlayer", "clips": clips}, dict(quiet)],
             "scripts": [{"class": script, "fields": fields}]}
        return o

    def turn(name, length, to):
        return clip(name, length, [tr("", "euler_z", [(0, 0), (length, to)])], wrap="clamp_forever")

    def turns(names, length, to):
        # one clip cross-faded both ways, or [there, back] played outright
        if isinstance(names, str):
            return [turn(names, length, to)]
        return [turn(names[0], length, to), clip(names[1], length, [tr("", "euler_z", [(0, to), (length, 0)])], wrap="clamp_forever")]

    lever = f"{names['reload_part']}/{names['lock']}" if s.get('selector') else names['lock']
    children = [body(placed, spr, {"scrFIRE": names['trigger'], "scrRELOAD": names['reload_part'], "scrLOCK": lever,
                                   "scrCLIP": names['clip_empty']})]
    trig = part(names['trigger'], 'trigger', 9, -0.35, {"type": "Collider2D", "shape": "circle", "offset": [0, -0.3], "radius": 0.3},
                turns(c['trigger'], 0.06, 18), s['trigger'],
                {"GUN_FIRE": shot_name + '_1', "GunShotVariants": [shot_name + '_2', shot_name + '_3'], "FlashSprites": flash_sprites(row['calibre']),
                 "Shells_falls": f'{k}_case', "Locked": f'{k}_dry'})
    trig["components"][-1]["volume"] = level
    children.append(trig)
    children.append(muzzle(info['muzzle'], row['calibre'])[0])
    children += smoke_and_ejection(info['muzzle'], info['port'], row['calibre'], ctx.calibre(row))
    children += [
        {"name": "Caura11", "position": W(*placed['case_port'][0], -0.02), "components": [sr(spr('case_port'), 13, enabled=False)]},
        {"name": "Metak11", "position": W(*placed['chamber'][0], -0.02), "components": [sr(spr('chamber'), 13, enabled=False)]},
    ]
    # the slide: its travel to the rear, cross-faded both ways (clip tracks set
    # the local position itself: from the slide's place back by its travel)
    (sx, sy), sbb = placed['slide']
    sx0 = W(sx, sy)[0]
    sw_, sh_ = box_of(sbb, 0.1)
    children.append(part(names['reload_part'], 'slide', 12, -0.45, {"type": "Collider2D", "shape": "box", "size": [sw_, max(sh_, 0.6)]},
                         [clip(c['slide'], 0.1, [tr("", "pos_x", [(0, sx0), (0.1, sx0 + info['slide_travel'])])], wrap="clamp_forever")],
                         s['slide'], {"Gun_Reload_Back": f'{k}_charge_back', "Gun_Reload_Fwd": f'{k}_charge_fwd',
                                      "Bullets_falls": f'{k}_round_drop'}))
    children.append(part(names['back_trigger'], 'hammer', 13, -0.5, {"type": "Collider2D", "shape": "circle", "offset": [0.18, 0.3], "radius": 0.22},
                         turns(c['hammer'], 0.05, -36), s['hammer'], {"GUN_COCK": f'{k}_hammer'}))
    sel = s.get('selector')
    if sel:
        # a selector lever carried by the slide: its steps are clips of the slide turning it
        slide = children[-2]
        (lx, ly), _ = placed['lock']
        (sx, sy), _ = placed['slide']
        a = sel['angles']
        slide["components"][2]["clips"] += [clip(step, 0.08, [tr(names['lock'], "euler_z", [(0, a[i]), (0.08, a[(i + 1) % len(a)])])])
                                            for i, step in enumerate(sel['steps'])]
        slide["children"] = [{"name": names['lock'], "position": W(lx - sx, ly - sy, -0.05), "components": [
            sr(spr('lock'), 14), {"type": "Collider2D", "shape": "circle", "radius": 0.22}],
            "scripts": [{"class": s['safety'], "fields": {"cock": f'{k}_selector'}}]}]
    else:
        children.append(part(names['lock'], 'lock', 14, -0.5, {"type": "Collider2D", "shape": "circle", "radius": 0.22},
                             [turn(c['safety'], 0.08, info['safe_angle'])], s['safety'], {"Lock": f'{k}_selector'}))
    # the magazine: out (below its seat) at the start
    (gx, gy), gbb = placed['mag']
    seat = W(gx, gy, -0.3)
    at, out = (seat[0], seat[1], 0), rest_pose(placed, seat)
    gw, gh = box_of(gbb)
    children.append({"name": names['clip_empty'], "position": [out[0], out[1], seat[2]], "rotation": out[2], "components": [
        sr(spr('mag'), 7), {"type": "Collider2D", "shape": "box", "size": [gw, gh]},
        {"type": "AnimationPlayer", "clips": [mag_move(c['mag_out'], 0.16, at, out), mag_move(c['mag_in'], 0.14, out, at)]},
        dict(quiet)],
        "scripts": [{"class": s['magazine'], "fields": {"clip_out": f'{k}_mag_out', "clip_in": f'{k}_mag_in'}}], **mag_shadow(placed, spr)})
    if s.get('relay'):
        children += [{"name": "SoundObj", "components": [{"type": "AudioSource", "output": "default", "volume": level}]},
                     {"name": "SoundEff", "scripts": [{"class": "testEff", "fields": {}}]}]
    stop = s.get('slide_stop')
    if stop:
        (lx, ly), _ = placed['slide_stop']
        children.append({"name": "Kocnica2", "position": W(lx, ly, -0.55), "components": [
            sr(spr('slide_stop'), 15), {"type": "Collider2D", "shape": "circle", "offset": [-0.2, 0], "radius": 0.2},
            {"type": "AnimationPlayer", "clips": [clip(stop['down'], 0.04, [tr("", "euler_z", [(0, 0), (0.04, 9)])]),
                                                  clip(stop['up'], 0.05, [tr("", "euler_z", [(0, 9), (0.05, 0)])])]},
            dict(quiet, clip=f'{k}_{stop["sound"]}')],
            "scripts": [{"class": stop['script'], "fields": {}}]})
    if s.get('catch'):
        # the magazine catch: it sounds with the magazine
        (gx2, gy2), _ = placed['mag']
        children.append({"name": pre + 'clip_button', "position": W(gx2, gy2, -0.3), "components": [dict(quiet)]})
    cnt = counter(s['capacity'], s['counter'])
    cnt[0]['name'] = s['counter_object']
    cnt[0]['scripts'][0]['fields'] = {}
    children += cnt
    tpl = {"comment": f"{'Weapon ' + str(idx) if idx is not None else 'Extra model'}, \"{title}\": a per-model pistol (trigger {s['trigger']}, "
                      f"slide {s['slide']}, magazine {s['magazine']}, safety {s['safety']}, hammer {s['hammer']}, counter {s['counter']}). "
                      f"Untagged: its action buttons call the parts' touch handlers; the hammer is touched on the weapon itself. "
                      f"The magazine starts out of its well. Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "children": children}}
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)
