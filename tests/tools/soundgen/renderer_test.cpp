// Tests of the sound generator (tools/soundgen): the real recipes render to
// the same bytes every time with distinct variations, every loop joins its
// end to its start without a jump, and broken recipes are refused with a
// message that says where.
#include "soundgen/recipe.h"
#include "soundgen/renderer.h"
#include "soundgen/wav_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace gb::soundgen {
namespace {

namespace fs = std::filesystem;

std::vector<Recipe> asset_recipes() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(GB_SOUND_RECIPES_DIR))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Recipe> out;
  for (const fs::path& f : files)
    for (Recipe& r : load_recipe_file(f.string())) out.push_back(std::move(r));
  return out;
}

Recipe parse_one(const std::string& text) {
  std::vector<Recipe> r = parse_recipes(nlohmann::json::parse(text), "test.json");
  EXPECT_EQ(r.size(), 1u);
  return r.at(0);
}

TEST(SoundGenerator, AssetRecipesRenderToTheSameBytesEveryTimeWithDistinctVariations) {
  std::vector<Recipe> recipes = asset_recipes();
  ASSERT_FALSE(recipes.empty()) << "no recipes in " << GB_SOUND_RECIPES_DIR;
  for (const Recipe& r : recipes) {
    SCOPED_TRACE(r.name);
    std::vector<RenderedSound> first = render_recipe(r), second = render_recipe(r);
    ASSERT_EQ(first.size(), size_t(r.variations));
    for (size_t v = 0; v < first.size(); ++v) {
      EXPECT_EQ(first[v].name, second[v].name);
      EXPECT_EQ(encode_wav_pcm16(first[v].samples, kSampleRate), encode_wav_pcm16(second[v].samples, kSampleRate))
          << first[v].name << " differs between two renders";
      float peak = 0;
      for (float s : first[v].samples) peak = std::max(peak, std::fabs(s));
      // A recipe that sets its own level (a quiet handling sound, a falling
      // case) is held to that level; the others must be clearly audible.
      const float floor = r.loudness ? 0.01f : std::min(0.2f, static_cast<float>(r.peak) * 0.9f);
      EXPECT_GT(peak, floor) << first[v].name << " is nearly silent";
      EXPECT_LE(peak, 1.0f) << first[v].name;
      for (size_t w = 0; w < v; ++w)
        EXPECT_NE(first[v].samples, first[w].samples) << first[v].name << " repeats " << first[w].name;
    }
  }
}

// The step from the last sample to the first, against the steps inside the
// loop: a loop that clicks jumps by many times its usual step.
void expect_seamless(const std::string& name, const std::vector<float>& s) {
  ASSERT_GT(s.size(), 2u) << name;
  double sum = 0;
  for (size_t i = 1; i < s.size(); ++i) sum += double(s[i] - s[i - 1]) * double(s[i] - s[i - 1]);
  double rms_step = std::sqrt(sum / double(s.size() - 1));
  double join = std::fabs(double(s.front()) - double(s.back()));
  EXPECT_LE(join, 4.0 * rms_step + 2.0 / 32767.0)
      << name << ": end-to-start jump " << join << " against an RMS step of " << rms_step;
}

TEST(SoundGenerator, LoopsJoinTheirEndToTheirStartWithoutAJump) {
  std::vector<Recipe> loops;
  for (Recipe& r : asset_recipes())
    if (r.loop != LoopMode::None) loops.push_back(std::move(r));
  ASSERT_GE(loops.size(), 3u) << "expected the forest, city and menu loops";
  // Signals where a plain cut would click: a tone that is not a whole number
  // of periods long, slow noise, and notes still ringing at the end.
  loops.push_back(parse_one(R"({"sounds": {"tone": {"duration": 1.0, "loop": {"crossfade": 0.1},
      "layers": [{"type": "sine", "freq": 441.3}]}}})"));
  loops.push_back(parse_one(R"({"sounds": {"rumble": {"duration": 2.0, "loop": {"crossfade": 0.3},
      "layers": [{"type": "noise", "colour": "brown", "filters": [{"type": "lowpass", "freq": 300}]}]}}})"));
  loops.push_back(parse_one(R"({"sounds": {"ringing": {"duration": 2.0, "loop": {"mode": "wrap"},
      "layers": [{"type": "notes", "bpm": 120, "voice": {"type": "triangle", "env": {"attack": 0.01, "tail": 1.5}},
                  "notes": [["C4 E4", 0, 1], ["G4", 2, 1], ["B4", 3.6, 0.4]]}]}}})"));

  for (const Recipe& r : loops) {
    for (const RenderedSound& s : render_recipe(r)) {
      EXPECT_EQ(s.samples.size(), size_t(std::llround(r.duration * s.rate))) << s.name;
      expect_seamless(s.name, s.samples);
    }
  }
}

// A loudness is met by the takes' mean (one gain, so they keep their
// differences); a category goes into the WAV for the game to read.
TEST(SoundGenerator, LoudnessSetsTheLoudest50msAndTheCategoryIsWritten) {
  for (double want : {-30.0, -18.0}) {
    SCOPED_TRACE(want);
    const Recipe r = parse_one(R"({"sounds": {"s": {"variations": 3, "vary": {"gain": 0.2}, "category": "landing", "loudness": )" +
                               std::to_string(want) + R"(, "layers": [{"type": "noise", "colour": "pink", "env": {"attack": 0.01, "tail": 0.2}}]}}})");
    double sum = 0;
    for (const RenderedSound& s : render_recipe(r)) {
      EXPECT_EQ(s.category, "landing");
      sum += loudest_50ms_db(std::vector<double>(s.samples.begin(), s.samples.end()));
    }
    EXPECT_NEAR(sum / 3, want, 0.05);
  }
  const std::vector<std::uint8_t> wav = encode_wav_pcm16(std::vector<float>(10, 0.1f), 44100, "landing");
  const std::string bytes(wav.begin(), wav.end());
  EXPECT_NE(bytes.find(std::string("ctgy\x07\0\0\0landing\0data", 20)), std::string::npos);
  EXPECT_EQ(wav.size(), 44u + 16u + 20u);
}

// A lower rate keeps the sound's length and level and takes out what the
// rate cannot carry; takes asked to vary their filters and delays differ in
// more than their noise.
TEST(SoundGenerator, LowerRatesKeepLengthAndLevelAndTakesVaryTheirShape) {
  const Recipe full = parse_one(R"({"sounds": {"s": {"loudness": -20, "layers": [
      {"type": "sine", "freq": 300, "env": {"attack": 0.01, "body": 0.4, "tail": 0.1}},
      {"type": "sine", "freq": 9000, "gain": 0.5, "env": {"attack": 0.01, "body": 0.4, "tail": 0.1}}]}}})");
  Recipe low = full;
  low.rate = 14700;
  const RenderedSound a = render_recipe(full).at(0), b = render_recipe(low).at(0);
  EXPECT_EQ(b.rate, 14700);
  EXPECT_NEAR(double(b.samples.size()) / b.rate, double(a.samples.size()) / a.rate, 0.002);
  // the 9 kHz tone is gone at 14700 Hz (7350 Hz is its limit), the 300 Hz one stays
  EXPECT_NEAR(loudest_50ms_db(std::vector<double>(b.samples.begin(), b.samples.end()), b.rate), -20, 0.1);
  double hf = 0;
  for (std::size_t i = 2; i < b.samples.size(); ++i) hf = std::max(hf, double(std::fabs(b.samples[i] - 2 * b.samples[i - 1] + b.samples[i - 2])));
  EXPECT_LT(hf, 0.05) << "a tone above the new Nyquist frequency folded back";

  const Recipe shaped = parse_one(R"({"sounds": {"s": {"variations": 3, "vary": {"filter": 0.3, "delay": 0.5}, "layers": [
      {"type": "sine", "freq": 200, "env": {"attack": 0.001, "tail": 0.05}},
      {"type": "sine", "freq": 2000, "delay": 0.04, "filters": [{"type": "lowpass", "freq": 1500}], "env": {"attack": 0.001, "tail": 0.02}}]}}})");
  std::vector<std::size_t> onsets;
  for (const RenderedSound& s : render_recipe(shaped)) {
    std::size_t at = 0;
    for (std::size_t i = std::size_t(0.03 * 44100); i < s.samples.size() && !at; ++i)
      if (std::fabs(s.samples[i]) > 0.05f) at = i;
    onsets.push_back(at);
  }
  EXPECT_TRUE(onsets[0] != onsets[1] || onsets[1] != onsets[2]) << "the second layer starts at the same time in every take";
}

TEST(SoundGenerator, RefusesBrokenRecipesSayingWhere) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"sounds": {"s": {"layers": [{"type": "sine", "freq": 440, "frq": 3, "env": {"tail": 0.1}}]}}})",
       "test.json: sound 's': layer 1: unknown key 'frq'"},
      {R"({"sounds": {"s": {"loop": {}, "layers": [{"type": "noise"}]}}})", "a loop needs a 'duration'"},
      {R"({"sounds": {"s": {"layers": [{"type": "noise", "env": {"tail": 0.1}}, {"type": "noise"}]}}})",
       "sound 's': layer 2 has no envelope, so the sound needs a 'duration'"},
      {R"({"sounds": {"s": {"layers": [{"type": "notes", "voice": {"type": "sine"}, "notes": [["H4", 0, 1]]}]}}})",
       "layer 1: note 1: 'H4' is not a note name"},
      {R"({"sounds": {"s": {"layers": [{"type": "noise", "env": {"tail": 0.1},
           "filters": [{"type": "notch", "freq": 100}]}]}}})",
       "layer 1: filter 1: filter 'type' must be"},
      {R"({"sounds": {"s": {"layers": [{"type": "sine", "env": {"tail": 0.1}}]}}})", "layer 1: needs 'freq'"},
      {R"({"sounds": {"s": {"peak": 0.5, "loudness": -20, "layers": [{"type": "noise", "env": {"tail": 0.1}}]}}})",
       "give 'peak' or 'loudness', not both"},
      {R"({"sounds": {"s": {"loudness": -1, "layers": [{"type": "noise", "env": {"attack": 0.0002, "tail": 0.3}}]}}})",
       "its peak passes full scale"},
      {R"({"sounds": {"s": {"category": "Landing", "layers": [{"type": "noise", "env": {"tail": 0.1}}]}}})",
       "'category' is a lower-case word"},
      {R"({"sounds": {"s": {"rate": 16000, "layers": [{"type": "noise", "env": {"tail": 0.1}}]}}})",
       "'rate' must be 44100, 22050, 14700 or 11025"},
  };
  for (const Case& c : cases) {
    try {
      for (const Recipe& r : parse_recipes(nlohmann::json::parse(c.json), "test.json")) render_recipe(r);
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace gb::soundgen
