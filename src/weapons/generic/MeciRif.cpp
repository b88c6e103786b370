// MeciRif.cpp: an ejected round takes its sprite and plays one of its clips.
#include "weapons/generic/MeciRif.h"

#include <string>

#include "scene/animation.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"

namespace gb {

void MeciRif::on_start() {
  scene::World& w = world();
  bulletSprite = nullptr;
  if (scene::GameObject* src = w.find("BulletSprite"))
    if (auto* sr = src->get<scene::SpriteRenderer>()) bulletSprite = sr->sprite;
  if (auto* own = object().get<scene::SpriteRenderer>()) own->sprite = bulletSprite;
  if (auto* p = object().get<scene::AnimationPlayer>())
    p->play(kClipPrefix + std::to_string(w.random().range(1, kClips + 1)));
}

}  // namespace gb
