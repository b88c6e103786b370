// asset_loader_test.cpp: scene and template files: broken files refused with
// the file, object and problem named; valid ones built into the right objects
// with fields, references and components in place before scripts load; the
// resource folder's sprite index, sound headers, templates and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/asset_loader.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/component_class.h"
#include "scene/file_bytes.h"
#include "scene/log.h"
#include "scene/particle_emitter.h"
#include "scene/resources.h"
#include "scene/script.h"
#include "scene/script_class.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace {

using namespace scene;
namespace fs = std::filesystem;
using json = nlohmann::json;

// ------------------------------------------------------------------ test scripts

// Records what its fields held when it loaded.
class probe_gun : public Script {
 public:
  // Files pick the script by this string, under "class" in an object's "scripts" list. Error
  // messages quote it too, so renaming it breaks the JSON snippets below as well as the expected
  // texts.
  static constexpr const char* kName = "probe_gun";
  int ammo = 0;
  float spread = 0;
  bool safe = false;
  std::string label;
  Vec3 offset;
  Color tint;
  // A file fills this with an object path, or null for none. The name is no rule: the large
  // template below points it at "Slide/Pin", so the tests expect the Pin object here and not the
  // Slide.
  Ref slide;
  Ref self;
  // The file still gives an object path, but the reference ends up on that object's AudioSource.
  // Whether the object has one can only be told while building, so a wrong target passes parsing
  // and fails in build_template().
  CRef<AudioSource> sound;
  SpritePtr icon;
  AudioClipPtr shot;
  std::vector<Ref> parts;
  std::vector<int> counts;

  int loads = 0;
  // Starts at -1 and not at 0, so that a script which never loaded can be told apart from one that
  // loaded while ammo was still at its default of 0.
  int ammo_at_load = -1;
  GameObject* slide_at_load = nullptr;
  bool sound_at_load = false;
  // Copies the fields instead of leaving the tests to read them afterwards: a loader that filled
  // the fields after loading would look right once the build is over, and only these copies would
  // show the difference.
  void on_load() override {
    ++loads;
    ammo_at_load = ammo;
    slide_at_load = slide.get();
    sound_at_load = static_cast<bool>(sound);
  }
  int fired = 0;
  void fire() { ++fired; }
  // Ignores its argument. It gives button calls and animation events that carry a number, or a
  // control's value, a message to resolve to.
  void set_mode(int) {}

  // The strings are the keys a file may use under "fields" and the messages that calls and events
  // may name. Anything else is refused, such as "amo" or "fier". The recording members (loads,
  // ammo_at_load, fired and so on) are left out, so a file cannot set them.
  static void describe(ScriptClass<probe_gun>& c) {
    c.field("ammo", &probe_gun::ammo);
    c.field("spread", &probe_gun::spread);
    c.field("safe", &probe_gun::safe);
    c.field("label", &probe_gun::label);
    c.field("offset", &probe_gun::offset);
    c.field("tint", &probe_gun::tint);
    c.field("slide", &probe_gun::slide);
    c.field("self", &probe_gun::self);
    c.field("sound", &probe_gun::sound);
    c.field("icon", &probe_gun::icon);
    c.field("shot", &probe_gun::shot);
    c.field("parts", &probe_gun::parts);
    c.field("counts", &probe_gun::counts);
    c.message("fire", &probe_gun::fire);
    c.message("set_mode", &probe_gun::set_mode);
  }
};

// A second class, for references to scripts on other objects.
class probe_part : public Script {
 public:
  static constexpr const char* kName = "probe_part";
  Ref owner;
  // Aims at a script on another object. With the field of probe_gun that points at the Pin, the
  // large template gets references running both ways between root and child, so neither object can
  // be finished completely before the other exists.
  CRef<probe_gun> gun;
  GameObject* owner_at_load = nullptr;
  bool gun_at_load = false;
  void on_load() override {
    owner_at_load = owner.get();
    gun_at_load = static_cast<bool>(gun);
  }
  // A message the registry knows, yet a refusal row below uses it on an object without scripts.
  // What counts there is which scripts the target object carries, not whether some class somewhere
  // takes the message.
  void eject() {}
  static void describe(ScriptClass<probe_part>& c) {
    c.field("owner", &probe_part::owner);
    c.field("gun", &probe_part::gun);
    c.message("eject", &probe_part::eject);
  }
};

// Built on the first call and kept for the whole run, so the pointers and references handed to
// Resources, Services and parse_asset() stay valid. Parsing and building must see the same
// classes, which is why both get this one registry.
const ScriptRegistry& registry() {
  static ScriptRegistry r = [] {
    ScriptRegistry x;
    x.add<probe_gun>();
    x.add<probe_part>();
    return x;
  }();
  return r;
}

// ------------------------------------------------------------------ files

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    // Two random numbers go into the name so that test processes running at the same time do not
    // share a folder and delete each other's files.
    path_ = fs::temp_directory_path() / ("gb_asset_test_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempDir() {
    // The overload with an error code does not report failure by throwing. An exception leaving a
    // destructor would end the whole test program, so a folder that cannot be removed is simply
    // left behind.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  void write(const std::string& rel, const std::string& bytes) const {
    fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    // Binary mode keeps line ends and NUL bytes as given on each platform. The stream is a
    // temporary, so it is flushed and closed at the end of this statement and a test can read the
    // file straight after write() returns. An existing file is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

// Low byte first, as WAV headers need it whatever the machine's own byte order: 16 becomes the
// bytes 10 00 in hex.
void put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
// Low byte first again, shifting by 0, 8, 16 and 24 bits: 22050 is 0x5622 and becomes 22 56 00 00.
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A PCM WAV with `frames` silent frames.
std::string wav(int rate, int channels, int bits, std::uint32_t frames, int format = 1) {
  // The body of the fmt chunk is put together first, because its size has to be written in front
  // of it. The six values take 2+2+4+4+2+2 = 16 bytes, a number the swapped file in
  // MalformedSoundsAreRefused relies on.
  std::string fmt;
  put16(fmt, format);
  put16(fmt, channels);
  put32(fmt, static_cast<std::uint32_t>(rate));
  // Bytes per second. For 22050 Hz, one channel and 16 bits that is 22050 * 1 * 16 / 8 = 44100.
  put32(fmt, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(fmt, channels * bits / 8);
  put16(fmt, bits);
  // A frame holds one sample for each channel, so 11025 mono frames of 16 bits take 22050 bytes.
  // At 22050 Hz they last half a second, the length the tests expect of shot_9mm_1.
  std::uint32_t data_bytes = frames * static_cast<std::uint32_t>(channels * bits / 8);
  std::string body = "WAVE";
  // A small extra chunk ahead of fmt. A reader that expects fmt right after "WAVE" fails on it;
  // one that steps from chunk to chunk by their sizes gets past.
  body += "LIST";
  put32(body, 4);
  body += "INFO";
  body += "fmt ";
  put32(body, static_cast<std::uint32_t>(fmt.size()));
  body += fmt;
  body += "data";
  put32(body, data_bytes);
  body += std::string(data_bytes, '\0');
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8 byte header. With 100 mono frames of 16 bits the body is 4
  // + 12 + 24 + 208 = 248 bytes and the file 256.
  put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

TEST(Files, ReadWholeAsTheyAre) {
  // Every byte value and NULs, longer than any block a reader might use.
  std::string binary;
  // Multiplying by the odd number 7 makes each run of 256 bytes hold every byte value once, and i
  // / 256 shifts the pattern from one run to the next. Blocks that were dropped, repeated or
  // swapped would therefore not compare equal.
  for (int i = 0; i < 200000; ++i) binary += static_cast<char>((i * 7 + i / 256) & 0xff);
  TempDir dir;
  const std::pair<const char*, std::string> cases[] = {{"empty", ""}, {"short.txt", "one line\n"}, {"big.bin", binary}};
  for (const auto& [name, bytes] : cases) {
    dir.write(name, bytes);
    std::optional<std::string> read = read_file_bytes(dir.str() + "/" + name);
    // Must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(read) << name;
    EXPECT_EQ(*read, bytes) << name;
  }
  EXPECT_FALSE(read_file_bytes(dir.str() + "/missing"));
  // Writing a file inside it is what creates the folder "sub". The case matters because on some
  // platforms a folder can be opened like a file and only fails when it is read.
  dir.write("sub/x", "x");
  EXPECT_FALSE(read_file_bytes(dir.str() + "/sub")) << "a folder is not a file";
}

// The two sprites spell the pixels per unit differently, "pixels_per_unit" and "ppu", and tests
// read both back. Page 0 is listed here, but the Fixture writes no picture for it, so asking for
// the page fails until a test adds atlas_0.png.
const char* kSpriteIndex = R"({
  "version": 1,
  "pages": [{"file": "atlas_0.png", "width": 64, "height": 64}],
  "sprites": [
    {"name": "demo/pistol_frame", "page": 0, "x": 1, "y": 2, "w": 30, "h": 20, "pivot": [0.25, 0.5], "pixels_per_unit": 50},
    {"name": "demo/case_9mm", "page": 0, "x": 40, "y": 2, "w": 4, "h": 8, "pivot": [0.5, 0.5], "ppu": 100}
  ]
})";

// A world over a temporary resource folder with the test scripts.
struct Fixture {
  // The order of the members matters. They are destroyed from last to first: the world goes before
  // the Resources it was given a pointer to, and the folder is removed at the very end.
  TempDir dir;
  // Made before the constructor body below writes the index and the sound. This works only because
  // those files are read when something asks for them, and it also lets a test replace the index
  // before the first request.
  Resources res{dir.str(), registry()};
  std::unique_ptr<World> world;
  Fixture() {
    log().set_echo(false);
    // The log is shared by the whole program, so entries of an earlier test would otherwise count
    // in the tests that check how many times a problem was reported.
    log().clear();
    dir.write("sprites/sprites.json", kSpriteIndex);
    dir.write("sounds/shot_9mm_1.wav", wav(22050, 1, 16, 11025));
    Services sv;
    // Only pointers are handed over. The registry lives as long as the program and res is declared
    // ahead of the world, so both outlast it.
    sv.scripts = &registry();
    sv.resources = &res;
    world = std::make_unique<World>(sv);
  }
};

TemplatePtr parse(const std::string& text, const std::string& file = "templates/T.json") {
  // Nothing is read from disk: file is only the name that errors report, and need not exist. "T"
  // becomes the asset's name, whatever the text calls itself.
  return parse_asset(text, file, "T", registry());
}

// ------------------------------------------------------------------ refusals

struct Broken {
  const char* what;
  const char* text;
  const char* object;   // object path named in the error ("" = the file itself)
  const char* problem;  // part of the problem text
};

// Each snippet breaks one rule; the message must say where and what.
const Broken kBroken[] = {
    {"bad JSON", R"({"object": {"name": "Gun",}})", "", "not valid JSON"},
    {"repeated key", R"({"object": {"name": "Gun", "tag": "a", "tag": "b"}})", "", "the key \"tag\" appears twice"},
    {"neither template nor scene", R"({"objet": {"name": "Gun"}})", "", "expected {\"object\""},
    {"scene without objects", R"({"scene": "main"})", "", "missing \"objects\""},
    {"missing name", R"({"object": {"name": "Gun", "children": [{"name": "Slide"}, {"tag": "x"}]}})",
     "Gun/children[1]", "missing \"name\""},
    {"name with a slash", R"({"object": {"name": "Gun/Slide"}})", "Gun/Slide", "cannot hold \"/\""},
    {"unknown object key", R"({"object": {"name": "Gun", "positon": [0, 0]}})", "Gun", "unknown key \"positon\""},
    {"position of the wrong shape", R"({"object": {"name": "Gun", "position": [1]}})", "Gun",
     "\"position\": expected [x, y] or [x, y, z], found an array"},
    {"unknown component type",
     R"({"object": {"name": "Pistol", "children": [{"name": "Slide", "components": [{"type": "Spriterenderer"}]}]}})",
     "Pistol/Slide", "component 0: unknown component type \"Spriterenderer\""},
    {"unknown component setting",
     R"({"object": {"name": "Gun", "components": [{"type": "SpriteRenderer", "colour": [1, 0, 0, 1]}]}})", "Gun",
     "component 0 (SpriteRenderer): unknown setting \"colour\""},
    {"colour out of range",
     R"({"object": {"name": "Gun", "components": [{"type": "SpriteRenderer", "color": [255, 0, 0]}]}})", "Gun",
     "colour parts go from 0 to 1"},
    {"setting of the wrong type",
     R"({"object": {"name": "Gun", "components": [{"type": "AudioSource", "loop": "yes"}]}})", "Gun",
     "\"loop\": expected true or false, found the string \"yes\""},
    {"unknown enum value",
     R"({"object": {"name": "Gun", "components": [{"type": "Collider2D", "shape": "square"}]}})", "Gun",
     "\"shape\": unknown value \"square\" (known: box, circle)"},
    {"unknown script class", R"({"object": {"name": "Gun", "scripts": [{"class": "probe_gnu"}]}})", "Gun",
     "unknown script class \"probe_gnu\""},
    {"unknown field", R"({"object": {"name": "Gun", "scripts": [{"class": "probe_gun", "fields": {"amo": 3}}]}})",
     "Gun", "script \"probe_gun\": unknown field \"amo\""},
    {"field of the wrong type",
     R"({"object": {"name": "Gun", "scripts": [{"class": "probe_gun", "fields": {"ammo": "six"}}]}})", "Gun",
     "script \"probe_gun\": \"ammo\": expected a whole number, found the string \"six\""},
    {"element of the wrong type",
     R"({"object": {"name": "Gun", "scripts": [{"class": "probe_gun", "fields": {"counts": [1, 2.5]}}]}})", "Gun",
     "\"counts[1]\": expected a whole number, found the number 2.5"},
    {"path that does not resolve",
     R"({"object": {"name": "Gun", "children": [{"name": "Slide"}],
                    "scripts": [{"class": "probe_gun", "fields": {"slide": "Slide/Pin"}}]}})",
     "Gun", "the path \"Slide/Pin\" does not resolve: \"Gun/Slide\" has no child \"Pin\""},
    {"absolute path in a template",
     R"({"object": {"name": "Gun", "scripts": [{"class": "probe_gun", "fields": {"slide": "/Gun"}}]}})", "Gun",
     "only for references in scene files"},
    {"object field given a number",
     R"({"object": {"name": "Gun", "scripts": [{"class": "probe_gun", "fields": {"slide": 3}}]}})", "Gun",
     "\"slide\": expected an object path or null, found the number 3"},
    {"call to a path that does not resolve",
     R"({"object": {"name": "Menu", "components": [{"type": "Button", "on_click": [{"target": "Gun", "method": "fire"}]}]}})",
     "Menu", "on_click[0]: \"target\": the path \"Gun\" does not resolve"},
    {"call to a method no script has",
     R"({"object": {"name": "Menu", "scripts": [{"class": "probe_gun"}],
                    "components": [{"type": "Button", "on_click": [{"target": "", "method": "fier"}]}]}})",
     "Menu", "\"Menu\" has no script with the message \"fier\" (its scripts: probe_gun)"},
    {"toggle graphic that does not resolve",
     R"({"object": {"name": "Opt", "components": [{"type": "Toggle", "graphic": "Check"}]}})", "Opt",
     "\"graphic\": the path \"Check\" does not resolve"},
    {"keys out of order",
     R"({"object": {"name": "Gun", "components": [{"type": "AnimationPlayer", "clips": [
         {"name": "back", "length": 1, "tracks": [{"property": "pos_x", "keys": [[0, 0], [0.5, 1], [0.25, 2]]}]}]}]}})",
     "Gun", "clip \"back\": track 0: \"keys\"[2]: time 0.25 comes before the previous key's 0.5"},
    {"key past the clip's length",
     R"({"object": {"name": "Gun", "components": [{"type": "AnimationPlayer", "clips": [
         {"name": "back", "length": 0.5, "tracks": [{"property": "pos_x", "keys": [[0, 0], [0.75, 1]]}]}]}]}})",
     "Gun", "\"keys\"[1] at 0.75 s is past the clip's length 0.5 s"},
    {"unknown track property",
     R"({"object": {"name": "Gun", "components": [{"type": "AnimationPlayer", "clips": [
         {"name": "back", "tracks": [{"property": "position_x", "keys": [[0, 0]]}]}]}]}})",
     "Gun", "unknown property \"position_x\" (known: pos_x, "},
    {"track path that does not resolve",
     R"({"object": {"name": "Gun", "children": [{"name": "Slide"}], "components": [{"type": "AnimationPlayer", "clips": [
         {"name": "back", "tracks": [{"path": "Slid", "property": "pos_x", "keys": [[0, 0]]}]}]}]}})",
     "Gun", "\"path\": \"Slid\" does not resolve below \"Gun\""},
    {"animation event no script takes",
     R"({"object": {"name": "Gun", "components": [{"type": "AnimationPlayer", "clips": [
         {"name": "back", "length": 1, "events": [{"time": 0.5, "method": "eject"}]}]}]}})",
     "Gun", "event 0: \"Gun\" has no script with the message \"eject\" (it has no scripts)"},
    {"default clip not among the clips",
     R"({"object": {"name": "Gun", "components": [{"type": "AnimationPlayer", "default_clip": "idle", "clips": []}]}})",
     "Gun", "\"default_clip\": no clip named \"idle\""},
    {"transition to a missing state",
     R"({"object": {"name": "Gun", "components": [{"type": "Animator",
         "states": [{"name": "idle"}, {"name": "fire"}],
         "transitions": [{"from": "idle", "to": "reload"}]}]}})",
     "Gun", "transition 0: \"to\": no state named \"reload\""},
    {"condition on a missing parameter",
     R"({"object": {"name": "Gun", "components": [{"type": "Animator",
         "states": [{"name": "idle"}, {"name": "fire"}],
         "transitions": [{"from": "idle", "to": "fire", "conditions": [{"parameter": "shoot", "op": "if_true"}]}]}]}})",
     "Gun", "condition 0: \"parameter\": no parameter named \"shoot\""},
    {"comparison on a trigger",
     R"({"object": {"name": "Gun", "components": [{"type": "Animator",
         "states": [{"name": "idle"}], "parameters": [{"name": "shoot", "type": "trigger"}],
         "transitions": [{"to": "idle", "conditions": [{"parameter": "shoot", "op": "greater", "threshold": 1}]}]}]}})",
     "Gun", "a bool or trigger parameter takes the op if_true or if_false"},
    {"state clip named but not defined",
     R"({"object": {"name": "Gun", "components": [{"type": "Animator", "states": [{"name": "idle", "clip": "idle_loop"}]}]}})",
     "Gun", "no clip named \"idle_loop\""},
    {"setting outside its range",
     R"({"object": {"name": "Gun", "components": [{"type": "AudioSource", "volume": 1.5}]}})", "Gun",
     "component 0 (AudioSource): \"volume\": 1.5 is outside 0..1"},
    {"negative size",
     R"({"object": {"name": "Gun", "components": [{"type": "Collider2D", "size": [1, -2]}]}})", "Gun",
     "\"size\" is negative"},
    {"size that must be above zero",
     R"({"object": {"name": "Cam", "components": [{"type": "Camera", "size": 0}]}})", "Cam",
     "\"size\" must be above 0"},
    {"too few particles",
     R"({"object": {"name": "Gun", "components": [{"type": "ParticleEmitter", "max_particles": 0}]}})", "Gun",
     "\"max_particles\" must be at least 1"},
    {"slider value outside its range",
     R"({"object": {"name": "Vol", "components": [{"type": "Slider", "min": 2, "max": 8, "value": 9}]}})", "Vol",
     "\"value\" 9 is outside min..max"},
    {"unknown setting, with the kind's own keys",
     R"({"object": {"name": "Hud", "components": [{"type": "Image", "fill": 0.5}]}})", "Hud",
     "unknown setting \"fill\" (known: type, enabled, sprite, color, fill_method, fill_amount, raycast_target, "
     "preserve_aspect)"},
    {"scene reference to a missing root",
     R"({"scene": "main", "objects": [{"name": "Gun", "scripts": [{"class": "probe_gun", "fields": {"slide": "/Hud/Label"}}]}]})",
     "Gun", "no scene root object named \"Hud\""},
};

// There is no Fixture and no world here, so parsing alone has to find these problems. That
// includes object paths, calls and animation tracks that lead nowhere, which are caught before a
// single object has been made.
TEST(AssetLoaderRefuses, BrokenFilesWithFileObjectAndProblem) {
  for (const Broken& b : kBroken) {
    SCOPED_TRACE(b.what);
    try {
      parse(b.text, "assets/resources/templates/X.json");
      // Records a failure and goes on, so one accepted snippet does not hide the results of the
      // rows after it.
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), "assets/resources/templates/X.json");
      EXPECT_EQ(e.object(), b.object);
      // Looks for part of the text only. The rows can then leave out surrounding detail, such as
      // the rest of a long list of known names.
      EXPECT_NE(e.problem().find(b.problem), std::string::npos) << "problem: " << e.problem();
      // Rebuilds how the full message must begin. An empty object path drops the middle part: a
      // row for bad JSON gives just the file and a colon, while the missing name row adds object
      // "Gun/children[1]" and another colon.
      std::string head = std::string("assets/resources/templates/X.json: ") +
                         (*b.object ? std::string("object \"") + b.object + "\": " : std::string());
      // Searching backwards from position 0 can only match at the very start, so this asks whether
      // the message begins with head.
      EXPECT_EQ(std::string(e.what()).rfind(head, 0), 0u) << e.what();
    }
  }
}

// A template nested 5,000 levels deep (children or plain arrays) is an
// asset error, not a stack overflow.
TEST(AssetLoaderRefuses, NestingDeeperThanAnySceneNeeds) {
  // The brackets balance, so the text is valid JSON and only its depth is extreme. The innermost
  // object has no name, which would be refused as well; the check below wants the nesting message,
  // so the depth has to be noticed before that.
  std::string children = R"({"object": )";
  for (int i = 0; i < 5000; ++i) children += R"({"name": "n", "children": [)";
  children += "{}";
  for (int i = 0; i < 5000; ++i) children += "]}";
  children += "}";
  // The same depth under a single key. It shows that the limit counts plain arrays and not just
  // child objects, and that it takes effect before "position" is judged for its shape.
  const std::string arrays = R"({"object": {"name": "n", "position": )" + std::string(5000, '[') + std::string(5000, ']') + "}}";
  for (const std::string& text : {children, arrays}) {
    try {
      parse(text, "deep.json");
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      EXPECT_NE(e.problem().find("nested more than"), std::string::npos) << e.problem();
    }
  }
}

TEST(AssetLoaderRefuses, MessageNamesFileObjectAndProblemInOneLine) {
  try {
    parse(R"({"object": {"name": "Pistol", "children": [{"name": "Slide", "scripts": [
            {"class": "probe_gun", "fields": {"ammo": "six"}}]}]}})",
          "assets/resources/templates/Pistol.json");
    FAIL() << "accepted";
  } catch (const AssetError& e) {
    // Compares the complete message, unlike the table above, so a change to the wording, the order
    // of its parts or the punctuation shows up here.
    EXPECT_STREQ(e.what(),
                 "assets/resources/templates/Pistol.json: object \"Pistol/Slide\": script \"probe_gun\": "
                 "\"ammo\": expected a whole number, found the string \"six\"");
  }
}

// A field whose value is only checkable against the built objects: a
// component reference to an object that lacks that component.
TEST(AssetLoaderRefuses, ComponentReferenceToObjectWithoutIt) {
  Fixture f;
  // Parsing must succeed, which is why it stands outside the try block: the path "Muzzle"
  // resolves, and the object it leads to merely lacks an AudioSource.
  auto t = parse(R"({"object": {"name": "Gun", "children": [{"name": "Muzzle"}],
                   "scripts": [{"class": "probe_gun", "fields": {"sound": "Muzzle"}}]}})");
  try {
    build_template(*f.world, *t, nullptr, false);
    FAIL() << "built";
  } catch (const AssetError& e) {
    // The error names the object that holds the faulty field, here the Gun, while the object the
    // field points at appears in the problem text.
    EXPECT_EQ(e.object(), "Gun");
    EXPECT_NE(e.problem().find("\"sound\": object \"Muzzle\" has no component of the kind this field needs"),
              std::string::npos)
        << e.problem();
  }
  // Nothing half-built stays once the frame ends.
  f.world->frame(0.02f);
  EXPECT_EQ(f.world->find_any("Gun"), nullptr);
  EXPECT_EQ(f.world->find_any("Muzzle"), nullptr);
}

// Both texts are valid, so parsing accepts them. The mix-up is only noticed when the wrong build
// function receives the result, and the check has to work in both directions.
TEST(AssetLoaderRefuses, SceneWhereTemplateExpectedAndBack) {
  Fixture f;
  auto scene = parse(R"({"scene": "main", "objects": []})");
  auto tpl = parse(R"({"object": {"name": "Gun"}})");
  EXPECT_THROW(build_template(*f.world, *scene, nullptr, false), AssetError);
  EXPECT_THROW(build_scene(*f.world, *tpl), AssetError);
}

// ------------------------------------------------------------------ building

const char* kGun = R"({"object": {
  "name": "Gun", "tag": "weapon", "position": [1, 2, 3], "rotation": 90, "scale": 2,
  "components": [
    {"type": "SpriteRenderer", "sprite": "demo/pistol_frame", "color": "#ff000080", "order": 3, "flip_x": true},
    {"type": "Collider2D", "shape": "circle", "radius": 0.25, "is_trigger": true},
    {"type": "AnimationPlayer", "default_clip": "back", "clips": [
      {"name": "back", "length": 0.5, "wrap": "ping_pong", "tracks": [
        {"path": "Slide", "property": "pos_x", "interp": "step", "keys": [[0, 0], [0.25, -0.4]]}],
       "sprites": [{"path": "Slide", "keys": [[0.1, "demo/case_9mm"], [0.2, null]]}],
       "events": [{"time": 0.4, "method": "fire"}, {"time": 0.1, "method": "set_mode", "arg": 2}]}]},
    {"type": "Animator", "parameters": [{"name": "shoot", "type": "trigger"}, {"name": "heat", "type": "float", "value": 0.5}],
     "states": [{"name": "idle", "loop": true}, {"name": "recoil", "clip": "back", "speed": 2}],
     "transitions": [{"from": "idle", "to": "recoil", "conditions": [{"parameter": "shoot", "op": "if_true"}]},
                     {"from": "recoil", "to": "idle", "exit_time": 1, "duration": 0.1}]}
  ],
  "scripts": [{"class": "probe_gun", "fields": {
    "ammo": 7, "spread": 1.5, "safe": true, "label": "P9", "offset": [1, 2], "tint": [0, 0.5, 1],
    "slide": "Slide/Pin", "self": ".", "sound": "Muzzle", "icon": "demo/case_9mm", "shot": "shot_9mm_1",
    "parts": ["Slide", "Slide/Pin", null, "Muzzle"], "counts": [3, 4]}}],
  "children": [
    {"name": "Slide", "position": [0.5, 0, 0], "children": [
      {"name": "Pin", "scripts": [{"class": "probe_part", "fields": {"owner": "", "gun": "."}}]}]},
    {"name": "Muzzle", "active": false, "components": [
      {"type": "AudioSource", "clip": "shot_9mm_1", "volume": 0.5, "loop": true, "output": "forest"},
      {"type": "ParticleEmitter", "sprite": "demo/case_9mm", "start_speed": 3, "max_particles": 8, "looping": true, "local_space": true}]}
  ]
}})";

TEST(AssetLoaderBuilds, NestedTemplateWithFieldsAndReferences) {
  Fixture f;
  auto t = parse(kGun);
  GameObject& gun = build_template(*f.world, *t, nullptr, false);
  EXPECT_EQ(gun.name(), "Gun");
  EXPECT_EQ(gun.tag(), "weapon");
  EXPECT_TRUE(gun.active_in_hierarchy());
  EXPECT_EQ(gun.local_position(), Vec3(1, 2, 3));
  // A single number for "scale" applies to all three axes, so 2 gives (2, 2, 2).
  EXPECT_EQ(gun.local_scale(), Vec3(2, 2, 2));
  // A single number for "rotation" is a turn in degrees about the z axis. The angle is compared
  // with a tolerance because it is read back through floating point conversion.
  EXPECT_NEAR(gun.local_euler().z, 90, 1e-3);

  GameObject* slide = gun.find("Slide");
  GameObject* pin = gun.find("Slide/Pin");
  GameObject* muzzle = gun.find("Muzzle");
  ASSERT_TRUE(slide && pin && muzzle);
  // Muzzle is switched off in the file, yet it can be found by path and references to it resolve,
  // as the checks on sound and parts below depend on.
  EXPECT_FALSE(muzzle->active_self());
  EXPECT_TRUE(pin->active_in_hierarchy());

  auto* p = gun.get<probe_gun>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ammo, 7);
  EXPECT_FLOAT_EQ(p->spread, 1.5f);
  EXPECT_TRUE(p->safe);
  EXPECT_EQ(p->label, "P9");
  // Two numbers are enough for a position: "offset": [1, 2] leaves z at 0.
  EXPECT_EQ(p->offset, Vec3(1, 2, 0));
  // Three colour parts leave the alpha at 1, fully opaque.
  EXPECT_EQ(p->tint, (Color{0, 0.5f, 1, 1}));
  // The path is followed from the root through Slide to its child Pin.
  EXPECT_EQ(p->slide.get(), pin);
  EXPECT_EQ(p->self.get(), &gun);
  EXPECT_EQ(p->sound.get(), muzzle->get<AudioSource>());
  ASSERT_TRUE(p->icon);
  EXPECT_EQ(p->icon->name, "demo/case_9mm");
  ASSERT_TRUE(p->shot);
  // 11025 frames divided by 22050 frames a second give 0.5 s, worked out from the header the
  // Fixture wrote.
  EXPECT_NEAR(p->shot->length, 0.5f, 1e-6);
  ASSERT_EQ(p->parts.size(), 4u);
  EXPECT_EQ(p->parts[0].get(), slide);
  EXPECT_EQ(p->parts[1].get(), pin);
  // A null in the list keeps its place as an empty reference. Were it dropped, the list would have
  // three entries and Muzzle would move from index 3 to index 2.
  EXPECT_FALSE(p->parts[2]);
  EXPECT_EQ(p->parts[3].get(), muzzle);
  EXPECT_EQ(p->counts, (std::vector<int>{3, 4}));

  auto* part = pin->get<probe_part>();
  ASSERT_NE(part, nullptr);
  // The script sits on the Pin, but its path "" gives the Gun. Paths in fields start at the root
  // of the template and not at the object carrying the script.
  EXPECT_EQ(part->owner.get(), &gun);
  // "." stands for the root as well. As this field wants a probe_gun, it receives the root's
  // script and not the object.
  EXPECT_EQ(part->gun.get(), p);
}

TEST(AssetLoaderBuilds, ScriptsLoadOnceWithEveryFieldAlreadySet) {
  Fixture f;
  auto t = parse(kGun);
  GameObject& gun = build_template(*f.world, *t, nullptr, false);
  auto* p = gun.get<probe_gun>();
  ASSERT_NE(p, nullptr);
  // No frame has run yet, so loading happens inside build_template() itself, and exactly once.
  EXPECT_EQ(p->loads, 1);
  EXPECT_EQ(p->ammo_at_load, 7);
  EXPECT_EQ(p->slide_at_load, gun.find("Slide/Pin"));
  EXPECT_TRUE(p->sound_at_load);
  auto* part = gun.find("Slide/Pin")->get<probe_part>();
  // The root refers to the Pin and the Pin refers back to the root's script. Both sides see their
  // references at load time only if all objects and scripts are made first, then the fields are
  // filled, and only then the first on_load() runs. Loading object by object would break one of
  // the two.
  EXPECT_EQ(part->owner_at_load, &gun);
  EXPECT_TRUE(part->gun_at_load);
}

TEST(AssetLoaderBuilds, ComponentsCarryTheirSettings) {
  Fixture f;
  GameObject& gun = build_template(*f.world, *parse(kGun), nullptr, false);

  auto* sr = gun.get<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  ASSERT_TRUE(sr->sprite);
  EXPECT_EQ(sr->sprite->name, "demo/pistol_frame");
  EXPECT_EQ(sr->sprite->w, 30);
  EXPECT_FLOAT_EQ(sr->sprite->pixels_per_unit, 50);
  EXPECT_EQ(sr->sprite->pivot, Vec2(0.25f, 0.5f));
  // In "#ff000080" the last two digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(sr->color.a, 128 / 255.0f, 1e-6);
  // The file's "order" is stored as sorting_order. The component's own member named order is a
  // different number, which the file does not give.
  EXPECT_EQ(sr->sorting_order, 3);
  EXPECT_TRUE(sr->flip_x);
  // Set by the build to something above 0. The UI test below shows this number growing with the
  // place in the file.
  EXPECT_GT(sr->order, 0);

  auto* col = gun.get<Collider2D>();
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(col->shape, Collider2D::Shape::circle);
  EXPECT_FLOAT_EQ(col->radius, 0.25f);
  EXPECT_TRUE(col->is_trigger);

  auto* player = gun.get<AnimationPlayer>();
  ASSERT_NE(player, nullptr);
  // The clip is reached through the player's state of the same name.
  AnimState* back = player->state("back");
  ASSERT_NE(back, nullptr);
  const AnimationClip& clip = *back->clip;
  EXPECT_FLOAT_EQ(clip.length, 0.5f);
  EXPECT_EQ(clip.wrap, WrapMode::ping_pong);
  ASSERT_EQ(clip.tracks.size(), 1u);
  EXPECT_EQ(clip.tracks[0].path, "Slide");
  EXPECT_EQ(clip.tracks[0].property, AnimProperty::pos_x);
  EXPECT_EQ(clip.tracks[0].interp, Interp::step);
  ASSERT_EQ(clip.tracks[0].keys.size(), 2u);
  EXPECT_FLOAT_EQ(clip.tracks[0].keys[1].value, -0.4f);
  ASSERT_EQ(clip.sprite_tracks.size(), 1u);
  ASSERT_EQ(clip.sprite_tracks[0].keys.size(), 2u);
  ASSERT_TRUE(clip.sprite_tracks[0].keys[0].second);
  EXPECT_EQ(clip.sprite_tracks[0].keys[0].second->name, "demo/case_9mm");
  // The key [0.2, null] is kept with an empty sprite, so it still counts as a key. The step that
  // clears the picture would otherwise be lost.
  EXPECT_FALSE(clip.sprite_tracks[0].keys[1].second);
  // Events come sorted by time, whatever their order in the file.
  ASSERT_EQ(clip.events.size(), 2u);
  // The file lists "fire" at 0.4 s ahead of "set_mode" at 0.1 s, and they come out the other way
  // round.
  EXPECT_EQ(clip.events[0].method, "set_mode");
  EXPECT_EQ(clip.events[0].arg, Value{2});
  EXPECT_EQ(clip.events[1].method, "fire");
  EXPECT_EQ(player->default_clip, "back");

  auto* anim = gun.get<Animator>();
  ASSERT_NE(anim, nullptr);
  // The parameter's "value" in the file is what it starts with; no frame is needed before it can
  // be read.
  EXPECT_FLOAT_EQ(anim->get_float("heat"), 0.5f);
  // The result of play() says whether a state of that name exists: "recoil" does and "reload"
  // below does not. The switch can be seen at once, without a frame in between.
  EXPECT_TRUE(anim->play("recoil"));
  EXPECT_EQ(anim->current_state(), "recoil");
  EXPECT_FALSE(anim->play("reload"));

  GameObject* muzzle = gun.find("Muzzle");
  auto* src = muzzle->get<AudioSource>();
  ASSERT_NE(src, nullptr);
  ASSERT_TRUE(src->clip);
  EXPECT_EQ(src->clip->name, "shot_9mm_1");
  EXPECT_FLOAT_EQ(src->volume, 0.5f);
  EXPECT_TRUE(src->loop);
  EXPECT_EQ(src->output, "forest");
  auto* pe = muzzle->get<ParticleEmitter>();
  ASSERT_NE(pe, nullptr);
  EXPECT_FLOAT_EQ(pe->start_speed, 3);
  EXPECT_EQ(pe->max_particles, 8);
  EXPECT_TRUE(pe->looping);
  EXPECT_TRUE(pe->local_space);
}

TEST(AssetLoaderBuilds, ClonesAreNamedAndReferToTheirOwnParts) {
  Fixture f;
  // Parsed once and built twice. The parsed template has to come out of the first build unchanged,
  // or the second copy would differ.
  auto t = parse(kGun);
  GameObject& a = build_template(*f.world, *t, nullptr, true);
  GameObject& b = build_template(*f.world, *t, nullptr, true);
  // The last argument asks for the "(Clone)" ending. The tests that pass false find the plain name
  // from the file.
  EXPECT_EQ(a.name(), "Gun(Clone)");
  EXPECT_EQ(b.name(), "Gun(Clone)");
  EXPECT_EQ(a.find("Slide")->name(), "Slide");  // only the root is renamed
  EXPECT_EQ(a.get<probe_gun>()->slide.get(), a.find("Slide/Pin"));
  // References are bound anew in each build, so the second copy points at its own Pin. Keeping the
  // objects found in the first build would make both copies share one.
  EXPECT_EQ(b.get<probe_gun>()->slide.get(), b.find("Slide/Pin"));
  EXPECT_NE(a.find("Slide/Pin"), b.find("Slide/Pin"));
}

TEST(AssetLoaderBuilds, PlacementAndParent) {
  Fixture f;
  auto t = parse(kGun);
  GameObject& holder = f.world->create("Holder");
  // Moves the parent off the origin; with the parent at zero, local and world positions would be
  // equal and the checks below could not tell them apart.
  holder.set_local_position({10, 0, 0});
  // Without a placement the file's position is local to the parent.
  GameObject& kept = build_template(*f.world, *t, &holder, false);
  EXPECT_EQ(kept.parent(), &holder);
  EXPECT_EQ(kept.local_position(), Vec3(1, 2, 3));
  // With one, the root goes to that world position and rotation.
  GameObject& placed = build_template(*f.world, *t, &holder, Vec3{4, 5, 0}, Quat::identity(), false);
  EXPECT_NEAR(placed.position().x, 4, 1e-5);
  EXPECT_NEAR(placed.position().y, 5, 1e-5);
  // The holder stands at x = 10, so reaching world x = 4 takes a local x of 4 - 10 = -6.
  EXPECT_NEAR(placed.local_position().x, -6, 1e-5);
  // The file turns the root by 90 degrees. The rotation given in the call replaces that one
  // instead of adding to it.
  EXPECT_NEAR(Quat::angle(placed.rotation(), Quat::identity()), 0, 1e-3);
}

TEST(AssetLoaderBuilds, InactiveRootStaysInactiveUntilActivated) {
  Fixture f;
  auto t = parse(R"({"object": {"name": "Gun", "active": false, "scripts": [{"class": "probe_gun", "fields": {"ammo": 2}}]}})");
  GameObject& gun = build_template(*f.world, *t, nullptr, false);
  EXPECT_FALSE(gun.active_self());
  auto* p = gun.get<probe_gun>();
  // The script and its fields are in place although the object is inactive; only on_load() is held
  // back.
  EXPECT_EQ(p->loads, 0);
  gun.set_active(true);
  // Activating loads the script within the call itself, with no frame in between, and the ammo of
  // 2 from the file is still there by then.
  EXPECT_EQ(p->loads, 1);
  EXPECT_EQ(p->ammo_at_load, 2);
}

TEST(AssetLoaderBuilds, DisabledScriptsAndComponents) {
  Fixture f;
  auto t = parse(R"({"object": {"name": "Gun",
      "components": [{"type": "Collider2D", "enabled": false}],
      "scripts": [{"class": "probe_gun", "enabled": false}]}})");
  GameObject& gun = build_template(*f.world, *t, nullptr, false);
  // A disabled component or script is still created and still found by get(); only its enabled
  // flag differs.
  EXPECT_FALSE(gun.get<Collider2D>()->enabled());
  EXPECT_FALSE(gun.get<probe_gun>()->enabled());
}

TEST(AssetLoaderBuilds, UiElementsAndCalls) {
  Fixture f;
  // Paths in this template start at the Canvas, not at the element that holds them. The toggle on
  // Safe therefore has to write "Safe/Check" for its own child, and the Fire button reaches its
  // sibling with plain "Gun".
  auto t = parse(R"({"object": {"name": "Canvas", "components": [{"type": "Canvas", "reference_resolution": [1280, 720], "match": 1}],
    "children": [
      {"name": "Gun", "scripts": [{"class": "probe_gun"}]},
      {"name": "Fire", "rect": {"anchor_min": [0, 0], "anchor_max": [0.5, 1], "pivot": [0, 0], "size": [200, 80], "position": [10, 20]},
       "components": [{"type": "Image", "color": [1, 1, 1, 0.5], "fill_method": "radial", "fill_amount": 0.25},
                      {"type": "Button", "on_click": [{"target": "Gun", "method": "set_mode", "arg": 3},
                                                      {"target": "Gun", "method": "fire"}]}]},
      {"name": "Safe", "components": [{"type": "Toggle", "is_on": true, "graphic": "Safe/Check",
                                       "on_value_changed": [{"target": "Gun", "method": "set_mode", "pass_value": true}]}],
       "children": [{"name": "Check"}]},
      {"name": "Speed", "components": [{"type": "Slider", "min": 1, "max": 5, "value": 2, "whole_numbers": true,
                                        "fill": "Speed/Fill", "handle": "Speed/Handle"}],
       "children": [{"name": "Fill", "rect": {}}, {"name": "Handle", "rect": {}}]},
      {"name": "Label", "components": [{"type": "Text", "text": "Ready", "font_size": 24, "align": "left"}]},
      {"name": "Pad", "components": [{"type": "EventTrigger", "entries": [{"event": "pointer_down", "calls": [{"target": "Gun", "method": "fire"}]}]}]}
    ]}})");
  GameObject& canvas = build_template(*f.world, *t, nullptr, false);
  GameObject* gun = canvas.find("Gun");

  auto* c = canvas.get<Canvas>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->reference_resolution, Vec2(1280, 720));

  GameObject* fire = canvas.find("Fire");
  ASSERT_NE(fire->rect(), nullptr);
  EXPECT_EQ(fire->rect()->anchor_max, Vec2(0.5f, 1));
  EXPECT_EQ(fire->rect()->size_delta, Vec2(200, 80));
  // Inside "rect", "position" is the anchored position and "size" the size delta, unlike an
  // object's ordinary "position". With two numbers given, z is 0.
  EXPECT_EQ(fire->rect()->anchored_position, Vec3(10, 20, 0));
  // The type a file calls "Image" is the class UiImage here. The plain Image used further down is
  // a picture in memory, with a width, a height and pixels.
  auto* img = fire->get<UiImage>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->fill_method, UiImage::Fill::radial);
  EXPECT_FLOAT_EQ(img->fill_amount, 0.25f);
  auto* btn = fire->get<Button>();
  ASSERT_NE(btn, nullptr);
  ASSERT_EQ(btn->on_click.size(), 2u);
  EXPECT_EQ(btn->on_click[0].target.get(), gun);
  EXPECT_EQ(btn->on_click[0].method, "set_mode");
  EXPECT_EQ(btn->on_click[0].arg, Value{3});
  // A call without "arg" carries an empty Value, which is not the same as the number 0.
  EXPECT_EQ(btn->on_click[1].arg, Value{});

  GameObject* safe = canvas.find("Safe");
  auto* tg = safe->get<Toggle>();
  ASSERT_NE(tg, nullptr);
  EXPECT_TRUE(tg->is_on());
  EXPECT_EQ(tg->graphic.get(), canvas.find("Safe/Check"));
  ASSERT_EQ(tg->on_value_changed.size(), 1u);
  EXPECT_TRUE(tg->on_value_changed[0].pass_value);

  auto* sl = canvas.find("Speed")->get<Slider>();
  ASSERT_NE(sl, nullptr);
  EXPECT_FLOAT_EQ(sl->value(), 2);
  EXPECT_FLOAT_EQ(sl->min_value, 1);
  EXPECT_TRUE(sl->whole_numbers);
  EXPECT_EQ(sl->fill.get(), canvas.find("Speed/Fill"));
  EXPECT_EQ(sl->handle.get(), canvas.find("Speed/Handle"));

  auto* txt = canvas.find("Label")->get<Text>();
  ASSERT_NE(txt, nullptr);
  EXPECT_EQ(txt->text(), "Ready");
  EXPECT_EQ(txt->align, Text::Align::left);
  EXPECT_GT(txt->order, img->order);  // later in the file, drawn later

  auto* et = canvas.find("Pad")->get<EventTrigger>();
  ASSERT_NE(et, nullptr);
  ASSERT_EQ(et->entries.size(), 1u);
  EXPECT_EQ(et->entries[0].kind, EventTrigger::Kind::pointer_down);
  EXPECT_EQ(et->entries[0].calls[0].target.get(), gun);
}

TEST(AssetLoaderBuilds, SceneReferencesAcrossRoots) {
  Fixture f;
  // Gun comes first and refers to a label below Hud, a root that is made after it, so references
  // can only be bound once all the roots are built. The leading "/" starts at the scene's roots
  // and is refused in templates.
  auto t = parse(R"({"scene": "main", "objects": [
      {"name": "Gun", "scripts": [{"class": "probe_gun", "fields": {"slide": "/Hud/Label", "self": ""}}]},
      {"name": "Hud", "children": [{"name": "Label"}]},
      {"name": "Main Camera", "components": [{"type": "Camera", "size": 5, "background": [0.1, 0.1, 0.1]}]}
    ]})");
  EXPECT_TRUE(t->is_scene);
  // The name comes from the caller, here parse(), and not from the "scene" entry in the text,
  // which says "main".
  EXPECT_EQ(t->name, "T");
  build_scene(*f.world, *t);
  GameObject* gun = f.world->find("Gun");
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->get<probe_gun>()->slide.get(), f.world->find("Hud/Label"));
  // An empty path means the root object the script belongs to, also in a scene with several roots.
  EXPECT_EQ(gun->get<probe_gun>()->self.get(), gun);
  auto* cam = f.world->find("Main Camera")->get<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographic_size, 5);
  // Three entries under "objects" give three roots. Label is counted as a child, and the build
  // adds no extra object to hold the scene together.
  EXPECT_EQ(f.world->roots().size(), 3u);
}

TEST(AssetLoaderBuilds, MissingResourcesAreLoggedAndLeftEmpty) {
  Fixture f;
  auto t = parse(R"({"object": {"name": "Gun", "components": [{"type": "SpriteRenderer", "sprite": "demo/none"}],
                     "scripts": [{"class": "probe_gun", "fields": {"shot": "no_such_sound"}}]}})");
  // A name that leads to no sprite or sound does not stop the build, unlike a broken object path.
  // The object is made without it and the log tells.
  GameObject& gun = build_template(*f.world, *t, nullptr, false);
  EXPECT_FALSE(gun.get<SpriteRenderer>()->sprite);
  EXPECT_FALSE(gun.get<probe_gun>()->shot);
  // One entry for the sprite and one for the sound. The Fixture cleared the log, so nothing else
  // is counted.
  EXPECT_EQ(log().count("resource.missing"), 2u);
}

// ------------------------------------------------------------------ every setting

// One component of each kind a file names, with every setting at a value
// other than its default: each must be read into the component and kept by a
// copy of the live object. A kind gaining a setting needs a row value here.
const std::pair<const char*, const char*> kEverySetting[] = {
    {"SpriteRenderer", R"({"sprite": "demo/case_9mm", "color": [1, 0.5, 0.25, 0.5], "flip_x": true, "flip_y": true,
                          "order": 7})"},
    {"AudioSource", R"({"clip": "shot_9mm_1", "volume": 0.4, "level": 0.6, "pitch": 1.3, "loop": true,
                       "play_on_awake": true, "output": "forest"})"},
    {"ParticleEmitter", R"({"sprite": "demo/case_9mm", "color": "#ff8000", "start_lifetime": 2, "start_speed": 3, "speed_range": 0.5,
                           "start_size": 0.8, "size_over_life": 0.5, "fade_out": 0, "spread_degrees": 40,
                           "gravity": 3, "drag": 1.5, "rotation_range": 0, "spin_range": 10, "emission_rate": 12, "duration": 4,
                           "looping": true, "play_on_awake": true, "local_space": true, "max_particles": 9})"},
    {"AnimationPlayer", R"({"clips": [{"name": "back", "length": 0.5, "wrap": "loop",
                                       "tracks": [{"property": "pos_x", "keys": [[0, 0], [0.5, 1]]}]}],
                           "default_clip": "back", "play_automatically": true})"},
    {"Animator", R"({"clips": [{"name": "idle", "length": 1}],
                    "states": [{"name": "idle", "clip": "idle", "speed": 2, "loop": true}, {"name": "fire"}],
                    "parameters": [{"name": "shoot", "type": "trigger"}],
                    "transitions": [{"from": "idle", "to": "fire", "exit_time": 0.5, "duration": 0.1,
                                     "conditions": [{"parameter": "shoot", "op": "if_true"}]}],
                    "default_state": "fire", "speed": 0.5})"},
    {"Collider2D", R"({"shape": "circle", "offset": [0.1, 0.2], "size": [3, 4], "radius": 0.7, "is_trigger": true,
                      "detects_triggers": false})"},
    {"Camera", R"({"size": 3, "background": "#336699", "depth": 4, "near": -5, "far": 50})"},
    {"Light", R"({"color": [1, 0, 0], "intensity": 0.25})"},
    {"Canvas", R"({"reference_resolution": [800, 600], "match": 1, "expand": true, "sort_order": 3})"},
    {"Image", R"({"sprite": "demo/pistol_frame", "color": [0, 1, 0], "fill_method": "radial", "fill_amount": 0.3,
                 "raycast_target": false, "preserve_aspect": true})"},
    {"Text", R"({"text": "30/30", "font_size": 20, "color": [0, 0, 1], "align": "left", "wrap": true, "raycast_target": false})"},
    {"Button", R"({"interactable": false, "on_click": [{"target": "", "method": "set_mode", "arg": 2}]})"},
    {"Toggle", R"({"interactable": false, "is_on": true, "graphic": "Check",
                  "on_value_changed": [{"target": "", "method": "set_mode", "pass_value": true}]})"},
    {"Slider", R"({"interactable": false, "min": 2, "max": 8, "value": 5, "whole_numbers": true, "fill": "Fill",
                  "handle": "Handle", "on_value_changed": [{"target": "", "method": "set_mode", "pass_value": true}]})"},
    {"EventTrigger", R"({"entries": [{"event": "pointer_down", "calls": [{"target": "", "method": "fire"}]}]})"},
};

// A kit: one part per row (the component disabled too), the UI parts the
// rows refer to, and parts of the kinds only code makes, set by code.
GameObject& build_kit(World& w) {
  // The Toggle and Slider rows name these three parts by path. They have to be direct children of
  // the kit, because the paths "Check", "Fill" and "Handle" are read from its root.
  json parts = json::array({{{"name", "Check"}, {"rect", json::object()}},
                            {{"name", "Fill"}, {"rect", json::object()}},
                            {{"name", "Handle"}, {"rect", json::object()}}});
  for (const auto& [type, settings] : kEverySetting) {
    json c = json::parse(settings);
    c["type"] = type;
    // Disabled is the unusual state for a component, so the copy test can tell whether the flag
    // survives. These two keys are the same for all the kinds and are therefore added here instead
    // of in each row.
    c["enabled"] = false;
    // Braces around the single component make a list with one entry, the shape "components" has in
    // a file.
    parts.push_back({{"name", std::string("Part ") + type}, {"rect", json::object()}, {"components", {c}}});
  }
  // The nested braces read from the inside out as a key and value, an object, and a list holding
  // that object. The kit needs this script because the rows call "set_mode" and "fire" with an
  // empty target, which means the kit itself.
  json file = {{"object", {{"name", "Kit"}, {"scripts", {{{"class", "probe_gun"}}}}, {"children", parts}}}};
  // Goes through text and the normal parser, so the rows are read just as they would be from a
  // file.
  GameObject& kit = build_template(w, *parse(file.dump()), nullptr, false);
  // These two camera settings are not among the keys a file can give, so they are set by hand to
  // bring a copy's handling of them under test too.
  Camera& c = *kit.find("Part Camera")->get<Camera>();
  c.invert_culling = true;
  c.set_projection(Mat4::ortho(-1, 1, -2, 2, -3, 3));
  // Graphic and Selectable have no type name for files, so they are added directly. They sit below
  // the kit like the other parts and are switched off as well, because the copy test treats all
  // the parts alike.
  auto& g = w.create("Part Graphic", &kit).add<Graphic>();
  g.color = {0.5f, 0.5f, 0.5f, 1};
  g.raycast_target = false;
  g.set_enabled(false);
  auto& sel = w.create("Part Selectable", &kit).add<Selectable>();
  sel.interactable = false;
  sel.set_enabled(false);
  return kit;
}

TEST(ComponentSettings, TheTableGivesEveryKeyOfEveryKind) {
  for (const ComponentClassBase* kind : component_classes()) {
    // A kind with an empty name cannot be written in a file, so it has no row and no keys to
    // compare.
    if (kind->name().empty()) continue;
    SCOPED_TRACE(kind->name());
    auto row = std::find_if(std::begin(kEverySetting), std::end(kEverySetting),
                            [&](const auto& r) { return kind->name() == r.first; });
    ASSERT_NE(row, std::end(kEverySetting));
    // Each kind also takes these two keys. The rows leave them out, so they are added before
    // comparing.
    std::vector<std::string> given{"type", "enabled"};
    const json settings = json::parse(row->second);
    for (const auto& [key, value] : settings.items()) given.push_back(key);
    std::vector<std::string> keys = kind->keys();
    // The JSON object hands out its keys in alphabetical order and keys() in the order of the
    // class, so both are sorted first. The comparison then fails for a setting without a value in
    // the row as well as for a key the kind does not know.
    std::sort(given.begin(), given.end());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(given, keys);
  }
}

TEST(ComponentSettings, EveryOneIsReadFromTheFileAndKeptByACopy) {
  Fixture f;
  GameObject& kit = build_kit(*f.world);
  // Copies the live objects and not the parsed template. Settings made by code, such as the
  // camera's projection, must come along too.
  GameObject& copy = f.world->instantiate(kit);
  // Receives a fresh component of each kind in turn, whose settings serve as the defaults to
  // compare with.
  GameObject& blank = f.world->create("Blank");
  std::size_t parts = 0;
  for (const GameObject* part : kit.children()) {
    // Leaves out Check, Fill and Handle, which have only a rect; that does not count as a
    // component.
    if (part->components().empty()) continue;
    ++parts;
    SCOPED_TRACE(part->name());
    ASSERT_EQ(part->components().size(), 1u);
    const Component& original = *part->components().front();
    const ComponentClassBase* kind = component_class_of(original);
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(original.enabled());
    const auto set = kind->show(original);
    const auto fresh = kind->show(kind->add(blank));
    // Both lists come from the same kind, so equal positions mean the same setting. If one were
    // left at its default, a copy that forgot it would still look right, so the check on the copy
    // below proves something only when this one holds.
    for (std::size_t i = 0; i < set.size(); ++i)
      EXPECT_NE(set[i].second, fresh[i].second) << set[i].first << " is at its default";

    const GameObject* twin = copy.find(part->name());
    ASSERT_NE(twin, nullptr);
    ASSERT_EQ(twin->components().size(), 1u);
    const Component& copied = *twin->components().front();
    EXPECT_EQ(component_class_of(copied), kind);
    EXPECT_FALSE(copied.enabled());
    // Compares names and values of all the settings at once, in the order show() gives them.
    EXPECT_EQ(kind->show(copied), set);
  }
  // The kinds without a file name are counted here as well. A kind added to the program with no
  // part in the kit makes the numbers differ.
  EXPECT_EQ(parts, component_classes().size());
  EXPECT_EQ(log().count("clone.unknown_component"), 0u);
}

// The settings docs/assets.md lists for a component type: the names in
// backticks on its table row, outside the parenthesised notes.
std::vector<std::string> documented_settings(const std::string& type) {
  // The folder comes from the build settings as a macro, so the test reads the document from the
  // source tree wherever it is started.
  std::ifstream in(std::string(GB_SOURCE_DIR) + "/docs/assets.md");
  // The closing backtick is part of the search text, so looking for Text cannot stop at a row
  // whose type merely begins with those letters.
  std::string line, row = "| `" + type + "`";
  while (std::getline(in, line))
    if (line.rfind(row, 0) == 0 && line[row.size()] == ' ') break;
  // The stream has failed only if the file could not be opened or its end came without a match.
  // The empty result then differs from the kind's keys, so a missing row shows as a failed test.
  if (!in) return {};
  std::string plain;
  int depth = 0;
  // Goes through the rest of the row after the bar that ends the name's cell, counting open
  // parentheses so that nested notes are dropped whole. "`size` (above `0`), `depth`" keeps `size`
  // and `depth` and loses the `0`.
  for (char ch : line.substr(line.find('|', row.size()) + 1)) {
    if (ch == '(') ++depth;
    else if (ch == ')') --depth;
    else if (depth == 0) plain += ch;
  }
  std::vector<std::string> keys{"type", "enabled"};
  // Takes the backticks in pairs. In "`min`, `max`" the first pair is at 0 and 4 and gives min;
  // the search then goes on from 5 and finds the next opening one at 7. Without moving on to the
  // closing mark, the ", " in between would be taken for a name.
  for (std::size_t open = plain.find('`'); open != std::string::npos; open = plain.find('`', open + 1)) {
    std::size_t close = plain.find('`', open + 1);
    std::string name = plain.substr(open + 1, close - open - 1);
    // Settings use only small letters and underscores, so other things in backticks, such as
    // numbers or ranges, are passed over.
    if (!name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string::npos)
      keys.push_back(name);
    open = close;
  }
  return keys;
}

TEST(ComponentSettings, TheDocsListTheKeysOfEveryKind) {
  for (const ComponentClassBase* kind : component_classes()) {
    if (kind->name().empty()) continue;
    // Nothing is sorted here, so the document has to list the settings in the same order as
    // keys(), which begins with type and enabled.
    EXPECT_EQ(documented_settings(kind->name()), kind->keys()) << kind->name();
  }
}

// ------------------------------------------------------------------ resources

TEST(Resources, SoundClipsFromWavHeaders) {
  Fixture f;
  // 24000 stereo frames at 48000 Hz last 0.5 s. A reader that counted single samples instead of
  // frames would report 1 s.
  f.dir.write("sounds/stereo.wav", wav(48000, 2, 16, 24000));
  AudioClipPtr c = f.res.audio_clip("stereo");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, "stereo");
  EXPECT_EQ(c->sample_rate, 48000);
  EXPECT_EQ(c->channels, 2);
  EXPECT_NEAR(c->length, 0.5f, 1e-6);
  EXPECT_EQ(c->file, f.dir.str() + "/sounds/stereo.wav");
  // Comparing the pointers shows that the second request returns the same clip and does not build
  // a new one.
  EXPECT_EQ(f.res.audio_clip("stereo"), c);  // loaded once
}

TEST(Resources, MalformedSoundsAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string good = wav(22050, 1, 16, 100);
  std::string data_first = good;
  // Swap: a file whose data chunk comes before its fmt chunk.
  {
    // The chunk's 8 byte header plus its 16 bytes of content, as wav() writes them.
    std::string fmt = good.substr(good.find("fmt "), 8 + 16);
    std::string data = good.substr(good.find("data"));
    // The first 12 bytes are "RIFF", the size and "WAVE". The two chunks follow in the wrong
    // order, and the small LIST chunk is left out.
    data_first = good.substr(0, 12) + data + fmt;
  }
  // Most rows spoil one thing in a sound of 100 frames that would load otherwise. Cutting off 50
  // bytes, for example, leaves 150 of the 200 bytes that the data header announces.
  const Case cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
      {"8-bit", wav(22050, 1, 8, 100)},
      {"compressed", wav(22050, 1, 16, 100, 2)},
      {"data cut short", good.substr(0, good.size() - 50)},
      {"no data chunk", good.substr(0, good.find("data"))},
      {"data before fmt", data_first},
  };
  Fixture f;
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each case, so that no answer kept from an earlier case can stand in for
    // reading the file.
    std::string name = "bad_" + std::to_string(i++);
    f.dir.write("sounds/" + name + ".wav", c.bytes);
    log().clear();
    EXPECT_FALSE(f.res.audio_clip(name));
    // A file that is there but unusable has its own log entry, apart from the one for a missing
    // file checked after the loop.
    EXPECT_EQ(log().count("resource.bad_sound"), 1u);
  }
  log().clear();
  EXPECT_FALSE(f.res.audio_clip("absent"));
  EXPECT_EQ(log().count("resource.missing"), 1u);
  // The path would lead to a sound that does exist, so the refusal is due to the ".." and not to
  // an absent file.
  EXPECT_FALSE(f.res.audio_clip("../sounds/shot_9mm_1"));  // stays inside the folder
}

TEST(Resources, FilesStillArrivingAreLookedForAgain) {
  // While the platform is still writing sounds and pages (the browser makes
  // them after the first frame), a file not there yet is not taken as
  // missing for good: the sound is reported as asked for early, the page not
  // at all, and both are read once written.
  Fixture f;
  f.res.set_files_arriving(true);
  log().clear();
  EXPECT_FALSE(f.res.audio_clip("late"));
  EXPECT_FALSE(f.res.atlas_page(0));
  EXPECT_EQ(log().count("resource.sound_early"), 1u);
  EXPECT_EQ(log().count("resource.missing"), 0u);

  f.dir.write("sounds/late.wav", wav(22050, 1, 16, 100));
  Image page;
  page.width = page.height = 2;
  // Two by two pixels with four bytes each make 16 bytes.
  page.rgba.assign(16, 200);
  f.dir.write("sprites/atlas_0.png", encode_png(page));
  // The same name failed a moment ago. Getting a clip now shows that the earlier miss was not
  // remembered while files were still arriving.
  AudioClipPtr c = f.res.audio_clip("late");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->sample_rate, 22050);
  ASSERT_TRUE(f.res.atlas_page(0));

  // Once everything has arrived, an absent file is missing as always.
  f.res.set_files_arriving(false);
  log().clear();
  // A name not used before, since "late" has been read by now and would be found.
  EXPECT_FALSE(f.res.audio_clip("never"));
  EXPECT_EQ(log().count("resource.missing"), 1u);
  EXPECT_EQ(log().count("resource.sound_early"), 0u);
}

TEST(Resources, SpritesWithoutAnIndex) {
  // Uses a bare folder instead of the Fixture, which would write a sprite index.
  TempDir dir;
  log().set_echo(false);
  log().clear();
  Resources res(dir.str(), registry());
  EXPECT_FALSE(res.sprite("demo/pistol_frame"));
  EXPECT_FALSE(res.sprite("demo/pistol_slide"));
  // The index is reported once, each missing sprite each time.
  std::size_t index_reports = 0;
  for (const LogEntry& e : log().entries())
    if (e.text.find("no sprite index") != std::string::npos) ++index_reports;
  EXPECT_EQ(index_reports, 1u);
  // One entry for the index and one for each of the two sprites.
  EXPECT_EQ(log().count("resource.missing"), 3u);
}

TEST(Resources, SpriteIndexPagesAndRunTimeSprites) {
  Fixture f;
  SpritePtr s = f.res.sprite("demo/case_9mm");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->page, 0);
  EXPECT_EQ(s->x, 40);
  EXPECT_EQ(s->h, 8);
  // This sprite spells its setting "ppu", which is read like the long form.
  EXPECT_FLOAT_EQ(s->pixels_per_unit, 100);
  EXPECT_EQ(f.res.sprite("demo/case_9mm"), s);
  // Page 0 is listed but its picture is not there; page 1 is not listed.
  log().clear();
  EXPECT_FALSE(f.res.atlas_page(0));
  EXPECT_FALSE(f.res.atlas_page(1));
  EXPECT_EQ(log().count("resource.missing"), 2u);

  auto img = std::make_shared<Image>();
  img->width = 8;
  img->height = 4;
  img->rgba.assign(8 * 4 * 4, 255);
  // At 4 pixels per unit the 8 by 4 picture covers 2 by 1 units, as checked below.
  SpritePtr rt = Resources::make_sprite(img, "banner", 4);
  ASSERT_TRUE(rt);
  // The page -1 marks a sprite that carries its own texture instead of lying on an atlas page.
  EXPECT_EQ(rt->page, -1);
  EXPECT_EQ(rt->w, 8);
  EXPECT_EQ(rt->texture, img);
  EXPECT_EQ(rt->world_size(), Vec2(2, 1));
}

TEST(Resources, AtlasPagesDecode) {
  Fixture f;
  Image page;
  page.width = page.height = 2;
  page.rgba.assign(16, 200);
  f.dir.write("sprites/atlas_0.png", encode_png(page));
  auto img = f.res.atlas_page(0);
  ASSERT_TRUE(img);
  // The index gives this page as 64 by 64. The size found here is that of the picture itself.
  EXPECT_EQ(img->width, 2);
  EXPECT_EQ(f.res.atlas_page(0), img);
}

TEST(Resources, SeveralPagesReadSideBySideAsOneByOne) {
  // Four listed pages: two good, one not there, one not a picture; and a
  // page the index does not list. Each problem is logged once, as
  // atlas_page() logs it, and atlas_page() then answers without reading again.
  Fixture f;
  // Replaces the Fixture's index. This has to come before the first request for a sprite or page,
  // as the index is read only then.
  f.dir.write("sprites/sprites.json", R"({"version": 1, "pages": [
      {"file": "atlas_0.png", "width": 2, "height": 2}, {"file": "atlas_1.png", "width": 4, "height": 2},
      {"file": "atlas_2.png", "width": 2, "height": 2}, {"file": "atlas_3.png", "width": 2, "height": 2}],
      "sprites": []})");
  Image a, b;
  a.width = a.height = 2;
  a.rgba.assign(16, 200);
  b.width = 4;
  b.height = 2;
  b.rgba.assign(32, 100);
  f.dir.write("sprites/atlas_0.png", encode_png(a));
  f.dir.write("sprites/atlas_1.png", encode_png(b));
  f.dir.write("sprites/atlas_3.png", "not a picture");
  log().clear();
  // Out of order and with page 1 twice on purpose: the results must land under the right page
  // numbers, and the repeat must neither log nor load anything extra.
  f.res.load_atlas_pages({1, 0, 2, 3, 9, 1});
  EXPECT_EQ(log().count("resource.missing"), 2u) << "page 2's file and page 9";
  EXPECT_EQ(log().count("resource.bad_image"), 1u);
  auto p0 = f.res.atlas_page(0), p1 = f.res.atlas_page(1);
  ASSERT_TRUE(p0 && p1);
  // PNG keeps pixels exactly, so the bytes must match. The two pictures differ in size and
  // content, so pages stored under each other's number would show.
  EXPECT_EQ(p0->rgba, a.rgba);
  EXPECT_EQ(p1->width, 4);
  EXPECT_EQ(p1->rgba, b.rgba);
  EXPECT_FALSE(f.res.atlas_page(2));
  EXPECT_FALSE(f.res.atlas_page(3));
  // Still the two missing ones and the bad picture from the load above, although pages 2 and 3
  // have just been asked for again. Failed pages are remembered too.
  EXPECT_EQ(log().count("resource.missing") + log().count("resource.bad_image"), 3u) << "nothing read twice";
  // A page forgotten is read again.
  f.res.forget_atlas_page(0);
  f.res.load_atlas_pages({0});
  ASSERT_TRUE(f.res.atlas_page(0));
  // p0 still holds the old picture, so its memory cannot have been reused and a different pointer
  // really means a new read.
  EXPECT_NE(f.res.atlas_page(0), p0);
}

TEST(Resources, TemplatesScenesAndTexts) {
  Fixture f;
  f.dir.write("templates/Prefab/Shell.json", R"({"object": {"name": "Shell"}})");
  f.dir.write("templates/Broken.json", R"({"object": {"name": "Broken", "components": [{"type": "Sprite"}]}})");
  f.dir.write("scenes/main.json", R"({"scene": "main", "objects": [{"name": "Main Camera"}]})");
  f.dir.write("scenes/menu/options.json", R"({"scene": "options", "objects": []})");
  f.dir.write("Languages/local_en.po", "msgid \"a\"\nmsgstr \"b\"\n");
  f.dir.write("Languages/local_en.txt", "plain");
  f.dir.write("Notes/readme.txt", "plain");

  TemplatePtr shell = f.res.load_template("Prefab/Shell");
  ASSERT_TRUE(shell);
  // A template's name is its path below the templates folder, without the ending.
  EXPECT_EQ(shell->name, "Prefab/Shell");
  EXPECT_FALSE(shell->is_scene);
  EXPECT_EQ(f.res.load_template("Prefab/Shell"), shell);
  try {
    // A file that is present but broken throws, while a missing one, tried below, gives an empty
    // pointer and a log entry. Callers have to expect both.
    f.res.load_template("Broken");
    FAIL() << "accepted";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), f.dir.str() + "/templates/Broken.json");
    EXPECT_EQ(e.object(), "Broken");
  }
  // The scene file does exist at that place, so only the ".." can be the reason for the empty
  // result.
  EXPECT_FALSE(f.res.load_template("../scenes/main"));  // stays inside templates/
  log().clear();
  EXPECT_FALSE(f.res.load_template("Prefab/None"));
  EXPECT_EQ(log().count("resource.missing"), 1u);
  EXPECT_FALSE(f.res.scene("../templates/Prefab/Shell"));

  TemplatePtr main = f.res.scene("main");
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->is_scene);

  // Names are given without an ending. A .po and a .txt file share this one, and the .po is the
  // one read.
  EXPECT_EQ(f.res.text("Languages/local_en"), std::optional<std::string>("msgid \"a\"\nmsgstr \"b\"\n"));
  // With only a .txt file under the name, that one is used.
  EXPECT_EQ(f.res.text("Notes/readme"), std::optional<std::string>("plain"));
  log().clear();
  EXPECT_EQ(f.res.text("Languages/local_xx"), std::nullopt);
  EXPECT_EQ(log().count("resource.missing"), 1u);

  // The lists are sorted, use "/" for subfolders and drop the ending. The broken template is
  // listed as well, so being listed does not mean that a file will load.
  EXPECT_EQ(f.res.template_paths(), (std::vector<std::string>{"Broken", "Prefab/Shell"}));
  EXPECT_EQ(f.res.scene_names(), (std::vector<std::string>{"main", "menu/options"}));
}

}  // namespace
