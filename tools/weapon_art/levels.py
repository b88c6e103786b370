# levels.py: the level table of the manifest ("levels") applied to what the
# generator writes. Every shot recipe is made at the reference loudness and
# every recipe gets its category (shot, handling or landing; the mixer keeps
# landings out of the reverb); every audio source of a weapon's template gets
# the weapon's level, 10^((its shot level - reference) / 20), which scales
# all of its sounds alike, so the shot is heard at its calibre's level and
# the handling and landing sounds keep their distance below it.

# the sound roles of a manifest row that are something landing on the floor
LANDING_ROLES = ('case', 'round', 'case_fall', 'case_drop', 'round_drop')
# dB below the shot that part builders make their sounds at (their recipes'
# "below_shot", which the table turns into a loudness) when their weapon's
# sources play them at full volume, by category
BELOW = {'handling': 16, 'landing': 27}


class Levels:
    def __init__(self, manifest, template_path, fail):
        table = manifest['levels']
        self.reference = table['reference']
        self.shots_db = table['shots']
        self.templates, self.shots, self.landings = {}, set(), set()
        for row in manifest['weapons'] + manifest.get('models', []):
            snd = row.get('sounds')
            if row['family'] == 'placeholder' or not snd:
                continue
            key = row['calibre'] or snd['shot']
            if row['calibre'] and row['calibre'] not in manifest['calibres']:
                continue  # the family's calibre check names it
            if key not in self.shots_db:
                fail(row, f'"{key}" has no shot level in levels.shots')
            self.templates[template_path(row)] = self.gain(key)
            self.shots.add(snd['shot'])
            self.landings |= {snd[r] for r in LANDING_ROLES if r in snd}

    def gain(self, key):
        return round(10 ** ((self.shots_db[key] - self.reference) / 20), 4)

    def __call__(self, rel, obj):
        # the hook of Out.json: levels a template or a sound sheet on its way out
        if rel in self.templates:
            set_level(obj, self.templates[rel])
        elif rel.startswith('assets/sounds/'):
            for name, recipe in obj['sounds'].items():
                if name in self.shots:
                    recipe.pop('peak', None)
                    recipe['loudness'] = self.reference
                    recipe['category'] = 'shot'
                else:
                    if 'category' not in recipe:
                        recipe['category'] = 'landing' if name in self.landings else 'handling'
                    if 'below_shot' in recipe:
                        # a part builder's "so many dB below the shot"
                        recipe.pop('peak', None)
                        recipe['loudness'] = self.reference - recipe.pop('below_shot')
        return obj


def set_level(node, gain):
    if isinstance(node, dict):
        if node.get('type') == 'AudioSource':
            node['level'] = gain
        for v in node.values():
            set_level(v, gain)
    elif isinstance(node, list):
        for v in node:
            set_level(v, gain)
