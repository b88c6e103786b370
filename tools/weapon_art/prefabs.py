# prefabs.py: the case and round copy templates Prefab/ShellAnimHold and
# Prefab/AnimHold_Bullet_Rif with their five flights each.
import random
PREFAB = 'assets/resources/templates/Prefab/'
def anims(prefix, n, seed, reach, spin):
    rnd = random.Random(seed)
    out = []
    for i in range(1, n + 1):
        # up out of the port, over and down out of the picture (8 units below)
        dx = reach * (0.7 + 0.15 * i) * (1 if i % 2 else 0.85)
        up = 1.1 + 0.3 * rnd.random() + 0.08 * i
        T = 1.2 + 0.06 * i
        out.append({"name": f"{prefix}{i}", "length": round(T + 0.05, 3), "tracks": [
            {"path": "", "property": "pos_x", "keys": [[0, 0], [round(T, 3), round(dx, 3)]]},
            {"path": "", "property": "pos_y", "interp": "smooth", "keys": [[0, 0], [round(T * 0.3, 3), round(up, 3)], [round(T, 3), round(-8.0 - 0.2 * i, 3)]]},
            {"path": "", "property": "euler_z", "keys": [[0, 0], [round(T, 3), round(spin * (0.8 + 0.1 * i) * (1 if i % 2 else -1), 1)]]},
            {"path": "", "property": "sprite_enabled", "interp": "step", "keys": [[0, 1], [round(T, 3), 1], [round(T + 0.05, 3), 0]]}]})
    return out
shell = {"comment": "One ejected case, created at the weapon's \"Caure\" anchor (as its child) by the per-model triggers: CaureRif shows the weapon's \"ShellSprite\" picture on it, plays \"SoundObj\" and one of the five flights m16_shell_anim_1..5, chosen at random. The flights arc up and back and leave the case hidden below the picture.",
         "object": {"name": "ShellAnimHold", "components": [
             {"type": "SpriteRenderer", "sprite": None, "order": 20},
             {"type": "AnimationPlayer", "clips": anims("m16_shell_anim_", 5, 16, 1.6, 720)}],
             "scripts": [{"class": "CaureRif"}]}}
bullet = {"comment": "One ejected unfired round, created at the weapon's \"Metkovi\" anchor by the per-model cocking handles: MeciRif shows the weapon's \"BulletSprite\" picture on it and plays one of the five flights t21_bullet_anim_1..5, chosen at random. The round tumbles slower and lower than a case.",
          "object": {"name": "AnimHold_Bullet_Rif", "components": [
              {"type": "SpriteRenderer", "sprite": None, "order": 20},
              {"type": "AnimationPlayer", "clips": anims("t21_bullet_anim_", 5, 21, 1.0, 380)}],
              "scripts": [{"class": "MeciRif"}]}}


def write(out):
    for name, t in (("ShellAnimHold", shell), ("AnimHold_Bullet_Rif", bullet)):
        out.json(PREFAB + name + ".json", t, ensure_ascii=True)
