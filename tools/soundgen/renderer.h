// gb-soundgen: turns a recipe into samples (mono, kSampleRate). Every layer is
// source -> filters -> envelope and tremolo -> gain -> drive; groups mix their
// layers once per instance and then run that chain on the mix. The sound is
// then echoed, driven, DC-filtered, made into a loop if asked and normalized.
#pragma once

#include "soundgen/recipe.h"

#include <string>
#include <vector>

namespace gb::soundgen {

struct RenderedSound {
  std::string name;            // file name without ".wav"
  std::vector<float> samples;  // [-1, 1]
  std::string category;        // the recipe's, written into the WAV
  int rate = 44100;            // samples per second
};

// dB of the loudest 50 ms (RMS) of a sound: the level the loudness key and
// the game's level table speak of.
double loudest_50ms_db(const std::vector<double>& x, int rate = 44100);

// Renders every variation of the recipe. The variations share one
// normalizing gain, so their loudness differs as the recipe's "vary" says.
// Throws std::runtime_error naming the file and sound when the recipe cannot
// be rendered (for example a layer with no envelope in a sound with no duration).
std::vector<RenderedSound> render_recipe(const Recipe& recipe);

}  // namespace gb::soundgen
