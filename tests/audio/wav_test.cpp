// wav_test.cpp: clip decoding: the WAV files the mixer plays (16-bit PCM,
// mono or stereo, extra chunks skipped) and the ones it refuses with the
// file and the problem named; one decode per file; the built sounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/wav.h"
#include "scene/log.h"

namespace {

namespace fs = std::filesystem;

struct WavSpec {
  int format = 1;
  int channels = 1;
  int rate = 44100;
  int bits = 16;
  std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768};
  bool extra_chunk = false;  // a LIST chunk of odd size before the data
  bool fmt_extensible = false;
  bool data_first = false;
  std::size_t cut = 0;  // bytes dropped from the end
};

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put(std::vector<std::uint8_t>& b, const char* four) { b.insert(b.end(), four, four + 4); }

std::vector<std::uint8_t> wav_bytes(const WavSpec& s) {
  std::vector<std::uint8_t> fmt, data, b;
  put16(fmt, static_cast<std::uint16_t>(s.fmt_extensible ? 0xFFFE : s.format));
  put16(fmt, static_cast<std::uint16_t>(s.channels));
  put32(fmt, static_cast<std::uint32_t>(s.rate));
  put32(fmt, static_cast<std::uint32_t>(s.rate * s.channels * s.bits / 8));
  put16(fmt, static_cast<std::uint16_t>(s.channels * s.bits / 8));
  put16(fmt, static_cast<std::uint16_t>(s.bits));
  if (s.fmt_extensible) {
    put16(fmt, 22);
    put16(fmt, static_cast<std::uint16_t>(s.bits));
    put32(fmt, 0);
    put16(fmt, static_cast<std::uint16_t>(s.format));  // sub-format GUID, first two bytes
    for (int i = 0; i < 14; ++i) fmt.push_back(0);
  }
  for (auto v : s.samples) put16(data, static_cast<std::uint16_t>(v));
  put(b, "RIFF");
  put32(b, 0);
  put(b, "WAVE");
  auto chunk = [&](const char* id, const std::vector<std::uint8_t>& body) {
    put(b, id);
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
  };
  if (s.data_first) chunk("data", data);
  chunk("fmt ", fmt);
  if (s.extra_chunk) chunk("LIST", {'a', 'b', 'c'});
  if (!s.data_first) chunk("data", data);
  std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
  b.resize(b.size() - std::min(s.cut, b.size()));
  return b;
}

TEST(Wav, DecodesWhatTheMixerPlaysAndRefusesTheRest) {
  struct Case {
    const char* name;
    WavSpec spec;
    const char* error;  // nullptr: decodes
  };
  WavSpec stereo;
  stereo.channels = 2;
  stereo.samples = {1, 2, 3, 4, 5, 6};
  WavSpec extra;
  extra.extra_chunk = true;
  WavSpec ext;
  ext.fmt_extensible = true;
  WavSpec rate22;
  rate22.rate = 22050;
  WavSpec bits8;
  bits8.bits = 8;
  WavSpec bits24;
  bits24.bits = 24;
  WavSpec floats;
  floats.format = 3;
  floats.bits = 32;
  WavSpec ext_float;
  ext_float.fmt_extensible = true;
  ext_float.format = 3;
  WavSpec three;
  three.channels = 3;
  three.samples = {1, 2, 3};
  WavSpec data_first;
  data_first.data_first = true;
  WavSpec cut;
  cut.cut = 4;
  WavSpec header_only;
  header_only.samples.clear();
  header_only.cut = 8;  // no data chunk header at all
  const Case cases[] = {
      {"mono", {}, nullptr},
      {"stereo", stereo, nullptr},
      {"extra chunk of odd size", extra, nullptr},
      {"extensible PCM", ext, nullptr},
      {"22050 Hz", rate22, nullptr},
      {"8-bit", bits8, "8-bit samples; 16-bit PCM expected"},
      {"24-bit", bits24, "24-bit samples"},
      {"float", floats, "not integer PCM (format 3)"},
      {"extensible float", ext_float, "not integer PCM (format 3)"},
      {"three channels", three, "3 channels; mono or stereo expected"},
      {"data before fmt", data_first, "data chunk before the fmt chunk"},
      {"cut short", cut, "data chunk runs past the end of the file"},
      {"no data chunk", header_only, "no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = wav_bytes(c.spec);
    if (!c.error) {
      audio::WavData w = audio::decode_wav(bytes.data(), bytes.size(), "x.wav");
      EXPECT_EQ(w.channels, c.spec.channels);
      EXPECT_EQ(w.sample_rate, c.spec.rate);
      ASSERT_TRUE(w.samples);
      EXPECT_EQ(*w.samples, c.spec.samples);
      continue;
    }
    try {
      audio::decode_wav(bytes.data(), bytes.size(), "sounds/x.wav");
      ADD_FAILURE() << "decoded";
    } catch (const audio::WavError& e) {
      std::string what = e.what();
      EXPECT_EQ(what.rfind("sounds/x.wav: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.error), std::string::npos) << what;
    }
  }
  std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
  EXPECT_THROW(audio::decode_wav(text.data(), text.size(), "t"), audio::WavError);
  EXPECT_THROW(audio::decode_wav(text.data(), 3, "t"), audio::WavError);
}

class WavFiles : public ::testing::Test {
 protected:
  WavFiles() {
    dir = fs::temp_directory_path() / ("gb_wav_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    audio::clear_wav_cache();
    scene::log().clear();
    scene::log().set_echo(false);
  }
  ~WavFiles() override {
    audio::clear_wav_cache();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string write(const std::string& name, const WavSpec& s) {
    auto bytes = wav_bytes(s);
    std::string file = (dir / name).string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  static scene::AudioClip clip_for(const std::string& file, int channels = 1, int rate = 44100) {
    scene::AudioClip c;
    c.name = fs::path(file).stem().string();
    c.file = file;
    c.channels = channels;
    c.sample_rate = rate;
    return c;
  }
  fs::path dir;
};

TEST_F(WavFiles, OneDecodePerFileSharedByItsClips) {
  std::string file = write("shot.wav", {});
  auto a = clip_for(file), b = clip_for(file);
  ASSERT_TRUE(audio::ensure_samples(a));
  fs::remove(file);  // the second clip must not need the file again
  ASSERT_TRUE(audio::ensure_samples(b));
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_TRUE(scene::log().errors().empty());
}

TEST_F(WavFiles, BadClipsAreReportedOncePerFile) {
  WavSpec stereo;
  stereo.channels = 2;
  stereo.samples = {1, 2};
  WavSpec bits8;
  bits8.bits = 8;
  struct Case {
    const char* name;
    scene::AudioClip clip;
    const char* says;
  };
  const Case cases[] = {
      {"missing file", clip_for((dir / "none.wav").string()), "cannot be opened"},
      {"8-bit file", clip_for(write("b8.wav", bits8)), "8-bit"},
      {"the clip says mono, the file is stereo", clip_for(write("st.wav", stereo)), "holds 2 channel(s) at 44100 Hz, the clip says 1"},
      {"no file, no samples", clip_for(""), "neither samples nor a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene::log().clear();
    EXPECT_FALSE(audio::ensure_samples(c.clip));
    EXPECT_FALSE(audio::ensure_samples(c.clip));
    ASSERT_EQ(scene::log().count("audio.bad_clip"), 1u);
    EXPECT_NE(scene::log().entries().back().text.find(c.says), std::string::npos) << scene::log().entries().back().text;
    EXPECT_NE(scene::log().entries().back().text.find(c.clip.name), std::string::npos) << "names the sound";
  }
}

TEST(WavBuilt, EverySoundOfTheBuildDecodes) {
  fs::path sounds = fs::path(GB_BUILD_DIR) / "resources" / "sounds";
  if (!fs::is_directory(sounds)) GTEST_SKIP() << "no built sounds (build gb_assets)";
  int n = 0;
  for (const auto& e : fs::directory_iterator(sounds)) {
    if (e.path().extension() != ".wav") continue;
    SCOPED_TRACE(e.path().string());
    audio::WavData w = audio::load_wav(e.path().string());
    // 44100 Hz, or a lower rate the asset tool writes long, soft sounds at
    EXPECT_TRUE(w.sample_rate == 44100 || w.sample_rate == 22050 || w.sample_rate == 14700 || w.sample_rate == 11025)
        << w.sample_rate;
    EXPECT_EQ(w.channels, 1);
    EXPECT_GT(w.frames(), 0u);
    ++n;
  }
  EXPECT_GT(n, 0);
}

}  // namespace
