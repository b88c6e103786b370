// models_family.cpp: the per-model weapons' script classes: triggers,
// cocking handles, magazines, selectors and counters, one class a member.
#include "scene/script_class.h"
#include "weapons/models/M4A1_bullets.h"
#include "weapons/models/M4A1_clip_script.h"
#include "weapons/models/M4A1_lock.h"
#include "weapons/models/M4A1_panel_open_closed.h"
#include "weapons/models/M4A1_reload_script.h"
#include "weapons/models/M4A1_trigger.h"
#include "weapons/models/SlideRelease.h"
#include "weapons/models/ak47_bullets.h"
#include "weapons/models/ak_clip_button.h"
#include "weapons/models/ak_lock.h"
#include "weapons/models/ak_reload_script.h"
#include "weapons/models/ak_trigger.h"
#include "weapons/models/bulletSS.h"
#include "weapons/models/bulletStomp.h"
#include "weapons/models/bullets_kriss.h"
#include "weapons/models/bullets_m40.h"
#include "weapons/models/bullets_m60.h"
#include "weapons/models/bullets_s556.h"
#include "weapons/models/bullets_vul.h"
#include "weapons/models/clip_script.h"
#include "weapons/models/clip_script_556.h"
#include "weapons/models/clip_script_kriss.h"
#include "weapons/models/clip_script_m40.h"
#include "weapons/models/clip_script_m60.h"
#include "weapons/models/clip_script_tomp.h"
#include "weapons/models/clip_script_vul.h"
#include "weapons/models/lock_script.h"
#include "weapons/models/lock_script_556.h"
#include "weapons/models/lock_script_kriss.h"
#include "weapons/models/lock_script_kriss_2.h"
#include "weapons/models/p226_back_trigger.h"
#include "weapons/models/p226_bullets.h"
#include "weapons/models/p226_clip_script.h"
#include "weapons/models/p226_lock_script.h"
#include "weapons/models/p226_reload_script.h"
#include "weapons/models/p226_trigger.h"
#include "weapons/models/p238_back_trigger.h"
#include "weapons/models/p238_bullets.h"
#include "weapons/models/p238_clip_script.h"
#include "weapons/models/p238_lock_script.h"
#include "weapons/models/p238_reload_script.h"
#include "weapons/models/p238_trigger.h"
#include "weapons/models/p250_back_trigger.h"
#include "weapons/models/p250_bullets.h"
#include "weapons/models/p250_clip_script.h"
#include "weapons/models/p250_lock_script.h"
#include "weapons/models/p250_reload_script.h"
#include "weapons/models/p250_trigger.h"
#include "weapons/models/lock_script_vul.h"
#include "weapons/models/reload_script.h"
#include "weapons/models/reload_script_556.h"
#include "weapons/models/reload_script_kriss.h"
#include "weapons/models/reload_script_m40.h"
#include "weapons/models/reload_script_m60.h"
#include "weapons/models/reload_script_tomp.h"
#include "weapons/models/st_back_trigger.h"
#include "weapons/models/st_clip_button.h"
#include "weapons/models/st_lock.h"
#include "weapons/models/st_reload_script.h"
#include "weapons/models/st_trigger.h"
#include "weapons/models/stechkin_bullets.h"
#include "weapons/models/trigger_script.h"
#include "weapons/models/trigger_script_556.h"
#include "weapons/models/trigger_script_g36c.h"
#include "weapons/models/trigger_script_kriss.h"
#include "weapons/models/trigger_script_m40.h"
#include "weapons/models/trigger_script_m60.h"
#include "weapons/models/trigger_script_tomp.h"
#include "weapons/models/trigger_script_vul.h"
#include "weapons/models/vulcan_cyl.h"
#include "weapons/models/xm8_bullets.h"
#include "weapons/models/xm8_clip_button.h"
#include "weapons/models/xm8_gunstock.h"
#include "weapons/models/xm8_lock.h"
#include "weapons/models/xm8_reload_script.h"
#include "weapons/models/xm8_trigger.h"

namespace gb {

void register_models_family(scene::ScriptRegistry& r) {
  // The generic-name line: the rifle and the G36C share every companion.
  r.add<trigger_script>();
  r.add<trigger_script_g36c>();
  r.add<reload_script>();
  r.add<clip_script>();
  r.add<lock_script>();
  r.add<bulletSS>();
  // The 556 rifle; its safety also serves the M40.
  r.add<trigger_script_556>();
  r.add<reload_script_556>();
  r.add<clip_script_556>();
  r.add<lock_script_556>();
  r.add<bullets_s556>();
  // The Kriss, with its burst selector.
  r.add<trigger_script_kriss>();
  r.add<reload_script_kriss>();
  r.add<clip_script_kriss>();
  r.add<lock_script_kriss>();
  r.add<lock_script_kriss_2>();
  r.add<bullets_kriss>();
  // The M40 submachine gun (folding stock: gunstock).
  r.add<trigger_script_m40>();
  r.add<reload_script_m40>();
  r.add<clip_script_m40>();
  r.add<bullets_m40>();
  // The M60.
  r.add<trigger_script_m60>();
  r.add<reload_script_m60>();
  r.add<clip_script_m60>();
  r.add<bullets_m60>();
  // The Thompson.
  r.add<trigger_script_tomp>();
  r.add<reload_script_tomp>();
  r.add<clip_script_tomp>();
  r.add<bulletStomp>();
  // The service 9 mm pistol (its shot played through "SoundEff").
  r.add<p226_trigger>();
  r.add<p226_reload_script>();
  r.add<p226_clip_script>();
  r.add<p226_lock_script>();
  r.add<p226_back_trigger>();
  r.add<p226_bullets>();
  // The compact .380 pistol: slide, external hammer, safety.
  r.add<p238_trigger>();
  r.add<p238_reload_script>();
  r.add<p238_clip_script>();
  r.add<p238_lock_script>();
  r.add<p238_back_trigger>();
  r.add<p238_bullets>();
  // The modular 9 mm pistol: the same parts and a slide stop lever.
  r.add<p250_trigger>();
  r.add<p250_reload_script>();
  r.add<p250_clip_script>();
  r.add<p250_lock_script>();
  r.add<p250_back_trigger>();
  r.add<p250_bullets>();
  r.add<SlideRelease>();
  // The machine pistol: four-position selector, hammer, its shot through "SoundEff".
  r.add<st_trigger>();
  r.add<st_reload_script>();
  r.add<st_clip_button>();
  r.add<st_lock>();
  r.add<st_back_trigger>();
  r.add<stechkin_bullets>();
  // The rotary machine gun: a switch and a turning barrel cluster, no handle.
  r.add<trigger_script_vul>();
  r.add<lock_script_vul>();
  r.add<vulcan_cyl>();
  r.add<clip_script_vul>();
  r.add<bullets_vul>();
  // The modular rifle, with its folding stock on button 7.
  r.add<xm8_trigger>();
  r.add<xm8_reload_script>();
  r.add<xm8_clip_button>();
  r.add<xm8_lock>();
  r.add<xm8_bullets>();
  r.add<xm8_gunstock>();
  // The carbine: automatic whenever the safety is off, only with its dust cover open.
  r.add<M4A1_trigger>();
  r.add<M4A1_reload_script>();
  r.add<M4A1_clip_script>();
  r.add<M4A1_lock>();
  r.add<M4A1_panel_open_closed>();
  r.add<M4A1_bullets>();
  // The AK (an extra model): its cases and rounds thrown out as copies.
  r.add<ak_trigger>();
  r.add<ak_reload_script>();
  r.add<ak_clip_button>();
  r.add<ak_lock>();
  r.add<ak47_bullets>();
}

}  // namespace gb
