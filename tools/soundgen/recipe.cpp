// gb-soundgen: recipe reader (see recipe.h). Every object is read through a
// Reader that remembers which keys were used, so a misspelt key is an error
// instead of a silently ignored setting.
#include "soundgen/recipe.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace gb::soundgen {
namespace {

using json = nlohmann::json;

// Callers build a Reader for a JSON object, ask for the keys they know and end with finish().
// Asking marks a key as used even when it is absent, so a key belongs in the branch where it has a
// meaning: 'phase' on a noise layer is not asked for and ends as an unknown key. The JSON is held
// by reference and must outlive the Reader.
class Reader {
 public:
  Reader(const json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) fail("must be an object");
  }

  [[noreturn]] void fail(const std::string& what) const { throw std::runtime_error(where_ + ": " + what); }
  const std::string& where() const { return where_; }

  bool has(const std::string& key) {
    used_.insert(key);
    return j_.contains(key);
  }

  const json& get(const std::string& key) {
    used_.insert(key);
    return j_.at(key);
  }

  // The fallback is returned without a range check, which lets read_glide pass 0 for "missing"
  // although its lower limit is 1.
  double number(const std::string& key, double fallback, double lo, double hi) {
    if (!has(key)) return fallback;
    const json& v = j_.at(key);
    if (!v.is_number()) fail("'" + key + "' must be a number");
    double d = v.get<double>();
    if (!(d >= lo && d <= hi))
      fail("'" + key + "' = " + v.dump() + " is outside " + trim(lo) + " .. " + trim(hi));
    return d;
  }

  std::string text(const std::string& key, const std::string& fallback) {
    if (!has(key)) return fallback;
    const json& v = j_.at(key);
    if (!v.is_string()) fail("'" + key + "' must be a string");
    return v.get<std::string>();
  }

  // Call last: refuses keys nobody asked for ("comment" is always allowed).
  void finish() const {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key()) && it.key() != "comment") fail("unknown key '" + it.key() + "'");
  }

 private:
  static std::string trim(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  }
  const json& j_;
  std::string where_;
  std::set<std::string> used_;
};

constexpr double kMaxFreq = 20000, kLong = 600;

// Reads from the caller's Reader, so the caller's finish() covers these keys. A stated freq of 0
// already fails the range; the check below catches a missing one when the fallback is 0.
Glide read_glide(Reader& r, double fallback_freq) {
  Glide g;
  g.freq = r.number("freq", fallback_freq, 1, kMaxFreq);
  g.to = r.number("to", 0, 0, kMaxFreq);
  g.sweep = r.number("sweep", 0, 0, kLong);
  if (g.freq <= 0) r.fail("needs 'freq'");
  return g;
}

Envelope read_envelope(const json& j, const std::string& where) {
  Reader r(j, where);
  Envelope e;
  e.attack = r.number("attack", 0, 0, kLong);
  e.decay = r.number("decay", 0, 0, kLong);
  e.level = r.number("level", 1, 0, 1);
  e.body = r.number("body", 0, 0, kLong);
  e.tail = r.number("tail", 0, 0, kLong);
  r.finish();
  if (e.total() <= 0) r.fail("an envelope must last longer than 0 s");
  return e;
}

FilterSpec read_filter(const json& j, const std::string& where) {
  Reader r(j, where);
  FilterSpec f;
  std::string type = r.text("type", "");
  if (type == "lowpass") f.type = FilterType::LowPass;
  else if (type == "highpass") f.type = FilterType::HighPass;
  else if (type == "bandpass") f.type = FilterType::BandPass;
  else if (type == "lowpass1") f.type = FilterType::LowPass1;
  else if (type == "highpass1") f.type = FilterType::HighPass1;
  else r.fail("filter 'type' must be lowpass, highpass, bandpass, lowpass1 or highpass1, not '" + type + "'");
  f.cutoff = read_glide(r, 0);
  f.q = r.number("q", 0.7071, 0.05, 50);
  r.finish();
  return f;
}

// "C4", "F#3", "Bb2" or a MIDI number, to Hz (A4 = 440).
double note_frequency(const json& v, int transpose, const Reader& r) {
  int midi = 0;
  if (v.is_number_integer()) {
    midi = v.get<int>();
  } else if (v.is_string()) {
    std::string s = v.get<std::string>();
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') r.fail("'" + s + "' is not a note name");
    // The table holds semitones above C, where the octave starts, so A is 9. C4 gives 0 + (4 + 1)
    // * 12 = 60, and the last line turns that into 440 * 2^(-9/12), about 261.6 Hz.
    midi = base[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') midi += 1, ++i;
    else if (i < s.size() && s[i] == 'b') midi -= 1, ++i;
    try {
      size_t used = 0;
      int octave = std::stoi(s.substr(i), &used);
      // stoi stops at the first non-digit, so "C4x" would pass as C4. Comparing the count consumed
      // refuses it, and the catch below turns this throw and stoi's own into one message.
      if (used != s.size() - i) throw std::invalid_argument("tail");
      midi += (octave + 1) * 12;
    } catch (const std::exception&) {
      r.fail("'" + s + "' is not a note name");
    }
  } else {
    r.fail("a note must be a name or a MIDI number");
  }
  return 440.0 * std::pow(2.0, (midi + transpose - 69) / 12.0);
}

Layer read_layer(const json& j, const std::string& where);

void read_common(Reader& r, Layer& l) {
  l.gain = r.number("gain", 1, 0, 100);
  l.delay = r.number("delay", 0, 0, kLong);
  l.drive = r.number("drive", 0, 0, 50);
  // Without 'env' the optional stays empty, which makes a tone or noise layer run to the end of
  // the sound; a default envelope here would change that.
  if (r.has("env")) l.envelope = read_envelope(r.get("env"), r.where() + ": env");
  if (r.has("tremolo")) {
    Reader t(r.get("tremolo"), r.where() + ": tremolo");
    l.tremolo.rate = t.number("rate", 0, 0, 1000);
    l.tremolo.depth = t.number("depth", 0, 0, 1);
    l.tremolo.phase = t.number("phase", 0, 0, 1);
    t.finish();
  }
  if (r.has("filters")) {
    const json& fs = r.get("filters");
    if (!fs.is_array()) r.fail("'filters' must be a list");
    for (size_t i = 0; i < fs.size(); ++i)
      l.filters.push_back(read_filter(fs[i], r.where() + ": filter " + std::to_string(i + 1)));
  }
}

void read_jitter(Reader& r, Layer& l) {
  if (!r.has("jitter")) return;
  Reader t(r.get("jitter"), r.where() + ": jitter");
  l.jitter_pitch = t.number("pitch", 0, 0, 0.9);
  l.jitter_gain = t.number("gain", 0, 0, 0.9);
  t.finish();
}

// Turns a note list into an ordinary group with one tone layer per pitch, so the renderer needs no
// notion of notes. The group gets neither times nor scatter and therefore plays once, at 0.
// Calling finish() on r is left to read_layer.
Layer read_notes(Reader& r) {
  Layer group;
  group.kind = LayerKind::Group;
  read_common(r, group);
  read_jitter(r, group);
  double bpm = r.number("bpm", 120, 1, 1000);
  int transpose = int(r.number("transpose", 0, -48, 48));
  if (!r.has("voice")) r.fail("a notes layer needs a 'voice'");
  const json& voice_json = r.get("voice");
  // Checked before the copy below gets its own freq, which would otherwise overwrite the user's
  // without a word.
  if (voice_json.is_object() && (voice_json.contains("freq") || voice_json.contains("to")))
    r.fail("the voice takes its pitch from the notes: no 'freq' or 'to'");
  json voice_with_pitch = voice_json;
  // read_layer demands a freq from a tone; 440 merely satisfies it and is replaced for each pitch.
  // A voice that is not an object is left for Reader to refuse.
  if (voice_with_pitch.is_object()) voice_with_pitch["freq"] = 440;
  Layer voice = read_layer(voice_with_pitch, r.where() + ": voice");
  if (voice.kind != LayerKind::Tone) r.fail("the voice must be a tone (sine, square, saw or triangle)");
  // A voice without an envelope would sound to the end, so notes get a 5 ms attack, full level and
  // a 100 ms tail.
  Envelope env = voice.envelope.value_or(Envelope{0.005, 0, 1, 0, 0.1});
  if (!r.has("notes") || !r.get("notes").is_array()) r.fail("a notes layer needs a list 'notes'");
  const json& notes = r.get("notes");
  const double beat = 60.0 / bpm;
  for (size_t i = 0; i < notes.size(); ++i) {
    const json& n = notes[i];
    static const json kEmpty = json::object();
    // Serves just to build messages that name the note. The note itself is an array, which Reader
    // would refuse, so an empty object stands in, static so that the reference stays valid.
    Reader where_note(kEmpty, r.where() + ": note " + std::to_string(i + 1));
    if (!n.is_array() || n.size() < 3 || n.size() > 4 || !n[1].is_number() || !n[2].is_number() ||
        (n.size() == 4 && !n[3].is_number()))
      where_note.fail("must be [pitch, start beat, length in beats, velocity?]");
    std::vector<json> pitches;
    if (n[0].is_string()) {
      std::istringstream in(n[0].get<std::string>());
      std::string name;
      while (in >> name) pitches.emplace_back(name);  // "C4 E4 G4" is a chord
    } else {
      pitches.push_back(n[0]);
    }
    // Beats become seconds: at 120 bpm a beat is 0.5 s, so ["C4 E4", 2, 1] makes two layers that
    // start at 1 s with a length of 0.5 s.
    double start = n[1].get<double>() * beat, length = n[2].get<double>() * beat;
    double velocity = n.size() == 4 ? n[3].get<double>() : 1.0;
    if (start < 0 || length <= 0 || velocity < 0) where_note.fail("start, length and velocity must be positive");
    for (const json& p : pitches) {
      Layer note = voice;
      note.pitch.freq = note_frequency(p, transpose, where_note);
      note.delay = voice.delay + start;
      note.gain = voice.gain * velocity;
      Envelope e = env;
      // The length covers attack, decay and body, and the tail rings after it: 0.5 s with a 5 ms
      // attack and no decay leaves a 0.495 s body. A note shorter than attack plus decay gets body
      // 0 and still plays both in full. The voice's own 'body' is replaced.
      e.body = std::max(0.0, length - e.attack - e.decay);
      note.envelope = e;
      group.layers.push_back(note);
    }
  }
  return group;
}

// Recurses for groups and, through read_notes, for voices; `where` grows on the way down so that
// an error names the nested layer. The branches ask for their own keys and share the finish() at
// the end.
Layer read_layer(const json& j, const std::string& where) {
  Reader r(j, where);
  std::string type = r.text("type", "");
  Layer l;
  if (type == "noise") {
    l.kind = LayerKind::Noise;
    read_common(r, l);
    std::string c = r.text("colour", "white");
    if (c == "white") l.colour = NoiseColour::White;
    else if (c == "pink") l.colour = NoiseColour::Pink;
    else if (c == "brown") l.colour = NoiseColour::Brown;
    else r.fail("'colour' must be white, pink or brown");
  } else if (type == "sine" || type == "square" || type == "saw" || type == "triangle") {
    l.kind = LayerKind::Tone;
    l.wave = type == "sine" ? Wave::Sine : type == "square" ? Wave::Square : type == "saw" ? Wave::Saw : Wave::Triangle;
    read_common(r, l);
    l.pitch = read_glide(r, 0);
    l.phase = r.number("phase", 0, 0, 1);
  } else if (type == "group") {
    l.kind = LayerKind::Group;
    read_common(r, l);
    read_jitter(r, l);
    if (!r.has("layers") || !r.get("layers").is_array() || r.get("layers").empty())
      r.fail("a group needs a non-empty list 'layers'");
    const json& ls = r.get("layers");
    for (size_t i = 0; i < ls.size(); ++i) l.layers.push_back(read_layer(ls[i], where + ": layer " + std::to_string(i + 1)));
    if (r.has("times")) {
      const json& t = r.get("times");
      if (!t.is_array()) r.fail("'times' must be a list of seconds");
      for (const json& v : t) {
        if (!v.is_number() || v.get<double>() < 0) r.fail("'times' must be a list of seconds");
        l.times.push_back(v.get<double>());
      }
    }
    if (r.has("scatter")) {
      if (!l.times.empty()) r.fail("give 'times' or 'scatter', not both");
      Reader s(r.get("scatter"), where + ": scatter");
      l.scatter.count = int(s.number("count", 1, 1, 10000));
      l.scatter.from = s.number("from", 0, 0, kLong);
      // 'from' is both the fallback and the lower limit, so to >= from holds; leaving out 'to'
      // gives a range of zero width at 'from'.
      l.scatter.to = s.number("to", l.scatter.from, l.scatter.from, kLong);
      s.finish();
    }
  } else if (type == "notes") {
    l = read_notes(r);
  } else {
    r.fail("'type' must be noise, sine, square, saw, triangle, group or notes, not '" + type + "'");
  }
  r.finish();
  return l;
}

Recipe read_recipe(const std::string& name, const json& j, const std::string& file) {
  const std::string where = file + ": sound '" + name + "'";
  // Names become file names and whitespace-separated entries of the stamp file, so a slash or a
  // space would break the output path or the stamp's list.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
      throw std::runtime_error(where + ": names use letters, digits, '_' and '-' only");
  Reader r(j, where);
  Recipe s;
  s.name = name;
  s.file = file;
  s.duration = r.number("duration", 0, 0, kLong);
  s.variations = int(r.number("variations", 1, 1, 100));
  // number() passes the value through a double, which holds integers up to this limit exactly.
  // Without a seed the name supplies one, so renaming such a sound can change its random draws.
  s.seed = r.has("seed") ? std::uint64_t(r.number("seed", 0, 0, 9007199254740991.0)) : hash_name(name);
  s.peak = r.number("peak", 0.89, 0.01, 1);
  if (r.has("loudness")) {
    if (r.has("peak")) r.fail("give 'peak' or 'loudness', not both");
    s.loudness = r.number("loudness", -12, -60, 0);
  }
  s.category = r.text("category", "");
  for (char c : s.category)
    if (!std::islower(static_cast<unsigned char>(c))) r.fail("'category' is a lower-case word, like shot, handling or landing");
  if (r.has("vary")) {
    Reader v(r.get("vary"), where + ": vary");
    s.vary_pitch = v.number("pitch", 0, 0, 0.9);
    s.vary_tail = v.number("tail", 0, 0, 0.9);
    s.vary_gain = v.number("gain", 0, 0, 0.9);
    s.vary_filter = v.number("filter", 0, 0, 0.9);
    s.vary_delay = v.number("delay", 0, 0, 0.9);
    v.finish();
  }
  s.rate = int(r.number("rate", 44100, 11025, 44100));
  // The renderer makes lower rates by keeping every n-th sample, so 44100 / rate has to be whole:
  // 14700 gives 3, while 16000 leaves a remainder.
  if (44100 % s.rate != 0 || 44100 / s.rate > 4) r.fail("'rate' must be 44100, 22050, 14700 or 11025");
  if (r.has("loop")) {
    Reader l(r.get("loop"), where + ": loop");
    std::string mode = l.text("mode", "crossfade");
    if (mode == "crossfade") s.loop = LoopMode::Crossfade;
    else if (mode == "wrap") s.loop = LoopMode::Wrap;
    else l.fail("'mode' must be crossfade or wrap");
    s.crossfade = l.number("crossfade", 0.25, 0.001, kLong);
    l.finish();
    if (s.duration <= 0) r.fail("a loop needs a 'duration' (its length)");
    if (s.loop == LoopMode::Crossfade && s.crossfade > s.duration / 2)
      r.fail("the crossfade must be at most half the loop");
    // At 11025 the renderer keeps every 4th sample. A loop of 0.5 s is 22050 samples, which 4 does
    // not divide, so the step across the join would be uneven and the recipe is refused.
    if (std::llround(s.duration * 44100) % (44100 / s.rate) != 0)
      r.fail("a loop at a lower 'rate' needs a length of whole samples at that rate");
  }
  if (r.has("echo")) {
    Reader e(r.get("echo"), where + ": echo");
    s.echo.time = e.number("time", 0.25, 0.001, 10);
    // Feedback stays below 1 so that the repeats die away. The renderer also divides by its
    // logarithm to find how long they last, and that is 0 at 1.
    s.echo.feedback = e.number("feedback", 0.3, 0, 0.95);
    s.echo.mix = e.number("mix", 0.3, 0, 1);
    s.echo.lowpass = e.number("lowpass", 0, 0, kMaxFreq);
    e.finish();
  }
  s.drive = r.number("drive", 0, 0, 50);
  s.highpass = r.number("highpass", 20, 0, kMaxFreq);
  if (!r.has("layers") || !r.get("layers").is_array() || r.get("layers").empty()) r.fail("needs a non-empty list 'layers'");
  const json& ls = r.get("layers");
  for (size_t i = 0; i < ls.size(); ++i) s.layers.push_back(read_layer(ls[i], where + ": layer " + std::to_string(i + 1)));
  r.finish();
  return s;
}

}  // namespace

std::vector<std::string> Recipe::output_names() const {
  // One variation keeps the bare name; 3 variations of "hit" give hit_1, hit_2 and hit_3, in the
  // order the renderer numbers them.
  if (variations <= 1) return {name};
  std::vector<std::string> out;
  for (int i = 1; i <= variations; ++i) out.push_back(name + "_" + std::to_string(i));
  return out;
}

// The first bad sound throws, so a file yields all its recipes or none. They come out in key
// order, not file order, because nlohmann::json keeps object keys sorted.
std::vector<Recipe> parse_recipes(const json& doc, const std::string& file) {
  Reader top(doc, file);
  if (!top.has("sounds") || !top.get("sounds").is_object() || top.get("sounds").empty())
    top.fail("needs an object 'sounds' of named recipes");
  top.finish();
  std::vector<Recipe> out;
  const json& sounds = doc.at("sounds");
  for (auto it = sounds.begin(); it != sounds.end(); ++it) out.push_back(read_recipe(it.key(), it.value(), file));
  return out;
}

std::vector<Recipe> load_recipe_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::exception& e) {
    throw std::runtime_error(path + ": not valid JSON: " + e.what());
  }
  // Kept outside the try so that a json exception raised while reading the recipes is not reported
  // as a syntax error.
  return parse_recipes(doc, path);
}

}  // namespace gb::soundgen
