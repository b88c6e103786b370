// asset_loader.cpp: scene and template files (JSON, see docs/assets.md):
// checking them when they are read and building live objects from them.
//
// One walk over the file serves both. Checking runs it without a world: every
// value is type-checked, object paths are resolved against the file's own
// object tree, script fields are set on a throw-away instance of their class.
// Building runs the same walk again with live objects, in phases so that every
// reference finds its target complete: objects, then components, then scripts,
// then script fields; the roots are activated last.
#include "scene/asset_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/component_class.h"
#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "scene/resources.h"
#include "scene/script.h"
#include "scene/script_class.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace scene {

using json = nlohmann::json;

namespace {

// Turns JSON text into a checked TemplateAsset and a TemplateAsset into live objects. parse_asset
// parses the text, reads the object trees and runs the settings, component and script-field steps
// without a world; build_template and build_scene reach build, which repeats those steps on
// objects it creates. A Walk carries the shared state: helpers resolve paths from its tree and
// name its node and step prefix in errors, so these must be set before a value is read. The first
// problem found leaves as an AssetError. Building leans on the earlier checks and reads some
// values without testing their type again.
std::string compose(const std::string& file, const std::string& object, const std::string& problem) {
  std::string m = file + ": ";
  if (!object.empty()) m += "object \"" + object + "\": ";
  return m + problem;
}

}  // namespace

// The base class is built before the members, so compose still reads the three strings whole; only
// then are they moved into their fields. The message is one line such as: guns.json: object
// "Pistol/Slide": missing "name".
AssetError::AssetError(std::string file, std::string object, std::string problem)
    : std::runtime_error(compose(file, object, problem)),
      file_(std::move(file)),
      object_(std::move(object)),
      problem_(std::move(problem)) {}

namespace {

// ------------------------------------------------------------------ the walk

// One object of the file: its JSON, its place in the tree and, while
// building, the live object made for it.
struct Node {
  // Points into the JSON of the asset, which therefore has to outlive the nodes and stay unmoved
  // during the walk.
  const json* j = nullptr;
  std::string name;
  std::string path;  // "Pistol/Slide", for messages
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  // read_tree adds one class for each entry or fails, so attach_scripts and script_fields can use
  // the entry's index here.
  std::vector<const ScriptClassBase*> classes;  // per entry of "scripts"
  // Stays null while checking, and components_of then makes no component.
  GameObject* live = nullptr;
  std::vector<Script*> scripts;  // built scripts, per entry of "scripts"
};

struct Walk {
  // Keeps references only, so the file name and the registry must outlive the walk.
  Walk(const std::string& f, const ScriptRegistry& r) : file(f), registry(r) {}
  const std::string& file;
  const ScriptRegistry& registry;
  World* world = nullptr;  // null while checking
  bool scene = false;
  // Filled once all trees are read, so a path in one tree can reach a root further down the file.
  std::vector<Node*> roots;
  // Relative references start here, so it has to be set before components or script fields are
  // read.
  Node* tree = nullptr;  // root of the tree being walked
  Node* node = nullptr;  // object being walked
  std::string where;     // "component 2 (Image): ..." prefix of problems

  bool building() const { return world != nullptr; }
  // Does not return, which lets a reading function end in this call without a value to give back.
  [[noreturn]] void fail(const std::string& problem) const {
    throw AssetError(file, node ? node->path : std::string(), where.empty() ? problem : where + ": " + problem);
  }
};

// Adds a step to the problem prefix for the lifetime of the object.
class Where {
 public:
  // Steps nest: inside "component 2 (Animator)" a step "state 0" makes the prefix "component 2
  // (Animator): state 0". The old prefix is kept here and put back at the end of the scope, so the
  // next entry does not inherit it. fail builds its message before the stack unwinds, so the full
  // prefix is still in it.
  Where(Walk& w, const std::string& step) : w_(w), saved_(w.where) {
    w.where = saved_.empty() ? step : saved_ + ": " + step;
  }
  ~Where() { w_.where = saved_; }
  Where(const Where&) = delete;
  Where& operator=(const Where&) = delete;

 private:
  Walk& w_;
  std::string saved_;
};

// ------------------------------------------------------------------ values

std::string describe(const json& v) {
  // Arrays and objects are named by kind only, which keeps a message short however large the value
  // is.
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "the number " + v.dump();
    case json::value_t::string: return "the string " + v.dump();
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "a value of an unexpected kind";
  }
}

// A float as a person would write it (0.3, not 0.30000001192092896).
std::string num(float f) {
  // Six significant digits at most, so the text fits the buffer with room to spare.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}

[[noreturn]] void expected(Walk& w, const std::string& key, const std::string& what, const json& v) {
  w.fail("\"" + key + "\": expected " + what + ", found " + describe(v));
}

void check_keys(Walk& w, const json& o, const std::vector<std::string>& allowed, const char* kind) {
  // A "comment" key is let through in every object checked here. The first unknown key ends the
  // walk, with the known keys listed in the message.
  for (auto it = o.begin(); it != o.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment") continue;
    if (std::find(allowed.begin(), allowed.end(), k) != allowed.end()) continue;
    std::string list;
    for (const std::string& a : allowed) list += (list.empty() ? "" : ", ") + a;
    w.fail(std::string("unknown ") + kind + " \"" + k + "\" (known: " + list + ")");
  }
}

void check_keys(Walk& w, const json& o, std::initializer_list<const char*> allowed, const char* kind) {
  check_keys(w, o, std::vector<std::string>(allowed.begin(), allowed.end()), kind);
}

// A key that holds null is present and gives a non-null pointer. On a value that is not an object
// find reports nothing, so the result is null rather than an error; named_clip relies on this for
// entries not checked yet.
const json* member(const json& o, const char* key) {
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

const json& require(Walk& w, const json& o, const char* key) {
  const json* v = member(o, key);
  if (!v) w.fail(std::string("missing \"") + key + "\"");
  return *v;
}

bool as_bool(Walk& w, const json& v, const std::string& key) {
  if (!v.is_boolean()) expected(w, key, "true or false", v);
  return v.get<bool>();
}

float as_float(Walk& w, const json& v, const std::string& key) {
  if (!v.is_number()) expected(w, key, "a number", v);
  // Whole numbers pass too, so 2 and 2.0 both read as 2.
  return v.get<float>();
}

int as_int(Walk& w, const json& v, const std::string& key) {
  if (v.is_number_integer()) {
    // The library counts unsigned values as integers and stores parsed non-negative numbers that
    // way, so they are compared unsigned; going through a signed type first could turn a huge
    // value negative. 5000000000 is reported as out of range, while 3.0 is a float and fails as
    // not whole.
    if (v.is_number_unsigned()) {
      if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return v.get<int>();
    } else {
      std::int64_t n = v.get<std::int64_t>();
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
    }
    w.fail("\"" + key + "\": " + v.dump() + " is out of range");
  }
  expected(w, key, "a whole number", v);
}

std::string as_string(Walk& w, const json& v, const std::string& key) {
  if (!v.is_string()) expected(w, key, "a string", v);
  return v.get<std::string>();
}

// A string or null ("" is none too).
std::string as_name_or_null(Walk& w, const json& v, const std::string& key) {
  // null and "" both come back as the empty name, so callers test one case.
  if (v.is_null()) return {};
  if (!v.is_string()) expected(w, key, "a string or null", v);
  return v.get<std::string>();
}

std::vector<float> numbers(Walk& w, const json& v, const std::string& key, std::size_t min_n, std::size_t max_n,
                           const char* what) {
  // The size is checked here, so callers may index the first min_n entries without a test; those
  // beyond need one, as as_vec3 does for z.
  if (!v.is_array() || v.size() < min_n || v.size() > max_n) expected(w, key, what, v);
  std::vector<float> out;
  for (const json& e : v) {
    if (!e.is_number()) expected(w, key, what, v);
    out.push_back(e.get<float>());
  }
  return out;
}

Vec2 as_vec2(Walk& w, const json& v, const std::string& key) {
  auto n = numbers(w, v, key, 2, 2, "[x, y]");
  return {n[0], n[1]};
}

// [x, y] or [x, y, z]; a missing z is `z`.
Vec3 as_vec3(Walk& w, const json& v, const std::string& key, float z = 0) {
  auto n = numbers(w, v, key, 2, 3, "[x, y] or [x, y, z]");
  return {n[0], n[1], n.size() > 2 ? n[2] : z};
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
Color as_color(Walk& w, const json& v, const std::string& key) {
  const char* what = "a colour [r, g, b, a] (0..1) or \"#rrggbb[aa]\"";
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') expected(w, key, what, v);
    float c[4] = {1, 1, 1, 1};
    // Each pair of digits makes one part: in "#ff8000" i = 0 reads ff as 255 / 255 = 1, i = 2
    // reads 80 as 128 / 255, about 0.5, and i = 4 reads 00. At i = 6 the loop ends for 7
    // characters and alpha stays 1; with 9 it reads the last pair as alpha.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
      if (hi < 0 || lo < 0) expected(w, key, what, v);
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
  }
  auto n = numbers(w, v, key, 3, 4, what);
  for (float f : n)
    if (f < 0 || f > 1) w.fail("\"" + key + "\": colour parts go from 0 to 1, found " + v.dump());
  return {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

float as_float_in(Walk& w, const json& v, const std::string& key, float lo, float hi) {
  float f = as_float(w, v, key);
  // Both limits are allowed values.
  if (f < lo || f > hi)
    w.fail("\"" + key + "\": " + v.dump() + " is outside " + num(lo) + ".." + num(hi));
  return f;
}

Value as_value(Walk& w, const json& v, const std::string& key) {
  switch (v.type()) {
    case json::value_t::null: return Value{};
    case json::value_t::boolean: return Value{v.get<bool>()};
    // Whole numbers become an int and are held to its range; a number written with a decimal
    // point, such as 2.0, becomes a float. The type a handler gets thus follows the way the number
    // is written.
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return Value{as_int(w, v, key)};
    case json::value_t::number_float: return Value{v.get<float>()};
    case json::value_t::string: return Value{v.get<std::string>()};
    default: expected(w, key, "a number, true, false, a string or null", v);
  }
}

// The index of the value among `names`.
std::size_t as_choice(Walk& w, const json& v, const std::string& key, const std::vector<std::string>& names) {
  // The result is an index into names, so the order the caller lists them in carries the meaning.
  // Spelling and case must match exactly.
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  if (!v.is_string()) expected(w, key, "one of " + list, v);
  std::string s = v.get<std::string>();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (s == names[i]) return i;
  w.fail("\"" + key + "\": unknown value \"" + s + "\" (known: " + list + ")");
}

template <class E>
E as_enum(Walk& w, const json& v, const std::string& key, std::initializer_list<std::pair<const char*, E>> names) {
  std::vector<std::string> labels;
  // The labels keep the order of names, so the index found by as_choice picks the matching enum
  // value.
  for (const auto& n : names) labels.emplace_back(n.first);
  return (names.begin() + as_choice(w, v, key, labels))->second;
}

// Calls f(value) when the key is present.
template <class F>
void with(const json& o, const char* key, F&& f) {
  // f also runs for a key that holds null; it has to accept or refuse null itself.
  if (const json* v = member(o, key)) f(*v);
}

// ------------------------------------------------------------------ resources

SpritePtr sprite_of(Walk& w, const json& v, const std::string& key) {
  // The type is checked in both walks, but the name is looked up only while building. Null can
  // thus mean that no sprite was named or that the file is only being checked, and a sprite
  // missing from the resources does not show up in the check.
  std::string name = as_name_or_null(w, v, key);
  if (name.empty() || !w.building()) return nullptr;
  return w.world->resources().sprite(name);
}

AudioClipPtr sound_of(Walk& w, const json& v, const std::string& key) {
  std::string name = as_name_or_null(w, v, key);
  if (name.empty() || !w.building()) return nullptr;
  return w.world->resources().audio_clip(name);
}

// Loading other templates only while building keeps a check within its own file, even when
// templates name each other.
TemplatePtr template_of(Walk& w, const json& v, const std::string& key) {
  std::string name = as_name_or_null(w, v, key);
  if (name.empty() || !w.building()) return nullptr;
  return w.world->resources().load_template(name);
}

// ------------------------------------------------------------------ paths

std::vector<std::string> split_path(const std::string& p) {
  // Empty parts are kept: "A//B" gives A, an empty name and B, and "A/" ends in an empty name.
  // resolve_path refuses these instead of skipping them.
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = p.find('/', start);
    out.push_back(p.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

// Resolves a path below `base` ("" or "." = base, "A/B" = descendants by
// name, "/Root/A" = from a scene root when absolute paths are allowed).
// Null with `why` set when it does not resolve.
Node* resolve_path(const Walk& w, const std::string& path, Node* base, bool allow_absolute, std::string& why) {
  if (path.empty() || path == ".") return base;
  Node* cur = base;
  std::string rest = path;
  // The first part is matched against the roots and the rest goes on below: "/Player/Gun" picks
  // the root Player and continues with "Gun", while "/Player" alone ends at the root.
  if (path[0] == '/') {
    if (!allow_absolute || !w.scene) {
      why = "absolute paths (\"/Root/...\") are only for references in scene files";
      return nullptr;
    }
    rest = path.substr(1);
    std::size_t slash = rest.find('/');
    std::string first = rest.substr(0, slash);
    cur = nullptr;
    for (Node* r : w.roots)
      if (r->name == first) { cur = r; break; }
    if (!cur) {
      why = "no scene root object named \"" + first + "\"";
      return nullptr;
    }
    if (slash == std::string::npos) return cur;
    rest = rest.substr(slash + 1);
  }
  for (const std::string& part : split_path(rest)) {
    if (part == ".") continue;
    if (part.empty()) {
      why = "empty name in the path";
      return nullptr;
    }
    Node* next = nullptr;
    // Among children with the same name the first in the file is taken.
    for (auto& c : cur->children)
      if (c->name == part) { next = c.get(); break; }
    if (!next) {
      why = "\"" + cur->path + "\" has no child \"" + part + "\"";
      return nullptr;
    }
    cur = next;
  }
  return cur;
}

// An object reference: a path string, or null for none.
Node* reference(Walk& w, const json& v, const std::string& key, bool allow_null = true) {
  if (v.is_null() && allow_null) return nullptr;
  if (!v.is_string()) expected(w, key, allow_null ? "an object path or null" : "an object path", v);
  std::string why;
  // Paths start at the root of the tree, not at the object that holds the reference: in a tree
  // Pistol, "Slide" means the child of Pistol wherever it is written, and "" means Pistol itself.
  Node* n = resolve_path(w, v.get<std::string>(), w.tree, true, why);
  if (!n) w.fail("\"" + key + "\": the path \"" + v.get<std::string>() + "\" does not resolve: " + why);
  return n;
}

// While checking, a valid reference turns into null, so code that receives it must not take null
// as a missing target. While building, the nodes have their objects by then, since components and
// fields are read after the objects are made.
GameObject* live_of(const Walk& w, Node* n) { return n && w.building() ? n->live : nullptr; }

bool has_message(const Node& n, const std::string& method) {
  for (const ScriptClassBase* c : n.classes)
    if (c && c->has_message(method)) return true;
  return false;
}

std::string message_owners(const Node& n) {
  if (n.classes.empty()) return "it has no scripts";
  std::string list;
  for (const ScriptClassBase* c : n.classes) list += (list.empty() ? "" : ", ") + c->name();
  return "its scripts: " + list;
}

// ------------------------------------------------------------------ calls

std::vector<UiCall> calls_of(Walk& w, const json& v, const std::string& key) {
  if (!v.is_array()) expected(w, key, "an array of calls", v);
  std::vector<UiCall> out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    Where at(w, key + "[" + std::to_string(i) + "]");
    const json& c = v[i];
    if (!c.is_object()) expected(w, "call", "{\"target\", \"method\", ...}", c);
    check_keys(w, c, {"target", "method", "arg", "pass_value"}, "key");
    Node* target = reference(w, require(w, c, "target"), "target", false);
    UiCall call;
    call.method = as_string(w, require(w, c, "method"), "method");
    // read_tree has noted the script classes of the whole file by now, so a call can be checked
    // against a target whose scripts are not built yet.
    if (!has_message(*target, call.method))
      w.fail("\"" + target->path + "\" has no script with the message \"" + call.method + "\" (" +
             message_owners(*target) + ")");
    with(c, "arg", [&](const json& a) { call.arg = as_value(w, a, "arg"); });
    with(c, "pass_value", [&](const json& a) { call.pass_value = as_bool(w, a, "pass_value"); });
    call.target = live_of(w, target);
    out.push_back(std::move(call));
  }
  return out;
}

// ------------------------------------------------------------------ clips

struct Keys {
  std::vector<std::pair<float, const json*>> keys;
};

// [[t, v], ...]: sorted, t >= 0; values checked by the caller.
Keys keys_of(Walk& w, const json& v) {
  if (!v.is_array() || v.empty()) expected(w, "keys", "a non-empty array of [time, value]", v);
  Keys out;
  // Below any legal time, so the first key passes. Equal times pass as well; Track::sample turns
  // such a pair into a jump.
  float last = -1;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const json& k = v[i];
    if (!k.is_array() || k.size() != 2 || !k[0].is_number())
      w.fail("\"keys\"[" + std::to_string(i) + "]: expected [time, value], found " + k.dump());
    float t = k[0].get<float>();
    if (t < 0) w.fail("\"keys\"[" + std::to_string(i) + "]: time " + k[0].dump() + " is negative");
    if (t < last)
      w.fail("\"keys\"[" + std::to_string(i) + "]: time " + k[0].dump() + " comes before the previous key's " +
             num(last) + " (keys go in time order)");
    last = t;
    out.keys.push_back({t, &k[1]});
  }
  return out;
}

Node* track_target(Walk& w, const json& t, Node* owner, std::string& path) {
  // The node only proves that the path resolves. The clip keeps the path as text, because
  // ClipSampler looks the object up again below its own root.
  path.clear();
  with(t, "path", [&](const json& p) { path = as_string(w, p, "path"); });
  std::string why;
  Node* n = resolve_path(w, path, owner, false, why);
  if (!n) w.fail("\"path\": \"" + path + "\" does not resolve below \"" + owner->path + "\": " + why);
  return n;
}

void check_time(Walk& w, float t, float length, const std::string& what) {
  // The small margin lets a time through that passes the length only by float rounding.
  if (t > length + 1e-5f)
    w.fail(what + " at " + num(t) + " s is past the clip's length " + num(length) + " s");
}

// A clip object; `owner` is the object whose player or animator plays it
// (track paths start there, event methods are its scripts' messages).
AnimationClipPtr clip_of(Walk& w, const json& v, Node* owner, const std::string& default_name) {
  if (!v.is_object()) expected(w, "clip", "a clip object {\"name\", \"length\", \"tracks\", ...}", v);
  check_keys(w, v, {"name", "length", "wrap", "tracks", "sprites", "events"}, "clip key");
  auto clip = std::make_shared<AnimationClip>();
  // A clip written inside an animator state may go unnamed and takes the state's name; clip_list
  // passes no default, so there a name is required.
  if (const json* n = member(v, "name"))
    clip->name = as_string(w, *n, "name");
  else if (!default_name.empty())
    clip->name = default_name;
  else
    w.fail("a clip needs a \"name\"");
  if (clip->name.empty()) w.fail("a clip's \"name\" is empty");
  Where at(w, "clip \"" + clip->name + "\"");

  bool has_length = false;
  // Read before the tracks and events, whose times are checked against it as they come.
  with(v, "length", [&](const json& l) {
    clip->length = as_float(w, l, "length");
    if (clip->length < 0) w.fail("\"length\" is negative");
    has_length = true;
  });
  with(v, "wrap", [&](const json& m) {
    clip->wrap = as_enum<WrapMode>(w, m, "wrap",
                                   {{"once", WrapMode::once},
                                    {"loop", WrapMode::loop},
                                    {"ping_pong", WrapMode::ping_pong},
                                    {"clamp_forever", WrapMode::clamp_forever}});
  });

  // Keys and events both raise this: with keys up to 0.4 and an event at 0.6, a clip without
  // "length" lasts 0.6 s.
  float latest = 0;  // the length when none is given

  if (const json* tracks = member(v, "tracks")) {
    if (!tracks->is_array()) expected(w, "tracks", "an array of tracks", *tracks);
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      const json& t = (*tracks)[i];
      Where at_track(w, "track " + std::to_string(i));
      if (!t.is_object()) expected(w, "track", "{\"path\", \"property\", \"keys\"}", t);
      check_keys(w, t, {"path", "property", "interp", "keys"}, "track key");
      Track track;
      track_target(w, t, owner, track.path);
      std::string prop = as_string(w, require(w, t, "property"), "property");
      if (!parse_anim_property(prop, track.property)) {
        std::string list;
        for (int p = 0; p < static_cast<int>(AnimProperty::count); ++p)
          list += (p ? ", " : "") + std::string(to_string(static_cast<AnimProperty>(p)));
        w.fail("unknown property \"" + prop + "\" (known: " + list + ")");
      }
      with(t, "interp", [&](const json& m) {
        track.interp = as_enum<Interp>(w, m, "interp",
                                       {{"linear", Interp::linear}, {"step", Interp::step}, {"smooth", Interp::smooth}});
      });
      Keys keys = keys_of(w, require(w, t, "keys"));
      for (std::size_t k = 0; k < keys.keys.size(); ++k) {
        auto [time, val] = keys.keys[k];
        std::string label = "\"keys\"[" + std::to_string(k) + "]";
        if (!val->is_number() && !val->is_boolean()) expected(w, label, "a number value", *val);
        // true and false stand for 1 and 0, which suits switches such as active, where set_value
        // compares with 0.5.
        float f = val->is_boolean() ? (val->get<bool>() ? 1.0f : 0.0f) : val->get<float>();
        track.keys.push_back({time, f});
        if (has_length) check_time(w, time, clip->length, label);
        latest = std::max(latest, time);
      }
      clip->tracks.push_back(std::move(track));
    }
  }

  if (const json* sprites = member(v, "sprites")) {
    if (!sprites->is_array()) expected(w, "sprites", "an array of sprite tracks", *sprites);
    for (std::size_t i = 0; i < sprites->size(); ++i) {
      const json& t = (*sprites)[i];
      Where at_track(w, "sprite track " + std::to_string(i));
      if (!t.is_object()) expected(w, "sprite track", "{\"path\", \"keys\"}", t);
      check_keys(w, t, {"path", "keys"}, "sprite track key");
      SpriteTrack track;
      track_target(w, t, owner, track.path);
      Keys keys = keys_of(w, require(w, t, "keys"));
      for (std::size_t k = 0; k < keys.keys.size(); ++k) {
        auto [time, val] = keys.keys[k];
        std::string label = "\"keys\"[" + std::to_string(k) + "]";
        // null is a legal value here: it clears the sprite from that time on.
        track.keys.push_back({time, sprite_of(w, *val, label)});
        if (has_length) check_time(w, time, clip->length, label);
        latest = std::max(latest, time);
      }
      clip->sprite_tracks.push_back(std::move(track));
    }
  }

  if (const json* events = member(v, "events")) {
    if (!events->is_array()) expected(w, "events", "an array of events", *events);
    for (std::size_t i = 0; i < events->size(); ++i) {
      const json& e = (*events)[i];
      Where at_event(w, "event " + std::to_string(i));
      if (!e.is_object()) expected(w, "event", "{\"time\", \"method\", \"arg\"}", e);
      check_keys(w, e, {"time", "method", "arg"}, "event key");
      AnimEvent ev;
      ev.time = as_float(w, require(w, e, "time"), "time");
      if (ev.time < 0) w.fail("\"time\" is negative");
      if (has_length) check_time(w, ev.time, clip->length, "the event");
      ev.method = as_string(w, require(w, e, "method"), "method");
      // Events go to the owner, not to the track targets, so the message has to belong to one of
      // the owner's own scripts.
      if (!has_message(*owner, ev.method))
        w.fail("\"" + owner->path + "\" has no script with the message \"" + ev.method + "\" (" +
               message_owners(*owner) + ")");
      with(e, "arg", [&](const json& a) { ev.arg = as_value(w, a, "arg"); });
      latest = std::max(latest, ev.time);
      clip->events.push_back(std::move(ev));
    }
    // Events may be written in any order, unlike keys. The stable sort leaves events at the same
    // time in file order, so they fire in that order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }

  if (!has_length) clip->length = latest;
  return clip;
}

// ------------------------------------------------------------------ components

std::vector<AnimationClipPtr> clip_list(Walk& w, const json& c, const char* key, Node* owner) {
  // An absent key gives an empty list. Names must be unique within it because states and players
  // find a clip by its name.
  std::vector<AnimationClipPtr> out;
  const json* v = member(c, key);
  if (!v) return out;
  if (!v->is_array()) expected(w, key, "an array of clips", *v);
  std::set<std::string> names;
  for (const json& e : *v) {
    auto clip = clip_of(w, e, owner, {});
    if (!names.insert(clip->name).second) w.fail("two clips are named \"" + clip->name + "\"");
    out.push_back(std::move(clip));
  }
  return out;
}

// A state's clip given by name: a clip of the animator's own "clips", or of an
// AnimationPlayer on the same object.
AnimationClipPtr named_clip(Walk& w, const std::string& name, const std::vector<AnimationClipPtr>& own) {
  // The animator's own clips come first, so one of them hides a player's clip of the same name.
  for (const auto& c : own)
    if (c->name == name) return c;
  // The player's clips are read from the JSON, since that component may come later in the list or,
  // while checking, have no live object. The result is a clip of its own, not the object the
  // player holds.
  if (const json* comps = member(*w.node->j, "components"))
    for (const json& comp : *comps) {
      const json* type = member(comp, "type");
      const json* clips = member(comp, "clips");
      // Entries of the wrong shape are passed over, as this search only looks for a name.
      if (!type || !clips || !type->is_string() || *type != "AnimationPlayer" || !clips->is_array()) continue;
      for (const json& e : *clips) {
        const json* n = member(e, "name");
        if (n && n->is_string() && *n == name) return clip_of(w, e, w.node, {});
      }
    }
  w.fail("no clip named \"" + name + "\" in the animator's \"clips\" or an AnimationPlayer of this object");
}

// An animator's graph: its own clips, states, parameters, transitions and
// default state; set on `t` when building.
void animator_graph(Walk& w, const json& c, Animator* t) {
  // Everything is read into local lists first and t is touched only at the end, so the same code
  // checks with a null t and a faulty graph leaves no half-filled animator.
  auto own = clip_list(w, c, "clips", w.node);

  std::vector<AnimatorStateDesc> states;
  const json& sv = require(w, c, "states");
  if (!sv.is_array() || sv.empty()) expected(w, "states", "a non-empty array of states", sv);
  for (std::size_t i = 0; i < sv.size(); ++i) {
    const json& s = sv[i];
    Where at(w, "state " + std::to_string(i));
    if (!s.is_object()) expected(w, "state", "{\"name\", \"clip\", ...}", s);
    check_keys(w, s, {"name", "clip", "speed", "loop"}, "state key");
    AnimatorStateDesc d;
    d.name = as_string(w, require(w, s, "name"), "name");
    if (d.name.empty()) w.fail("a state's \"name\" is empty");
    // Transitions name states by text and state_desc returns the first match, so a second state of
    // the same name could not be reached.
    for (const auto& e : states)
      if (e.name == d.name) w.fail("two states are named \"" + d.name + "\"");
    // Three forms: null leaves the state empty, a string points to a clip written elsewhere on
    // this object, and an object is a clip of the state's own.
    with(s, "clip", [&](const json& v) {
      if (v.is_null()) return;
      if (v.is_string())
        d.clip = named_clip(w, v.get<std::string>(), own);
      else if (v.is_object())
        d.clip = clip_of(w, v, w.node, d.name);
      else
        expected(w, "clip", "a clip object, the name of a clip or null", v);
    });
    with(s, "speed", [&](const json& v) { d.speed = as_float(w, v, "speed"); });
    with(s, "loop", [&](const json& v) { d.loop = as_bool(w, v, "loop"); });
    states.push_back(std::move(d));
  }
  // Used only after all states are read, so a transition may name a state that stands later in the
  // file.
  auto state_known = [&](const std::string& n) {
    return std::any_of(states.begin(), states.end(), [&](const AnimatorStateDesc& d) { return d.name == n; });
  };

  // The type matters only while reading: it decides how "value" is checked and which operators
  // fit. The animator itself stores a float for each parameter plus a trigger flag.
  enum class PType { b, i, f, trigger };
  struct Param { std::string name; PType type; float value = 0; };
  std::vector<Param> params;
  with(c, "parameters", [&](const json& pv) {
    if (!pv.is_array()) expected(w, "parameters", "an array of parameters", pv);
    for (std::size_t i = 0; i < pv.size(); ++i) {
      const json& p = pv[i];
      Where at(w, "parameter " + std::to_string(i));
      if (!p.is_object()) expected(w, "parameter", "{\"name\", \"type\", \"value\"}", p);
      check_keys(w, p, {"name", "type", "value"}, "parameter key");
      Param par;
      par.name = as_string(w, require(w, p, "name"), "name");
      if (par.name.empty()) w.fail("a parameter's \"name\" is empty");
      for (const auto& e : params)
        if (e.name == par.name) w.fail("two parameters are named \"" + par.name + "\"");
      // The type must be known before "value", whose form depends on it.
      par.type = as_enum<PType>(w, require(w, p, "type"), "type",
                                {{"bool", PType::b}, {"int", PType::i}, {"float", PType::f}, {"trigger", PType::trigger}});
      with(p, "value", [&](const json& v) {
        switch (par.type) {
          case PType::b:
          case PType::trigger: par.value = as_bool(w, v, "value") ? 1.0f : 0.0f; break;
          case PType::i: par.value = static_cast<float>(as_int(w, v, "value")); break;
          case PType::f: par.value = as_float(w, v, "value"); break;
        }
      });
      params.push_back(std::move(par));
    }
  });

  std::vector<AnimatorTransition> transitions;
  with(c, "transitions", [&](const json& tv) {
    if (!tv.is_array()) expected(w, "transitions", "an array of transitions", tv);
    for (std::size_t i = 0; i < tv.size(); ++i) {
      const json& t = tv[i];
      Where at(w, "transition " + std::to_string(i));
      if (!t.is_object()) expected(w, "transition", "{\"from\", \"to\", \"conditions\", ...}", t);
      check_keys(w, t, {"from", "to", "conditions", "exit_time", "duration"}, "transition key");
      AnimatorTransition tr;
      with(t, "from", [&](const json& v) {
        tr.from = as_name_or_null(w, v, "from");
        // "any", null, "" and an absent key mean the same, so a state called any cannot be given
        // as a source.
        if (tr.from == "any") tr.from.clear();
        if (!tr.from.empty() && !state_known(tr.from)) w.fail("\"from\": no state named \"" + tr.from + "\"");
      });
      tr.to = as_string(w, require(w, t, "to"), "to");
      if (!state_known(tr.to)) w.fail("\"to\": no state named \"" + tr.to + "\"");
      with(t, "exit_time", [&](const json& v) {
        // The key's presence turns the exit time on; without it conditions_hold does not look at
        // the clip's time, and the default of 1 has no effect.
        tr.has_exit_time = true;
        tr.exit_time = as_float(w, v, "exit_time");
        if (tr.exit_time < 0) w.fail("\"exit_time\" is negative");
      });
      // Left out, it stays 0 and advance switches at once instead of fading.
      with(t, "duration", [&](const json& v) {
        tr.duration = as_float(w, v, "duration");
        if (tr.duration < 0) w.fail("\"duration\" is negative");
      });
      with(t, "conditions", [&](const json& cv) {
        if (!cv.is_array()) expected(w, "conditions", "an array of conditions", cv);
        for (std::size_t k = 0; k < cv.size(); ++k) {
          const json& cond = cv[k];
          Where at_cond(w, "condition " + std::to_string(k));
          if (!cond.is_object()) expected(w, "condition", "{\"parameter\", \"op\", \"threshold\"}", cond);
          check_keys(w, cond, {"parameter", "op", "threshold"}, "condition key");
          AnimatorCondition ac;
          ac.parameter = as_string(w, require(w, cond, "parameter"), "parameter");
          auto p = std::find_if(params.begin(), params.end(), [&](const Param& x) { return x.name == ac.parameter; });
          if (p == params.end()) w.fail("\"parameter\": no parameter named \"" + ac.parameter + "\"");
          ac.op = as_enum<AnimatorCondition::Op>(w, require(w, cond, "op"), "op",
                                                 {{"if_true", AnimatorCondition::if_true},
                                                  {"if_false", AnimatorCondition::if_false},
                                                  {"greater", AnimatorCondition::greater},
                                                  {"less", AnimatorCondition::less},
                                                  {"equals", AnimatorCondition::equals},
                                                  {"not_equal", AnimatorCondition::not_equal}});
          bool flag = p->type == PType::b || p->type == PType::trigger;
          bool flag_op = ac.op == AnimatorCondition::if_true || ac.op == AnimatorCondition::if_false;
          // conditions_hold would run any operator on any parameter, since all are stored as
          // floats; a mismatch such as greater on a bool is refused here, when the file is read.
          if (flag != flag_op)
            w.fail(flag ? "a bool or trigger parameter takes the op if_true or if_false"
                        : "an int or float parameter takes the op greater, less, equals or not_equal");
          with(cond, "threshold", [&](const json& v) { ac.threshold = as_float(w, v, "threshold"); });
          // A comparison needs its number, while if_true and if_false use the fixed limit 0.5 and
          // ignore a threshold.
          if (!flag && !member(cond, "threshold")) w.fail("missing \"threshold\"");
          tr.conditions.push_back(std::move(ac));
        }
      });
      transitions.push_back(std::move(tr));
    }
  });

  std::string def = states.front().name;
  with(c, "default_state", [&](const json& v) {
    def = as_string(w, v, "default_state");
    if (!state_known(def)) w.fail("\"default_state\": no state named \"" + def + "\"");
  });
  if (!t) return;
  for (const Param& p : params) t->add_parameter(p.name, p.value, p.type == PType::trigger);
  for (auto& s : states) t->add_state(std::move(s));
  for (auto& tr : transitions) t->add_transition(std::move(tr));
  // add_state makes the first state the default, so the file's choice is set after it.
  t->set_default_state(def);
}

// An event trigger's entries: [{"event", "calls"}, ...].
std::vector<EventTrigger::Entry> trigger_entries(Walk& w, const json& ev) {
  if (!ev.is_array()) expected(w, "entries", "an array of entries", ev);
  std::vector<EventTrigger::Entry> out;
  for (std::size_t i = 0; i < ev.size(); ++i) {
    const json& e = ev[i];
    Where at(w, "entry " + std::to_string(i));
    if (!e.is_object()) expected(w, "entry", "{\"event\", \"calls\"}", e);
    check_keys(w, e, {"event", "calls"}, "entry key");
    EventTrigger::Entry entry;
    entry.kind = as_enum<EventTrigger::Kind>(w, require(w, e, "event"), "event",
                                             {{"pointer_enter", EventTrigger::Kind::pointer_enter},
                                              {"pointer_exit", EventTrigger::Kind::pointer_exit},
                                              {"pointer_down", EventTrigger::Kind::pointer_down},
                                              {"pointer_up", EventTrigger::Kind::pointer_up},
                                              {"pointer_click", EventTrigger::Kind::pointer_click},
                                              {"drag", EventTrigger::Kind::drag}});
    entry.calls = calls_of(w, require(w, e, "calls"), "calls");
    out.push_back(std::move(entry));
}
return out;
}

// A component's settings in the file, read as its kind's description says.
class JsonSettings : public SettingReader {
 public:
  JsonSettings(Walk& w, const json& c) : w_(w), c_(c) {}

  bool has(const char* key) override { return member(c_, key) != nullptr; }
  bool read_bool(const char* key) override { return as_bool(w_, at(key), key); }
  int read_int(const char* key) override { return as_int(w_, at(key), key); }
  float read_float(const char* key) override { return as_float(w_, at(key), key); }
  float read_float_in(const char* key, float lo, float hi) override { return as_float_in(w_, at(key), key, lo, hi); }
  Vec2 read_vec2(const char* key) override { return as_vec2(w_, at(key), key); }
  Color read_color(const char* key) override { return as_color(w_, at(key), key); }
  std::string read_string(const char* key) override { return as_string(w_, at(key), key); }
  std::string read_name_or_null(const char* key) override { return as_name_or_null(w_, at(key), key); }
  std::size_t read_choice(const char* key, const std::vector<std::string>& names) override {
    return as_choice(w_, at(key), key, names);
  }
  SpritePtr read_sprite(const char* key) override { return sprite_of(w_, at(key), key); }
  AudioClipPtr read_audio_clip(const char* key) override { return sound_of(w_, at(key), key); }
  GameObject* read_object(const char* key) override { return live_of(w_, reference(w_, at(key), key)); }
  std::vector<UiCall> read_calls(const char* key) override { return calls_of(w_, at(key), key); }
  // Takes the component and the key instead of at(), so a missing key gives an empty list rather
  // than an error.
  std::vector<AnimationClipPtr> read_clips(const char* key) override { return clip_list(w_, c_, key, w_.node); }
  void read_animator_graph(Animator* to) override { animator_graph(w_, c_, to); }
  std::vector<EventTrigger::Entry> read_trigger_entries(const char* key) override {
    return trigger_entries(w_, at(key));
  }
  std::string dump(const char* key) override { return at(key).dump(); }
  [[noreturn]] void fail(const std::string& problem) override { w_.fail(problem); }

 private:
  // Fails on an absent key, so a kind has to ask has() before it reads an optional setting.
  const json& at(const char* key) { return require(w_, c_, key); }
  Walk& w_;
  const json& c_;
};


// ------------------------------------------------------------------ fields

// A script field's value in the file. While checking, references resolve
// against the file's tree and resources are not looked up.
class JsonField : public FieldSource {
 public:
  JsonField(Walk& w, const json& v, std::string label) : w_(w), v_(v), label_(std::move(label)) {}

  bool read_bool() override { return as_bool(w_, v_, label_); }
  int read_int() override { return as_int(w_, v_, label_); }
  float read_float() override { return as_float(w_, v_, label_); }
  std::string read_string() override { return as_string(w_, v_, label_); }
  Vec3 read_vec3() override { return as_vec3(w_, v_, label_); }
  Color read_color() override { return as_color(w_, v_, label_); }
  GameObject* read_object() override { return live_of(w_, reference(w_, v_, label_)); }
  SpritePtr read_sprite() override { return sprite_of(w_, v_, label_); }
  AudioClipPtr read_audio_clip() override { return sound_of(w_, v_, label_); }
  TemplatePtr read_template() override { return template_of(w_, v_, label_); }
  std::size_t array_size() override {
    if (!v_.is_array()) expected(w_, label_, "an array", v_);
    return v_.size();
  }
  // The label grows with the index, so a bad third entry of "targets" is reported as "targets[2]".
  // The element refers to the same JSON and walk, which must outlive it.
  std::unique_ptr<FieldSource> element(std::size_t i) override {
    return std::make_unique<JsonField>(w_, v_.at(i), label_ + "[" + std::to_string(i) + "]");
  }
  [[noreturn]] void fail(const std::string& problem) override { w_.fail("\"" + label_ + "\": " + problem); }

 private:
  Walk& w_;
  const json& v_;
  std::string label_;
};

// ------------------------------------------------------------------ the tree

// Reads the object tree: names, children, script classes (everything later
// steps look up in other objects).
std::unique_ptr<Node> read_tree(Walk& w, const json& j, Node* parent, const std::string& fallback_path) {
  auto n = std::make_unique<Node>();
  n->j = &j;
  n->parent = parent;
  // Until the name is read the place in the file stands in, such as "objects[0]", and the node is
  // made current before the first check so that even a missing name is reported with a location.
  n->path = fallback_path;
  w.node = n.get();
  if (!j.is_object()) w.fail("expected an object {\"name\": ..., ...}, found " + describe(j));
  const json* name = member(j, "name");
  if (!name) w.fail("missing \"name\"");
  n->name = as_string(w, *name, "name");
  if (n->name.empty()) w.fail("\"name\" is empty");
  n->path = parent ? parent->path + "/" + n->name : n->name;
  if (n->name.find('/') != std::string::npos) w.fail("\"name\": a name cannot hold \"/\" (it separates path parts)");
  n->path = parent ? parent->path + "/" + n->name : n->name;

  if (const json* scripts = member(j, "scripts")) {
    if (!scripts->is_array()) expected(w, "scripts", "an array of scripts", *scripts);
    for (std::size_t i = 0; i < scripts->size(); ++i) {
      const json& s = (*scripts)[i];
      Where at(w, "script " + std::to_string(i));
      if (!s.is_object()) expected(w, "script", "{\"class\": ..., \"fields\": {...}}", s);
      check_keys(w, s, {"class", "fields", "enabled"}, "script key");
      std::string cls = as_string(w, require(w, s, "class"), "class");
      const ScriptClassBase* c = w.registry.find(cls);
      if (!c) w.fail("unknown script class \"" + cls + "\"");
      // Only the shapes of "fields" and "enabled" are settled here; attach_scripts and
      // script_fields use both later without testing them again.
      if (const json* f = member(s, "fields"); f && !f->is_object())
        expected(w, "fields", "an object {\"field\": value, ...}", *f);
      with(s, "enabled", [&](const json& v) { as_bool(w, v, "enabled"); });
      n->classes.push_back(c);
    }
  }

  if (const json* children = member(j, "children")) {
    if (!children->is_array()) expected(w, "children", "an array of objects", *children);
    // Each child is held by its own pointer, so the parent addresses stored further down stay
    // valid while this list grows.
    for (std::size_t i = 0; i < children->size(); ++i)
      n->children.push_back(read_tree(w, (*children)[i], n.get(), n->path + "/children[" + std::to_string(i) + "]"));
    // The children made themselves current while they were read, so the parent is put back.
    w.node = n.get();
  }
  return n;
}

template <class F>
void each_node(Node* n, F&& f) {
  // Parents come before their children; build depends on this, as a child is created under its
  // parent's live object.
  f(n);
  for (auto& c : n->children) each_node(c.get(), f);
}

// The object's own settings: keys, tag, active flag, transform, rectangle.
// While building they go on `o`.
void object_settings(Walk& w, Node* n, GameObject* o, bool is_root) {
  const json& j = *n->j;
  check_keys(w, j,
             {"name", "tag", "active", "position", "rotation", "scale", "rect", "components", "scripts", "children"},
             "key");
  with(j, "tag", [&](const json& v) { auto x = as_string(w, v, "tag"); if (o) o->set_tag(x); });
  with(j, "active", [&](const json& v) {
    bool x = as_bool(w, v, "active");
    // The root waits inactive until the whole file is built.
    if (o && !is_root) o->set_active(x);
  });
  with(j, "position", [&](const json& v) { auto x = as_vec3(w, v, "position"); if (o) o->set_local_position(x); });
  with(j, "rotation", [&](const json& v) {
    Vec3 e;
    // A single number turns about z, so 90 reads as (0, 0, 90).
    if (v.is_number()) {
      e = {0, 0, v.get<float>()};
    } else {
      auto n = numbers(w, v, "rotation", 3, 3, "euler degrees [x, y, z] or a number (degrees about z)");
      e = {n[0], n[1], n[2]};
    }
    if (o) o->set_local_euler(e);
  });
  with(j, "scale", [&](const json& v) {
    // One number scales all three axes. In the two-part form z is 1, not 0, so [2, 2] does not
    // flatten the object.
    Vec3 s = v.is_number() ? Vec3{v.get<float>(), v.get<float>(), v.get<float>()} : as_vec3(w, v, "scale", 1);
    if (o) o->set_local_scale(s);
  });
  with(j, "rect", [&](const json& r) {
    Where at(w, "rect");
    if (!r.is_object()) expected(w, "rect", "an object {\"anchor_min\", ...}", r);
    check_keys(w, r, {"anchor_min", "anchor_max", "pivot", "size", "position"}, "key");
    // Keys left out keep the defaults of a new RectLayout, and the whole layout replaces the
    // object's rectangle. An object without "rect" does not reach make_rect here.
    RectLayout layout;
    with(r, "anchor_min", [&](const json& v) { layout.anchor_min = as_vec2(w, v, "anchor_min"); });
    with(r, "anchor_max", [&](const json& v) { layout.anchor_max = as_vec2(w, v, "anchor_max"); });
    with(r, "pivot", [&](const json& v) { layout.pivot = as_vec2(w, v, "pivot"); });
    with(r, "size", [&](const json& v) { layout.size_delta = as_vec2(w, v, "size"); });
    with(r, "position", [&](const json& v) { layout.anchored_position = as_vec3(w, v, "position"); });
    if (o) o->make_rect() = layout;
  });
  // Tested here so that components_of and named_clip can walk the array without a test of their
  // own.
  if (const json* comps = member(j, "components"); comps && !comps->is_array())
    expected(w, "components", "an array of components", *comps);
}

void components_of(Walk& w, Node* n) {
  w.node = n;
  const json* comps = member(*n->j, "components");
  if (!comps) return;
  for (std::size_t i = 0; i < comps->size(); ++i) {
    const json& c = (*comps)[i];
    std::string type;
    const ComponentClassBase* kind = nullptr;
    {
      // A short prefix serves until the type is known; the block ends it, so the longer one below
      // does not stack on top.
      Where at(w, "component " + std::to_string(i));
      if (!c.is_object()) expected(w, "component", "{\"type\": ..., settings}", c);
      type = as_string(w, require(w, c, "type"), "type");
      kind = component_class(type);
      if (!kind) {
        std::string list;
        for (const ComponentClassBase* k : component_classes())
          if (!k->name().empty()) list += (list.empty() ? "" : ", ") + k->name();
        w.fail("unknown component type \"" + type + "\" (known: " + list + ")");
      }
    }
    Where at(w, "component " + std::to_string(i) + " (" + type + ")");
    bool enabled = true;
    with(c, "enabled", [&](const json& v) { enabled = as_bool(w, v, "enabled"); });
    // The whole component object is compared, so keys() has to list "type" and "enabled" besides
    // the kind's own settings.
    check_keys(w, c, kind->keys(), "setting");
    // Null while checking: the kind then reads its settings with nothing to write them to.
    Component* made = n->live ? &kind->add(*n->live) : nullptr;
    JsonSettings settings(w, c);
    kind->read(settings, made);
    // Comes last, so the settings are read into a component that has not been switched off yet.
    if (made && !enabled) made->set_enabled(false);
  }
}

void attach_scripts(Walk& w, Node* n) {
  const json* scripts = member(*n->j, "scripts");
  if (!scripts) return;
  for (std::size_t i = 0; i < scripts->size(); ++i) {
    const ScriptClassBase* cls = n->classes[i];
    auto s = cls->create();
    // Taken before the owning pointer is moved into attach_script, which leaves s empty.
    Script* raw = s.get();
    w.world->attach_script(*n->live, std::move(s), cls);
    n->scripts.push_back(raw);
    if (const json* e = member((*scripts)[i], "enabled"); e && !e->get<bool>()) raw->set_enabled(false);
  }
}

void script_fields(Walk& w, Node* n) {
  w.node = n;
  const json* scripts = member(*n->j, "scripts");
  if (!scripts) return;
  for (std::size_t i = 0; i < scripts->size(); ++i) {
    const json* fields = member((*scripts)[i], "fields");
    if (!fields) continue;
    const ScriptClassBase* cls = n->classes[i];
    Where at(w, "script \"" + cls->name() + "\"");
    // While checking, the fields go on a throw-away instance.
    std::unique_ptr<Script> scratch;
    // scratch lives to the end of this round, so target stays valid for all fields. Running
    // set_field on it lets the class check its own values just as it does when building.
    Script* target = w.building() ? n->scripts[i] : (scratch = cls->create()).get();
    for (auto it = fields->begin(); it != fields->end(); ++it) {
      if (it.key() == "comment") continue;
      JsonField src(w, *it, it.key());
      // false is taken to mean that the class has no such field, and the message then lists those
      // it has.
      if (!cls->set_field(*target, it.key(), src)) {
        std::string list;
        for (const std::string& f : cls->field_names()) list += (list.empty() ? "" : ", ") + f;
        w.fail("unknown field \"" + it.key() + "\"" + (list.empty() ? " (the class has no fields)" : " (fields: " + list + ")"));
      }
    }
  }
}

// Reads the trees of a checked file (a template's one root, a scene's roots).
std::vector<std::unique_ptr<Node>> read_trees(Walk& w, const TemplateAsset& t) {
  std::vector<std::unique_ptr<Node>> trees;
  if (t.is_scene) {
    for (std::size_t i = 0; i < t.root.size(); ++i)
      trees.push_back(read_tree(w, t.root[i], nullptr, "objects[" + std::to_string(i) + "]"));
  } else {
    trees.push_back(read_tree(w, t.root, nullptr, "object"));
  }
  for (auto& r : trees) w.roots.push_back(r.get());
  w.node = nullptr;
  return trees;
}

// Runs the steps after object creation over every tree.
void finish_walk(Walk& w, std::vector<std::unique_ptr<Node>>& trees) {
  // Each pass covers all trees before the next begins. Fields may point from one scene root into
  // another, so a target's components and scripts must be there before any script field is set.
  for (auto& r : trees) {
    w.tree = r.get();
    each_node(r.get(), [&](Node* n) { components_of(w, n); });
  }
  if (w.building())
    for (auto& r : trees) each_node(r.get(), [&](Node* n) { attach_scripts(w, n); });
  for (auto& r : trees) {
    w.tree = r.get();
    each_node(r.get(), [&](Node* n) { script_fields(w, n); });
  }
  w.node = nullptr;
}

// Builds the trees of a file; the roots come back inactive.
struct Placement {
  // Goes on through set_position and set_rotation, not the local setters used for the file's own
  // values.
  Vec3 position;
  Quat rotation;
};

std::vector<GameObject*> build(World& world, const TemplateAsset& t, GameObject* parent, const Placement* place,
                               bool as_clone) {
  Walk w(t.file, world.script_registry());
  w.world = &world;
  w.scene = t.is_scene;
  auto trees = read_trees(w, t);
  std::vector<GameObject*> roots;
  try {
    for (auto& r : trees) {
      w.tree = r.get();
      each_node(r.get(), [&](Node* n) {
        w.node = n;
        bool is_root = n->parent == nullptr;
        // Only the live root gets the suffix; n->name is untouched, so paths and error messages
        // read the same as in the check.
        std::string name = is_root && as_clone ? n->name + "(Clone)" : n->name;
        GameObject& o = world.create(name, is_root ? parent : n->parent->live);
        // Switched off before settings, children or components are added, so the tree below it is
        // put together under an inactive root.
        if (is_root) {
          o.set_active(false);
          roots.push_back(&o);
        }
        n->live = &o;
        object_settings(w, n, &o, is_root);
        // Comes after object_settings, so the caller's position and rotation replace the file's;
        // its scale stays.
        if (is_root && place) {
          o.set_position(place->position);
          o.set_rotation(place->rotation);
        }
      });
    }
    finish_walk(w, trees);
  } catch (...) {
    // Nothing half-built stays: the roots (never activated) go at the end of the frame.
    for (GameObject* o : roots) world.destroy(o);
    throw;
  }
  // Activate last, so load and enable handlers see every field and reference.
  for (std::size_t i = 0; i < trees.size(); ++i) {
    // Each tree added one root, so both lists share an index. "active" was checked by
    // object_settings, and an absent key counts as true.
    const json* active = member(*trees[i]->j, "active");
    if (!active || active->get<bool>()) roots[i]->set_active(true);
  }
  return roots;
}

// Objects, arrays and children together; the deepest scene has about 20.
constexpr int kMaxNesting = 256;

nlohmann::json parse_json(const std::string& text, const std::string& file) {
  // Keys repeated in one object would silently keep the last value: refuse them.
  std::vector<std::set<std::string>> open;
  // Only the first repeated key is kept. It is reported after the parse, so a syntax error further
  // on is the one the user sees.
  std::string repeated;
  json::parser_callback_t cb = [&](int depth, json::parse_event_t ev, json& parsed) {
    // The loader walks the tree recursively: a file nested deeper than any
    // scene needs is refused before it can exhaust the stack.
    if (depth > kMaxNesting)
      throw AssetError(file, "", "nested more than " + std::to_string(kMaxNesting) + " levels deep");
    switch (ev) {
      // One set per open object, the innermost on top, so the same key in a parent and its child
      // is no repeat. Arrays open no set.
      case json::parse_event_t::object_start: open.emplace_back(); break;
      case json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second && repeated.empty())
          repeated = parsed.get<std::string>();
        break;
      default: break;
    }
    // Keeps the value; false would drop it from the document.
    return true;
  };
  json doc;
  try {
    // The nesting error thrown by cb is not a json exception, so it passes the handler below with
    // its own message.
    doc = json::parse(text, cb);
  } catch (const json::exception& e) {
    std::string m = e.what();
    // Cuts the library's own tag off the front, so "[json.exception.parse_error.101] parse error
    // ..." begins with "parse error".
    if (std::size_t p = m.find("] "); m.rfind("[json.exception", 0) == 0 && p != std::string::npos) m = m.substr(p + 2);
    throw AssetError(file, "", "not valid JSON: " + m);
  }
  if (!repeated.empty()) throw AssetError(file, "", "the key \"" + repeated + "\" appears twice in one object");
  return doc;
}

}  // namespace

TemplatePtr parse_asset(const std::string& text, const std::string& file, const std::string& name,
                        const ScriptRegistry& scripts) {
  json doc = parse_json(text, file);
  Walk w(file, scripts);
  if (!doc.is_object()) w.fail("expected {\"object\": ...} (a template) or {\"scene\": ..., \"objects\": [...]} (a scene)");
  auto t = std::make_shared<TemplateAsset>();
  t->name = name;
  t->file = file;
  // "object" decides first, so a file with both forms is read as a template and then fails on the
  // extra key.
  if (member(doc, "object")) {
    check_keys(w, doc, {"object"}, "top-level key");
    // Moved before the trees are read, because the nodes point into t->root.
    t->root = std::move(doc["object"]);
  } else if (member(doc, "objects") || member(doc, "scene")) {
    check_keys(w, doc, {"scene", "objects"}, "top-level key");
    std::string scene = as_string(w, require(w, doc, "scene"), "scene");
    const json& objects = require(w, doc, "objects");
    if (!objects.is_array()) expected(w, "objects", "an array of objects", objects);
    // A name given by the caller wins over the one in the file.
    if (t->name.empty()) t->name = scene;
    t->is_scene = true;
    t->root = std::move(doc["objects"]);
  } else {
    w.fail("expected {\"object\": ...} (a template) or {\"scene\": ..., \"objects\": [...]} (a scene)");
  }
  w.scene = t->is_scene;
  auto trees = read_trees(w, *t);
  for (auto& r : trees) {
    w.tree = r.get();
    each_node(r.get(), [&](Node* n) {
      w.node = n;
      // The null object makes this step check the settings without applying them.
      object_settings(w, n, nullptr, n->parent == nullptr);
    });
  }
  finish_walk(w, trees);
  return t;
}

GameObject& build_template(World& w, const TemplateAsset& t, GameObject* parent, Vec3 position, Quat rotation,
                           bool as_clone) {
  if (t.is_scene) throw AssetError(t.file, "", "is a scene, not an object template");
  Placement place{position, rotation};
  // A template has exactly one tree, so the front is its root; an error while building has left as
  // an exception before this.
  return *build(w, t, parent, &place, as_clone).front();
}

GameObject& build_template(World& w, const TemplateAsset& t, GameObject* parent, bool as_clone) {
  if (t.is_scene) throw AssetError(t.file, "", "is a scene, not an object template");
  // Without a placement the root keeps the file's position and rotation.
  return *build(w, t, parent, nullptr, as_clone).front();
}

void build_scene(World& w, const TemplateAsset& scene) {
  if (!scene.is_scene) throw AssetError(scene.file, "", "is an object template, not a scene");
  // The roots are not handed back; each is already active or, if the file says so, waiting
  // inactive in the world.
  build(w, scene, nullptr, nullptr, false);
}

}  // namespace scene
