// gb-soundgen: sound recipes as read from assets/sounds/*.json. The format is
// described in docs/asset-tools.md; parse_recipes refuses unknown keys and
// bad values with a message naming the file, the sound and the layer.
#pragma once

#include "soundgen/dsp.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gb::soundgen {

// A frequency that may glide from `freq` to `to` (exponentially) over `sweep`
// seconds; sweep 0 means over the whole layer.
struct Glide {
  double freq = 0;
  double to = 0;  // 0: no glide
  double sweep = 0;
};

struct FilterSpec {
  FilterType type = FilterType::LowPass;
  Glide cutoff;
  double q = 0.7071;
};

struct Tremolo {
  double rate = 0;   // Hz
  double depth = 0;  // 0..1 of the gain taken away at the trough
  double phase = 0;  // 0..1
};

enum class LayerKind { Noise, Tone, Group };

struct Scatter {
  int count = 0;
  double from = 0;
  double to = 0;
};

struct Layer {
  LayerKind kind = LayerKind::Tone;
  double gain = 1;
  double delay = 0;  // seconds from the start of the sound (or of the group instance)
  double drive = 0;
  std::optional<Envelope> envelope;  // none: the layer lasts to the end of the sound
  Tremolo tremolo;
  std::vector<FilterSpec> filters;
  // noise
  NoiseColour colour = NoiseColour::White;
  // tone
  Wave wave = Wave::Sine;
  Glide pitch;
  double phase = 0;
  // group: its layers, played once per instance
  std::vector<Layer> layers;
  std::vector<double> times;  // instance start times; empty with no scatter: one at 0
  Scatter scatter;            // random instance times, drawn per variation
  double jitter_pitch = 0;    // per instance, fraction
  double jitter_gain = 0;
};

enum class LoopMode { None, Crossfade, Wrap };

struct Echo {
  double time = 0;  // seconds; 0: no echo
  double feedback = 0;
  double mix = 0;
  double lowpass = 0;  // Hz on the repeats; 0: none
};

struct Recipe {
  std::string name;
  std::string file;
  double duration = 0;  // seconds; 0: until the last layer ends
  int variations = 1;   // >1: name_1 .. name_N
  std::uint64_t seed = 0;
  double peak = 0.89;   // normalized peak, linear (about -1 dBFS)
  // Normalizes by loudness instead of peak when set: dB of the loudest 50 ms
  // (RMS), averaged over the variations.
  std::optional<double> loudness;
  // What the sound is to the game ("shot", "handling", "landing", ...): the
  // mixer routes some categories past the surroundings' reverb. Empty: none.
  std::string category;
  double vary_pitch = 0;  // fractions, drawn per variation
  double vary_tail = 0;
  double vary_gain = 0;
  double vary_filter = 0;  // each top layer's filter cut-offs times 1 +- f
  double vary_delay = 0;   // each top layer's delays times 1 +- f
  int rate = 44100;        // of the written file: 44100, or 22050, 14700, 11025 (made at 44100, then low-passed and decimated)
  LoopMode loop = LoopMode::None;
  double crossfade = 0.25;  // seconds, for LoopMode::Crossfade
  Echo echo;
  double drive = 0;
  double highpass = 20;  // Hz, removes DC; 0: off
  std::vector<Layer> layers;

  // The file names this recipe produces, without ".wav".
  std::vector<std::string> output_names() const;
};

// Reads every sound of a recipe file: {"sounds": {"name": {...}, ...}}.
// Throws std::runtime_error("<file>: sound '<name>': ...").
std::vector<Recipe> parse_recipes(const nlohmann::json& doc, const std::string& file);
std::vector<Recipe> load_recipe_file(const std::string& path);

}  // namespace gb::soundgen
