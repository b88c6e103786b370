// shotgun_fixture.h: a small shotgun built in the test, for the behaviours
// that the real templates do not show (other model flags, a transparent
// tube, levers that ignore swipes, ...): a scene with the camera, the weapon
// holder "MasterParent" and a weapon of the family's parts, each with the
// fields the test gives, driven through platform::TestDriver like a player,
// with readers for the sounds, clips and particles it produced.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_description.h"
#include "game/game_scripts.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "scene/asset_loader.h"
#include "scene/events.h"
#include "scene/log.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"
#include "stage/mirror.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/shotgun/gizmoShotgun.h"
#include "weapons/shotgun/orozShotgun.h"
#include "weapons/shotgun/shotguntrigger.h"
#include "weapons/shotgun/swipeLockShotgun.h"

namespace gb::shotgun_test {

// Fields of the fixture's scripts, as JSON members ("\"gatling\": true"),
// added to (or replacing) the defaults below.
struct FixtureParts {
  // Like `trigger` and `lock`, spliced into the script's "fields" object as raw JSON without a
  // check, so it must hold whole members separated by commas, with no braces around them.
  std::string action;    // gizmoShotgun on "rel_button"
  std::string trigger;   // shotguntrigger on "trigger"
  std::string lock;      // swipeLockShotgun on "lock"
  bool hammer = false;   // an "oroz" with orozShotgun
  bool tube = false;     // the sprites "MetakT1".."MetakT4"
  bool lever = false;    // a "Repertir" with the state "repetirDesno"
  bool rain = false;     // the stage's "RainGO" and "BureRain"
  // Copied into the static mirror::mirorBool before the scene is built.
  bool mirrored = false; // the mirrored view when the weapon wakes
  // Becomes "brojMetkova" of the bulletsNo script on "gui_bullets".
  int capacity = 5;
  int screen_width = 1920, screen_height = 1080;
};

// Travel of the fixture's fore-end.
inline constexpr float kTravel = -1.2f;

// A clip of 0.1 s with a single track of two keys, so the property runs from `from` to `to` over
// the whole clip: 0 and 20 give [[0, 0.000000], [0.1, 20.000000]]. The names go in unescaped and
// must not contain quotes or backslashes.
inline std::string clip_json(const std::string& name, const std::string& path, const std::string& property,
                             float from, float to) {
  return R"({"name": ")" + name + R"(", "length": 0.1, "tracks": [{"path": ")" + path + R"(", "property": ")" +
         property + R"(", "keys": [[0, )" + std::to_string(from) + "], [0.1, " + std::to_string(to) + "]]}]}";
}

// Joins the scene as text. The weapon's child list stays open after "lock", so each optional part
// brings its own leading comma, and the list is closed only once they are all in.
inline std::string fixture_scene(const FixtureParts& p) {
  // The defaults (members separated by ", ") that `extra` does not set, then `extra`.
  auto fields = [](const std::string& defaults, const std::string& extra) {
    std::string out;
    std::size_t at = 0;
    while (at < defaults.size()) {
      // The separator includes the next key's opening quote, so a comma inside a list of numbers
      // does not split a member. With `"XlockMin": 0, "XlockMax": ...` the first member ends at 13
      // and the next starts at 15, on its quote.
      std::size_t end = defaults.find(", \"", at);
      if (end == std::string::npos) end = defaults.size();
      const std::string member = defaults.substr(at, end - at);
      // The key keeps its quotes, so `"on"` cannot match the tail of a longer key.
      const std::string key = member.substr(0, member.find(':'));
      // The colon must follow the key's closing quote directly in `extra`. With a space between
      // them the default would stay and the key would appear twice.
      if (extra.find(key + ":") == std::string::npos) out += (out.empty() ? "" : ", ") + member;
      at = end + 2;
    }
    if (!extra.empty()) out += (out.empty() ? "" : ", ") + extra;
    return "{" + out + "}";
  };
  // The same kTravel sets XlockMax and the ends of the two fore-end clips, so the played stroke
  // and the script's stop agree.
  const std::string travel = std::to_string(kTravel);
  // "Action" has an x scale of -1, so the fore-end's local travel to -1.2 is a move of +1.2 in the
  // weapon's own axes. "metakCev" is a path that starts with the weapon's name, so renaming
  // "Fixture" means changing both.
  std::string weapon = R"({"name": "Fixture", "children": [
    {"name": "Action", "position": [0, -1], "scale": [-1, 1, 1], "children": [
      {"name": "rel_button", "components": [
        {"type": "Collider2D", "size": [1.4, 0.5]},
        {"type": "AnimationPlayer", "clips": [)" +
                       clip_json("rel_part_back2", "", "pos_x", 0, kTravel) + ", " +
                       clip_json("rel_part_fwd2", "", "pos_x", kTravel, 0) + ", " +
                       clip_json("UbaciMetak", "", "scale_y", 1, 1) + R"(]},
        {"type": "AudioSource"}],
       "scripts": [{"class": "gizmoShotgun", "fields": )" +
                       fields(R"("XlockMin": 0, "XlockMax": )" + travel +
                                  R"(, "sacmara": true, "metakCev": "Fixture/Metak", "Gun_Reload_Back": "slide_back", "Gun_Reload_Fwd": "slide_fwd", "Bull_Fall": "round_drop", "Shell_Fall": "case_land_1")",
                              p.action) +
                       R"(}]}]},
    {"name": "trigger", "position": [3, -2], "components": [
      {"type": "Collider2D", "size": [0.6, 0.6]},
      {"type": "AnimationPlayer", "clips": [)" +
                       clip_json("trigger_back", "", "euler_z", 0, 20) + ", " + clip_json("trigger_idle", "", "euler_z", 20, 0) +
                       R"(]},
      {"type": "AudioSource"}],
     "scripts": [{"class": "shotguntrigger", "fields": )" +
                       fields(R"("GunShot": "shot_9mm_1", "Locked": "dry_click", "LockedReleased": "trigger_reset", "Chainsaw": true)",
                              p.trigger) +
                       R"(}]},
    {"name": "eff_pucaj", "components": [{"type": "ParticleEmitter"}]},
    {"name": "smoke", "components": [{"type": "ParticleEmitter"}]},
    {"name": "Smoke", "components": [{"type": "ParticleEmitter"}]},
    {"name": "SmokeC", "components": [{"type": "ParticleEmitter"}]},
    {"name": "Caure", "components": [{"type": "ParticleEmitter"}]},
    {"name": "Meci", "components": [{"type": "ParticleEmitter"}]},
    {"name": "Metak", "components": [{"type": "SpriteRenderer"}]},
    {"name": "Caura", "components": [{"type": "SpriteRenderer"}]},
    {"name": "gui_bullets", "scripts": [{"class": "bulletsNo", "fields": {"brojMetkova": )" +
                       std::to_string(p.capacity) + R"(}}]},
    {"name": "txt_bullets_num", "components": [{"type": "Text"}]},
    {"name": "lock", "position": [1, 1], "components": [
      {"type": "Collider2D", "size": [0.8, 0.8]},
      {"type": "AnimationPlayer", "clips": [)" +
                       clip_json("locked_auto", "", "euler_z", 0, -30) + R"(]},
      {"type": "AudioSource"}],
     "scripts": [{"class": "swipeLockShotgun", "fields": )" +
                       fields(R"("on": "safety_click", "off": "selector", "lockFree": true)", p.lock) + "}]}";
  if (p.hammer)
    weapon += R"(, {"name": "oroz", "position": [-2, 1], "components": [
      {"type": "Collider2D", "size": [0.6, 0.6]},
      {"type": "Animator", "states": [{"name": "orozDown"}, {"name": "orozHalfCock"}, {"name": "orozFullCock"},
                                      {"name": "orozDeCock"}, {"name": "orozDeCockF"}]},
      {"type": "AudioSource"}],
     "scripts": [{"class": "orozShotgun", "fields": {"cock": "hammer_cock"}}]})";
  if (p.tube)
    for (int i = 1; i <= 4; ++i)
      weapon += R"(, {"name": "MetakT)" + std::to_string(i) + R"(", "components": [{"type": "SpriteRenderer"}]})";
  if (p.lever)
    weapon += R"(, {"name": "Repertir", "components": [{"type": "Animator", "states": [{"name": "rest"}, {"name": "repetirDesno"}]}]})";
  weapon += "]}";
  // Ends with a comma because the camera follows in the same array; without rain the string is
  // empty and the array still starts correctly.
  const std::string rain = p.rain ? R"({"name": "RainGO", "rotation": [0, 0, 12]}, {"name": "BureRain"}, )" : "";
  return R"({"scene": "fixture", "objects": [)" + rain + R"(
    {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5}]},
    {"name": "MasterParent", "components": [{"type": "AnimationPlayer", "clips": [)" +
         clip_json("Chainsaw_recoil", "", "euler_z", 0, 3) + ", " + clip_json("C6_12recoil", "", "euler_z", 0, 3) + ", " +
         clip_json("recoil", "", "euler_z", 0, 3) + R"(]}],
     "children": [)" +
         weapon + "]}]}";
}

// Also empties the shared log, which the constructor relies on: it runs while `d` is being
// initialised, so lines from an earlier test are gone before the new app starts.
inline platform::HeadlessOptions fixture_options(const FixtureParts& p) {
  scene::log().clear();
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.scene = "";
  o.echo_log = false;
  o.screen_width = p.screen_width;
  o.screen_height = p.screen_height;
  return o;
}

// A test takes a mark(), acts through `d` or send(), and reads what was added since that mark. The
// round count and the chamber flag are statics of the scripts, not members here, so two fixtures
// alive at once would share them.
class Fixture {
 public:
  explicit Fixture(const FixtureParts& p = {}) : d(fixture_options(p)) {
    d.world();
    // Set before build_scene so that the scripts find it when they wake, and assigned for false
    // too, so a true from an earlier test does not carry over.
    mirror::mirorBool = p.mirrored;
    scene::TemplatePtr t = scene::parse_asset(fixture_scene(p), "fixture", "fixture", game_scripts());
    scene::build_scene(d.world(), *t);
    // Two frames pass before the test gets control, so a mark taken afterwards leaves out the
    // events of starting up.
    d.frames(2);
  }

  scene::World& w() { return d.world(); }
  // Looked up by name at each call, as in the accessors below, so no pointer to a script is kept.
  // The object and its script must exist, since neither is checked.
  gizmoShotgun& action() { return *w().find(gizmoShotgun::kObjectName)->get<gizmoShotgun>(); }
  shotguntrigger& trigger() { return *w().find(shotguntrigger::kObjectName)->get<shotguntrigger>(); }
  swipeLockShotgun& lock() { return *w().find(swipeLockShotgun::kObjectName)->get<swipeLockShotgun>(); }
  // Needs `hammer` set in the parts, otherwise the scene has no such object.
  orozShotgun& hammer() { return *w().find(shotguntrigger::kHammerName)->get<orozShotgun>(); }
  // Local, so the parent's flipped scale does not show: 0 is closed and kTravel is fully back.
  float fore_end_x() { return w().find(gizmoShotgun::kObjectName)->local_position().x; }
  // Tells only whether the renderer is switched on, not whether its colour is transparent. An
  // object without a SpriteRenderer counts as not shown, but the object itself must exist.
  bool shown(const std::string& sprite_object) {
    auto* sr = w().find(sprite_object)->get<scene::SpriteRenderer>();
    return sr && sr->enabled();
  }

  // A round in the chamber from a full tube: the state the loader and the
  // action leave after loading and a stroke.
  void chambered(int rounds) {
    // Written straight into the statics, so no loading or stroke happens. `rounds` includes the
    // chambered one, because chambering takes nothing off the count.
    bulletsNo::Bullets = rounds;
    gizmoShotgun::OnceReloaded = true;
  }
  void send(const char* object, const char* message) { w().send_message(object, message); }

  // ---- what happened ------------------------------------------------------
  std::size_t mark() { return d.events().size(); }
  // Returns the values of one field in event order, with an empty `object` matching every object.
  // Events that lack the field are skipped, so the result can be shorter than the number of
  // matching events.
  std::vector<std::string> since(std::size_t from, const std::string& kind, const std::string& object = {},
                                 const std::string& field = "clip") {
    std::vector<std::string> out;
    const auto& ev = d.events();
    for (std::size_t i = from; i < ev.size(); ++i)
      if (ev[i].kind == kind && (object.empty() || ev[i].object == object))
        if (const std::string* v = ev[i].get(field)) out.push_back(*v);
    return out;
  }
  int count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
  }
  int sounds(std::size_t from, const std::string& clip) { return count(since(from, "sound"), clip); }
  // Counts the default "GunShot" clip; a test that replaces that field has to count its own clip
  // with sounds().
  int shots(std::size_t from) { return sounds(from, "shot_9mm_1"); }
  int clicks(std::size_t from) { return sounds(from, "dry_click"); }
  // Adds up particles, not bursts: two events with counts 3 and 2 give 5.
  int emitted(std::size_t from, const std::string& emitter) {
    int n = 0;
    for (const std::string& c : since(from, "particles", emitter, "count")) n += std::stoi(c);
    return n;
  }

  platform::TestDriver d;
};

}  // namespace gb::shotgun_test
