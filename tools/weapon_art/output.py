# output.py: where the generator writes. Every output goes through an Out,
# which places it under a root folder (the repository, or a scratch folder
# when the regeneration check runs) and remembers it, so the check knows
# exactly which files the generator owns.
import json, os


class Out:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.written = []
        self.transform = None  # rel, obj -> obj: run on every JSON output (the level table's)

    def path(self, rel):
        # the absolute path of `rel` (relative to the repository), recorded
        if rel in self.written:
            raise SystemExit(f'weapon_art: {rel} is written twice (two rows or families share it)')
        self.written.append(rel)
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def text(self, rel, s):
        with open(self.path(rel), 'w') as f:
            f.write(s)

    def json(self, rel, obj, newline=True, ensure_ascii=True):
        if self.transform:
            obj = self.transform(rel, obj)
        with open(self.path(rel), 'w') as f:
            json.dump(obj, f, indent=1, ensure_ascii=ensure_ascii)
            if newline:
                f.write('\n')
