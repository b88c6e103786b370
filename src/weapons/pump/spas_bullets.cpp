// spas_bullets.cpp: the count, its label and the full tube.
#include "weapons/pump/spas_bullets.h"

#include <string>

#include "scene/log.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/pump/pump_parts.h"
#include "weapons/pump/sp_reload_right_script.h"

namespace gb {

void spas_bullets::on_start() {
  Bullets_SP = 0;
  max_bullets = kTube;
  full_sp = false;
  scene::GameObject* t = world().find(kLabelName);
  label = t ? t->get<scene::Text>() : nullptr;
  if (!label) scene::log().error("spas_bullets.no_label", std::string("no label \"") + kLabelName + "\" on the stage");
}

void spas_bullets::update() {
  if (!label)
    if (scene::GameObject* o = world().find(kLabelName)) label = o->get<scene::Text>();
  if (scene::Text* t = label.get()) t->set_text(std::to_string(Bullets_SP) + "/" + std::to_string(max_bullets));
  if (Bullets_SP == 0) sp_reload_right_script::sp_OnceReloaded = false;
  // Five shells fill the tube when nothing is chambered; with a shell in the
  // chamber a sixth still fits.
  if (Bullets_SP == kTube) full_sp = !sp_reload_right_script::sp_OnceReloaded;
  if (Bullets_SP >= kTube + 1) full_sp = true;
}

void spas_bullets::dec_bulets_spas() {
  if (main_init::_unlimitAmmo) return;
  if (--Bullets_SP < 0) Bullets_SP = 0;
}

void spas_bullets::inc_bulets_spas() { ++Bullets_SP; }

spas_bullets* spas_bullets::on_stage(scene::World& w) {
  scene::GameObject* o = w.find(pump::kCounter);
  return o ? o->get<spas_bullets>() : nullptr;
}

}  // namespace gb
