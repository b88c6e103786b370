// pump_family.cpp: the pump shotgun's script classes, and the flags it must
// not carry from one showing to the next (a trigger held or a shell flying
// when the stage was left).
#include "scene/script_class.h"
#include "stage/weapon_hooks.h"
#include "weapons/pump/sp_bullet.h"
#include "weapons/pump/sp_clip_button.h"
#include "weapons/pump/sp_lock.h"
#include "weapons/pump/sp_reload_left_script.h"
#include "weapons/pump/sp_reload_right_script.h"
#include "weapons/pump/sp_trigger.h"
#include "weapons/pump/spas_bullets.h"

namespace gb {

namespace {
void reset_at_creation() {
  sp_trigger::pressed = false;
  sp_bullet::wn_shell_anim_run = false;
}
}  // namespace

void register_pump_family(scene::ScriptRegistry& r) {
  r.add<sp_trigger>();
  r.add<sp_reload_right_script>();
  r.add<sp_reload_left_script>();
  r.add<sp_bullet>();
  r.add<sp_clip_button>();
  r.add<sp_lock>();
  r.add<spas_bullets>();
  weapon_hooks::add({"pump", &reset_at_creation, nullptr});
}

}  // namespace gb
