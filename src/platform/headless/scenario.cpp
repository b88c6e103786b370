// scenario.cpp: tokenizer, the step table, and the loop that runs a scenario.
#include "platform/headless/scenario.h"


#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <map>
#include <sstream>

#include "platform/common/screen_size.h"
#include "platform/headless/test_driver.h"
#include "scene/game.h"
#include "scene/events.h"
#include "scene/log.h"
#include "scene/prefs.h"
#include "scene/world.h"

namespace platform {

// ------------------------------------------------------------------ errors

namespace {
std::string where_of(const std::string& file, int line) {
  if (!file.empty() && line > 0) return file + ":" + std::to_string(line);
  if (!file.empty()) return file;
  if (line > 0) return "line " + std::to_string(line);
  return {};
}
std::string with_where(const std::string& where, const std::string& problem) {
  return where.empty() ? problem : where + ": " + problem;
}
}  // namespace

std::string ScenarioStep::where() const { return where_of(file, line); }

// The text of what() carries the place in front, while the members keep file, line and bare
// problem apart for callers that format their own message.
ScenarioError::ScenarioError(const std::string& file, int line, const std::string& problem)
    : std::runtime_error(with_where(where_of(file, line), problem)), file_(file), line_(line), problem_(problem) {}

// ------------------------------------------------------------------ argument kinds

namespace {

constexpr double kMaxSeconds = 3600;  // one step never runs longer than an hour of frames
// 3600 seconds at 60 frames each is 216000 frames, the same limit as kMaxSeconds. It fits an int,
// which the "frames" step relies on when it narrows the count.
constexpr long kMaxFrames = 3600L * kFramesPerSecond;
constexpr double kMaxDistance = 1000;  // world units

// Each kind has its own case in check_arg(). The step table names the kinds, so a new kind needs a
// case there and, when a step wants more than the raw string, a reader for its value.
enum class Arg { name, seconds, frames, number, direction, boolean, button, weapon, size, pref_type, answer, word, text };

bool parse_double(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') ++b;
  // Parsed with the classic locale (Emscripten's library has no floating
  // from_chars): "0.5" whatever the user's locale says.
  std::istringstream in(std::string(b, e));
  in.imbue(std::locale::classic());
  // The whole token must be used up: "0.5x" reads 0.5 but leaves the x, so it is refused. The
  // finite test after it keeps infinities and NaN away from the range checks of the callers.
  if (!(in >> out) || in.peek() != std::char_traits<char>::eof()) return false;
  return std::isfinite(out);
}

bool parse_long(const std::string& s, long& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars takes a minus sign but no plus, so a leading plus is skipped by hand.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  // Both conditions are needed: "12x" converts without an error but stops at the x. In that case
  // `out` already holds 12, so callers must go by the result and not by the value.
  return r.ec == std::errc() && r.ptr == e;
}

// "0.5" or "0.5s".
bool parse_seconds(const std::string& s, double& out) {
  // Just one trailing s is removed: "0.5s" becomes "0.5", while a lone "s" becomes empty and
  // parse_double() refuses it.
  std::string t = s;
  if (!t.empty() && t.back() == 's') t.pop_back();
  return parse_double(t, out) && out >= 0 && out <= kMaxSeconds;
}

// `out` is written only on a match, so a caller's starting value survives an unknown word. The
// comparison is exact, with lower case letters.
bool parse_direction(const std::string& s, Swipe& out) {
  if (s == "up") out = Swipe::up;
  else if (s == "down") out = Swipe::down;
  else if (s == "left") out = Swipe::left;
  else if (s == "right") out = Swipe::right;
  else return false;
  return true;
}

bool parse_bool(const std::string& s, bool& out) {
  if (s == "true") out = true;
  else if (s == "false") out = false;
  else return false;
  return true;
}

// A word of the file as a message quotes it: control characters (a stray NUL
// or escape code) written as \xNN, and a long word cut after kShownBytes
// bytes (at a character boundary) with "..." and its length, so the message
// stays one readable line.
constexpr std::size_t kShownBytes = 40;
std::string shown(const std::string& word) {
  std::size_t end = word.size();
  if (end > kShownBytes) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If the first byte to be dropped is
    // one of these, the cut moves back to the start of that character, which is then left out
    // whole instead of being split.
    end = kShownBytes;
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80) --end;
  }
  std::string out = "\"";
  for (std::size_t i = 0; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c < 0x20 || c == 0x7F) {
      static const char* digits = "0123456789abcdef";
      out += "\\x";
      // The high and low four bits each pick a hex digit: 0x1b gives 1 and 11, written as \x1b.
      out += digits[c >> 4];
      out += digits[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += "\"";
  // The count is that of the full word: one of 50 plain characters shows the first 40, then "...
  // (50 bytes)".
  if (end < word.size()) out += "... (" + std::to_string(word.size()) + " bytes)";
  return out;
}

// Empty when the token fits the kind, else what is wrong with it. `weapons`:
// the game's weapon count (0: any index from 0 up).
std::string check_arg(Arg kind, const std::string& tok, int weapons) {
  // These variables only receive parsed values that are then dropped. The step keeps its arguments
  // as strings, and the *_arg() readers below parse them again when it runs.
  double d;
  long l;
  int w, h;
  Swipe sw;
  bool b;
  switch (kind) {
    case Arg::name:
      return tok.empty() ? "an object name cannot be empty" : "";
    case Arg::seconds:
      return parse_seconds(tok, d) ? ""
                                   : shown(tok) + " is not a number of seconds (0 to " +
                                         std::to_string(static_cast<int>(kMaxSeconds)) + ", e.g. 0.5 or 0.5s)";
    case Arg::frames:
      return parse_long(tok, l) && l >= 0 && l <= kMaxFrames
                 ? ""
                 : shown(tok) + " is not a number of frames (0 to " + std::to_string(kMaxFrames) + ")";
    case Arg::number:
      // The limit applies in both directions, so -1000 to 1000 is accepted and a negative distance
      // moves left or down.
      return parse_double(tok, d) && std::fabs(d) <= kMaxDistance ? ""
                                                                  : shown(tok) + " is not a distance in world units";
    case Arg::direction:
      return parse_direction(tok, sw) ? "" : shown(tok) + " is not a direction (up, down, left or right)";
    case Arg::boolean:
      return parse_bool(tok, b) ? "" : shown(tok) + " is neither true nor false";
    case Arg::button:
      return parse_long(tok, l) && l >= 1 && l <= 9 ? "" : shown(tok) + " is not an action button (1 to 9)";
    case Arg::weapon:
      if (weapons <= 0) return parse_long(tok, l) && l >= 0 ? "" : shown(tok) + " is not a weapon index (0 or more)";
      // With the count known, the last index is one less: 5 weapons allow 0 to 4.
      return parse_long(tok, l) && l >= 0 && l < weapons
                 ? ""
                 : shown(tok) + " is not a weapon index (0 to " + std::to_string(weapons - 1) + ")";
    case Arg::size:
      return parse_screen_size(tok, w, h) ? "" : shown(tok) + " is not a screen size WIDTHxHEIGHT (e.g. 1920x1080)";
    case Arg::pref_type:
      return tok == "int" || tok == "float" || tok == "string" ? ""
                                                                : shown(tok) + " is not a type (int, float or string)";
    case Arg::answer:
      // The int range is checked here because the "host-answer" step narrows the parsed long to
      // int; where long has 64 bits a larger number would otherwise change silently.
      return parse_bool(tok, b) || (parse_long(tok, l) && l >= INT32_MIN && l <= INT32_MAX)
                 ? ""
                 : shown(tok) + " is neither true, false nor an int";
    case Arg::word:
      return tok.empty() ? "this cannot be empty" : "";
    case Arg::text:
      // Free text may be empty, which is how a scenario expects an empty label or stores an empty
      // string.
      return "";
  }
  return "";
}

// Typed access to arguments that parsing has checked.
double seconds_arg(const ScenarioStep& s, std::size_t i) {
  // The parse result is not looked at, since check_arg() accepted the same string before. The
  // index is not checked either: `i` must be below the number of arguments given, which
  // parse_step() ensures for required ones.
  double d = 0;
  parse_seconds(s.args[i], d);
  return d;
}
long long_arg(const ScenarioStep& s, std::size_t i) {
  long l = 0;
  parse_long(s.args[i], l);
  return l;
}
double double_arg(const ScenarioStep& s, std::size_t i) {
  double d = 0;
  parse_double(s.args[i], d);
  return d;
}
bool bool_arg(const ScenarioStep& s, std::size_t i) {
  bool b = false;
  parse_bool(s.args[i], b);
  return b;
}

// ------------------------------------------------------------------ the steps

struct ArgDef {
  Arg kind;
  const char* placeholder;  // shown in the usage
};

// Rows of step_table() fill these members by position, so their order matters. `check` comes last
// with a default, which lets a row without a cross-argument rule leave it out.
struct StepDef {
  const char* name;
  std::vector<ArgDef> args;
  std::size_t required;  // arguments after these are optional
  const char* summary;
  std::function<void(TestDriver&, const ScenarioStep&)> run;
  // Checks across arguments, after each one passed its own; "" when fine.
  std::function<std::string(const ScenarioStep&)> check = nullptr;
};

// It reads args[1] and args[2] directly, which holds because set-pref requires three arguments and
// their number is checked first. The type is known to be int, float or string by then, and a
// string takes whatever value is given.
std::string check_pref_value(const ScenarioStep& s) {
  const std::string& type = s.args[1];
  const std::string& v = s.args[2];
  long l;
  double d;
  if (type == "int" && !(parse_long(v, l) && l >= INT32_MIN && l <= INT32_MAX))
    return shown(v) + " is not an int";
  // The value is later narrowed from double to float, so 1e39 is refused here although it is a
  // valid double.
  if (type == "float" && !(parse_double(v, d) && std::fabs(d) <= std::numeric_limits<float>::max()))
    return shown(v) + " is not a float (at most about 3.4e38)";
  return "";
}

// One table drives parsing, usage texts and execution, so a step added here is known to all three.
// It is built on the first call and never changed, which keeps the StepDef pointers handed out by
// find_step() valid. Row order is also the order of scenario_steps().
const std::vector<StepDef>& step_table() {
  static const std::vector<StepDef> steps = {
      {"tap", {{Arg::name, "NAME"}}, 1, "press and release over the object (two frames)",
       [](TestDriver& d, const ScenarioStep& s) { d.tap(s.args[0]); }},
      {"press", {{Arg::name, "NAME"}}, 1, "finger down over the object; it stays down",
       [](TestDriver& d, const ScenarioStep& s) { d.press(s.args[0]); }},
      {"release", {}, 0, "lift the finger", [](TestDriver& d, const ScenarioStep&) { d.release(); }},
      {"hold", {{Arg::name, "NAME"}, {Arg::seconds, "SECONDS"}}, 2,
       "press over the object, keep the finger down for SECONDS, release",
       [](TestDriver& d, const ScenarioStep& s) { d.hold(s.args[0], seconds_arg(s, 1)); }},
      {"drag", {{Arg::name, "NAME"}, {Arg::number, "DX"}, {Arg::number, "DY"}}, 3,
       "press on the object and move the finger by DX, DY world units; it stays down",
       [](TestDriver& d, const ScenarioStep& s) {
         d.drag(s.args[0], static_cast<float>(double_arg(s, 1)), static_cast<float>(double_arg(s, 2)));
       }},
      {"swipe", {{Arg::name, "NAME"}, {Arg::direction, "up|down|left|right"}}, 2,
       "a quick swipe of 1.5 world units from the object's centre",
       [](TestDriver& d, const ScenarioStep& s) {
         Swipe dir = Swipe::up;
         // Parsing checked the word already, so the starting value `up` is just there to have the
         // variable set.
         parse_direction(s.args[1], dir);
         d.swipe(s.args[0], dir);
       }},
      {"button", {{Arg::button, "N"}}, 1, "tap the action button btn_gun_meny_N",
       [](TestDriver& d, const ScenarioStep& s) { d.button(static_cast<int>(long_arg(s, 0))); }},
      {"hold-button", {{Arg::button, "N"}, {Arg::seconds, "SECONDS"}}, 2, "hold the action button btn_gun_meny_N",
       [](TestDriver& d, const ScenarioStep& s) {
         d.hold_button(static_cast<int>(long_arg(s, 0)), seconds_arg(s, 1));
       }},
      {"continue", {}, 0, "wait for the loading screen's Continue button, press it, wait for the main scene",
       [](TestDriver& d, const ScenarioStep&) { d.continue_loading(); }},
      {"pick", {{Arg::weapon, "N"}}, 1,
       "walk the weapon carousel to weapon index N, tap its picture, wait for the gun stage's buttons",
       [](TestDriver& d, const ScenarioStep& s) { d.pick(static_cast<int>(long_arg(s, 0))); }},
      {"pick-model", {{Arg::name, "NAME"}}, 1,
       "open the extra-models page beside the carousel, tap the model NAME, wait for the gun stage's buttons",
       [](TestDriver& d, const ScenarioStep& s) { d.pick_model(s.args[0]); }},
      {"shake", {}, 0, "shake the device", [](TestDriver& d, const ScenarioStep&) { d.shake(); }},
      {"back", {}, 0, "press the Back key", [](TestDriver& d, const ScenarioStep&) { d.back(); }},
      {"wait", {{Arg::seconds, "SECONDS"}}, 1, "run frames until SECONDS have passed",
       [](TestDriver& d, const ScenarioStep& s) { d.wait(seconds_arg(s, 0)); }},
      {"frames", {{Arg::frames, "N"}}, 1, "run N frames",
       [](TestDriver& d, const ScenarioStep& s) { d.frames(static_cast<int>(long_arg(s, 0))); }},
      {"host", {{Arg::name, "OBJECT"}, {Arg::word, "METHOD"}, {Arg::text, "ARG"}}, 2,
       "a host callback to a script method of OBJECT, delivered in the next frame",
       [](TestDriver& d, const ScenarioStep& s) {
         // ARG is the optional one: "host OBJECT METHOD" has two arguments and passes an empty
         // string.
         d.host_callback(s.args[0], s.args[1], s.args.size() > 2 ? s.args[2] : std::string());
       }},
      {"host-answer", {{Arg::word, "METHOD"}, {Arg::answer, "true|false|N"}}, 2,
       "what the recording host answers to calls of METHOD",
       [](TestDriver& d, const ScenarioStep& s) {
         bool b;
         // The bool reading is tried first, and the argument's type picks the host_answer()
         // overload: "true" answers a bool, "1" answers the int 1.
         if (parse_bool(s.args[1], b))
           d.host_answer(s.args[0], b);
         else
           d.host_answer(s.args[0], static_cast<int>(long_arg(s, 1)));
       }},
      {"host-fail", {{Arg::word, "METHOD"}}, 1, "make calls of METHOD fail",
       [](TestDriver& d, const ScenarioStep& s) { d.host_fail(s.args[0]); }},
      {"dump", {{Arg::name, "NAME"}}, 1, "print one JSON line describing the object",
       [](TestDriver& d, const ScenarioStep& s) { d.dump(s.args[0]); }},
      {"set-pref", {{Arg::word, "KEY"}, {Arg::pref_type, "int|float|string"}, {Arg::text, "VALUE"}}, 3,
       "write a stored setting",
       [](TestDriver& d, const ScenarioStep& s) {
         // The type word picks the setter, so the stored type is the one written in the scenario.
         // run_scenario() compares it afterwards with the type the game reads.
         const std::string& type = s.args[1];
         if (type == "int")
           d.set_pref_int(s.args[0], static_cast<int>(long_arg(s, 2)));
         else if (type == "float")
           d.set_pref_float(s.args[0], static_cast<float>(double_arg(s, 2)));
         else
           d.set_pref_string(s.args[0], s.args[2]);
       },
       check_pref_value},
      {"expect-text", {{Arg::name, "NAME"}, {Arg::text, "TEXT"}}, 2, "fail unless the object's label shows TEXT",
       [](TestDriver& d, const ScenarioStep& s) { d.expect_text(s.args[0], s.args[1]); }},
      {"expect-active", {{Arg::name, "NAME"}, {Arg::boolean, "true|false"}}, 2,
       "fail unless the object is active (or inactive) in the scene",
       [](TestDriver& d, const ScenarioStep& s) { d.expect_active(s.args[0], bool_arg(s, 1)); }},
      {"scene", {{Arg::name, "NAME"}}, 1, "load the scene NAME (first thing: instead of the default scene)",
       [](TestDriver& d, const ScenarioStep& s) { d.load_scene(s.args[0]); }},
      {"screen", {{Arg::size, "WxH"}}, 1, "set the screen size in pixels",
       [](TestDriver& d, const ScenarioStep& s) {
         int w = 0, h = 0;
         parse_screen_size(s.args[0], w, h);
         d.screen(w, h);
       }},
  };
  return steps;
}

const StepDef* find_step(const std::string& name) {
  for (const StepDef& d : step_table())
    if (name == d.name) return &d;
  return nullptr;
}

std::string usage_of(const StepDef& d) {
  std::string u = d.name;
  for (std::size_t i = 0; i < d.args.size(); ++i) {
    // Required arguments come first, so the position alone tells which are optional: "host" gives
    // "host OBJECT METHOD [ARG]".
    bool optional = i >= d.required;
    u += std::string(" ") + (optional ? "[" : "") + d.args[i].placeholder + (optional ? "]" : "");
  }
  return u;
}

// Edit distance, for "did you mean".
std::size_t distance(const std::string& a, const std::string& b) {
  // A single row of the edit distance table is kept. After round i, row[j] is the cost of turning
  // the first i characters of `a` into the first j of `b`; before round 1 that is j insertions.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // `diag` keeps the previous round's value for j - 1, which the loop is about to overwrite but
    // the replace case still needs.
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t up = row[j];
      // The cheapest of dropping a character of `a`, adding one of `b`, or matching and replacing.
      // For "swip" against "swipe" four matches and one added e give 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

// ------------------------------------------------------------------ tokens

struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words; "..." keeps spaces (\" and \\ inside); '#' at
// the start of a word begins a comment. `content` gets the line without the
// comment and the outer blanks.
std::vector<Token> tokenize(const std::string& line, const std::string& file, int line_no, std::string& content) {
  std::vector<Token> out;
  std::size_t i = 0, n = line.size(), end_of_content = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (true) {
    while (i < n && blank(line[i])) ++i;
    // A '#' is tested only where a word could begin, so "a#b" stays one word and "a #b" ends after
    // the a.
    if (i >= n || line[i] == '#') break;
    Token t;
    if (line[i] == '"') {
      // The flag is kept apart from the text, since parse_step() refuses a quoted step name. An
      // empty pair of quotes still yields a token, which is how an empty argument is written.
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i++];
        // A backslash is special only before a quote or another backslash. Before other characters
        // it stays in the text, so \n inside quotes remains two characters.
        if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          t.text += c;
        }
      }
      if (!closed) throw ScenarioError(file, line_no, "unterminated quote");
      // A comment may follow the closing quote directly, but more text may not: "a"b would
      // otherwise silently become two words.
      if (i < n && !blank(line[i]) && line[i] != '#')
        throw ScenarioError(file, line_no, "a closing quote must be followed by a space");
    } else {
      while (i < n && !blank(line[i])) {
        if (line[i] == '"')
          throw ScenarioError(file, line_no, "a quote inside a word; quote the whole name: \"like this\"");
        t.text += line[i++];
      }
    }
    // Moved forward after each word, so it ends up behind the last one and leaves out trailing
    // blanks and the comment.
    end_of_content = i;
    out.push_back(std::move(t));
  }
  std::size_t start = 0;
  while (start < n && blank(line[start])) ++start;
  // The quotes stay in the text, because it is cut from the line and not rebuilt from tokens: two
  // blanks, tap "A" and a comment give tap "A".
  content = out.empty() ? std::string() : line.substr(start, end_of_content - start);
  return out;
}

}  // namespace

// ------------------------------------------------------------------ parsing

std::optional<ScenarioStep> parse_step(const std::string& line, const std::string& file, int line_no,
                                       const scene::Game* game) {
  std::string content;
  std::vector<Token> tokens = tokenize(line, file, line_no, content);
  // A blank or comment-only line is not an error; parse_scenario() simply skips it.
  if (tokens.empty()) return std::nullopt;
  ScenarioStep s;
  s.file = file;
  s.line = line_no;
  s.text = content;
  s.name = tokens[0].text;
  // A quoted first word is treated as unknown even when it spells a step name, since quotes mark
  // names and text.
  const StepDef* def = tokens[0].quoted ? nullptr : find_step(s.name);
  if (!def) {
    std::string msg = "unknown step " + shown(s.name);
    const StepDef* best = nullptr;
    // Starting at 3 with a strict comparison lets only distances up to 2 through, so a quite
    // different word brings no suggestion. On a tie the earlier row of the table stays.
    std::size_t best_d = 3;
    for (const StepDef& d : step_table())
      if (std::size_t dist = distance(s.name, d.name); dist < best_d) {
        best_d = dist;
        best = &d;
      }
    if (best) msg += std::string(" (did you mean \"") + best->name + "\"?)";
    throw ScenarioError(file, line_no, msg);
  }
  for (std::size_t i = 1; i < tokens.size(); ++i) s.args.push_back(tokens[i].text);
  std::size_t given = s.args.size();
  // The count is checked before the values, so the loops and cross-checks below can index
  // arguments without going past either list.
  if (given < def->required || given > def->args.size()) {
    std::string want = def->required == def->args.size()
                           ? std::to_string(def->required)
                           : std::to_string(def->required) + " to " + std::to_string(def->args.size());
    // The plural follows the largest number allowed: "tap takes 1 argument", but "host takes 2 to
    // 3 arguments" and "back takes 0 arguments".
    std::string msg = s.name + " takes " + want + " argument" + (def->args.size() == 1 ? "" : "s") + ", not " +
                      std::to_string(given) + " (" + usage_of(*def) + ")";
    // Too many words often means a name with a space left unquoted: tap Big Door gives two
    // arguments where one is allowed. The hint is added when the last argument is a name or text,
    // where quoting helps.
    if (given > def->args.size() && !def->args.empty() &&
        (def->args.back().kind == Arg::name || def->args.back().kind == Arg::text))
      msg += "; put a name or text with spaces in double quotes";
    throw ScenarioError(file, line_no, msg);
  }
  // Only the arguments given are checked, so a left-out optional one passes. Without a game the
  // weapon count is 0, which turns the upper limit of weapon indexes off.
  for (std::size_t i = 0; i < given; ++i)
    if (std::string problem = check_arg(def->args[i].kind, s.args[i], game ? game->screens.weapons : 0);
        !problem.empty())
      throw ScenarioError(file, line_no, s.name + ": " + problem + " (" + usage_of(*def) + ")");
  // Runs last because the check may rely on the number and the kinds of the arguments being right.
  if (def->check)
    if (std::string problem = def->check(s); !problem.empty())
      throw ScenarioError(file, line_no, s.name + ": " + problem + " (" + usage_of(*def) + ")");
  return s;
}

std::vector<ScenarioStep> parse_scenario(const std::string& text, const std::string& file, const scene::Game* game) {
  std::vector<ScenarioStep> steps;
  std::istringstream in(text);
  std::string line;
  int no = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the numbers in messages match an editor's.
    ++no;
    // The three bytes would otherwise become part of the first word and make its step unknown, or
    // hide a '#' that starts a comment.
    if (no == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte order mark
    // An invalid line throws out of the loop, so the caller gets all steps or none, and a mistake
    // near the end is found before the first step runs.
    if (auto s = parse_step(line, file, no, game)) steps.push_back(std::move(*s));
  }
  return steps;
}

std::vector<StepInfo> scenario_steps() {
  std::vector<StepInfo> out;
  for (const StepDef& d : step_table()) out.push_back({d.name, usage_of(d), d.summary});
  return out;
}

// ------------------------------------------------------------------ running

void execute_step(TestDriver& driver, const ScenarioStep& step) {
  // The step is looked up by name again, so one put together in code and not by parse_step() can
  // meet an unknown name here. Its arguments are not checked again: the run functions index and
  // convert them as they are.
  const StepDef* def = find_step(step.name);
  if (!def) throw StepError("unknown step \"" + step.name + "\"");
  def->run(driver, step);
}

namespace {

RunResult failed(HeadlessApp& app, const ScenarioStep* s, const std::string& problem) {
  RunResult r;
  r.ok = false;
  // Tells a first scene that failed to load from a step that failed later. It depends on the state
  // of the app, not on which step reported the problem.
  r.start_failed = app.started() && !app.start_error().empty();
  // `s` is null for problems found after the last step, which have no line to point to.
  if (s)
    r.message = with_where(s->where(), s->text + ": " + problem);
  else
    r.message = problem;
  return r;
}

std::string step_line(TestDriver& d, const ScenarioStep& s) {
  // The line is written before the step runs, so frame and time are those at its start.
  const scene::Time& t = d.world().time();
  return "{\"frame\":" + std::to_string(t.frame) + ",\"time\":" + scene::json_number(t.time) +
         ",\"kind\":\"step\",\"line\":" + std::to_string(s.line) + ",\"step\":" + scene::json_quote(s.text) + "}";
}

// The first error logged since `before` errors had been counted.
std::string first_error_since(HeadlessApp& app, std::size_t before) {
  std::size_t seen = 0;
  std::size_t total = app.error_count();
  const auto& entries = app.log_entries();
  // Entries are kept in order; count errors backwards to find the first new one.
  std::size_t new_errors = total - before;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->level != scene::LogLevel::error) continue;
    if (++seen == new_errors) return "an error was logged: " + it->id + ": " + it->text;
  }
  // Reached when the kept entries hold fewer errors than were counted.
  return "an error was logged";
}

}  // namespace

// A value that a set-pref step stored with another type than the one the
// game reads it as had no effect: the message says so ("" when none did).
std::string pref_type_problem(TestDriver& driver, const std::map<std::string, const ScenarioStep*>& set_prefs) {
  for (const auto& [key, as] : driver.world().prefs().wrong_type_reads()) {
    auto it = set_prefs.find(key);
    // Keys the scenario did not set are skipped: a mismatch there does not come from one of its
    // steps.
    if (it == set_prefs.end()) continue;
    const ScenarioStep& s = *it->second;
    return "the game reads \"" + key + "\" as " + as + ", so \"" + s.text + "\" (" + s.where() + ") has no effect";
  }
  return {};
}

RunResult run_scenario(TestDriver& driver, const std::vector<ScenarioStep>& steps, const RunOptions& options) {
  HeadlessApp& app = driver.app();
  // The map points into `steps`, which must stay unchanged during the run.
  std::map<std::string, const ScenarioStep*> set_prefs;  // keys the scenario stored, by the step
  for (const ScenarioStep& s : steps) {
    if (options.verbose) driver.print(step_line(driver, s));
    // Counted anew for each step, so an error is blamed on the step during which it was logged.
    std::size_t errors_before = app.error_count();
    try {
      execute_step(driver, s);
    } catch (const std::exception& e) {
      return failed(app, &s, e.what());
    }
    // Entered only after the step succeeded. A later set-pref of the same key replaces the earlier
    // one, so a message quotes the step whose value was stored last.
    if (s.name == "set-pref" && !s.args.empty()) set_prefs[s.args[0]] = &s;
    // Tested after every step and not just after set-pref, because the game may read the key many
    // frames later. The failure is then reported at the current step, while its text names the
    // set-pref step and its line.
    if (std::string p = pref_type_problem(driver, set_prefs); !p.empty()) return failed(app, &s, p);
    // Without `strict`, logged errors do not fail the run. The type problem above is tested first
    // and fails it in either mode.
    if (options.strict && app.error_count() > errors_before) return failed(app, &s, first_error_since(app, errors_before));
  }
  std::size_t errors_before = app.error_count();
  try {
    // A scenario may run no frame at all, for example one made of set-pref steps. Starting here
    // still brings up the first scene, so a failure to load it is reported.
    driver.start();
  } catch (const std::exception& e) {
    return failed(app, nullptr, e.what());
  }
  // The start can log errors and read settings too, so both checks are repeated, now without a
  // step to blame.
  if (options.strict && app.error_count() > errors_before) return failed(app, nullptr, first_error_since(app, errors_before));
  if (std::string p = pref_type_problem(driver, set_prefs); !p.empty()) return failed(app, nullptr, p);
  // As the game does when it ends: what changed since the last flush is
  // stored (it matters with --data).
  scene::Prefs& prefs = driver.world().prefs();
  // Reached only when all checks passed: a failed run returns earlier and does not flush here.
  // Unchanged settings are not written, and a write that fails turns the run into a failure.
  if (prefs.dirty() && !prefs.flush()) return failed(app, nullptr, "the stored settings could not be written at the end");
  return {};
}

}  // namespace platform
