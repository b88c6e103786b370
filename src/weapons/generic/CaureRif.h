// CaureRif.h: one ejected case ("Prefab/ShellAnimHold"). When the copy
// starts it shows the case sprite of the weapon's "ShellSprite", plays the
// audio source of "SoundObj" and one of its clips "m16_shell_anim_1".."5",
// chosen at random.
#pragma once

#include "scene/audio_source.h"
#include "scene/resources_types.h"
#include "scene/script_class.h"

namespace gb {

class CaureRif : public scene::Script {
 public:
  static constexpr const char* kName = "CaureRif";
  static void describe(scene::ScriptClass<CaureRif>& c) {}

  static constexpr const char* kTemplate = "Prefab/ShellAnimHold";
  static constexpr const char* kClipPrefix = "m16_shell_anim_";
  static constexpr int kClips = 5;

  scene::SpritePtr shellSprite;
  scene::CRef<scene::AudioSource> Gunshot;

  void on_start() override;
};

}  // namespace gb
