// bulletsNo.cpp: the round counter and its label.
#include "weapons/generic/bulletsNo.h"

#include <string>

#include "scene/log.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/gizmo.h"

namespace gb {

bulletsNo* bulletsNo::on_stage(scene::World& w) {
  scene::GameObject* o = w.find(kObjectName);
  return o ? o->get<bulletsNo>() : nullptr;
}

void bulletsNo::on_start() {
  repetir = world().find(gizmo::kObjectName);
  label = nullptr;
  if (scene::GameObject* t = world().find(kLabelName)) label = t->get<scene::Text>();
  // A missing label is only logged. The counter goes on counting, and update skips the text while
  // label is null.
  if (!label) scene::log().error("bulletsNo.no_label", "Couldn't find an object with tag 'txt_bullets_num' . ");
  Bullets = 0;
}

void bulletsNo::update() {
  max_bullets = brojMetkova;
  if (label) label->set_text(std::to_string(Bullets) + "/" + std::to_string(max_bullets));
  // An empty weapon loses its charge here on every frame, whichever code emptied it. Parts with
  // NoAnimOnMouseUp are left out because gizmo toggles their OnceReloaded flag even at a count of
  // 0.
  if (Bullets == 0)
    if (scene::GameObject* r = repetir.get())
      if (gizmo* g = r->get<gizmo>(); g && !g->NoAnimOnMouseUp) gizmo::OnceReloaded = false;
}

void bulletsNo::inc_bulets() { ++Bullets; }

void bulletsNo::dec_bulets() {
  if (main_init::_unlimitAmmo) return;
  if (--Bullets < 0) Bullets = 0;
}

// The count is stored as given, with no clamp to 0 or to max_bullets.
void bulletsNo::set_bulets(int i) {
  Bullets = i;
  if (i == kUncharging) gizmo::OnceReloaded = false;
}

}  // namespace gb
