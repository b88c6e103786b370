// gun_stage_world.h: a headless world for the tests of the gun stage
// controller and the action buttons: the game's scripts plus recording
// fixture scripts, the build's resources (the main scene, its placeholder
// weapons, the button pictures), a recording host, stored settings in memory
// and recorded events. Fixture weapons are small templates made from text
// whose parts record every handler and message the action buttons send them.
// A finger and the Back key work through the world's own input, as a
// player's would.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/game_scripts.h"
#include "scene/asset_loader.h"
#include "scene/camera.h"
#include "scene/events.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/resources.h"
#include "scene/scene_manager.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/pref_arrays.h"
#include "shell/pref_keys.h"
#include "shell/stored_settings.h"
#include "stage/main_init.h"
#include "stage/mirror.h"

namespace gb::stage_test {

// Every call a fixture part received, as "part:call", in order.
inline std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

// A weapon part that records its touch handlers and the button messages.
// With `wantsTips` it asks for the tips panel when it starts (as the
// muzzle-loader does).
class rec_part : public scene::Script {
 public:
  static constexpr const char* kName = "rec_part";
  static void describe(scene::ScriptClass<rec_part>& c) {
    c.field("wantsTips", &rec_part::wantsTips)
        .message("ReloadBack", &rec_part::ReloadBack)
        .message("ReloadFwd", &rec_part::ReloadFwd)
        .message("LockState", &rec_part::LockState)
        .message("SarzerF", &rec_part::SarzerF)
        .message("DodajMetak", &rec_part::DodajMetak)
        .message("DodajMoon", &rec_part::DodajMoon)
        .message("StaviKapislu", &rec_part::StaviKapislu)
        .message("DodajBarut", &rec_part::DodajBarut)
        .message("PrstGore", &rec_part::PrstGore);
  }
  bool wantsTips = false;
  void on_start() override {
    if (wantsTips) main_init::ShowTipsOnStart = true;
  }
  void on_press() override { note("press"); }
  void on_release() override { note("release"); }
  void on_drag() override { note("drag"); }
  void on_hover() override { note("hover"); }
  void ReloadBack() { note("ReloadBack"); }
  void ReloadFwd() { note("ReloadFwd"); }
  void LockState() { note("LockState"); }
  void SarzerF() { note("SarzerF"); }
  void DodajMetak() { note("DodajMetak"); }
  void DodajMoon() { note("DodajMoon"); }
  void StaviKapislu() { note("StaviKapislu"); }
  void DodajBarut() { note("DodajBarut"); }
  void PrstGore() { note("PrstGore"); }
  void note(const std::string& what) { calls().push_back(object().name() + ":" + what); }
};

// A part whose script answers nothing: no handler, no message.
class rec_quiet : public scene::Script {
 public:
  static constexpr const char* kName = "rec_quiet";
  static void describe(scene::ScriptClass<rec_quiet>& c) {}
};

// What a weapon's script sees when it is enabled: the mirrored-view flag, and
// whether the part named "lock" found by name is its own weapon's.
class rec_enable : public scene::Script {
 public:
  static constexpr const char* kName = "rec_enable";
  static void describe(scene::ScriptClass<rec_enable>& c) {}
  void on_enable() override {
    mirror_seen.push_back(mirror::mirorBool);
    scene::GameObject* lock = world().find("lock");
    scene::GameObject* root = &object();
    while (root->parent() && root->parent()->name() != main_init::kHolderName) root = root->parent();
    own_lock_seen.push_back(lock && (lock == root || lock->is_descendant_of(root)));
  }
  static inline std::vector<bool> mirror_seen;
  static inline std::vector<bool> own_lock_seen;
};

inline const scene::ScriptRegistry& registry() {
  static const scene::ScriptRegistry r = [] {
    scene::ScriptRegistry reg;
    register_game_scripts(reg);
    reg.add<rec_part>();
    reg.add<rec_quiet>();
    reg.add<rec_enable>();
    return reg;
  }();
  return r;
}

// Text of a fixture weapon template: root `name` (tag `tag` on the child
// "tagged", which is left out when the tag is empty), its _toolScript on the
// first child "body" with buttons 1..9 bound to the parts p1..p9 (class
// `part_class`), and the root's scale `scale`. `extra_children` and
// `tool_fields` are spliced in as JSON.
inline std::string weapon_json(const std::string& name, const std::string& tag, const std::string& part_class = "rec_part",
                               const std::string& scale = "1", const std::string& extra_children = "",
                               const std::string& tool_fields = "") {
  std::string fields;
  const char* targets[] = {"scrFIRE", "scrRELOAD", "scrLOCK", "scrCLIP", "scrAttGrenade",
                           "scrSilencer", "scrGunStock", "scrFrontHandle", "scrRammingRod"};
  for (int i = 0; i < 9; ++i) fields += std::string(i ? ", " : "") + "\"" + targets[i] + "\": \"p" + std::to_string(i + 1) + "\"";
  if (!tool_fields.empty()) fields += ", " + tool_fields;
  std::string children = R"({"name": "body", "scripts": [{"class": "_toolScript", "fields": {)" + fields + "}}]}";
  for (int i = 1; i <= 9; ++i)
    children += R"(, {"name": "p)" + std::to_string(i) + R"(", "scripts": [{"class": ")" + part_class + R"("}]})";
  if (!tag.empty()) children += R"(, {"name": "tagged", "tag": ")" + tag + R"("})";
  if (!extra_children.empty()) children += ", " + extra_children;
  return R"({"object": {"name": ")" + name + R"(", "scale": )" + scale + R"(, "children": [)" + children + "]}}";
}

inline scene::TemplatePtr make_template(const std::string& text, const std::string& name) {
  return scene::parse_asset(text, "fixture:" + name, name, registry());
}

class StageWorld {
 public:
  explicit StageWorld(int width = 1920, int height = 1080, bool with_host = true)
      : resources(GB_BUILD_DIR "/resources", registry()) {
    scene::log().clear();
    scene::log().set_echo(false);
    calls().clear();
    rec_enable::mirror_seen.clear();
    rec_enable::own_lock_seen.clear();
    scene::Services s;
    s.scripts = &registry();
    s.resources = &resources;
    s.host = with_host ? &host : nullptr;
    s.screen_width = width;
    s.screen_height = height;
    world = std::make_unique<scene::World>(s);
    world->events().record(true);
    // A returning player with every weapon at its own menu position, so that
    // the settings panel's pass keeps the order.
    settings::store_returning_player(prefs());
  }
  ~StageWorld() {
    world.reset();
    scene::log().set_echo(true);
  }

  scene::World& w() { return *world; }
  scene::Prefs& prefs() { return world->prefs(); }

  // Loads the main scene with the gun stage showing the weapon at menu
  // position `position`; `weapons` replace entries of the weapon table before
  // the stage creates its weapon. Runs `seconds` of frames (the buttons are
  // bound 0.3 s after the creation).
  void load(int position, const std::map<int, scene::TemplatePtr>& weapons = {}, double seconds = 0.5) {
    prefs().set_int(pref::kMenuPosition, position);
    if (!world->scenes().load("main")) throw std::runtime_error("the main scene did not load");
    for (const auto& [i, t] : weapons) stage().oruzja[static_cast<std::size_t>(i)] = t;
    // With the menu screen in the scene the stage starts hidden: pick the
    // weapon as the carousel does.
    if (!world->find_any("InitMain")->active_self()) {
      for (const char* n : {"Init1", "InitMenu"})
        if (scene::GameObject* o = world->find_any(n)) o->set_active(false);
      show_stage();
    }
    run(seconds);
  }
  // Back to the menu and in again with the weapon at `position`, as the
  // weapon menu does.
  void reenter(int position, double seconds = 0.5) {
    stage().btn_menu_back();
    frames(1);
    prefs().set_int(pref::kMenuPosition, position);
    show_stage();
    run(seconds);
  }
  void show_stage() {
    world->find_any("InitMain")->set_active(true);
    world->find_any("InitMenuMain")->set_active(true);
  }

  main_init& stage() { return *world->find_any("_init")->get<main_init>(); }
  scene::GameObject& obj(const std::string& name) {
    scene::GameObject* o = world->find_any(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  scene::GameObject* holder() { return world->find_any(main_init::kHolderName); }
  scene::GameObject* weapon() { return stage().go_GUN.get(); }
  scene::GameObject& button(int n) { return obj("btn_gun_meny_" + std::to_string(n)); }
  std::string sprite_of(scene::GameObject& o) {
    auto* img = o.get<scene::UiImage>();
    return img && img->sprite ? img->sprite->name : std::string("(none)");
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0f / 60.0f);
  }
  // About `seconds` of frames of 1/60 s.
  void run(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }

  // ---- the finger --------------------------------------------------------------
  scene::Vec2 centre(scene::GameObject& o) {
    scene::Vec2 mn, mx;
    if (!scene::ui_screen_rect(o, mn, mx)) throw std::runtime_error(o.name() + " is not on a canvas");
    return {(mn.x + mx.x) / 2, (mn.y + mx.y) / 2};
  }
  void press(scene::GameObject& o) {
    world->input().touch_down(0, centre(o));
    frames(1);
  }
  void release() {
    world->input().touch_up(0);
    frames(1);
  }
  void tap(scene::GameObject& o) {
    press(o);
    release();
  }
  void back() {
    world->input().key_down(scene::Key::back);
    frames(1);
    world->input().key_up(scene::Key::back);
  }

  scene::RecordingHost host;
  scene::Resources resources;
  std::unique_ptr<scene::World> world;
};

}  // namespace gb::stage_test
