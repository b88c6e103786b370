// mixer_test.cpp: what a player would hear from audio sources in a world:
// when a shot sounds, how pitch and volume changes follow, seamless loops,
// stops, voice stealing and the limiter under heavy fire.
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "scene/resources.h"

namespace {

using namespace audio_test;

using MixerTest = MixerWorld;

TEST_F(MixerTest, ShotIsHeardInTheFrameItIsStartedAndNotBefore) {
  auto shot = shot_clip();
  auto& gun = source("Gun", nullptr);
  frames(30);
  double fired_at = now();
  gun.play_one_shot(shot);
  frames(60);
  auto onset = capture.onset(0.1f);
  ASSERT_TRUE(onset) << "the shot is not in the output";
  // Commands take effect at the next mixed frame: the stretch of audio that
  // follows the world frame which fired.
  EXPECT_NEAR(*onset, fired_at, 1.0 / kRate);
  EXPECT_EQ(capture.peak(0, fired_at), 0.0f);
  EXPECT_NEAR(capture.peak(fired_at, fired_at + 0.01), 0.89f, 0.01f);
}

TEST_F(MixerTest, RealShotFromTheBuiltResourcesIsFound) {
  scene::Resources res(std::string(GB_BUILD_DIR) + "/resources", registry);
  scene::log().clear();
  auto shot = res.audio_clip("shot_9mm_1");
  if (!shot) GTEST_SKIP() << "no built shot_9mm_1.wav (build gb_assets)";
  ASSERT_FALSE(shot->samples) << "the resources leave decoding to the mixer";
  auto& gun = source("Gun", shot, "forest");
  frames(10);
  double fired_at = now();
  gun.play();
  frames(120);
  EXPECT_TRUE(shot->samples) << "decoded on start";
  auto onset = capture.onset(0.05f);
  ASSERT_TRUE(onset);
  EXPECT_GE(*onset, fired_at);
  EXPECT_LT(*onset, fired_at + 0.005) << "the shot's attack comes within 5 ms of its start";
  EXPECT_LE(capture.peak(), 1.0f);
  EXPECT_TRUE(scene::log().errors().empty());
}

// Pitch changes the length and the frequency of the sound by the same factor.
TEST_F(MixerTest, PitchResamplesLengthAndFrequency) {
  struct Case {
    float pitch;
    double length;  // seconds heard of a 0.2 s clip
  };
  const Case cases[] = {{1, 0.2}, {0.5f, 0.4}, {2, 0.1}, {0.75f, 0.2 / 0.75}};
  auto tone = tone_clip(441, kRate / 5);  // 0.2 s, 88.2 periods
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    auto& s = source("Tone", tone);
    s.set_pitch(c.pitch);
    frames(6);
    double start = now();
    s.play();
    frames(40);
    auto on = capture.onset(0.05f, start);
    auto off = capture.last_above(0.05f, start);
    ASSERT_TRUE(on && off);
    EXPECT_NEAR(*off - *on, c.length, 0.002);
    double crossings_per_second = zero_crossings(capture, *on + 0.01, *off - 0.01) / (*off - *on - 0.02);
    EXPECT_NEAR(crossings_per_second / 2, 441 * c.pitch, 441 * c.pitch * 0.02);
  }
}

TEST_F(MixerTest, PitchAndVolumeFollowTheSourceWhilePlaying) {
  auto tone = tone_clip(441, 4400);  // seamless loop
  auto& s = source("Engine", tone);
  s.loop = true;
  s.play();
  frames(20);
  double t0 = now();
  frames(20);
  EXPECT_NEAR(capture.peak(t0, now()), 0.5f, 0.01f);
  EXPECT_NEAR(zero_crossings(capture, t0, now()) / (now() - t0) / 2, 441, 5);
  s.set_pitch(1.5f);
  s.set_volume(0.5f);
  frames(2);  // the volume ramps over a few milliseconds
  double t1 = now();
  frames(20);
  EXPECT_NEAR(capture.peak(t1, now()), 0.25f, 0.01f);
  EXPECT_NEAR(zero_crossings(capture, t1, now()) / (now() - t1) / 2, 661.5, 5);
  EXPECT_LT(capture.max_step(t0, now()), 0.06f) << "the change does not click";
}

TEST_F(MixerTest, OneShotKeepsItsVolumeScaleWhenThePitchChanges) {
  auto tone = tone_clip(441, kRate);
  auto& s = source("Gun", nullptr);
  s.volume = 0.8f;
  s.play_one_shot(tone, 0.5f);
  frames(10);
  double t0 = now();
  frames(5);
  EXPECT_NEAR(capture.peak(t0, now()), 0.2f, 0.005f);  // 0.5 tone x 0.8 x 0.5
  s.set_pitch(1.2f);  // reaches the mixer as an update of every voice of the source
  frames(2);
  double t1 = now();
  frames(5);
  EXPECT_NEAR(capture.peak(t1, now()), 0.2f, 0.005f);
}

// A loop plays on across its end with no step larger than the wave's own.
TEST_F(MixerTest, LoopWrapsWithoutADiscontinuity) {
  const float pitches[] = {1, 1.37f, 0.61f};
  auto tone = tone_clip(441, 4400);  // exactly 44 periods
  for (float pitch : pitches) {
    SCOPED_TRACE(pitch);
    auto& s = source("Ambience", tone);
    s.loop = true;
    s.set_pitch(pitch);
    s.play();
    frames(3);
    double t0 = now();
    seconds(1.0);  // ~10 wraps
    double t1 = now();
    s.stop();
    frames(3);
    // The steepest step of a 0.5 sine at 441 Hz x pitch.
    float ideal = static_cast<float>(0.5 * 2 * std::numbers::pi * 441 * pitch / kRate);
    EXPECT_LT(capture.max_step(t0, t1), ideal * 1.05f);
    EXPECT_NEAR(capture.peak(t0, t1), 0.5f, 0.01f) << "no gap at the wrap";
  }
}

TEST_F(MixerTest, StopEndsTheVoiceWithoutAClick) {
  auto tone = tone_clip(441, 4400);
  auto& s = source("Ambience", tone);
  s.loop = true;
  s.play();
  frames(10);
  EXPECT_EQ(mixer.active_voices(), 1);
  double stopped = now();
  s.stop();
  frames(10);
  EXPECT_EQ(mixer.active_voices(), 0);
  EXPECT_EQ(capture.peak(stopped + 0.006, now()), 0.0f) << "silent after the 5 ms fade";
  EXPECT_LT(capture.max_step(stopped - 0.01, stopped + 0.01), 0.04f);
}

TEST_F(MixerTest, OneShotEndsOnItsOwnAndItsTailIsNotCutByTheEnginesClock) {
  auto tone = tone_clip(441, kRate / 5);  // 0.2 s at full level to the end
  auto& s = source("Gun", nullptr);
  frames(2);
  double start = now();
  s.play_one_shot(tone);
  frames(30);  // the source ends the voice after 0.2 s of game time
  EXPECT_EQ(mixer.active_voices(), 0);
  auto off = capture.last_above(0.05f, start);
  ASSERT_TRUE(off);
  EXPECT_NEAR(*off - start, 0.2, 0.001) << "the whole clip was heard";
}

// 100 shots at once and in quick succession, each near full scale: the
// limiter keeps the output inside full scale, and the voices beyond the
// mixer's 64 replace the oldest.
TEST_F(MixerTest, HundredOverlappingShotsStayWithinFullScale) {
  auto shot = shot_clip(1.0, 0.89, 0.3);
  auto& gun = source("Gun", nullptr, "city");
  for (int i = 0; i < 50; ++i) gun.play_one_shot(shot);
  frames(1);
  for (int i = 0; i < 50; ++i) {
    gun.play_one_shot(shot);
    frames(1);
  }
  seconds(1);
  EXPECT_LE(capture.peak(), 1.0f);
  EXPECT_GT(capture.peak(), 0.89f) << "still loud";
  EXPECT_EQ(mixer.stolen_voices(), 100 - 64);
}

TEST_F(MixerTest, UnknownGroupPlaysDryAndIsReportedOnce) {
  auto shot = shot_clip(0.1);
  auto& a = source("A", shot, "cave");
  a.play();
  a.play();
  frames(30);
  EXPECT_EQ(scene::log().count("audio.unknown_group"), 1u);
  EXPECT_GT(capture.peak(), 0.5f);
  EXPECT_EQ(capture.peak(0.15, now()), 0.0f) << "dry: nothing after the clip";
}

TEST_F(MixerTest, GroupNamesMatchWithoutRegardToCase) {
  const std::pair<const char*, int> names[] = {{"", 0},      {"default", 0}, {"DefaultEff", 0}, {"Forest", 1},
                                                {"forest", 1}, {"CITY", 2},    {"cave", -1}};
  for (auto [name, index] : names) EXPECT_EQ(mixer.group_index(name), index) << name;
}

// Voices are encoded by level (powers of two), so the output level says
// which are left after a start beyond the mixer's capacity of four.
TEST(MixerStealing, OldestOneShotGoesFirstThenOldestLoop) {
  struct Start {
    double level;
    bool loop;
  };
  struct Case {
    const char* name;
    std::vector<Start> starts;
    double heard;
  };
  const Case cases[] = {
      {"five one-shots: the first goes", {{.01, false}, {.02, false}, {.04, false}, {.08, false}, {.16, false}}, .30},
      {"a loop and four one-shots: the first one-shot goes",
       {{.01, true}, {.02, false}, {.04, false}, {.08, false}, {.16, false}}, .29},
      {"four loops and a one-shot: the oldest loop goes",
       {{.01, true}, {.02, true}, {.04, true}, {.08, true}, {.16, false}}, .30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio::MixerSettings settings;
    settings.voices = 4;
    audio::Mixer mixer(settings);
    audio::Capture cap(mixer);
    std::vector<scene::AudioClipPtr> clips;
    long id = 0;
    for (const Start& s : c.starts) {
      clips.push_back(level_clip(s.level));
      ASSERT_TRUE(mixer.play(++id, *clips.back(), {1, 1, 1, s.loop, ""}));
      cap.render(0.05);
    }
    cap.render(0.05);
    EXPECT_NEAR(cap.at(cap.frames() - 1), c.heard, 0.001);
    EXPECT_EQ(mixer.active_voices(), 4);
    EXPECT_EQ(mixer.stolen_voices(), 1);
  }
}

TEST(MixerOutput, ChannelLayouts) {
  // A stereo clip, left 0.2 and right 0.1: stereo keeps the sides, mono sums
  // them to their mean, extra channels stay silent.
  std::vector<std::int16_t> lr;
  for (int i = 0; i < kRate; ++i) {
    lr.push_back(to16(0.2));
    lr.push_back(to16(0.1));
  }
  auto clip = clip_of("stereo", lr, 2);
  struct Case {
    int channels;
    std::vector<float> frame;
  };
  const Case cases[] = {{1, {0.15f}}, {2, {0.2f, 0.1f}}, {4, {0.2f, 0.1f, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels);
    audio::Mixer mixer;
    audio::Capture cap(mixer, c.channels);
    mixer.play(1, *clip, {});
    cap.render(0.1);
    for (int ch = 0; ch < c.channels; ++ch) EXPECT_NEAR(cap.at(cap.frames() / 2, ch), c.frame[static_cast<std::size_t>(ch)], 0.001);
  }
}

TEST(MixerOutput, ClipRateDiffersFromTheOutputRate) {
  // A 22050 Hz clip of 0.5 s plays for 0.5 s at 44100 Hz, at its own pitch.
  std::vector<std::int16_t> s(kRate / 4);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = to16(0.5 * std::sin(2 * std::numbers::pi * 441 * static_cast<double>(i) / 22050));
  auto clip = clip_of("half_rate", s, 1, 22050);
  audio::Mixer mixer;
  audio::Capture cap(mixer);
  mixer.play(1, *clip, {});
  cap.render(1);
  auto off = cap.last_above(0.05f);
  ASSERT_TRUE(off);
  EXPECT_NEAR(*off, 0.5, 0.002);
  EXPECT_NEAR(zero_crossings(cap, 0.01, 0.49) / 0.48 / 2, 441, 5);
}

}  // namespace

namespace {

// At pitch 1 the output is the clip's own samples times the volume, frame
// for frame: from the first frame, across device calls of odd sizes, through
// a loop's wrap, to a one-shot's end, then silence.
TEST(MixerOutput, PitchOneGivesTheClipsSamplesExactly) {
  struct Case {
    const char* name;
    int channels;
    bool loop;
    int block;
  };
  const Case cases[] = {{"mono one-shot", 1, false, 256}, {"stereo one-shot", 2, false, 100},
                        {"mono loop", 1, true, 37},       {"stereo loop", 2, true, 256}};
  constexpr int kFrames = 500;
  std::vector<std::int16_t> s;
  std::uint32_t x = 3;
  for (int i = 0; i < 2 * kFrames; ++i) {
    x = x * 1664525u + 1013904223u;
    s.push_back(static_cast<std::int16_t>(static_cast<int>(x >> 18) - 8192));  // below the limiter's knee
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = clip_of("noise", std::vector<std::int16_t>(s.begin(), s.begin() + kFrames * c.channels), c.channels);
    audio::Mixer mixer;
    audio::Capture cap(mixer, 2, c.block);
    ASSERT_TRUE(mixer.play(1, *clip, {0.75f, 1, 1, c.loop, ""}));
    cap.render_frames(3 * kFrames);
    int wrong = 0;
    for (int i = 0; i < 3 * kFrames; ++i)
      for (int ch = 0; ch < 2; ++ch) {
        const int f = i % kFrames;
        const bool heard = c.loop || i < kFrames;
        const float want = heard ? s[static_cast<std::size_t>(f * c.channels + (c.channels == 2 ? ch : 0))] / 32768.0f * 0.75f : 0;
        wrong += cap.at(i, ch) != want;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(mixer.active_voices(), c.loop ? 1 : 0);
  }
}

}  // namespace
