# families/placeholder.py: a weapon that has no template of its own yet. Its
# row points at one of the hand-made placeholder templates (Placeholder,
# Placeholder_nova, Placeholder_flint: the button routes of the weapon
# table); nothing is written for it.
PLACEHOLDERS = {'Placeholder', 'Placeholder_nova', 'Placeholder_flint'}


def build(rows, ctx):
    for row in rows:
        if row['template'] not in PLACEHOLDERS:
            ctx.fail(row, f'template "{row["template"]}" is not a placeholder ({", ".join(sorted(PLACEHOLDERS))})')
