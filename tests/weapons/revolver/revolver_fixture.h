// revolver_fixture.h: a small revolver built from text for the tests of the
// revolver's scripts: every part the scripts name (trigger, hammer, latch,
// swing-out cylinder, face view with the chamber sprites, ejector rod, round,
// moon clip, label), with the latch variant, the chamber count and the Colt
// switches chosen per test, and sounds borrowed from the build's resources so
// that each one is heard as a "sound" event. It is driven as a player would
// (platform::TestDriver: taps, drags and the parts' button messages), and
// reads back what a player notices.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_description.h"
#include "game/game_scripts.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "scene/asset_loader.h"
#include "scene/camera.h"
#include "scene/events.h"
#include "scene/log.h"
#include "scene/host.h"
#include "scene/object.h"
#include "scene/prefs.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "weapons/revolver/guncontrol.h"
#include "weapons/revolver/revolver_parts.h"

namespace gb::revolver_test {

// The tests fill this with designated initialisers, such as {.colt_trigger = true, .colt_hammer =
// true}, which must follow the order of the fields here. A field left out keeps its default.
struct FixtureOptions {
  // The word itself is written into the template as the name of a lockSC switch, so it must match
  // the script's field name letter for letter.
  const char* latch = "lockRotate";  // lockRotate, lockSlide or lockColt
  // Sets only guncontrol's bulletnumberInt. The face has sprites for six chambers whatever the
  // count.
  int chambers = 6;
  // The two Colt switches go to different scripts, this one to trigerscript and the next to
  // backtriger, so either can be set alone.
  bool colt_trigger = false;
  bool colt_hammer = false;
  float fire_rate = 2.1f;
};

// The sounds of the fixture's parts (names of the build's sound clips).
namespace snd {
// A prefix and not a whole clip name: guncontrol's takes are built from it, and heard() counts
// whichever take was played.
inline constexpr const char* shot = "shot_9mm_";      // takes _1 .. _3
// No name in this list may be the start of another one, because heard() and times() match by
// prefix and would count both sounds as one.
inline constexpr const char* on_case = "hammer_fall";  // hammer on a fired case
inline constexpr const char* on_empty = "dry_click";   // hammer on an empty chamber
inline constexpr const char* seated = "mag_in";        // a round goes into its chamber
inline constexpr const char* moon_in = "slide_catch";  // a moon clip goes in
inline constexpr const char* da_pull = "bolt_handle";
inline constexpr const char* let_go = "trigger_reset";
inline constexpr const char* cock = "hammer_cock";
inline constexpr const char* decock = "safety_click";
inline constexpr const char* opens = "bolt_open";
// Shared by the latch and the cylinder, so closing by either is heard as the same sound.
inline constexpr const char* closes = "bolt_close";
inline constexpr const char* slow_spin = "selector";
inline constexpr const char* fast_spin = "charge_back";
// A full push of the ejector plays this twice, at the start and about 0.32 s later.
inline constexpr const char* rod = "charge_fwd";
inline constexpr const char* round_drop = "round_drop";
inline constexpr const char* case_drop = "case_land_1";
inline constexpr const char* refused_rod = "mag_out";
// The round and the moon clip share this sound and the refusal below; only the seated and moon_in
// sounds tell which of them went in.
inline constexpr const char* round_in = "mag_slide";
inline constexpr const char* refused = "slide_back";
}  // namespace snd

// Returns the whole template as JSON text. Script fields point at other parts by path from the
// root, such as Body/otvarac/opens, so renaming or moving a child means changing each path that
// leads to it.
inline std::string fixture_json(const FixtureOptions& o) {
  // JSON needs the words true and false; std::to_string on a bool would give 1 or 0.
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  // One child object holding a single audio source. The names go in unescaped, so they must not
  // contain quotes or backslashes.
  auto src = [](const char* name, const char* clip) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "AudioSource", "clip": ")" + clip + "\"}]}";
  };
  // An Animator with "rest" ahead of the given states. At least one name is needed: an empty list
  // would leave a comma before the closing bracket and break the JSON. That is why the round's
  // Animator, which has only "rest", is written out by hand.
  auto states = [](std::vector<const char*> names) {
    std::string s;
    for (const char* n : names) s += std::string(s.empty() ? "" : ", ") + R"({"name": ")" + n + "\"}";
    return R"({"type": "Animator", "states": [{"name": "rest"}, )" + s + "]}";
  };
  std::string chamber_sprites, sprite_fields;
  // Four sprites for each of six chambers, 24 in all, each with a guncontrol field of the same
  // name holding its path.
  for (int k = 1; k <= 6; ++k) {
    const std::string n = std::to_string(k);
    for (const char* set : {"metak", "buletUsed", "bullet", "shell"}) {
      // Each entry starts with a comma and a space. The sprite list opens a JSON array, so
      // substr(2) cuts the first pair off below; the field list follows another field and keeps
      // its own.
      chamber_sprites += std::string(R"(, {"name": ")") + set + n + R"(", "components": [{"type": "SpriteRenderer"}]})";
      sprite_fields += std::string(R"(, ")") + set + n + R"(": "Body/chamber/face/star/)" + set + n + "\"";
    }
  }
  // Becomes a key with the value true, for example "lockColt": true; the other latch switches are
  // not written at all.
  const std::string latch = o.latch;
  // The colliders are spaced so that none overlaps another at rest, and a press on one part meets
  // no other. The round's resting x of 3 stands in its position, in metakIdle and in the first key
  // of metakload, and a test expects it back there after a drag; change them together. The moon
  // clip's 4.2 is repeated in the same way.
  return R"({"object": {"name": "Rev", "children": [
 {"name": "Body", "components": [{"type": "AnimationPlayer", "clips": [
    {"name": "gunshake", "length": 0.2, "tracks": [{"property": "euler_z", "keys": [[0, 0], [0.05, 8], [0.2, 0]]}]}]}],
  "children": [
  {"name": "eff_pucaj", "components": [{"type": "ParticleEmitter", "max_particles": 4}]},
  {"name": "Smoke", "components": [{"type": "ParticleEmitter", "max_particles": 20}]},
  {"name": "trigger", "position": [1, -1.5], "components": [{"type": "Collider2D", "size": [0.8, 0.8]}],
   "scripts": [{"class": "trigerscript", "fields": {"fireRate": )" + std::to_string(o.fire_rate) +
         R"(, "triggerObj": "Body/okidac", "Colt": )" + b(o.colt_trigger) +
         R"(, "TrigerAudioCock": "Body/trigger/cock", "TrigerAudioRelease": "Body/trigger/let_go", "Smoke": "Body/Smoke"}}],
   "children": [)" + src("cock", snd::da_pull) + ", " + src("let_go", snd::let_go) + R"(]},
  {"name": "okidac", "components": [)" + states({"triggeranim", "triggerDoKraja", "triggeriddle", "triggerDoPola", "triggerOdPola"}) + R"(]},
  {"name": "Oroz", "position": [2.5, 1.5], "components": [{"type": "Collider2D", "size": [0.8, 0.8]}, )" +
         states({"orozCock", "orozDecock", "orozDecockF"}) + R"(],
   "scripts": [{"class": "backtriger", "fields": {"Colt": )" + b(o.colt_hammer) +
         R"(, "BTrigerAudio": "Body/Oroz/cock", "BTrigerAudioRel": "Body/Oroz/decock"}}],
   "children": [)" + src("cock", snd::cock) + ", " + src("decock", snd::decock) + R"(]},
  {"name": "Indicator", "components": [{"type": "SpriteRenderer", "enabled": false}]},
  {"name": "CockInd"},
  {"name": "otvarac", "position": [1, 1.5], "components": [{"type": "Collider2D", "size": [0.8, 0.8]}, )" +
         states({"lockcolt", "lockcoltidle", "lockstart", "lockstop", "lockrotate", "lockrotatestop"}) + R"(],
   "scripts": [{"class": "lockSC", "fields": {")" + latch + R"(": true, "chamberObj": "Body/chamber",
     "BurenceOtv": "Body/otvarac/opens", "BurenceZat": "Body/otvarac/closes", "helpPosition": [0.5, -0.5]}}],
   "children": [)" + src("opens", snd::opens) + ", " + src("closes", snd::closes) + R"(]},
  {"name": "chamber", "components": [)" + states({"chamberstart", "chamberstop", "chamberBack"}) + R"(],
   "children": [
    {"name": "cylinder", "tag": "cev", "position": [-1, 0],
     "components": [{"type": "Collider2D", "shape": "circle", "radius": 0.6}],
     "scripts": [{"class": "chamber3d", "fields": {"BurenceZat": "Body/chamber/cylinder/closes",
       "Spin1": "Body/chamber/cylinder/slow", "Spin2": "Body/chamber/cylinder/fast"}}],
     "children": [)" + src("closes", snd::closes) + ", " + src("slow", snd::slow_spin) + ", " + src("fast", snd::fast_spin) + R"(]},
    {"name": "face", "position": [-1, 0], "scripts": [{"class": "Spinning"}],
     "children": [{"name": "star", "components": [)" + states({"emptyanim", "emptystop"}) + R"(], "children": [)" +
         chamber_sprites.substr(2) + R"(]}]}]},
  {"name": "EmptObj", "position": [-2.5, -1.5],
   "components": [{"type": "Collider2D", "size": [0.8, 0.8]}, {"type": "AudioSource"}, )" + states({"gunanime", "gunanime stop"}) + R"(],
   "scripts": [{"class": "gunempty", "fields": {"gunobj": "Body/EmptObj", "emptyobj": "Body/chamber/face/star",
     "EjectingRodClip": ")" + snd::rod + R"(", "Puni": ")" + snd::round_drop + R"(",
     "Prazni": "Body/EmptObj/case", "NijeSpusten": "Body/EmptObj/refused"}}],
   "children": [)" + src("case", snd::case_drop) + ", " + src("refused", snd::refused_rod) + R"(]},
  {"name": "metakdummy", "components": [{"type": "AnimationPlayer", "clips": [
     {"name": "metakIdle", "length": 0.01, "tracks": [{"path": "round", "property": "pos_x", "keys": [[0, 3]]}, {"path": "round", "property": "pos_y", "keys": [[0, -3]]}, {"path": "round", "property": "pos_z", "keys": [[0, 0]]}]},
     {"name": "metakload", "length": 0.3, "tracks": [{"path": "round", "property": "pos_x", "keys": [[0, 3], [0.3, -1]]}]},
     {"name": "metakloadShort", "length": 0.1, "tracks": [{"path": "round", "property": "scale_x", "keys": [[0, 1], [0.1, 1]]}]}]}],
   "children": [{"name": "round", "position": [3, -3], "components": [{"type": "Collider2D", "size": [0.4, 0.4], "is_trigger": true}, {"type": "AudioSource"}, {"type": "Animator", "states": [{"name": "rest"}]}],
     "scripts": [{"class": "DragObjRev", "fields": {"single": true, "grenadeIn": ")" + snd::round_in + R"(", "PatronOff": ")" + snd::refused + R"("}}]}]},
  {"name": "Clip moon_0", "components": [{"type": "AnimationPlayer", "clips": [
     {"name": "mooniddle", "length": 0.01, "tracks": [{"path": "moon", "property": "pos_x", "keys": [[0, 4.2]]}, {"path": "moon", "property": "pos_y", "keys": [[0, -3]]}, {"path": "moon", "property": "pos_z", "keys": [[0, 0]]}]},
     {"name": "moonload", "length": 0.3, "tracks": [{"path": "moon", "property": "pos_x", "keys": [[0, 4.2], [0.3, -1]]}]},
     {"name": "moonloadShort", "length": 0.1, "tracks": [{"path": "moon", "property": "scale_x", "keys": [[0, 1], [0.1, 1]]}]}]}],
   "children": [{"name": "moon", "position": [4.2, -3], "components": [{"type": "Collider2D", "size": [0.6, 0.6], "is_trigger": true}, {"type": "AudioSource"}],
     "scripts": [{"class": "DragObjRev", "fields": {"moon": true, "grenadeIn": ")" + snd::round_in + R"(", "PatronOff": ")" + snd::refused + R"("}}]}]},
  {"name": "controller", "scripts": [{"class": "guncontrol", "fields": {"bulletnumberInt": )" + std::to_string(o.chambers) +
         R"(, "GlavniGO": "Body", "Pucanj": "Body/controller/shot", "Corak": "Body/controller/on_case",
     "CorakPrazni": "Body/controller/on_empty", "Puni": "Body/controller/seated", "moonpuni": "Body/controller/moon_in",
     "PucanjTakes": [")" + std::string(snd::shot) + R"(1", ")" + snd::shot + R"(2", ")" + snd::shot + R"(3"], "ShortSplit": true)" +
         sprite_fields + R"(}}],
   "children": [)" + src("shot", "shot_9mm_1") + ", " + src("on_case", snd::on_case) + ", " + src("on_empty", snd::on_empty) +
         ", " + src("seated", snd::seated) + ", " + src("moon_in", snd::moon_in) + R"(]},
  {"name": "txt_bullets_num", "components": [{"type": "Text"}]}
 ]}]}})";
}

// Runs as the argument that builds the driver, so the log is emptied before the app exists and
// errors raised while it starts are kept.
inline platform::HeadlessOptions fixture_app() {
  // The log is shared by the whole process; without this, errors() would also report what an
  // earlier test logged.
  scene::log().clear();
  platform::HeadlessOptions a;
  a.game = &gb::game_description();
  // The clip names in snd are looked up among the build's own resources, so the build must have
  // rendered them.
  a.resources = GB_BUILD_DIR "/resources";
  a.scene = "";
  a.echo_log = false;
  return a;
}

// One running app with one revolver in it. The scripts keep their state in statics such as
// guncontrol::metakid and lockSC::locktrig, so two of these alive at once would share it; the
// tests make them one after another.
class Revolver {
 public:
  // The driver must be started before its world is used, and the template parsed before it is
  // instantiated.
  explicit Revolver(FixtureOptions o = {}) : d(fixture_app()) {
    d.start();
    scene::World& w = d.world();
    // The camera is made by hand, set back along z from the parts, which lie at z 0.
    scene::GameObject& cam = w.create("Main Camera");
    cam.set_local_position({0, 0, -10});
    cam.add<scene::Camera>().orthographic_size = 5;
    tpl = scene::parse_asset(fixture_json(o), "fixture:revolver", "Rev", game_scripts());
    // Placed at the origin without rotation, so the positions written in the template are world
    // positions too.
    w.instantiate(tpl, scene::Vec3{}, scene::Quat::identity());
    // Lets the scripts start before the first input; a test reads the label "0/6" straight after
    // construction.
    d.frames(2);
  }

  scene::World& w() { return d.world(); }
  // Throws with the name, so a missing part ends the test with a clear message and not a null
  // pointer. Some child names occur twice, such as "cock" under both the trigger and the hammer,
  // so look up by names that are unique.
  scene::GameObject& obj(const std::string& name) {
    scene::GameObject* o = w().find_any(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  // Runs one frame after the message, so a second send() reaches the scripts a frame later than
  // the first.
  void send(const std::string& object, const std::string& message) {
    w().send_message(object, message);
    d.frames(1);
  }

  // ---- what a player does -------------------------------------------------------
  void open() { d.tap("otvarac"), d.wait(0.1); }                 // the latch
  // The shot comes a little over 0.06 s after the press, so 0.3 s covers it.
  void pull() { d.tap("trigger"), d.wait(0.3); }                 // a pull and the shot after it
  // With the Colt hammer this is a toggle: a second call lowers the hammer again.
  void cock() { d.tap("Oroz"), d.wait(0.1); }                    // the hammer
  // The wait outlasts the timed drops; with two rounds and three cases the last falls at about
  // 0.82 s.
  void eject() { d.tap("EmptObj"), d.wait(1.6); }                // the rod; the ejector has settled
  // Two messages in this order, as the part's button sends them, then time for the round to go in
  // before the next is asked for.
  void round_by_button() { send("round", "DodajMetak"), send("round", "PrstGore"), d.wait(1.4); }
  void moon_by_button() { send("moon", "DodajMoon"), send("moon", "PrstGore"), d.wait(1.4); }
  // Drags a round or the moon clip onto the cylinder's face (or `dx`, `dy`
  // world units beside it) and lets go.
  void drop(const std::string& what, float dx = 0, float dy = 0) {
    // Both places are read before the drag moves the object, since drag() takes an offset and not
    // a target. For the round at (3, -3) and the cylinder at (-1, 0) the offset is (-4, 3); with
    // dx 3 and dy 2 it is (-1, 5), which ends at (2, 2), clear of the cylinder.
    const scene::Vec3 from = obj(what).position(), to = obj("cylinder").position();
    d.drag(what, to.x - from.x + dx, to.y - from.y + dy);
    // The drag leaves the finger down; the drop is judged once it is lifted.
    d.release();
    d.wait(0.7);
  }
  // The cylinder must be swung out first, or each round is refused. Rounds beyond the chamber
  // count are refused too.
  void load(int rounds) {
    for (int i = 0; i < rounds; ++i) round_by_button();
  }

  // ---- what a player notices -------------------------------------------------------
  std::string label() { return obj("txt_bullets_num").get<scene::Text>()->text(); }
  // The number of events so far. Handed to the readers below, it limits them to what happens
  // afterwards.
  std::size_t mark() { return d.events().size(); }
  std::vector<std::string> sounds(std::size_t from) { return fields(from, "sound", "clip"); }
  int heard(std::size_t from, const std::string& prefix) {
    auto v = sounds(from);
    // rfind from position 0 matches only at the start, so "shot_9mm_2" counts for "shot_9mm_" but
    // a clip with those letters further in would not.
    return static_cast<int>(std::count_if(v.begin(), v.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }
  int shots(std::size_t from) { return heard(from, snd::shot); }
  // The states the object was sent to, oldest first, not the one it is in now. A Colt pull gives
  // orozCock, then orozDecockF.
  std::vector<std::string> states(std::size_t from, const std::string& object) {
    std::vector<std::string> out;
    const auto& ev = d.events();
    for (std::size_t i = from; i < ev.size(); ++i)
      if (ev[i].kind == "animator" && ev[i].object == object)
        if (const std::string* v = ev[i].get("state")) out.push_back(*v);
    return out;
  }
  // Seconds after `t0` of each sound whose clip starts with `prefix`.
  std::vector<double> times(std::size_t from, const std::string& prefix, double t0) {
    // A sound from before t0 gives a negative time. Tests set t0 one frame after now(), because a
    // press arrives in the next frame.
    std::vector<double> out;
    const auto& ev = d.events();
    for (std::size_t i = from; i < ev.size(); ++i)
      if (ev[i].kind == "sound")
        if (const std::string* c = ev[i].get("clip"); c && c->rfind(prefix, 0) == 0) out.push_back(ev[i].time - t0);
    return out;
  }
  double now() { return w().time().time; }
  // False both for a disabled sprite and for an object without one; an unknown name throws.
  bool shown(const std::string& name) {
    auto* sr = obj(name).get<scene::SpriteRenderer>();
    return sr && sr->enabled();
  }
  // Entry 0 is chamber 1, with 0 for empty, 1 for a round and 2 for a fired case. The list has six
  // entries even for a five-chamber cylinder.
  std::vector<int> chamber_states() {
    std::vector<int> s;
    for (int k = 1; k <= 6; ++k) s.push_back(guncontrol::state(k));
    return s;
  }
  // Covers the whole life of this revolver and takes no mark.
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& e : scene::log().errors()) out.push_back(e.id + ": " + e.text);
    return out;
  }

  // Declared before the template, so it is built first and destroyed last.
  platform::TestDriver d;
  scene::TemplatePtr tpl;

 private:
  // Events of the right kind that lack the field are skipped, so the result can be shorter than
  // the number of such events.
  std::vector<std::string> fields(std::size_t from, const std::string& kind, const std::string& field) {
    std::vector<std::string> out;
    const auto& ev = d.events();
    for (std::size_t i = from; i < ev.size(); ++i)
      if (ev[i].kind == kind)
        if (const std::string* v = ev[i].get(field)) out.push_back(*v);
    return out;
  }
};

}  // namespace gb::revolver_test
