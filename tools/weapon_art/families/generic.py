# families/generic.py: the generic firearm: trigger mguntrigger (one switch
# per weapon), magazine clip_scriptN, counter bulletsNo, action gizmo (slide,
# charging handle or bolt), selector swipeHoriz and, on hammer weapons, the
# hammer orozS. Writes each row's layers, carousel picture and template, the
# shared effect sprites, the sound sheet and the tests' table of weapons.
#
# Row settings: switch (the trigger's weapon switch), cap (magazine
# capacity), rate (seconds between automatic shots), lock ("two", "three"
# or "none": the selector), mag_drop (world units the magazine falls when
# out), and the flags hammer, double, pistol, slide_release, release_bolt,
# sniper, lockFree, fullAuto, ak47_lock (the selector's first fire position is
# automatic and its last single shots). Row sounds: shot (recipe with three takes),
# case (the landing case), back and fwd (the action pulled and let go).
import designs
import generic_model_designs
import prefabs
import sounds
from parts import without_false
from parts.layers import sprite_of, write_layers, write_chamber, write_picture, write_shadows
from parts.effects import muzzle, port_smoke, smoke_and_ejection, chamber_views, flash_sprites
from parts.body import body
from parts.trigger import trigger
from parts.action import action, slide_stop
from parts.selector import selector
from parts.hammer import hammer
from parts.magazine import magazine
from parts.counter import counter

# layers of the carousel picture, back to front
PICTURE_ORDER = ['mag', 'bolt', 'frame', 'trigger', 'hammer', 'slide', 'handle', 'slide_release', 'lock']
# trigger switches whose shot puffs smoke from the port as well ("smoke2")
PORT_SMOKE = {'Webley'}
# the mechanics sheet's case landing has takes: the trigger plays one, the action another
CASE_TAKES = {'case_land': ('_1', '_2')}
TEST_TABLE = 'tests/weapons/generic/weapon_cases.h'


def design_of(name):
    # the carousel weapons' designs and the extra models' designs
    for module in (designs, generic_model_designs):
        if name and hasattr(module, name):
            return getattr(module, name)
    return None


def check(row, ctx):
    s = row['settings']
    for key in ('switch', 'cap', 'rate', 'lock', 'mag_drop'):
        if key not in s:
            ctx.fail(row, f'its settings lack "{key}"')
    if s['lock'] not in ('two', 'three', 'none'):
        ctx.fail(row, f'settings.lock is "{s["lock"]}", not one of two, three, none')
    if not design_of(row['design']):
        ctx.fail(row, f'design "{row["design"]}" is not a function of designs.py or generic_model_designs.py')
    snd = row['sounds']
    ctx.need_sounds(row, [snd['shot'], snd['case'], snd['back'], snd['fwd']])


def template(row, ctx):
    idx, title, folder, s, snd = row['index'], row['name'], row['template'], row['settings'], row['sounds']
    label = f'weapon {idx}, {title}' if idx is not None else f'the extra model {title}'
    parts, info = design_of(row['design'])()
    spr = sprite_of(folder)
    placed = write_layers(ctx.out, folder, title, parts)
    write_chamber(ctx.out, folder, title, placed, info['chamber'], ctx.calibre(row))
    if row['picture'] is not None:
        write_picture(ctx.out, row['picture'], label, parts, PICTURE_ORDER, info['length'])
    write_shadows(ctx.out, folder, title, parts, placed, PICTURE_ORDER)

    is_pistol = s.get('pistol', False)
    sniper = s.get('sniper', False)
    hammer_ = s.get('hammer', False)
    case_trigger, case_action = CASE_TAKES.get(snd['case'], ('', ''))
    children = [body(placed, spr, {"scrFIRE": "trigger", "scrRELOAD": "Action/SlideHolder/rel_button",
                                   "scrLOCK": "lock" if s['lock'] != 'none' else None, "scrCLIP": "clip"})]
    children.append(trigger(placed, spr, "mguntrigger", without_false({
        "fireRate": s['rate'], s['switch']: True, "OrozFree": not hammer_, "Oroz": hammer_,
        "doubleAction": s.get('double', False), "Pistol": is_pistol, "BoltBack": not sniper, "slideRelease": s.get('slide_release', False),
        "fullAuto": s.get('fullAuto', False), "ak47_lock": s.get('ak47_lock', False), "lockFree": s.get('lockFree', False), "SndEfekti": True,
        "GunShot": snd['shot'] + '_1', "GunShotVariants": [snd['shot'] + '_2', snd['shot'] + '_3'],
        "FlashSprites": flash_sprites(row['calibre']),
        "boltCatch": "slide_catch", "Shells_falls": snd['case'] + case_trigger,
        "Locked": "dry_click", "LockedReleased": "trigger_reset", "objToMove": "Action/SlideHolder/rel_button"})))
    children += muzzle(info['muzzle'], row['calibre'])
    if s['switch'] in PORT_SMOKE:
        children.append(port_smoke(info['port']))
    children += smoke_and_ejection(info['muzzle'], info['port'], row['calibre'], ctx.calibre(row))
    children += chamber_views(placed, spr)
    children += action(placed, spr, info['slide_travel'], "gizmo", without_false({
        "XlockMin": 0, "XlockMax": info['slide_travel'], "pistol": is_pistol, "sniper": sniper, "metakCev": "Metak",
        "Gun_Reload_Back": snd['back'], "Gun_Reload_Fwd": snd['fwd'], "Bull_Fall": "round_drop",
        "Shell_Fall": snd['case'] + case_action, "SniperHandle": "bolt_handle"}),
        handle=sniper, panel_travel=info.get('panel_travel', 0))
    children.append(selector(placed, spr, s['lock'], "swipeHoriz", without_false({
        "lockFree": s.get('lockFree', False), "threeStates": s['lock'] == 'three',
        "on": "selector" if s['lock'] == 'three' else "safety_click", "off": "safety_click", "lockedsnd": "dry_click"})))
    if hammer_:
        children.append(hammer(placed, spr, "orozS", {"triger_hammer": True, "cock": "hammer_cock"}))
    children.append(magazine(placed, spr, s['mag_drop'], "clip_scriptN", dict(
        {"ImaShake": True, "clip_in": "mag_slide", "clip_in_full": "mag_in", "clip_out": "mag_out"},
        **({"releaseBolt": True, "objToMove": "Action/SlideHolder/rel_button"} if s.get('release_bolt') else {}))))
    if s.get('slide_release'):
        children.append(slide_stop(placed, spr))
    children += counter(s['cap'])
    head = f'Weapon {idx}, "{title}"' if idx is not None else f'Extra model "{title}"'
    tpl = {"comment": f"{head}: a generic firearm (trigger mguntrigger with the {s['switch']} switch, magazine clip_scriptN, "
                      f"counter bulletsNo, action gizmo, selector swipeHoriz{', hammer orozS' if hammer_ else ''}). Tagged novaOruzja: "
                      f"its action buttons send messages. The action part sits under \"Action\", mirrored in x, so that pulling it to the "
                      f"right moves it back (its local x falls). Made by the weapon art generator; layers under sprites/weapons/{folder}/.",
           "object": {"name": folder, "tag": "novaOruzja", "children": children}}
    ctx.out.json(ctx.template_path(row), tpl, ensure_ascii=False)


# the carousel place where the tests show an extra model (the MPX's: action buttons 1 to 4)
MODEL_PLACE = 24


def test_table(rows):
    b = lambda v: 'true' if v else 'false'

    def case(r, index, model):
        s, snd = r['settings'], r['sounds']
        return (f'      {{{index}, "{r["template"]}", {s["cap"]}, "{snd["shot"]}", {b(s.get("hammer"))}, '
                f'{b(s["lock"] != "none")}, {b(s.get("sniper"))}, "{r["recoil"]["name"]}"{model}}},')
    weapons = [case(r, r['index'], '') for r in rows if r['index'] is not None]
    models = [case(r, MODEL_PLACE, f', "Weapons/{r["template"]}"') for r in rows if r['index'] is None]
    table = lambda name, lines: (f'inline const std::vector<WeaponCase>& {name}() {{\n'
                                 '  static const std::vector<WeaponCase> w = {\n' + ''.join(x + '\n' for x in lines) +
                                 '  };\n  return w;\n}\n\n')
    return ('// weapon_cases.h: the generic-firearm weapons and extra models as the tests\n'
            '// play them, one row per row of the weapon manifest. Written by\n'
            '// tools/weapon_art/gen.py; edit tools/weapon_art/weapons.json and run the\n'
            '// generator instead.\n'
            '#pragma once\n\n#include <vector>\n\nnamespace gb::generic_test {\n\n'
            'struct WeaponCase {\n'
            '  int index;\n'
            '  const char* root;   // the template\'s root object\n'
            '  int capacity;\n'
            '  const char* shot;   // recipe name; takes end in _1.._3\n'
            '  bool hammer;        // a visible hammer\n'
            '  bool safety;        // a safety lever (action button 3)\n'
            '  bool sniper;        // bolt action\n'
            '  const char* recoil; // the holder\'s recoil clip\n'
            '  const char* model = "";  // an extra model\'s template, shown at the place `index`\n'
            '};\n\n' + table('seven', weapons) +
            '// The extra models of the generic firearm.\n' + table('extra_models', models) +
            '}  // namespace gb::generic_test\n')


def build(rows, ctx):
    sounds.write(ctx.out)
    prefabs.write(ctx.out)
    for row in rows:
        check(row, ctx)
        template(row, ctx)
    ctx.out.text(TEST_TABLE, test_table(rows))
