// CaureRif.cpp: an ejected case takes its sprite and plays one of its clips.
#include "weapons/generic/CaureRif.h"

#include <string>

#include "scene/animation.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"

namespace gb {

void CaureRif::on_start() {
  scene::World& w = world();
  shellSprite = nullptr;
  if (scene::GameObject* src = w.find("ShellSprite"))
    if (auto* sr = src->get<scene::SpriteRenderer>()) shellSprite = sr->sprite;
  if (auto* own = object().get<scene::SpriteRenderer>()) own->sprite = shellSprite;
  scene::GameObject* snd = w.find("SoundObj");
  Gunshot = snd ? snd->get<scene::AudioSource>() : nullptr;
  if (Gunshot) Gunshot->play();
  if (auto* p = object().get<scene::AnimationPlayer>())
    p->play(kClipPrefix + std::to_string(w.random().range(1, kClips + 1)));
}

}  // namespace gb
