# families/shotgun.py: the shotguns: action gizmoShotgun (a pump worked by
# drag, button and shake, or a lever worked by swipe, button and shake),
# trigger shotguntrigger, counter bulletsNo, the tube loader DragObject, and
# where the weapon has them the tang safety swipeLockShotgun and the
# half-cock hammer orozShotgun. Writes each row's layers, carousel picture
# and template, and the family's sound sheet.
#
# Row settings: kind ("pump" or "lever"), cap (rounds in the tube), rate
# (the trigger's fireRate), travel (pump: how far the fore-end moves back,
# world units, negative; lever: how far the bolt slides back), model (the
# trigger's model flag: "Chainsaw", "c6_12" or null), and the flags gatling
# (working the action throws out a live round), safety (a tang safety
# lever), hammer (an external hammer with half cock; the trigger then fires
# only from full cock, one shot a pull), lever_open (the lever's opening
# angle, degrees). Row sounds: shot (recipe with three takes), back and fwd
# (the action opened and closed), case (a fired hull landing), round (a
# live shell dropping), in and refused (the loader's shell in; refused),
# and safety_on / safety_off or hammer where the weapon has them.
import designs_shotgun
import sounds
from designs_shotgun import shell_shapes, hull_shapes
from parts import without_false
from parts.layers import sprite_of, write_layers, write_chamber, write_picture, write_shadows
from parts.effects import muzzle, smoke_and_ejection, flash_sprites
from parts.body import body
from parts.trigger import trigger, TRAVEL
from parts.counter import counter
from parts.shotgun_action import pump, lever, carrier, port_cover, chamber_views, tang_safety, hammer
from parts.tube import loose_shell, loading_port, loading_gate

SHEET = 'assets/sounds/shotgun_weapons.json'
# layers of the carousel picture, back to front
PICTURE_ORDER = ['carrier', 'frame', 'bolt', 'gate', 'trigger', 'port_cover', 'pump', 'lever', 'hammer', 'lock']
# the trigger plays only its pull and its return
TRIGGER_TRAVEL = [t for t in TRAVEL if t[0] in ('trigger_back', 'trigger_idle')]
MODELS = (None, 'Chainsaw', 'c6_12')


def check(row, ctx):
    s = row['settings']
    for key in ('kind', 'cap', 'rate', 'travel'):
        if key not in s:
            ctx.fail(row, f'its settings lack "{key}"')
    if s['kind'] not in ('pump', 'lever'):
        ctx.fail(row, f'settings.kind is "{s["kind"]}", not pump or lever')
    if s.get('model') not in MODELS:
        ctx.fail(row, f'settings.model is "{s.get("model")}", not one of Chainsaw, c6_12 or null')
    if not hasattr(designs_shotgun, row['design'] or ''):
        ctx.fail(row, f'design "{row["design"]}" is not a function of designs_shotgun.py')
    snd = row['sounds']
    names = ['back', 'fwd', 'case', 'round', 'in', 'refused'] + (['safety_on', 'safety_off'] if s.get('safety') else []) + \
            (['hammer'] if s.get('hammer') else [])
    for n in ['shot'] + names:
        if n not in snd:
            ctx.fail(row, f'its sounds lack "{n}"')
    ctx.need_sounds(row, [snd['shot']] + [snd[n] for n in names])
    if not row.get('smoke'):
        ctx.fail(row, 'it has no "smoke" steps (how a player fires one shot from the fresh stage)')


def shell_views(x, y, L, d):
    # the shell seen in the open action and a fired hull in the port, small
    # enough for the closed bolt to cover them
    return shell_shapes(x, y, L * 2.4, d * 1.5), hull_shapes(x, y, L * 2.4, d * 1.5)


def effects(info, calibre, dims):
    return muzzle(info['muzzle'], calibre) + smoke_and_ejection(info['muzzle'], info['port'], calibre, dims)


def template(row, ctx):
    idx, title, folder, s, snd = row['index'], row['name'], row['template'], row['settings'], row['sounds']
    label = f'weapon {idx}, {title}' if idx is not None else f'the extra model {title}'
    parts, info = getattr(designs_shotgun, row['design'])()
    spr = sprite_of(folder)
    placed = write_layers(ctx.out, folder, title, parts)
    write_chamber(ctx.out, folder, title, placed, info['chamber'], ctx.calibre(row), views=shell_views)
    if row['picture'] is not None:
        write_picture(ctx.out, row['picture'], label, parts, PICTURE_ORDER, info['length'])
    # a lever swings down away from its place in the picture: it casts its own shadow
    write_shadows(ctx.out, folder, title, parts, placed, PICTURE_ORDER, own=('lever',) if s['kind'] == 'lever' else ())

    is_pump = s['kind'] == 'pump'
    hammer_ = s.get('hammer', False)
    action_path = "Action/PumpHolder/rel_button" if is_pump else "rel_button"
    children = [body(placed, spr, without_false({"scrFIRE": "trigger", "scrRELOAD": action_path,
                                                 "scrLOCK": "oroz" if hammer_ else False, "scrAttGrenade": "Shell"}))]
    children.append(trigger(placed, spr, "shotguntrigger", without_false({
        "fireRate": s['rate'], "lockFree": True, "SemiAuto": hammer_, "Oroz": hammer_,
        **({s['model']: True} if s.get('model') else {}),
        "GunShot": snd['shot'] + '_1', "GunShotVariants": [snd['shot'] + '_2', snd['shot'] + '_3'], "FlashSprites": flash_sprites(row['calibre']),
        "Locked": "dry_click", "LockedReleased": "trigger_reset"}), travel=TRIGGER_TRAVEL))
    children += effects(info, row['calibre'], ctx.calibre(row))
    children += chamber_views(placed, spr)
    action_fields = {"XlockMin": 0, "XlockMax": s['travel'] if is_pump else -1, "sacmara": is_pump, "leverAction": not is_pump,
                     "gatling": s.get('gatling', False), "metakCev": "Metak",
                     "Gun_Reload_Back": snd['back'], "Gun_Reload_Fwd": snd['fwd'], "Bull_Fall": snd['round'], "Shell_Fall": snd['case']}
    if is_pump:
        children.append(pump(placed, spr, s['travel'], "gizmoShotgun", without_false(action_fields)))
        children.append(port_cover(placed, spr))
    else:
        children.append(lever(placed, spr, s.get('lever_open', -48), -s['travel'], "gizmoShotgun", without_false(action_fields)))
        children.append(carrier(placed, spr))
        children.append(loading_gate(placed, spr))
    if s.get('safety'):
        children.append(tang_safety(placed, spr, 0.14, "swipeLockShotgun", {"on": snd['safety_on'], "off": snd['safety_off'], "lockFree": True}))
    if hammer_:
        children.append(hammer(placed, spr, "orozShotgun", {"cock": snd['hammer']}))
    children += counter(s['cap'])
    children.append(loading_port(info['loading_port']))
    children.append(loose_shell(placed, spr, info['shell_rest'], info['loading_port'], "DragObject", without_false({
        "distance": 8, "grenadeIn": snd['in'], "PatronOff": snd['refused'], "leverAction": not is_pump})))
    head = f'Weapon {idx}, "{title}"' if idx is not None else f'Extra model "{title}"'
    what = ("a pump shotgun: the fore-end under \"Action\" (mirrored in x, so that pulling it to the right moves it back) drives the bolt"
            if is_pump else "a lever-action shotgun: the lever turns about \"rel_button\", the carrier \"Repertir\" lifts the next shell,"
                            " shells go in through the gate \"LoadingGate1\"")
    tpl = {"comment": f"{head}: {what}. Scripts: action gizmoShotgun, trigger shotguntrigger, counter bulletsNo, the loose shell "
                      f"DragObject{', the tang safety swipeLockShotgun' if s.get('safety') else ''}"
                      f"{', the hammer orozShotgun' if hammer_ else ''}. Tagged novaOruzja: its action buttons send messages. "
                      f"Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "tag": "novaOruzja", "children": children}}
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)


# ---- sounds ------------------------------------------------------------------

def slide(seed, f0, f1, length, stop_f, thump, peak, comment):
    # a part sliding on steel and stopping: a scrape, the stop's click and its thump
    r = sounds.scrape(seed, f0, f1, length, stop_f, comment=comment)
    r['layers'].append({"type": "sine", "freq": thump, "to": thump * 0.7, "gain": 0.45, "delay": length,
                        "env": {"attack": 0.0006, "tail": 0.09}})
    r['peak'] = peak
    return r


def bounce(seed, times, noise_f, ring, ring2, ring_tail, peak, comment):
    # something small landing and bouncing: a tap and its ring at each bounce
    return {"comment": comment, "seed": seed, "peak": peak, "layers": [
        {"type": "group", "times": times, "jitter": {"pitch": 0.03, "gain": 0.35}, "layers": [
            {"type": "noise", "gain": 0.7, "filters": [{"type": "bandpass", "freq": noise_f, "q": 1.6}], "env": {"attack": 0.0002, "tail": 0.012}},
            {"type": "sine", "freq": ring, "gain": 0.4, "env": {"attack": 0.0003, "tail": ring_tail}},
            {"type": "sine", "freq": ring2, "gain": 0.2, "env": {"attack": 0.0003, "tail": ring_tail * 0.6}}],
         "env": {"attack": 0.0001, "decay": 0.25, "level": 0.25, "tail": 0.2}}]}


def with_peak(recipe, peak):
    recipe['peak'] = peak
    return recipe


# Levels (peak of each sound, linear): the handling sounds sit 12 to 20 dB
# below the shot and the landings 25 to 30 dB below it, as the scripts play
# them (measured by their loudest 50 ms; see the family's note).
S = {
    "shot_12ga": sounds.shot(1201, 700, 7000, 58, 21, 0.2, 0.62, 420, 0.85, 1.5, 2.9,
                             comment="12 gauge: no supersonic crack, a broad blast with a deep thump and a long rolling tail; "
                                     "the pump's trigger plays it 1.3 times faster, so it is rendered low",
                             extra=[{"comment": "blast of the shot column and its wad", "type": "noise", "colour": "white", "gain": 0.6,
                                     "delay": 0.001, "filters": [{"type": "bandpass", "freq": 380, "q": 0.8}],
                                     "env": {"attack": 0.0005, "decay": 0.05, "level": 0.3, "tail": 0.45}},
                                    {"comment": "the action's rattle", "type": "noise", "gain": 0.08, "delay": 0.06,
                                     "filters": [{"type": "bandpass", "freq": 1800, "q": 2}], "env": {"attack": 0.0003, "tail": 0.05}}]),
    "pump_back": slide(1202, 700, 480, 0.1, 1500, 170, 0.45, "the fore-end pulled back: wood and steel sliding, the bolt unlocking with a clack"),
    "pump_fwd": slide(1203, 480, 900, 0.08, 2100, 220, 0.48, "the fore-end pushed home: the bolt locks with a hard chk"),
    "lever_open": slide(1204, 1100, 700, 0.1, 1700, 260, 0.45, "the lever swung down: the bolt runs back, the spent shell is pulled"),
    "lever_close": slide(1205, 700, 1200, 0.09, 2300, 300, 0.49, "the lever closed: the carrier snaps up and the bolt locks"),
    "shell_in": with_peak(sounds.click(1206, 1500, q=1.4, tail=0.05, ring=650, second=(0.06, 2500),
                                       comment="a shell pushed into the tube past its latch: a plastic thump and the latch click"), 0.45),
    "shell_refused": with_peak(sounds.click(1207, 1100, q=1.2, tail=0.03, gain=0.7, comment="a shell knocking on a closed or full tube"), 0.3),
    "hull_land": bounce(1208, [0.0, 0.1, 0.17], 1300, 900, 1700, 0.08, 0.22, "a fired plastic hull landing: dull taps, a little ring of its brass head"),
    "shell_drop": bounce(1209, [0.0, 0.12, 0.2], 1000, 700, 1350, 0.1, 0.2, "a live shell dropping: heavier and duller than a hull"),
    "tang_safety": with_peak(sounds.click(1210, 3800, q=3.0, tail=0.018, ring=2000, comment="the tang safety slid to its other detent"), 0.6),
    "tang_stop": with_peak(sounds.click(1211, 2600, q=1.5, tail=0.012, gain=0.5, comment="the tang safety pushed against its stop: it is there already"), 0.65),
    "lever_hammer": with_peak(sounds.click(1212, 2900, tail=0.02, ring=1600, second=(0.025, 3900),
                                           comment="the hammer of the lever gun moved a notch"), 0.7),
}
COMMENT = ("Sounds of the shotguns: the 12-gauge shot (three takes) and the handling sounds of the pump and the lever action: "
           "strokes, shells in and refused, hulls and shells landing, the tang safety and the hammer. Shots are dry: the "
           "forest and city reverb comes from the mixer. Levels are set by each recipe's peak (see its comment).")


def build(rows, ctx):
    ctx.out.json(SHEET, {"comment": COMMENT, "sounds": S}, newline=False)
    for row in rows:
        check(row, ctx)
        template(row, ctx)
