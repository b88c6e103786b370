# families: one module per weapon family, named as the manifest's "family"
# field names it. Each has build(rows, ctx): it checks and writes the outputs
# of the family's manifest rows through ctx (gen.py's Context). A new family
# is a new module here and its name in FAMILIES.
import importlib

FAMILIES = {name: importlib.import_module(f'families.{name}') for name in (
    'placeholder',
    'generic',
    'revolver',
    'launcher',
    'shotgun',
    'models',
    'muzzle',
    'pump',
)}
