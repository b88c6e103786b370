// gb-soundgen: WAV encoding (see wav_writer.h).
#include "soundgen/wav_writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gb::soundgen {
namespace {

// Builds a WAV file in memory and puts bytes on disk only when they differ from what is there. The
// put_ helpers append to the end of the vector, so the order of calls in encode_wav_pcm16 is the
// layout of the file. Numbers are split by shifts, low byte first, so the byte order of the host
// does not matter.
void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v & 0xff));
  out.push_back(std::uint8_t((v >> 8) & 0xff));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put_u16(out, v & 0xffff);
  put_u16(out, v >> 16);
}

void put_tag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::int16_t to_pcm16(float sample) {
  if (!(sample > -1.0f)) return -32767;  // also NaN: a silent fault would hide, a full-scale one is heard
  if (sample >= 1.0f) return 32767;
  // The factor is 32767 on both sides, so -32768 never occurs; 0.5 gives 16383.5, which lround
  // takes to 16384.
  return std::int16_t(std::lround(double(sample) * 32767.0));
}

std::vector<std::uint8_t> encode_wav_pcm16(const std::vector<float>& samples, int sample_rate,
                                           const std::string& category) {
  const std::uint32_t channels = 1, bits = 16, block = channels * bits / 8;
  const std::uint64_t data_bytes = std::uint64_t(samples.size()) * block;
  // RIFF chunks start on even offsets: a 3-letter category takes 8 + 3 + 1 = 12 bytes, while its
  // size field still says 3.
  const std::uint32_t cat_size = std::uint32_t(category.size()), cat_chunk = category.empty() ? 0 : 8 + cat_size + (cat_size & 1);
  // The 36 is "WAVE" (4), the format chunk (24) and the data chunk's header (8). The sum must fit
  // the 32-bit RIFF size, so it is checked before narrowing.
  if (data_bytes > 0xffffffffULL - 36 - cat_chunk) throw std::runtime_error("sound too long for a WAV file");
  std::vector<std::uint8_t> out;
  out.reserve(44 + cat_chunk + size_t(data_bytes));
  put_tag(out, "RIFF");
  put_u32(out, std::uint32_t(36 + cat_chunk + data_bytes));
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);  // PCM format chunk size
  put_u16(out, 1);   // PCM
  put_u16(out, channels);
  put_u32(out, std::uint32_t(sample_rate));
  put_u32(out, std::uint32_t(sample_rate) * block);
  put_u16(out, block);
  put_u16(out, bits);
  if (cat_chunk) {
    put_tag(out, "ctgy");
    put_u32(out, cat_size);
    out.insert(out.end(), category.begin(), category.end());
    if (cat_size & 1) out.push_back(0);
  }
  put_tag(out, "data");
  put_u32(out, std::uint32_t(data_bytes));
  for (float s : samples) put_u16(out, std::uint16_t(to_pcm16(s)));
  return out;
}

bool write_file_if_changed(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return false;
    }
  }
  // A write error seen on the stream throws before the rename, which leaves the old file in place.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error(path + ": cannot write");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error(path + ": cannot replace");
  return true;
}

}  // namespace gb::soundgen
