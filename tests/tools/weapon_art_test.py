# weapon_art_test.py: the weapon art generator's own check, on a copy of the
# generator's inputs and outputs: it passes on a fresh generation and fails,
# naming the file, on each kind of drift (a generated file edited by hand, a
# stray file in a generated folder, a file never committed), and it refuses
# a manifest that disagrees with the weapon table.
#
#   python3 tests/tools/weapon_art_test.py
import json, os, shutil, subprocess, sys, tempfile, unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
GEN = os.path.join(REPO, 'tools', 'weapon_art', 'gen.py')
INPUTS = ('tools/weapon_art/weapons.json', 'src/stage/weapon_table.h', 'assets/resources/scenes/main.json', 'assets/sounds')


def run(tree, *args):
    return subprocess.run([sys.executable, GEN, '--repo', tree, *args], capture_output=True, text=True)


class WeaponArtCheck(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tree)
        for rel in INPUTS:
            src, dst = os.path.join(REPO, rel), os.path.join(self.tree, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, dst)
        r = run(self.tree)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def path(self, rel):
        return os.path.join(self.tree, rel)

    def test_a_fresh_generation_passes_and_each_kind_of_drift_fails(self):
        self.assertEqual(run(self.tree, '--check').returncode, 0)
        template = 'assets/resources/templates/Weapons/MPX.json'
        stray = 'assets/sprites/weapons/MPX/extra.svg'
        table = 'tests/weapons/generic/weapon_cases.h'

        def hand_edit():
            with open(self.path(template)) as f:
                text = f.read()
            with open(self.path(template), 'w') as f:
                f.write(text.replace('"fireRate": 0.075', '"fireRate": 0.07'))

        cases = [('a generated file edited by hand', hand_edit, template),
                 ('a stray file in a generated folder', lambda: open(self.path(stray), 'w').close(), stray),
                 ('an output that was never committed', lambda: os.remove(self.path(table)), table)]
        for what, spoil, named in cases:
            with self.subTest(what):
                self.setUp()
                spoil()
                r = run(self.tree, '--check')
                self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
                self.assertIn(named, r.stdout)

    def test_a_manifest_that_disagrees_with_the_weapon_table_is_refused(self):
        manifest = self.path('tools/weapon_art/weapons.json')
        with open(manifest, encoding='utf-8') as f:
            original = json.load(f)

        def renamed(m): m['weapons'][24]['name'] = 'MPX-K'
        def dropped(m): m['weapons'].pop()
        def unknown_family(m): m['weapons'][0]['family'] = 'no_such_family'
        def unknown_calibre(m): m['weapons'][24]['calibre'] = 'no_such_calibre'
        def unknown_sound(m): m['weapons'][24]['sounds']['shot'] = 'no_such_sound'
        def model_buttons_beyond_nine(m): m['models'][0]['settings']['buttons'] = [1, 12]

        for spoil, says in [(renamed, 'the weapon table calls it "MPX"'), (dropped, '26 weapon rows'),
                            (unknown_family, 'family "no_such_family"'), (unknown_calibre, 'calibre "no_such_calibre"'),
                            (unknown_sound, 'sound "no_such_sound"'),
                            (model_buttons_beyond_nine, '"buttons" must list its action buttons, 1 to 9')]:
            with self.subTest(spoil.__name__):
                m = json.loads(json.dumps(original))
                spoil(m)
                with open(manifest, 'w', encoding='utf-8') as f:
                    json.dump(m, f, ensure_ascii=False)
                r = run(self.tree)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(says, r.stdout + r.stderr)

    def test_a_sound_made_by_two_recipe_files_is_refused(self):
        # the build renders each recipe file on its own: two makers of one WAV would race
        menus = self.path('assets/sounds/menus.json')
        with open(menus, encoding='utf-8') as f:
            recipes = json.load(f)
        with open(self.path('assets/sounds/generic_weapons.json'), encoding='utf-8') as f:
            recipes['sounds']['shot_380'] = json.load(f)['sounds']['shot_380']
        with open(menus, 'w', encoding='utf-8') as f:
            json.dump(recipes, f)
        r = run(self.tree)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn('sound "shot_380" is made by both', r.stdout + r.stderr)


if __name__ == '__main__':
    unittest.main()
