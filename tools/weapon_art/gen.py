# gen.py: writes every output of the weapon manifest weapons.json: each row's
# art, carousel picture, template and sounds (through its family module under
# families/), the shared effect sprites, the main scene's weapon list (the
# "oruzja" field of main_init), the recoil clips of its "MasterParent" and
# the lists of its extra-models page (extra_models), the carousel's pictures
# (Menu_Oruzja of Panel_Main_Menu2), the stage's bench background, and the
# tests' weapon tables. --check writes everything into a scratch
# folder instead and fails on any difference from the committed files.
#
#   python3 tools/weapon_art/gen.py [--check] [--repo DIR]
#
# --repo names the tree to read and write (default: this repository).
import difflib, filecmp, json, os, re, sys, tempfile
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from output import Out
from levels import Levels
from families import FAMILIES
from parts import recoil_clip
from parts.effects import write_fx_sprites, write_calibre_sprites
import stage_art

REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
MANIFEST = 'tools/weapon_art/weapons.json'
MAIN_SCENE = 'assets/resources/scenes/main.json'
WEAPON_TABLE = 'src/stage/weapon_table.h'
SOUNDS = 'assets/sounds'
# folders whose every file the generator writes: a file there that it does not write is stale
OWNED = ('assets/sprites/weapons/', 'assets/sprites/scene_gun/Guns/')


class Context:
    # what a family module gets: the output, the calibres, and the checks
    def __init__(self, out, manifest):
        self.out = out
        self.calibres = {k: tuple(v) for k, v in manifest['calibres'].items()}
        self.levels = manifest['levels']
        self.sounds_needed = []

    @staticmethod
    def what(row):
        return f'weapon {row["index"]} ({row["name"]})' if row.get('index') is not None else f'extra model {row["name"]}'

    def fail(self, row, msg):
        raise SystemExit(f'weapons.json: {self.what(row)}: {msg}')

    def calibre(self, row):
        if row['calibre'] not in self.calibres:
            self.fail(row, f'calibre "{row["calibre"]}" is not among the calibres ({", ".join(self.calibres)})')
        return self.calibres[row['calibre']]

    def need_sounds(self, row, names):
        # recipes the row plays; checked once every sheet is written
        self.sounds_needed += [(row, n) for n in names]

    @staticmethod
    def template_path(row):
        return f'assets/resources/templates/Weapons/{row["template"]}.json'


def table_names():
    # the display names of the weapon table, in row order
    with open(os.path.join(REPO, WEAPON_TABLE), encoding='utf-8') as f:
        text = f.read()
    grid = text[text.index('kPodaci'):]
    grid = grid[:grid.index('}};')]
    return re.findall(r'^\s*\{"((?:[^"\\]|\\.)*)",', grid, re.M)


def load_manifest():
    with open(os.path.join(REPO, MANIFEST), encoding='utf-8') as f:
        try:
            m = json.load(f)
        except json.JSONDecodeError as e:
            raise SystemExit(f'weapons.json: not valid JSON: {e}')
    weapons, models = m['weapons'], m.get('models', [])
    names = table_names()
    if len(weapons) != len(names):
        raise SystemExit(f'weapons.json: {len(weapons)} weapon rows, but the weapon table has {len(names)}')
    for i, (row, name) in enumerate(zip(weapons, names)):
        if row.get('index') != i:
            raise SystemExit(f'weapons.json: row {i} says index {row.get("index")}; rows go in index order')
        if row['name'] != name:
            raise SystemExit(f'weapons.json: weapon {i} is "{row["name"]}", the weapon table calls it "{name}"')
    for row in models:
        row.setdefault('index', None)
        if row['index'] is not None:
            raise SystemExit(f'weapons.json: extra model {row["name"]} has an index; only carousel weapons do')
    seen = {}
    for row in weapons + models:
        if row['family'] not in FAMILIES:
            raise SystemExit(f'weapons.json: {Context.what(row)}: family "{row["family"]}" is not one of {", ".join(FAMILIES)}')
        if row['family'] != 'placeholder':
            if row['template'] in seen:
                raise SystemExit(f'weapons.json: {Context.what(row)} and {seen[row["template"]]} share template {row["template"]}')
            seen[row['template']] = Context.what(row)
    return m


def matching_bracket(text, at):
    # index of the bracket that closes the one at `at`, skipping JSON strings
    depth, i, quoted = 0, at, False
    while i < len(text):
        c = text[i]
        if quoted:
            if c == '\\': i += 1
            elif c == '"': quoted = False
        elif c == '"': quoted = True
        elif c in '[{': depth += 1
        elif c in ']}':
            depth -= 1
            if depth == 0: return i
        i += 1
    raise SystemExit(f'{MAIN_SCENE}: unbalanced brackets')


def splice(text, after, key, items, step):
    # replaces the list of `key` (the first after the text `after`) by `items`,
    # one JSON value a line, `step` spaces deeper than the line that holds the key
    start = text.find(after)
    k = text.find(f'"{key}": [', start)
    if start < 0 or k < 0:
        raise SystemExit(f'{MAIN_SCENE}: no "{key}" list after {after}')
    open_ = text.index('[', k)
    close = matching_bracket(text, open_)
    line_start = text.rindex('\n', 0, k) + 1
    indent = text[line_start:len(text) - len(text[line_start:].lstrip(' '))]
    if not items:
        return text[:open_ + 1] + text[close:]
    body = ',\n'.join(indent + ' ' * step + json.dumps(v, separators=(', ', ': '), ensure_ascii=False) for v in items)
    return text[:open_ + 1] + '\n' + body + '\n' + indent + text[close:]


def model_buttons(row):
    # the action buttons the stage shows for an extra model (no weapon-table row has them)
    b = row.get('buttons', (row.get('settings') or {}).get('buttons'))
    if not isinstance(b, list) or not b or any(not isinstance(f, int) or isinstance(f, bool) or not 1 <= f <= 9 for f in b):
        raise SystemExit(f'weapons.json: extra model {row["name"]}: "buttons" must list its action buttons, 1 to 9 '
                         f'(a field of the row, or of its settings), not {b!r}')
    return sorted(set(b))


def write_main_scene(out, manifest):
    with open(os.path.join(REPO, MAIN_SCENE), encoding='utf-8') as f:
        text = f.read()
    weapons = manifest['weapons']
    text = splice(text, '"class": "main_init"', 'oruzja', [f'Weapons/{r["template"]}' for r in weapons], 2)
    recoils, names = [], set()
    for row in weapons + manifest.get('models', []):
        if row.get('recoil'):
            if row['recoil']['name'] in names:
                continue  # weapons may share a recoil clip
            names.add(row['recoil']['name'])
            recoils.append(recoil_clip(row['recoil']))
    text = splice(text, '"name": "MasterParent"', 'clips', recoils, 4)
    # the extra-models page: one entry a model, in manifest order
    models = manifest.get('models', [])
    page = '"class": "extra_models"'
    text = splice(text, page, 'templates', [f'Weapons/{r["template"]}' for r in models], 2)
    text = splice(text, page, 'names', [r['name'] for r in models], 2)
    text = splice(text, page, 'pictures', [f'scene_gun/Guns/{r["picture"]}' if r.get('picture') else None for r in models], 2)
    text = splice(text, page, 'buttons', [model_buttons(r) for r in models], 2)
    # the carousel's picture of each weapon: its own drawing, a plain stand-in until it has one
    text = splice(text, '"class": "Panel_Main_Menu2"', 'Menu_Oruzja',
                  [f'scene_gun/Guns/{r["picture"]}' if r.get('picture') else 'menus/silhouette_rifle' for r in weapons], 2)
    with open(out.path(MAIN_SCENE), 'w', encoding='utf-8') as f:
        f.write(text)


MODEL_CASES = 'tests/menus/extra_model_cases.h'


def write_model_cases(out, manifest):
    # the extra models as the page's tests open and fire them: name, template,
    # shot recipe, action buttons and the "smoke" steps that fire one shot
    rows = []
    for r in manifest.get('models', []):
        smoke = r.get('smoke')
        if not isinstance(smoke, list) or not smoke or not all(isinstance(x, str) for x in smoke):
            raise SystemExit(f'weapons.json: extra model {r["name"]}: "smoke" must list the runner steps that load it '
                             'and fire one shot with the action buttons')
        q = lambda v: json.dumps(v)
        steps = ', '.join(q(x) for x in smoke)
        buttons = ', '.join(str(f) for f in model_buttons(r))
        rows.append(f'      {{{q(r["name"])}, {q(r["template"])}, {q(r["sounds"]["shot"])}, {{{buttons}}}, {{{steps}}}}},')
    out.text(MODEL_CASES,
             '// extra_model_cases.h: the extra models of the weapon manifest as the tests\n'
             '// open and fire them, in the order of their page. Written by\n'
             '// tools/weapon_art/gen.py; edit tools/weapon_art/weapons.json and run the\n'
             '// generator instead.\n'
             '#pragma once\n\n#include <string>\n#include <vector>\n\nnamespace gb::extra_models_test {\n\n'
             'struct ExtraModelCase {\n'
             '  std::string name;                // as its entry and the stage\'s name label show it\n'
             '  std::string root;                // its template, the created weapon\'s root\n'
             '  std::string shot;                // the shot recipe; takes end in _1.._3\n'
             '  std::vector<int> buttons;        // the action buttons the stage shows\n'
             '  std::vector<std::string> smoke;  // runner steps that fire one shot\n'
             '};\n\n'
             'inline const std::vector<ExtraModelCase>& models() {\n'
             '  static const std::vector<ExtraModelCase> m = {\n' + '\n'.join(rows) + ('\n' if rows else '') +
             '  };\n  return m;\n}\n\n'
             '}  // namespace gb::extra_models_test\n')


def check_sounds(ctx, root):
    # every sound has one recipe file: the build renders each file on its own,
    # so a name in two files would be two writers of one WAV, racing
    written = set(ctx.out.written)
    recipes = {}
    for name in sorted(os.listdir(os.path.join(REPO, SOUNDS))):
        rel = f'{SOUNDS}/{name}'
        if name.endswith('.json'):
            with open(os.path.join(root if rel in written else REPO, rel)) as f:
                for n in json.load(f).get('sounds', {}):
                    if n in recipes:
                        raise SystemExit(f'{SOUNDS}: sound "{n}" is made by both {recipes[n]} and {name}; give one of them another name')
                    recipes[n] = name
    for row, n in ctx.sounds_needed:
        if n not in recipes:
            ctx.fail(row, f'sound "{n}" is no recipe of {SOUNDS}/')


def generate(root):
    manifest = load_manifest()
    out = Out(root)
    ctx = Context(out, manifest)
    out.transform = Levels(manifest, Context.template_path, ctx.fail)
    write_fx_sprites(out)
    write_calibre_sprites(out, ctx.calibres)
    stage_art.write(out)
    rows = manifest['weapons'] + manifest.get('models', [])
    for name, family in FAMILIES.items():
        family.build([r for r in rows if r['family'] == name], ctx)
    write_main_scene(out, manifest)
    write_model_cases(out, manifest)
    check_sounds(ctx, root)
    return out


def check():
    # regenerate into a scratch folder; every output must equal the committed file
    with tempfile.TemporaryDirectory() as tmp:
        out = generate(tmp)
        bad = []
        for rel in out.written:
            mine, theirs = os.path.join(tmp, rel), os.path.join(REPO, rel)
            if not os.path.exists(theirs):
                bad.append(f'{rel}: not committed')
            elif not filecmp.cmp(mine, theirs, shallow=False):
                with open(theirs, errors='replace') as a, open(mine, errors='replace') as b:
                    diff = list(difflib.unified_diff(a.readlines(), b.readlines(), 'committed/' + rel, 'generated/' + rel, n=1))
                bad.append(f'{rel}: differs from what the generator writes\n' + ''.join(diff[:12]))
        owned = {os.path.dirname(rel) for rel in out.written if rel.startswith(OWNED)}
        for d in sorted(owned):
            for name in sorted(os.listdir(os.path.join(REPO, d))):
                rel = f'{d}/{name}'
                if os.path.isfile(os.path.join(REPO, rel)) and rel not in out.written:
                    bad.append(f'{rel}: the generator does not write it (stale, or edited in by hand)')
    if bad:
        print('The committed outputs of tools/weapon_art/ differ from what gen.py writes from weapons.json.\n'
              'Edit the manifest, a family or a design, run python3 tools/weapon_art/gen.py and commit its outputs.\n')
        print('\n'.join(bad))
        return 1
    print(f'weapon_art: {len(out.written)} outputs match the manifest')
    return 0


if __name__ == '__main__':
    args = sys.argv[1:]
    if '--repo' in args:
        at = args.index('--repo')
        if at + 1 >= len(args):
            raise SystemExit('gen.py: --repo needs a folder')
        REPO = os.path.abspath(args.pop(at + 1))
        args.pop(at)
    if any(a != '--check' for a in args):
        raise SystemExit(f'gen.py: unknown argument(s) {" ".join(a for a in args if a != "--check")} (try --check, --repo DIR)')
    if '--check' in args:
        sys.exit(check())
    generate(REPO)
