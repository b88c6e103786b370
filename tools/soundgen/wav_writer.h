// gb-soundgen: writes sounds as RIFF/WAVE, 16-bit PCM, mono.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gb::soundgen {

// Rounds a sample in [-1, 1] to 16 bits; values outside are clamped.
std::int16_t to_pcm16(float sample);

// A complete WAV file: 44-byte header and the samples, little-endian. A
// category adds a "ctgy" chunk holding it before the data (readers skip
// chunks they do not know; the game's reads it).
std::vector<std::uint8_t> encode_wav_pcm16(const std::vector<float>& samples, int sample_rate,
                                           const std::string& category = {});

// Writes the bytes unless the file already holds exactly them, so an
// unchanged sound keeps its time stamp. Returns true when it wrote.
bool write_file_if_changed(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace gb::soundgen
