// wav.h: clip decoding for the mixer. Reads 16-bit PCM WAV files (mono or
// stereo) into a clip's shared samples, once per file: a second clip naming
// the same file shares the decoded samples. Main thread only; the mixer calls
// ensure_samples() before it hands a clip to the audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scene/resources_types.h"

namespace audio {

using Samples = std::vector<std::int16_t>;
using SamplesPtr = std::shared_ptr<const Samples>;

// A file that is not a WAV the mixer plays; what() names the file and the problem.
class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WavData {
  int sample_rate = 0;
  int channels = 0;
  SamplesPtr samples;  // interleaved frames
  std::size_t frames() const { return samples ? samples->size() / static_cast<std::size_t>(channels) : 0; }
};

// Decodes a WAV held in memory; `file` is only used in error messages.
// Throws WavError for anything but 16-bit PCM with one or two channels.
WavData decode_wav(const std::uint8_t* data, std::size_t size, const std::string& file);

// Reads and decodes a file, through the cache: the same file is read once.
// A file that failed is not read again; the same error is thrown.
WavData load_wav(const std::string& file);

// Fills clip.samples from clip.file unless it already holds samples. False
// (and an "audio.bad_clip" error in the engine log, once per file) when the
// clip has no file, the file is not a WAV we play, or it disagrees with the
// clip's sample rate or channel count.
bool ensure_samples(const scene::AudioClip& clip);

// Forgets every decoded file (clips keep the samples they were given).
void clear_wav_cache();

}  // namespace audio
