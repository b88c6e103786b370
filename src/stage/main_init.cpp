// main_init.cpp: the gun stage controller: weapon creation and fitting, the
// action-button column, the settings, the Back key and the menu button, the
// magazine advertisement and the camera-flash check.
#include "stage/main_init.h"

#include <algorithm>
#include <iterator>

#include "menus/extra_models.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/resources.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/host_methods.h"
#include "shell/save_load_GlobalSettings.h"
#include "shell/start_init.h"
#include "shell/stored_settings.h"
#include "stage/_toolScript.h"
#include "stage/_toolScript_ButtonsReflection.h"
#include "stage/btn_Zoom.h"
#include "stage/menu_screen_link.h"
#include "stage/mirror.h"
#include "stage/shakeRotate.h"
#include "stage/stage_settings.h"
#include "stage/weapon_hooks.h"

namespace gb {

namespace {

// Gives null when the world has no resource service, so callers can assign the result to an image
// without a check of their own.
scene::SpritePtr sprite(scene::World& w, const std::string& path) {
  return w.services().resources ? w.resources().sprite(path) : nullptr;
}

void set_start_camera_size(scene::World& w) {
  if (scene::Camera* cam = w.main_camera()) cam->orthographic_size = btn_Zoom::size_for(w, btn_Zoom::kStartSizes);
}

}  // namespace

// ---------------------------------------------------------------- fitting

float main_init::holder_scale(float t) { return t - kReferenceRatio + 1; }

// Only the template's x scale h feeds the fitted bands; y follows from it and z becomes 1. For t =
// 1.778 and h = 2 the result is {1.74, 1.70, 1}. The edges matter: 1.4 and 1.75 themselves return
// `unchanged`, while exactly 2.0 belongs to the 0.8 band.
scene::Vec3 main_init::weapon_scale(float t, float h, scene::Vec3 unchanged) {
  if (t > 1.75f && t < 2.0f) return {0.87f * h, 0.85f * h, 1};
  if (t < 1.4f) return {1.1f * h, 1.11f * h, 1};
  if (t >= 2.0f && t < 2.3f) return {0.8f * h, 0.8f * h, 1};
  if (t >= 2.3f) return {0.69f * h, 0.68f * h, 1};
  return unchanged;
}

// ---------------------------------------------------------------- showing

void main_init::on_enable() {
  // Cleared before Init starts, because a weapon may set it while being created and ToggleTips
  // reads it at the end of Init. Clearing it later would lose that request.
  ShowTipsOnStart = false;
  start_routine(Init());
  menu_screen::stage_entered();
  start_routine(ADV());
  // Runs by its registered message name, so the string must match the one in describe().
  invoke("provereZaFlash", kFlashCheckDelay);
}

scene::Routine main_init::ADV() {
  co_await scene::wait_seconds(kAdvDelay);
  advOnStart = true;
}

// Replaces the shown weapon: clears the old one, applies the view flags, creates and fits the new
// one, then lays out the buttons and applies the settings. Both error exits after destroy_weapon()
// leave go_GUN empty and the stage without a weapon.
scene::Routine main_init::Init() {
  co_await scene::end_of_frame();
  scene::World& w = world();

  M_Parent = w.find(kHolderName);
  scene::GameObject* holder = M_Parent.get();
  if (!holder) {
    scene::log().error("stage.no_holder", std::string("the gun stage has no active \"") + kHolderName + "\"");
    co_return;
  }
  // Must come before the new weapon is parented, since it removes the holder's child 0.
  destroy_weapon();

  // The cast turns a negative index into a huge one, which then fails the `b < oruzja.size()` test
  // below.
  const std::size_t b = static_cast<std::size_t>(
      settings::weapon_at(save_load_GlobalSettings::vr_Oruzja, settings::read_menu_position(w.prefs())));

  btn_Zoom::zoom_ratio = 0;
  set_start_camera_size(w);
  holder->set_local_position(kHolderHome);
  if (scene::GameObject* drag = MasterParentDrag.get()) drag->set_position(kDragHome);
  // The sweep goes by name, so it has to run before instantiate(): the new weapon may carry the
  // "(Clone)" suffix until it is renamed below.
  destroy_clones();

  // Before the new weapon's scripts wake: they read the mirrored view and
  // the stage's toggles when they are enabled and when they start.
  apply_view_settings();
  weapon_hooks::reset_at_creation();

  // An extra model opened from its page stands in for the menu position's weapon.
  const extra_models::Choice model = extra_models::chosen;
  // A chosen extra model wins over the index. With 27 templates, index 27 gives null and ends in
  // the logged exit rather than reading past the list.
  const scene::TemplatePtr tpl = model.tpl ? model.tpl : b < oruzja.size() ? oruzja[b] : nullptr;
  if (!tpl) {
    scene::log().error("stage.no_weapon_template", "no weapon template for weapon " + std::to_string(b));
    co_return;
  }
  scene::GameObject& gun = w.instantiate(tpl, kWeaponSpawn, scene::Quat::identity());
  std::string name = gun.name();
  // Turns "x(Clone)" into "x". Without this a later destroy_clones() would take the shown weapon
  // for a leftover copy.
  if (std::size_t at = name.find(kClone); at != std::string::npos) name.erase(at, std::char_traits<char>::length(kClone));
  gun.set_name(name);
  go_GUN = &gun;
  // Read before the parenting and fitting below change the scale, so the fit starts from the
  // template's own size.
  const float h = gun.local_scale().x;

  // Back to 1 before parenting, because keep_world would otherwise divide the ratio scale of the
  // previous showing into the weapon's local scale.
  holder->set_local_scale({1, 1, 1});
  gun.set_parent(holder, /*keep_world=*/true);
  const float t = w.input().aspect();
  const float u = holder_scale(t);
  holder->set_local_scale({u, u, u});
  // Holder and weapon scales multiply. At t = 2 the holder is at 1.222 and the weapon at 0.8 * h,
  // so the weapon appears at about 0.978 * h.
  gun.set_local_scale(weapon_scale(t, h, gun.local_scale()));

  if (model.tpl) {
    // One entry more than there are buttons, so that button f sits at shown[f]; entry 0 stays
    // unused. Numbers outside the button range are dropped.
    std::vector<bool> shown(weapon_table::kButtons + 1, false);
    for (int f : model.buttons)
      if (f >= 1 && f <= static_cast<int>(weapon_table::kButtons)) shown[static_cast<std::size_t>(f)] = true;
    place_buttons(model.name, shown);
  } else {
    std::vector<bool> shown(weapon_table::kButtons + 1, false);
    for (std::size_t f = 1; f <= weapon_table::kButtons; ++f) shown[f] = weapon_table::button_present(b, f);
    place_buttons(b < weapon_table::kWeapons ? std::string(oruzja_podaci[b][0]) : std::string(), shown);
  }
  start_routine(SetButtons());
  // Has to precede init_obj_after_settings(), which starts the loops on these sources; at the
  // first showing there would be none to start.
  make_loop_sources();
  init_obj_after_settings();

  // Slightly longer than the binding delay, which leaves the weapon's scripts time to set
  // ShowTipsOnStart.
  co_await scene::wait_seconds(kTipsDelay);
  ToggleTips();
}

void main_init::place_buttons(const std::string& name, const std::vector<bool>& shown) {
  scene::World& w = world();
  panel_gun_meny = w.find(_toolScript::kPanelName);
  scene::GameObject* panel = panel_gun_meny.get();
  if (!panel) {
    scene::log().error("stage.no_button_panel", std::string("the gun stage has no active \"") +
                                                    _toolScript::kPanelName + "\"");
    return;
  }
  if (scene::GameObject* label = panel->find(kNameLabel))
    if (auto* text = label->get<scene::Text>()) text->set_text(name);

  // The old weapon is inactive by now, so only the new one's tags count.
  const bool flint = w.find_with_tag(kFlintTag) != nullptr;
  // Weapon scripts read this flag, so it is worked out afresh for each weapon; either tag turns it
  // off.
  obicnaOruzja = !flint && w.find_with_tag(kNewWeaponTag) == nullptr;
  // Button 3 loads "scene_gun/Menu_Guns/02", or "scene_gun/Menu_Guns/002" for a flint weapon.
  const std::string prefix = flint ? kFlintSpritePrefix : kSpritePrefix;

  // y moves down only after a shown button, so hidden ones leave no gap: with just 1 and 3 shown,
  // they sit at -87 and -130.
  float y = kFirstButtonY;
  for (int f = 1; f <= static_cast<int>(weapon_table::kButtons); ++f) {
    scene::GameObject* button = panel->find(_toolScript::button_name(f));
    if (!button) continue;
    auto* image = button->get<scene::UiImage>();
    // A button beyond the end of `shown` counts as absent.
    if (static_cast<std::size_t>(f) >= shown.size() || !shown[static_cast<std::size_t>(f)]) {
      if (image) image->sprite = sprite(w, kAbsentSprite);
      button->set_active(false);
      continue;
    }
    button->set_active(true);
    if (image) image->sprite = sprite(w, prefix + std::to_string(f - 1));
    const scene::Vec3 p = button->anchored_position();
    button->set_anchored_position({p.x, y, p.z});
    y -= kButtonPitch;
  }
}

scene::Routine main_init::SetButtons() {
  scene::World& w = world();
  if (scene::GameObject* holder = w.find(kHolderName)) {
    // The new weapon's scripts run their enable step under the holder.
    holder->set_active(false);
    holder->set_active(true);
  }
  co_await scene::wait_seconds(kBindDelay);
  scene::GameObject* gun = go_GUN.get();
  // The player may have left the stage during the wait; destroy_weapon() has then emptied go_GUN
  // and there is nothing to bind.
  if (!gun) co_return;
  // The first _toolScript anywhere in the weapon (the templates keep it on
  // the root's first child level).
  auto* tool = gun->get_in_children<_toolScript>();
  if (!tool) {
    scene::log().warning("stage.no_tool_script", "weapon \"" + gun->name() + "\" has no _toolScript");
    co_return;
  }
  tool->bind_all();
}

void main_init::make_loop_sources() {
  // The sources stay on this object between showings. Without this check each new weapon would add
  // another set of loops.
  if (!source_Sound_Effects.empty()) return;
  for (const scene::AudioClipPtr& clip : Sound_Effects) {
    auto& src = object().add<scene::AudioSource>();
    src.clip = clip;
    src.loop = true;
    // init_obj_after_settings() decides by the toggles which loops play.
    src.play_on_awake = false;
    source_Sound_Effects.emplace_back(&src);
  }
  phrases_.make(object(), Sound_Effects, Sound_Phrases);
}

void main_init::apply_view_settings() {
  scene::World& w = world();
  checkKontrole_b = settings::read_toggles(w.prefs());
  const settings::GameSpeed speed = settings::read_game_speed(w.prefs());
  // read_toggles() replaces the whole list, so this entry must be written after it. Its value
  // comes from the game speed setting, not from the stored toggle.
  checkKontrole_b[index_of(SettingsToggle::slow_motion)] = speed.slow_motion;
  shakeRotate::slowMotion = speed.slow_motion;
  mirror::mirorBool = stage_toggle(SettingsToggle::mirror);
}

// ---------------------------------------------------------------- removing

void main_init::clear_bindings() {
  scene::World& w = world();
  scene::GameObject* panel = panel_gun_meny.get();
  if (!panel) panel = w.find_any(_toolScript::kPanelName);
  if (!panel) return;
  for (int f = 1; f <= static_cast<int>(weapon_table::kButtons); ++f)
    if (scene::GameObject* b = panel->find(_toolScript::button_name(f)))
      if (auto* r = b->get<_toolScript_ButtonsReflection>()) r->unbind();
}

void main_init::destroy_weapon() {
  scene::World& w = world();
  // Unbinds the buttons first, so that they let go of the weapon before it is destroyed.
  clear_bindings();
  scene::GameObject* holder = M_Parent.get();
  if (!holder) holder = w.find(kHolderName);
  if (holder && holder->child_count() > 0) {
    scene::GameObject* old = holder->child(0);
    // Out of every lookup by name or tag now; gone at the end of the frame.
    old->set_active(false);
    w.destroy(old);
  }
  // Emptied even when no old weapon was found, so a pending SetButtons() stops at its check.
  go_GUN.reset();
}

void main_init::destroy_clones() {
  scene::World& w = world();
  for (scene::GameObject* o : w.find_name_contains(kClone)) {
    // Destruction waits for the end of the frame; hiding the copy takes it out of play at once.
    o->set_active(false);
    w.destroy(o);
  }
}

// ---------------------------------------------------------------- settings

void main_init::init_obj_after_settings() {
  // Runs at each creation and again when settings change, so every step must bear repeating.
  scene::World& w = world();
  checkKontrole_b = settings::read_toggles(w.prefs());
  // The panel is closed before the weapon it put away wakes: the weapon must
  // wake with the new mirrored-view flag (MirrorLater sets it again).
  mirror::mirorBool = stage_toggle(SettingsToggle::mirror);

  if (scene::Camera* cam = w.main_camera()) cam->background = scene::Color::black();
  if (scene::GameObject* cam = w.find(kCameraName))
    if (scene::GameObject* back = cam->child(0))
      if (auto* sr = back->get<scene::SpriteRenderer>()) {
        // Forest wins when both surroundings are switched on.
        if (stage_toggle(SettingsToggle::forest))
          sr->sprite = sprite(w, kForestPicture);
        else if (stage_toggle(SettingsToggle::city))
          sr->sprite = sprite(w, kCityPicture);
        else
          sr->sprite = sprite(w, kBenchPicture);
      }

  // Bounded by both lists: a sixth clip would get a source but has no toggle, so it is not started
  // here.
  for (std::size_t i = 0; i < source_Sound_Effects.size() && i < std::size(kLoopToggles); ++i) {
    scene::AudioSource* src = source_Sound_Effects[i].get();
    if (!src) continue;
    if (!stage_toggle(kLoopToggles[i])) {
      src->stop();
      continue;
    }
    if (i == 1) src->set_volume(kLoop1Volume);
    // A loop that already plays goes on (no restart at every re-apply).
    if (!src->is_playing()) src->play();
  }

  const settings::GameSpeed speed = settings::read_game_speed(w.prefs());
  checkKontrole_b[index_of(SettingsToggle::slow_motion)] = speed.slow_motion;
  shakeRotate::slowMotion = speed.slow_motion;
  // Must precede slowdown(), which reads the time scale back from the world.
  w.set_time_scale(speed.scale);
  slowdown();

  for (std::size_t i = 0; i < Particle_Media_Effect.size() && i < std::size(kParticleToggles); ++i)
    if (scene::GameObject* p = Particle_Media_Effect[i].get()) p->set_active(stage_toggle(kParticleToggles[i]));

  _unlimitAmmo = stage_toggle(SettingsToggle::unlimited_ammo);
  start_routine(MirrorLater());
}

scene::Routine main_init::MirrorLater() {
  co_await scene::end_of_frame();
  mirror::mirorBool = stage_toggle(SettingsToggle::mirror);
  // The second slowdown() acts only if the time scale changed during the wait, as lastScale
  // already holds the earlier value.
  co_await scene::wait_seconds(kLateSlowdown);
  slowdown();
}

void main_init::slowdown() {
  const float speed = world().time().time_scale;
  // lastScale starts at 0, so the first call at any running speed sets the pitches.
  if (speed == lastScale) return;
  lastScale = speed;
  set_all_pitches(world(), speed);
}

void main_init::set_all_pitches(scene::World& w, float speed) {
  // A speed of 0.2 gives pitch 0.5, and a speed of 1 gives 1.
  const float pitch = std::max(speed, kMinPitch);
  for (scene::AudioSource* s : w.audio_sources().items()) s->set_pitch(pitch);
}

void main_init::ToggleTips() {
  scene::GameObject* tips = Tips.get();
  if (!tips) return;
  if (ShowTipsOnStart && !tips->active_self())
    tips->set_active(true);
  else if (!ShowTipsOnStart && tips->active_self())
    tips->set_active(false);
}

// ---------------------------------------------------------------- leaving

void main_init::btn_menu_back() {
  scene::World& w = world();
  w.set_time_scale(1);
  destroy_weapon();
  // While an extra model is chosen, Init prefers it to the menu position's weapon, so the choice
  // ends with this visit.
  extra_models::forget();
  set_start_camera_size(w);
  destroy_clones();
  if (scene::GameObject* o = Init1.get()) o->set_active(true);
  if (scene::GameObject* o = InitMenu.get()) o->set_active(true);
  if (scene::GameObject* o = InitMain.get()) o->set_active(false);
  if (scene::GameObject* o = InitMenuMain.get()) o->set_active(false);
  menu_screen::check_video_available(w);
}

void main_init::update() {
  scene::World& w = world();
  // Ticks before the key check, which returns early on most frames. The speed passed has the same
  // floor as the audio pitch.
  phrases_.tick(source_Sound_Effects, w.time().unscaled_delta, std::max(w.time().time_scale, kMinPitch));
  if (!w.input().key_pressed(scene::Key::back)) return;
  // Back closes one layer per press: media panel, then settings panel, then the stage. Testing the
  // whole hierarchy keeps a panel under a hidden parent from swallowing the key.
  if (scene::GameObject* media = PanelMediaMenu.get(); media && media->active_in_hierarchy()) {
    media->set_active(false);
    return;
  }
  if (scene::GameObject* settings = PanelSettings.get(); settings && settings->active_in_hierarchy()) {
    // Closing the panel stores the settings and has them applied again.
    settings->set_active(false);
    // Only after the panel has closed, so the weapon below wakes with the newly applied settings.
    if (scene::GameObject* drag = MasterParentDrag.get()) drag->set_active(true);
    return;
  }
  btn_menu_back();
  menu_screen::show_carousel_page(w);
}

// ---------------------------------------------------------------- host

void main_init::SarzerReklama() {
  // Static, so it has no object to take the world from and uses the current one.
  scene::World* w = scene::World::current();
  if (!w) return;
  scene::HostBridge& host = w->host();
  if (!host.present()) return;
  try {
    host.call(host::kMagazineAdvert, host::kEmpty);
  } catch (const std::exception& e) {
    scene::log().warning("stage.advert_failed", std::string("magazine advertisement: ") + e.what());
  }
}

void main_init::provereZaFlash() {
  start_init::FlashTurnedOn = start_init::stored_flash();
  start_init::apply_flash_setting();
  // The panel's load and save passes, by opening and closing it; a panel
  // the player has opened meanwhile is theirs: their own close runs them.
  if (scene::GameObject* panel = PanelSettings.get(); panel && !panel->active_self()) {
    // Both switches run back to back, so no frame is drawn with the panel open.
    panel->set_active(true);
    panel->set_active(false);
  }
}

}  // namespace gb
