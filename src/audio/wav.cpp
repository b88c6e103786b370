// wav.cpp: RIFF/WAVE parsing (fmt and data chunks, others skipped) and the
// per-file cache of decoded samples.
#include "audio/wav.h"

#include <map>
#include <set>

#include "scene/file_bytes.h"
#include "scene/log.h"

namespace audio {

namespace {

// Turns a WAV file into shared 16-bit samples on a clip and remembers the outcome for each file
// name. ensure_samples() asks load_wav(), which reads the bytes, hands them to decode_wav() and
// stores either the samples or the error text in a static map. Problems found while decoding
// travel as WavError; ensure_samples() turns them into false and one log line per key. The map and
// the set of reported keys have no lock, so calls must come from one thread. Multi-byte numbers
// are assembled lowest byte first, so the result does not depend on the host's byte order.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

[[noreturn]] void fail(const std::string& file, const std::string& problem) {
  throw WavError(file + ": " + problem);
}

struct CacheEntry {
  WavData data;
  std::string error;  // non-empty: the file failed
};

std::map<std::string, CacheEntry>& cache() {
  static std::map<std::string, CacheEntry> c;
  return c;
}

std::set<std::string>& reported() {
  static std::set<std::string> r;
  return r;
}

void report_once(const std::string& key, const std::string& text) {
  // insert().second is true only for a key not yet in the set, so a clip that fails on each call
  // logs once until clear_wav_cache().
  if (reported().insert(key).second) scene::log().error("audio.bad_clip", text);
}

}  // namespace

WavData decode_wav(const std::uint8_t* data, std::size_t size, const std::string& file) {
  if (size < 12) fail(file, "shorter than a WAV header");
  if (std::string(reinterpret_cast<const char*>(data), 4) != "RIFF" ||
      std::string(reinterpret_cast<const char*>(data) + 8, 4) != "WAVE")
    fail(file, "not a RIFF/WAVE file");
  WavData out;
  bool have_fmt = false;
  std::size_t pos = 12;
  while (true) {
    // Each chunk starts with a four-letter id and a four-byte length, so 8 bytes must remain.
    // Running out here means no data chunk was met, since that one returns.
    if (pos + 8 > size) fail(file, have_fmt ? "no data chunk" : "no fmt chunk");
    std::string id(reinterpret_cast<const char*>(data + pos), 4);
    std::size_t chunk = le32(data + pos + 4);
    pos += 8;
    if (id == "fmt ") {
      if (chunk < 16) fail(file, "fmt chunk too short");
      if (pos + 16 > size) fail(file, "fmt chunk cut short");
      const std::uint8_t* f = data + pos;
      unsigned format = le16(f);
      int channels = le16(f + 2);
      int rate = static_cast<int>(le32(f + 4));
      unsigned block_align = le16(f + 12);
      unsigned bits = le16(f + 14);
      if (format == 0xFFFE && chunk >= 40 && pos + 40 <= size) format = le16(f + 24);  // extensible: sub-format
      if (format != 1) fail(file, "not integer PCM (format " + std::to_string(format) + "); 16-bit PCM expected");
      if (bits != 16) fail(file, std::to_string(bits) + "-bit samples; 16-bit PCM expected");
      if (channels != 1 && channels != 2)
        fail(file, std::to_string(channels) + " channels; mono or stereo expected");
      // A stored rate of 2^31 or more turns negative in the int, and the lower bound catches it.
      if (rate <= 0 || rate > 384000) fail(file, "bad sample rate " + std::to_string(rate));
      if (block_align != static_cast<unsigned>(channels) * 2) fail(file, "bad block alignment " + std::to_string(block_align));
      out.channels = channels;
      out.sample_rate = rate;
      have_fmt = true;
    } else if (id == "data") {
      if (!have_fmt) fail(file, "data chunk before the fmt chunk");
      if (pos + chunk > size) fail(file, "data chunk runs past the end of the file");
      // Ten bytes of stereo give 10 / 4 = 2 frames, so 4 samples; the last 2 bytes are ignored.
      std::size_t frame_bytes = static_cast<std::size_t>(out.channels) * 2;
      std::size_t frames = chunk / frame_bytes;  // a cut-off last frame is dropped
      auto samples = std::make_shared<Samples>(frames * static_cast<std::size_t>(out.channels));
      const std::uint8_t* p = data + pos;
      for (std::size_t i = 0; i < samples->size(); ++i, p += 2) (*samples)[i] = static_cast<std::int16_t>(le16(p));
      out.samples = std::move(samples);
      return out;
    }
    // Chunks are padded to an even length: one of 5 bytes moves pos by 6.
    pos += chunk + (chunk & 1);
    if (pos > size) fail(file, "a chunk runs past the end of the file");
  }
}

WavData load_wav(const std::string& file) {
  auto& c = cache();
  if (auto it = c.find(file); it != c.end()) {
    if (!it->second.error.empty()) throw WavError(it->second.error);
    return it->second.data;
  }
  CacheEntry entry;
  try {
    auto bytes = scene::read_file_bytes(file);
    if (!bytes) fail(file, "cannot be opened");
    entry.data = decode_wav(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), file);
  } catch (const WavError& e) {
    entry.error = e.what();
  }
  // Failures are stored too, including a file that cannot be opened, so only clear_wav_cache()
  // makes a later call read it again.
  auto& stored = c[file] = std::move(entry);
  if (!stored.error.empty()) throw WavError(stored.error);
  return stored.data;
}

bool ensure_samples(const scene::AudioClip& clip) {
  if (clip.samples) return true;
  if (clip.file.empty()) {
    report_once("clip:" + clip.name, "sound \"" + clip.name + "\" has neither samples nor a file");
    return false;
  }
  WavData wav;
  try {
    wav = load_wav(clip.file);
  } catch (const WavError& e) {
    report_once(clip.file, std::string("sound \"") + clip.name + "\": " + e.what());
    return false;
  }
  if (wav.sample_rate != clip.sample_rate || wav.channels != clip.channels) {
    report_once(clip.file, "sound \"" + clip.name + "\": " + clip.file + " holds " + std::to_string(wav.channels) +
                               " channel(s) at " + std::to_string(wav.sample_rate) + " Hz, the clip says " +
                               std::to_string(clip.channels) + " at " + std::to_string(clip.sample_rate) + " Hz");
    return false;
  }
  // Set only after the format check, so a mismatched clip stays without samples and later calls
  // check it again.
  clip.samples = wav.samples;
  return true;
}

void clear_wav_cache() {
  // Both go together: a file read afresh may also report its problem afresh.
  cache().clear();
  reported().clear();
}

}  // namespace audio
