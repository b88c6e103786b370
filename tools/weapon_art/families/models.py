# families/models.py: the per-model weapons: each member's trigger, cocking
# handle, magazine, selector and counter scripts (src/weapons/models/) on
# objects with the names and clips their rows fix: "trigger", "rel_button"
# (the handle), "rel_panel" (the bolt it moves), "lock", "lock_2" (a burst
# selector), "clip_full" (the magazine or ammunition box), "clip_button" (a
# magazine release), "Drska_Levo" (a folding stock), "gui_bullets", "Caure",
# "Meci", "Caura11", "Metak11", "eff_pucaj". Untagged: the action buttons
# call the parts' press and release handlers. Writes each row's layers,
# carousel picture and template, the family's sound sheet and the tests'
# table of weapons.
#
# Row settings: trigger, handle, magazine, counter (the member script
# classes), capacity, panel (the handle moves a bolt "rel_panel"),
# bolt_cycle (the trigger runs the bolt "rel_part_fwd" after each shot),
# selector and burst (null, or {"script", "steps": the clip of each step,
# "angles": the lever's angle at each position}), catch (null, or
# {"clip"}: the magazine release's clip; "release": its clip back, when
# the two are played outright; "sounds": true when the magazine's sounds
# play on it too), stock (null, or {"folded": the
# stock's angle folded}), insert_speed (the insertion clip's speed when it is
# cross-faded; 1 when played outright). A line with clips of its own may also
# set: names (see NAMES), outright ({"trigger", "handle"}: the forward clips
# of parts whose clips play outright, back and forward), fields (the
# template's names of the sound fields it renames: "clip_out", "clip_in",
# "Bull_Fall"), port_views (false: no "Caura11" and "Metak11"), carrier
# ({"object", "back", "fwd"}: the bolt carrier seen in the port, layer
# rel_panel, cycled by outright clips), cover ({"script", "object", "closed",
# "open"}: the ejection-port cover, layers cover and cover_open, its sound
# <kit>_panel also on the selector) and copies (true: the ejected cases and
# rounds are copies made under "Caure" and "Metkovi", showing "ShellSprite"
# and "BulletSprite" of the calibre; "SoundObj" plays <kit>_case_out as each
# case leaves the port). Row sounds: shot (a recipe of the
# sheet with three takes) and kit (the prefix of the row's mechanical sounds
# in the sheet). Row smoke: the runner steps that load and fire one shot.
#
# A rotary row (settings {"rotary": true, "trigger", "magazine", "counter",
# "switch", "capacity"}) has no handle: a switch "lock", a turning barrel
# cluster "Cylindar" (vulcan_cyl) and its shot (three takes) on "SoundObj",
# relayed by "SoundEff"; its sounds are the row's kit plus _spin, _end, _whirr and
# _links, and its shot shot_762_<kit>. It is played by its own tests, not by the family's table.
import math
import model_designs
from families import model_pistols
from sounds import shot, click, scrape, for_pitch
from parts import W, box_of, clip, tr, sr
from parts.layers import sprite_of, write_layers, write_chamber, write_picture, write_shadows, turning_shadow
from parts.magazine import rest_pose, mag_move, mag_shadow
from parts.effects import muzzle, smoke_and_ejection, flash_sprites
from parts.body import body
from parts.trigger import trigger
from parts.counter import counter

SHEET = 'assets/sounds/model_weapons.json'
TEST_TABLE = 'tests/weapons/models/model_cases.h'
PICTURE_ORDER = ['stock', 'mag', 'rel_panel', 'frame', 'cover', 'trigger', 'rel_button', 'clip_button', 'lock', 'lock_2']
# The muzzle flash's size by calibre (world units).
# The objects and clips of the generic-name line; a row's settings.names
# gives a line's own (the prefix rifles: "xm8_027_trigger", ...).
NAMES = {"trigger": "trigger", "trigger_clip": "trigger_back", "handle": "rel_button", "handle_clip": "rel_part_back", "lock": "lock",
         "magazine": "clip_full", "mag_out": "clip_down", "mag_in": "clip_up", "catch": "clip_button", "stock": "Drska_Levo",
         "stock_clip": "Gunstock", "stock_script": "gunstock", "counter": "gui_bullets"}
SETTINGS = ('trigger', 'handle', 'magazine', 'counter', 'capacity', 'panel', 'bolt_cycle', 'selector', 'burst', 'catch', 'stock',
            'insert_speed')

ROTARY_SETTINGS = ('rotary', 'trigger', 'magazine', 'counter', 'switch', 'capacity')
# The trigger's source volume; the level table (levels.py) sets each weapon's level.
ROTARY_LEVEL = 1.0

# The shots of the family's calibres: (recipe, the trigger's source volume).
# How loud each is heard is the level table's (weapons.json "levels").
SHOTS = {
    'shot_762x51': (shot(7621, 1700, 13000, 105, 34, 0.11, 0.42, 850, 0.55, 1.2, 2.5, comment="7.62 x 51 from a machine gun: a hard crack, deep body, long tail",
                         extra=[{"comment": "the belt and bolt", "type": "noise", "gain": 0.12, "delay": 0.045,
                                 "filters": [{"type": "bandpass", "freq": 1900, "q": 1.8}], "env": {"attack": 0.0003, "tail": 0.05}}]), 1.0),
    'shot_556_rifle': (shot(5561, 1800, 13500, 135, 44, 0.08, 0.32, 950, 0.42, 0.95, 2.2, comment="5.56 x 45 from a rifle: a sharp supersonic crack over a tighter body",
                            extra=[{"comment": "the bolt carrier", "type": "noise", "gain": 0.1, "delay": 0.04,
                                    "filters": [{"type": "bandpass", "freq": 2600, "q": 2}], "env": {"attack": 0.0003, "tail": 0.035}}]), 1.0),
    'shot_9x39': (shot(9391, 700, 6000, 120, 40, 0.09, 0.3, 650, 0.4, 0.7, 1.9, comment="9 x 39 subsonic: no crack to speak of, a heavy thump and the action's clatter",
                       extra=[{"comment": "the action", "type": "noise", "gain": 0.2, "delay": 0.03,
                               "filters": [{"type": "bandpass", "freq": 2200, "q": 1.6}], "env": {"attack": 0.0003, "tail": 0.05}}]), 1.0),
    'shot_45acp': (shot(4501, 800, 8000, 140, 42, 0.08, 0.3, 620, 0.36, 0.7, 2.0, comment=".45 ACP: a slow, heavy, subsonic boom",
                        extra=[{"comment": "the bolt", "type": "noise", "gain": 0.14, "delay": 0.035,
                                "filters": [{"type": "bandpass", "freq": 1700, "q": 1.6}], "env": {"attack": 0.0003, "tail": 0.05}}]), 1.0),
    'shot_9mm_smg': (shot(9191, 1000, 9500, 175, 54, 0.07, 0.25, 720, 0.32, 0.6, 1.8, comment="9 x 19 from an open-bolt submachine gun: a pistol crack with the bolt's slam",
                          extra=[{"comment": "the open bolt slamming home", "type": "noise", "gain": 0.22, "delay": 0.028,
                                  "filters": [{"type": "bandpass", "freq": 1400, "q": 1.4}], "env": {"attack": 0.0004, "tail": 0.06}}]), 1.0),
}
# Shots of members that play them at a pitch of their own (the CR6A at 1.5,
# the M40 at 1.2, the M60 at 1.8), made so that they sound as their calibre.
for name, base, pitch in (('shot_556_cr6a', 'shot_556_rifle', 1.5), ('shot_9mm_m40', 'shot_9mm_smg', 1.2), ('shot_762_m60', 'shot_762x51', 1.8),
                          ('shot_556_xm8', 'shot_556_rifle', 0.8)):
    recipe, level = SHOTS[base]
    recipe = for_pitch(recipe, pitch)
    recipe['comment'] = f'{SHOTS[base][0]["comment"]}; made for playback at pitch {pitch}'
    SHOTS[name] = (recipe, level)
del SHOTS['shot_9mm_smg'], SHOTS['shot_762x51']
# Pistol rounds from a short pistol barrel: a sharper, shorter crack, little body.
SHOTS['shot_380_compact'] = (shot(3801, 1400, 11000, 190, 60, 0.05, 0.2, 800, 0.26, 0.5, 1.7, comment=".380 from a compact pistol: a snappy crack, a short thin body",
                          extra=[{"comment": "the slide slamming home", "type": "noise", "gain": 0.16, "delay": 0.03,
                                  "filters": [{"type": "bandpass", "freq": 3000, "q": 2}], "env": {"attack": 0.0003, "tail": 0.03}}]), 1.0)
SHOTS['shot_9mm_pistol'] = (shot(9192, 1200, 10500, 165, 52, 0.06, 0.24, 760, 0.3, 0.6, 1.8, comment="9 x 19 from a service pistol: a sharp crack with a fuller body than the .380",
                                 extra=[{"comment": "the slide cycling", "type": "noise", "gain": 0.15, "delay": 0.032,
                                         "filters": [{"type": "bandpass", "freq": 2600, "q": 1.8}], "env": {"attack": 0.0003, "tail": 0.035}}]), 1.0)
# 7.62 x 39 from an assault rifle: a heavier, lower crack than the 5.56 over a
# deep body, and the long-stroke piston's clatter.
SHOTS['shot_762x39_ak'] = (shot(7391, 1500, 12000, 118, 38, 0.1, 0.36, 880, 0.5, 1.05, 2.4, comment="7.62 x 39 from an assault rifle: a heavy crack, a deep body and the piston's clatter",
                             extra=[{"comment": "the long-stroke piston and carrier", "type": "noise", "gain": 0.14, "delay": 0.038,
                                     "filters": [{"type": "bandpass", "freq": 1800, "q": 1.7}], "env": {"attack": 0.0003, "tail": 0.05}}]), 1.0)
SHOTS['shot_9x18'] = (shot(9181, 1100, 9800, 170, 54, 0.06, 0.24, 740, 0.3, 0.55, 1.8, comment="9 x 18 from a machine pistol: a blunt crack, a short body and the long slide's clack",
                           extra=[{"comment": "the slide", "type": "noise", "gain": 0.18, "delay": 0.03,
                                   "filters": [{"type": "bandpass", "freq": 2200, "q": 1.7}], "env": {"attack": 0.0003, "tail": 0.04}}]), 1.0)

# Levels, as the loudness of the loudest 50 ms: handling sounds 12 to 20 dB
# below the weapon's shot, case and round landings 25 to 30 dB below it. The
# sources of the handle, the magazine, the levers and the stock play at
# HANDLING times the trigger's volume. The dry click and the case landing
# play on the trigger's own source, so their recipes set their level: the
# click peaks at DRY, the landing is a few short tinks at QUIET (the lowest
# peak the sound checks accept).
HANDLING = 10 ** (-6 / 20)
DRY = 0.6
QUIET = 0.21


def kit(name, seed):
    # a row's mechanical sounds
    def at(recipe, p=None):
        recipe = dict(recipe)
        if p: recipe['peak'] = p
        return recipe
    h = None
    c = QUIET
    return {
        f'{name}_dry': at(click(seed + 1, 3700, q=2.4, tail=0.022, ring=2100, second=(0.01, 5100), comment=f'{name}: the trigger on nothing'), DRY),
        f'{name}_charge_back': at(scrape(seed + 2, 2100, 1300, 0.08, 2400, comment=f'{name}: the handle pulled back'), h),
        f'{name}_charge_fwd': at(scrape(seed + 3, 1300, 2300, 0.05, 2900, comment=f'{name}: the handle let go, the bolt slams home'), h),
        f'{name}_mag_out': at(scrape(seed + 4, 1600, 900, 0.06, 1500, comment=f'{name}: the magazine out of its well'), h),
        f'{name}_mag_in': at(scrape(seed + 5, 1200, 2000, 0.05, 2600, comment=f'{name}: the magazine seated and caught'), h),
        f'{name}_selector': at(click(seed + 6, 3500, q=2.6, tail=0.02, ring=2000, second=(0.016, 4800), comment=f'{name}: the selector one detent'), h),
        f'{name}_case': at({"comment": f'{name}: a fired case landing: a few short tinks', "seed": seed + 7, "category": "landing", "layers": [
            {"type": "group", "times": [0.0, 0.1, 0.17], "jitter": {"pitch": 0.03, "gain": 0.3}, "layers": [
                {"type": "sine", "freq": 4200, "gain": 0.6, "env": {"attack": 0.0002, "tail": 0.007}},
                {"type": "noise", "gain": 0.15, "filters": [{"type": "bandpass", "freq": 2800, "q": 2}], "env": {"attack": 0.0002, "tail": 0.0025}},
                {"type": "sine", "freq": 1900, "gain": 0.06, "env": {"attack": 0.0003, "tail": 0.04}},
                {"type": "sine", "freq": 3000, "gain": 0.04, "env": {"attack": 0.0003, "tail": 0.03}}],
             "env": {"attack": 0.0001, "decay": 0.25, "level": 0.2, "tail": 0.2}}]}, c),
        f'{name}_round_drop': at({"comment": f'{name}: a live round bouncing on the floor', "seed": seed + 8, "category": "landing", "layers": [
            {"type": "group", "times": [0.0, 0.08, 0.13], "jitter": {"pitch": 0.03, "gain": 0.3}, "layers": [
                {"type": "noise", "gain": 0.6, "filters": [{"type": "bandpass", "freq": 2600, "q": 2}], "env": {"attack": 0.0002, "tail": 0.006}},
                {"type": "sine", "freq": 2100, "gain": 0.25, "env": {"attack": 0.0003, "tail": 0.06}}],
             "env": {"attack": 0.0001, "decay": 0.2, "level": 0.2, "tail": 0.15}}]}, c),
        f'{name}_stock': at(click(seed + 9, 1500, q=1.5, tail=0.04, ring=800, second=(0.03, 2600), comment=f'{name}: the stock swung and locked'), h),
    }


def prefix_sounds(row, seed):
    # what a prefix rifle's parts add to its kit: the dust cover snapping
    # open or shut, a case flicked out of the port
    k, s = row['sounds']['kit'], row['settings']
    out = {}
    if s.get('cover'):
        out[f'{k}_panel'] = dict(click(seed + 11, 2600, q=1.8, tail=0.03, ring=1400, second=(0.02, 3900), comment=f'{k}: the ejection-port cover snapping open or shut'),
                                 peak=0.655)
    if s.get('copies'):
        out[f'{k}_case_out'] = dict(click(seed + 12, 5200, q=3.0, tail=0.012, ring=3600, gain=0.7, comment=f'{k}: a case flicked out of the port'),
                                    peak=QUIET, category='landing')
    return out


def pistol_kit(name, seed):
    # a pistol's mechanical sounds: the rifle kit and its hammer
    return {**kit(name, seed), f'{name}_hammer': click(seed + 10, 2900, q=2.0, tail=0.03, ring=1700, second=(0.012, 4200),
                                                       comment=f'{name}: the hammer cocked or let down')}


def is_pistol(row):
    return row['settings'].get('line') == 'pistol'


def check(row, ctx):
    s = row['settings']
    if s.get('rotary'):
        for key in ROTARY_SETTINGS:
            if key not in s:
                ctx.fail(row, f'its settings lack "{key}"')
        if not hasattr(model_designs, row['design'] or ''):
            ctx.fail(row, f'design "{row["design"]}" is not a function of model_designs.py')
        if not row.get('smoke'):
            ctx.fail(row, 'it has no "smoke" steps (load and fire one shot)')
        return
    if is_pistol(row):
        model_pistols.check(row, ctx)
        s = dict(s, **{key: None for key in SETTINGS})
    for key in SETTINGS:
        if key not in s:
            ctx.fail(row, f'its settings lack "{key}"')
    for key in ('selector', 'burst'):
        lever = s[key]
        if lever and len(lever['steps']) != len(lever['angles']):
            ctx.fail(row, f'settings.{key} has {len(lever["steps"])} steps but {len(lever["angles"])} angles')
    if not hasattr(model_designs, row['design'] or ''):
        ctx.fail(row, f'design "{row["design"]}" is not a function of model_designs.py')
    if row['sounds']['shot'] not in SHOTS:
        ctx.fail(row, f'shot "{row["sounds"]["shot"]}" is none of the family\'s shots ({", ".join(SHOTS)})')
    if not row.get('smoke'):
        ctx.fail(row, 'it has no "smoke" steps (load and fire one shot)')


def lever_obj(name, placed, spr, key, lever, quiet, order=14):
    (lx, ly), _ = placed[key]
    a = lever['angles']
    n = len(a)
    clips = [clip(step, 0.08, [tr("", "euler_z", [(0, a[i]), (0.08, a[(i + 1) % n])])]) for i, step in enumerate(lever['steps'])]
    return {"name": name, "position": W(lx, ly, -0.5), "components": [
        sr(spr(key), order), {"type": "Collider2D", "shape": "circle", "radius": 0.24},
        {"type": "AnimationPlayer", "clips": clips}, quiet]}


def write_art(row, ctx, order):
    # a row's layers, chamber views and carousel picture (its layers of
    # `order`); returns its design's points and the placed layers
    title, folder = row['name'], row['template']
    label = f'weapon {row["index"]}, {title}' if row['index'] is not None else f'the extra model {title}'
    parts, info = getattr(model_designs, row['design'])()
    placed = write_layers(ctx.out, folder, title, parts)
    write_chamber(ctx.out, folder, title, placed, info['chamber'], ctx.calibre(row))
    if row['picture'] is not None:
        write_picture(ctx.out, row['picture'], label, parts, order, info['length'])
    # a folding stock rests folded, away from where the picture shows it: it casts its own shadow
    write_shadows(ctx.out, folder, title, parts, placed, order, own=('stock',) if (row['settings'] or {}).get('stock') else ())
    return info, placed, sprite_of(folder)


def cover_obj(c, placed, spr, k, quiet):
    # the ejection-port cover: the touched object, its closed picture (with
    # the cover's audio source) and its open one, hidden at the start
    (cx, cy), cbb = placed['cover']
    (ox, oy), _ = placed['cover_open']
    here = W(cx, cy)
    cw, ch = box_of(cbb, 0.2)
    return {"name": c['object'], "position": W(cx, cy, -0.4), "components": [
        {"type": "Collider2D", "shape": "box", "size": [max(cw, 0.6), max(ch, 0.5)]}],
        "scripts": [{"class": c['script'], "fields": {"Panel_Open_Closed": f'{k}_panel'}}],
        "children": [{"name": c['closed'], "position": [0, 0, 0], "components": [sr(spr('cover'), 12), quiet]},
                     {"name": c['open'], "position": [round(W(ox, oy)[0] - here[0], 4), round(W(ox, oy)[1] - here[1], 4), 0],
                      "components": [sr(spr('cover_open'), 12, enabled=False)]}]}


def copy_anchors(info, calibre, k, level):
    # the anchor the ejected rounds are copied under ("Caure", the cases'
    # anchor, is the ejection's), the pictures the copies show and the case's
    # sound as it leaves the port
    return [{"name": "Metkovi", "position": W(*info['port'], -0.5)},
            {"name": "ShellSprite", "components": [sr(f"weapons/generic_fx/case_{calibre}", 20, enabled=False)]},
            {"name": "BulletSprite", "components": [sr(f"weapons/generic_fx/round_{calibre}", 20, enabled=False)]},
            {"name": "SoundObj", "components": [{"type": "AudioSource", "output": "default", "volume": level, "clip": f'{k}_case_out'}]}]


def template(row, ctx):
    idx, title, folder, s, snd = row['index'], row['name'], row['template'], row['settings'], row['sounds']
    info, placed, spr = write_art(row, ctx, PICTURE_ORDER)
    k, shot_name = snd['kit'], snd['shot']
    level = SHOTS[shot_name][1]
    quiet = {"type": "AudioSource", "output": "default", "volume": round(level * HANDLING, 4)}

    n = {**NAMES, **s.get('names', {})}
    outright = s.get('outright', {})
    renamed = s.get('fields', {})

    def fields(f):
        return {renamed.get(key, key): v for key, v in f.items()}

    bindings = {"scrFIRE": n['trigger'], "scrRELOAD": n['handle'], "scrLOCK": n['lock'] if s['selector'] else None, "scrCLIP": n['magazine']}
    if s['stock']:
        bindings["scrGunStock"] = n['stock']
    if s['burst']:
        bindings["scrFrontHandle"] = "lock_2"
    children = [body(placed, spr, bindings)]
    children.append(trigger(placed, spr, s['trigger'], {
        "GunShot": shot_name + '_1', "GunShotVariants": [shot_name + '_2', shot_name + '_3'], "FlashSprites": flash_sprites(row['calibre']),
        "Shells_falls": f'{k}_case', "Locked": f'{k}_dry'},
        travel=[(n['trigger_clip'], 0.06, [(0, 0), (0.06, 18)])] + ([(outright['trigger'], 0.06, [(0, 18), (0.06, 0)])] if 'trigger' in outright else [])))
    children[-1]["components"][-1]["volume"] = level
    children[-1]["name"] = n['trigger']
    children.append(muzzle(info['muzzle'], row['calibre'])[0])
    children += smoke_and_ejection(info['muzzle'], info['port'], row['calibre'], ctx.calibre(row))
    if s.get('port_views', True):
        children += [
            {"name": "Caura11", "position": W(*placed['case_port'][0], -0.02), "components": [sr(spr('case_port'), 13, enabled=False)]},
            {"name": "Metak11", "position": W(*placed['chamber'][0], -0.02), "components": [sr(spr('chamber'), 13, enabled=False)]},
        ]
    if s.get('copies'):
        # the copies fly in the anchor's frame: "Caure" is left unturned
        next(c for c in children if c['name'] == 'Caure').pop('rotation', None)
        children += copy_anchors(info, row['calibre'], k, level)
    # the handle, and the bolt it moves
    (hx, hy), hbb = placed['rel_button']
    # clip tracks set the local position itself: from the part's place back by its travel
    hx0 = W(hx, hy)[0]
    T = info['handle_travel']
    if 'handle' in outright:
        hclips = [clip(n['handle_clip'], 0.12, [tr("", "pos_x", [(0, hx0), (0.12, hx0 + T)])], wrap="clamp_forever"),
                  clip(outright['handle'], 0.08, [tr("", "pos_x", [(0, hx0 + T), (0.08, hx0)])], wrap="clamp_forever")]
    else:
        hclips = [clip(n['handle_clip'], 0.15, [tr("", "pos_x", [(0, hx0), (0.15, hx0 + T)])])]
    if s['bolt_cycle']:
        hclips.append(clip("rel_part_fwd", 0.1, [tr("", "pos_x", [(0, hx0), (0.1, hx0 + T)])]))
    hw, hh = box_of(hbb, 0.2)
    children.append({"name": n['handle'], "position": W(hx, hy, -0.45), "components": [
        sr(spr('rel_button'), 12), {"type": "Collider2D", "shape": "box", "size": [max(hw, 0.5), max(hh, 0.5)]},
        {"type": "AnimationPlayer", "clips": hclips}, quiet],
        "scripts": [{"class": s['handle'], "fields": fields({"Gun_Reload_Back": f'{k}_charge_back', "Gun_Reload_Fwd": f'{k}_charge_fwd',
                                                             "Bull_Fall": f'{k}_round_drop'})}]})
    if s['panel']:
        (px, py), _ = placed['rel_panel']
        px0 = W(px, py)[0]
        children.append({"name": "rel_panel", "position": W(px, py, -0.05), "components": [
            sr(spr('rel_panel'), 11),
            {"type": "AnimationPlayer", "clips": [clip("rel_panel", 0.1, [tr("", "pos_x", [(0, px0), (0.1, px0 + info['panel_travel'])])])]}]})
    if s.get('carrier'):
        # the bolt carrier: back and home again on each shot and each ejecting pull
        c = s['carrier']
        (px, py), _ = placed['rel_panel']
        px0, px1 = W(px, py)[0], W(px, py)[0] + info['panel_travel']
        children.append({"name": c['object'], "position": W(px, py, -0.05), "components": [
            sr(spr('rel_panel'), 11),
            {"type": "AnimationPlayer", "clips": [clip(c['back'], 0.03, [tr("", "pos_x", [(0, px0), (0.03, px1)])], wrap="clamp_forever"),
                                                  clip(c['fwd'], 0.09, [tr("", "pos_x", [(0, px1), (0.09, px0)])], wrap="clamp_forever")]}]})
    if s.get('cover'):
        children.append(cover_obj(s['cover'], placed, spr, k, quiet))
    if s['selector']:
        lv = lever_obj(n['lock'], placed, spr, 'lock', s['selector'], quiet)
        lv["scripts"] = [{"class": s['selector']['script'], "fields": {"cock": f'{k}_selector'}}]
        if s.get('cover'):
            lv["scripts"][0]["fields"]["Panel_Open_Closed"] = f'{k}_panel'
        children.append(lv)
    if s['burst']:
        lv = lever_obj("lock_2", placed, spr, 'lock_2', s['burst'], quiet)
        lv["scripts"] = [{"class": s['burst']['script'], "fields": {"cock": f'{k}_selector'}}]
        children.append(lv)
    # the magazine: out (below its seat) at the start
    (gx, gy), gbb = placed['mag']
    seat = W(gx, gy, -0.3)
    at, out = (seat[0], seat[1], 0), rest_pose(placed, seat)
    up = 0.15 * s['insert_speed']
    gw, gh = box_of(gbb)
    children.append({"name": n['magazine'], "position": [out[0], out[1], seat[2]], "rotation": out[2], "components": [
        sr(spr('mag'), 7), {"type": "Collider2D", "shape": "box", "size": [min(gw, 1.6), min(gh, 1.8)]},
        {"type": "AnimationPlayer", "clips": [mag_move(n['mag_out'], 0.18, at, out), mag_move(n['mag_in'], up, out, at)]},
        quiet],
        "scripts": [{"class": s['magazine'], "fields": fields({"clip_out": f'{k}_mag_out', "clip_in": f'{k}_mag_in'})}], **mag_shadow(placed, spr)})
    if s['catch']:
        (cx, cy), _ = placed['clip_button']
        cx0 = W(cx, cy)[0]
        children.append({"name": n['catch'], "position": W(cx, cy, -0.4), "components": [
            sr(spr('clip_button'), 13),
            {"type": "AnimationPlayer", "clips": [clip(s['catch']['clip'], 0.08, [tr("", "pos_x", [(0, cx0), (0.08, cx0 + 0.06)])])] +
             ([clip(s['catch']['release'], 0.08, [tr("", "pos_x", [(0, cx0 + 0.06), (0.08, cx0)])])] if 'release' in s['catch'] else [])}] +
            ([quiet] if s['catch'].get('sounds') else [])})
    if s['stock']:
        (sx, sy), sbb = placed['stock']
        folded = s['stock']['folded']
        sw_, sh_ = box_of(sbb)
        turn = [(0, folded), (0.25, 0)]
        shadow, shadow_keys = turning_shadow(placed, spr, 'stock_shadow', 'stock', "StockShadow", turn)
        children.append({"name": n['stock'], "position": W(sx, sy, -0.2), "rotation": folded, "components": [
            sr(spr('stock'), 6),
            {"type": "Collider2D", "shape": "box", "offset": [round(sw_ / 2 - 0.2, 3), 0], "size": [max(sw_ - 0.4, 0.6), 0.6]},
            {"type": "AnimationPlayer", "clips": [clip(n['stock_clip'], 0.25, [tr("", "euler_z", turn, interp="smooth")] + shadow_keys)]},
            quiet],
            "scripts": [{"class": n['stock_script'], "fields": {"cock": f'{k}_stock'}}], "children": [shadow]})
    cnt = counter(s['capacity'], s['counter'])
    cnt[0]['name'] = n['counter']
    cnt[0]['scripts'][0]['fields'] = {}
    children += cnt
    tpl = {"comment": f"{'Weapon ' + str(idx) if idx is not None else 'Extra model'}, \"{title}\": a per-model weapon (trigger {s['trigger']}, "
                      f"handle {s['handle']}, magazine {s['magazine']}, counter {s['counter']}"
                      f"{', selector ' + s['selector']['script'] if s['selector'] else ''}{', burst selector ' + s['burst']['script'] if s['burst'] else ''}"
                      f"{', folding stock ' + n['stock_script'] if s['stock'] else ''}). Untagged: its action buttons call the parts' touch handlers. "
                      f"The magazine starts out of its well. Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "children": children}}
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)


def rotary_sounds(name, seed):
    # the rotary gun's own sounds: the switch's spin-up whine and wind-down,
    # the whirr of one barrel step, the firing roar, the belt links landing
    motor = lambda f0, f1, length, gain: {"type": "saw", "freq": f0, "to": f1, "sweep": length, "gain": gain,
                                          "filters": [{"type": "lowpass", "freq": 2400}], "env": {"attack": 0.02, "body": length - 0.06, "tail": 0.08}}
    whine = lambda f0, f1, length: {"type": "sine", "freq": f0, "to": f1, "sweep": length, "gain": 0.35,
                                    "env": {"attack": 0.03, "body": length - 0.08, "tail": 0.1}}
    h = 0.38
    return {
        f'{name}_spin': {"comment": f'{name}: the motor spinning the barrels up: a rising whine', "seed": seed, "peak": h, "layers": [
            motor(70, 420, 0.6, 0.5), whine(300, 1900, 0.6),
            {"type": "noise", "gain": 0.15, "filters": [{"type": "bandpass", "freq": 1200, "to": 3600, "sweep": 0.6, "q": 1.5}],
             "env": {"attack": 0.05, "body": 0.5, "tail": 0.1}}]},
        f'{name}_end': {"comment": f'{name}: the barrels winding down: a falling whine', "seed": seed + 1, "peak": h, "layers": [
            motor(420, 60, 0.9, 0.45), whine(1900, 200, 0.9),
            {"type": "noise", "gain": 0.12, "filters": [{"type": "bandpass", "freq": 3400, "to": 900, "sweep": 0.9, "q": 1.5}],
             "env": {"attack": 0.01, "body": 0.7, "tail": 0.2}}]},
        f'{name}_whirr': {"comment": f'{name}: one barrel step of the turning cluster', "seed": seed + 2, "peak": 0.3, "layers": [
            {"type": "noise", "gain": 0.4, "filters": [{"type": "bandpass", "freq": 1500, "q": 2}],
             "tremolo": {"rate": 60, "depth": 0.6}, "env": {"attack": 0.01, "body": 0.05, "tail": 0.06}},
            {"type": "sine", "freq": 640, "to": 560, "sweep": 0.12, "gain": 0.25, "env": {"attack": 0.01, "body": 0.04, "tail": 0.07}}]},
        f'shot_762_{name}': dict(shot(seed + 3, 1700, 12000, 110, 40, 0.06, 0.16, 800, 0.2, 0.3, 2.6,
                                  comment=f'{name}: a burst of the rotary gun: a tearing roar of rounds a few milliseconds apart',
                                  extra=[{"comment": "the next rounds of the burst", "type": "group", "times": [0.0, 0.025, 0.05, 0.075, 0.1],
                                          "jitter": {"pitch": 0.05, "gain": 0.25}, "layers": [
                                              {"type": "noise", "gain": 0.5, "filters": [{"type": "bandpass", "freq": 1300, "q": 1.2}],
                                               "env": {"attack": 0.0003, "tail": 0.02}}]}])),
        f'{name}_links': {"comment": f'{name}: belt links and a case landing: a light metal jingle', "seed": seed + 4, "category": "landing", "peak": QUIET, "layers": [
            {"type": "group", "times": [0.0, 0.06, 0.1, 0.18], "jitter": {"pitch": 0.05, "gain": 0.3}, "layers": [
                {"type": "sine", "freq": 5200, "gain": 0.5, "env": {"attack": 0.0002, "tail": 0.006}},
                {"type": "noise", "gain": 0.2, "filters": [{"type": "bandpass", "freq": 3600, "q": 2}], "env": {"attack": 0.0002, "tail": 0.003}},
                {"type": "sine", "freq": 2300, "gain": 0.05, "env": {"attack": 0.0003, "tail": 0.03}}],
             "env": {"attack": 0.0001, "decay": 0.25, "level": 0.2, "tail": 0.2}}]},
    }


def rotary_template(row, ctx):
    idx, title, folder, s, snd = row['index'], row['name'], row['template'], row['settings'], row['sounds']
    parts, info = getattr(model_designs, row['design'])()
    spr = sprite_of(folder)
    placed = write_layers(ctx.out, folder, title, parts)
    # the picture and the shadow show the cluster as it rests: three barrels side by side
    ax, ay = info['axis']
    shown = dict(parts, cluster=([model_designs.barrel(-780, -330, ay + dy, 14) for dy in (-info['radius'], 0, info['radius'])], None))
    order = ['mag', 'cluster', 'frame', 'trigger', 'lock']
    if row['picture'] is not None:
        write_picture(ctx.out, row['picture'], f'weapon {idx}, {title}', shown, order, info['length'])
    write_shadows(ctx.out, folder, title, shown, placed, order)
    k = snd['kit']
    level = ROTARY_LEVEL
    quiet = {"type": "AudioSource", "output": "default", "volume": round(level * HANDLING, 4)}
    children = [body(placed, spr, {"scrFIRE": "trigger", "scrRELOAD": None, "scrLOCK": "lock", "scrCLIP": "clip_full"})]
    children.append(trigger(placed, spr, s['trigger'], {"GunShot": snd['shot'] + '_1', "GunShotVariants": [snd['shot'] + '_2', snd['shot'] + '_3'],
                                                        "Shells_falls": f'{k}_links', "Locked": f'{k}_dry'},
                            travel=[("trigger_back", 0.06, [(0, 0), (0.06, 18)])]))
    children[-1]["components"][-1]["volume"] = level
    children.append(muzzle(info['muzzle'], row['calibre'])[0])
    children += smoke_and_ejection(info['muzzle'], info['port'], row['calibre'], ctx.calibre(row))
    # the barrel cluster: six barrels around its axis, one marked, turned by vulcan_cyl
    (ax, ay), r = info['axis'], info['radius'] / 100
    barrels = []
    for i in range(6):
        a = 60 * i
        layer = 'barrel_mark' if i == 0 else 'barrel'
        barrels.append({"name": f"Barrel{i + 1}", "position": [0, round(r * math.sin(math.radians(a)), 4), round(-r * math.cos(math.radians(a)), 4)],
                        "rotation": [a, 0, 0], "components": [sr(spr(layer), 4 if 90 < a < 270 else 5)]})
    children.append({"name": "Cylindar", "position": W(ax, ay, 0), "components": [quiet], "children": barrels,
                     "scripts": [{"class": "vulcan_cyl", "fields": {"minigun_working_low": f'{k}_whirr'}}]})
    # the switch: a rocker, off back and on forward
    (lx, ly), _ = placed['lock']
    children.append({"name": "lock", "position": W(lx, ly, -0.5), "components": [
        sr(spr('lock'), 14), {"type": "Collider2D", "shape": "circle", "radius": 0.28},
        {"type": "AnimationPlayer", "clips": [clip("locked_auto", 0.1, [tr("", "euler_z", [(0, 0), (0.1, -35)])], wrap="clamp_forever"),
                                              clip("auto_locked", 0.1, [tr("", "euler_z", [(0, -35), (0.1, 0)])], wrap="clamp_forever")]},
        quiet], "scripts": [{"class": s['switch'], "fields": {"start_gun": f'{k}_spin', "minigun_end": f'{k}_end'}}]})
    # the box: off (below its place) at the start
    (gx, gy), gbb = placed['mag']
    seat = W(gx, gy, -0.3)
    at, out = (seat[0], seat[1], 0), rest_pose(placed, seat, info['mag_drop'])
    gw, gh = box_of(gbb)
    children.append({"name": "clip_full", "position": [out[0], out[1], seat[2]], "rotation": out[2], "components": [
        sr(spr('mag'), 7), {"type": "Collider2D", "shape": "box", "size": [min(gw, 2.0), min(gh, 1.8)]},
        {"type": "AnimationPlayer", "clips": [mag_move("clip_down", 0.2, at, out), mag_move("clip_up", 0.2, out, at)]},
        quiet], "scripts": [{"class": s['magazine'], "fields": {"clip_out": f'{k}_mag_out', "clip_in": f'{k}_mag_in'}}], **mag_shadow(placed, spr)})
    # the shot sound's relay
    children.append({"name": "SoundEff", "scripts": [{"class": "testEff", "fields": {}}]})
    children.append({"name": "SoundObj", "components": [{"type": "AudioSource", "output": "default", "volume": level}]})
    cnt = counter(s['capacity'], s['counter'])
    cnt[0]['scripts'][0]['fields'] = {}
    children += cnt
    tpl = {"comment": f"Weapon {idx}, \"{title}\": a rotary machine gun (trigger {s['trigger']}, switch {s['switch']}, barrel cluster "
                      f"vulcan_cyl, box {s['magazine']}, counter {s['counter']}). Untagged: its action buttons call the parts' touch "
                      f"handlers. The box starts off the gun. Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "children": children}}
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)


def test_table(rows):
    lines = []
    for r in rows:
        if r['index'] is None or is_pistol(r) or r['settings'].get('rotary'):
            continue
        s = r['settings']
        sel = s['selector']['script'] if s['selector'] else ''
        n = {**NAMES, **s.get('names', {})}
        cover = s['cover']['object'] if s.get('cover') else ''
        lines.append(f'      {{{r["index"]}, "{r["template"]}", "{s["trigger"]}", {s["capacity"]}, "{r["sounds"]["shot"]}", '
                     f'"{r["sounds"]["kit"]}", "{r["recoil"]["name"]}", "{sel}", "{n["magazine"]}", "{n["mag_out"]}", "{n["mag_in"]}", '
                     f'"{n["trigger"]}", "{n["handle"]}", "{n["lock"]}", "{n["stock"]}", "{cover}"}},')
    return ('// model_cases.h: the per-model weapons as the tests play them, one row per\n'
            '// weapon of the weapon manifest. Written by tools/weapon_art/gen.py; edit\n'
            '// tools/weapon_art/weapons.json and run the generator instead.\n'
            '#pragma once\n\n#include <vector>\n\nnamespace gb::models_test {\n\n'
            'struct ModelCase {\n'
            '  int index;\n'
            '  const char* root;      // the template\'s root object\n'
            '  const char* trigger;   // the trigger script\n'
            '  int capacity;\n'
            '  const char* shot;      // recipe name; takes end in _1.._3\n'
            '  const char* kit;       // prefix of its mechanical sounds\n'
            '  const char* recoil;    // the holder\'s recoil clip\n'
            '  const char* selector;  // the selector script ("" for none)\n'
            '  const char* magazine;  // the magazine object, and its clips out and in\n'
            '  const char* mag_out;\n'
            '  const char* mag_in;\n'
            '  const char* trigger_object;  // the trigger, handle, lever and stock objects\n'
            '  const char* handle_object;\n'
            '  const char* lever_object;\n'
            '  const char* stock_object;\n'
            '  const char* cover;  // the ejection-port cover a player opens by touch ("" for none)\n'
            '};\n\n'
            'inline const std::vector<ModelCase>& model_weapons() {\n'
            '  static const std::vector<ModelCase> w = {\n' + '\n'.join(lines) + '\n  };\n  return w;\n}\n\n'
            '}  // namespace gb::models_test\n')


def build(rows, ctx):
    sheet = {}
    for name, (recipe, _) in SHOTS.items():
        sheet[name] = recipe
    # each line its own seeds, so that a new row leaves the others' sounds as they are
    rifles = [r for r in rows if not is_pistol(r) and 'names' not in r['settings']]
    prefixed = [r for r in rows if not is_pistol(r) and 'names' in r['settings']]
    pistols = [r for r in rows if is_pistol(r)]
    for i, row in enumerate(rifles):
        check(row, ctx)
        sheet.update(kit(row['sounds']['kit'], 8000 + 20 * i))
        if row['settings'].get('rotary'):
            sheet.update(rotary_sounds(row['sounds']['kit'], 8010 + 20 * i))
    for i, row in enumerate(prefixed):
        check(row, ctx)
        sheet.update(kit(row['sounds']['kit'], 9500 + 20 * i))
        sheet.update(prefix_sounds(row, 9500 + 20 * i))
    for i, row in enumerate(pistols):
        check(row, ctx)
        sheet.update(pistol_kit(row['sounds']['kit'], 9000 + 20 * i))
    ctx.out.json(SHEET, {"comment": "Sounds of the per-model weapons, written by tools/weapon_art/families/models.py: one shot per calibre "
                                    "(three takes) and each weapon's mechanical sounds, 15 dB (handling) and 27 dB (cases) below its shot. "
                                    "Shots are dry: the forest and city reverb comes from the mixer.", "sounds": sheet})
    for row in rows:
        if is_pistol(row):
            level = SHOTS[row['sounds']['shot']][1]
            model_pistols.template(row, ctx, level, round(level * HANDLING, 4), write_art)
        elif row['settings'].get('rotary'):
            rotary_template(row, ctx)
        else:
            template(row, ctx)
    ctx.out.text(TEST_TABLE, test_table(rows))
