// MeciRif.h: one ejected unfired round ("Prefab/AnimHold_Bullet_Rif"). When
// the copy starts it shows the round sprite of the weapon's "BulletSprite"
// and plays one of its clips "t21_bullet_anim_1".."5", chosen at random.
#pragma once

#include "scene/resources_types.h"
#include "scene/script_class.h"

namespace gb {

class MeciRif : public scene::Script {
 public:
  static constexpr const char* kName = "MeciRif";
  static void describe(scene::ScriptClass<MeciRif>& c) {}

  static constexpr const char* kTemplate = "Prefab/AnimHold_Bullet_Rif";
  static constexpr const char* kClipPrefix = "t21_bullet_anim_";
  static constexpr int kClips = 5;

  scene::SpritePtr bulletSprite;

  void on_start() override;
};

}  // namespace gb
