// effects_test.cpp: the output groups' effects on their own and in the mix:
// the reverb's decay time and colour, the echoes' timing and sides, the
// forest and city tails against the dry group, and the master limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "audio/echo.h"
#include "audio/limiter.h"
#include "audio/reverb.h"
#include "audio_test_support.h"

namespace {

using namespace audio_test;

// The impulse response of a group's reverb, `seconds` long, left channel.
std::vector<float> reverb_response(const audio::GroupSettings& g, double seconds) {
  audio::Reverb r(kRate, g);
  std::vector<float> in(audio::Reverb::kMaxBlock, 0.0f), left(audio::Reverb::kMaxBlock), right(audio::Reverb::kMaxBlock);
  std::vector<float> out;
  in[0] = 1;
  while (out.size() < static_cast<std::size_t>(seconds * kRate)) {
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    r.process(in.data(), left.data(), right.data(), audio::Reverb::kMaxBlock);
    in[0] = 0;
    out.insert(out.end(), left.begin(), left.end());
  }
  return out;
}

double energy(const std::vector<float>& x, double from, double to) {
  double e = 0;
  for (auto i = static_cast<std::size_t>(from * kRate); i < static_cast<std::size_t>(to * kRate) && i < x.size(); ++i)
    e += static_cast<double>(x[i]) * x[i];
  return e;
}

// The decay time measured from the energy of two windows of the tail, the
// first kept clear of the early build-up.
double measured_decay_time(const std::vector<float>& ir, double a, double b, double width = 0.05) {
  double ea = energy(ir, a, a + width), eb = energy(ir, b, b + width);
  double db_per_second = 10 * std::log10(ea / eb) / (b - a);
  return 60 / db_per_second;
}

// Share of a signal's energy in its sample-to-sample changes: higher is brighter.
double brightness(const std::vector<float>& x, double from, double to) {
  double e = 0, d = 0;
  for (auto i = static_cast<std::size_t>(from * kRate) + 1; i < static_cast<std::size_t>(to * kRate); ++i) {
    e += static_cast<double>(x[i]) * x[i];
    d += static_cast<double>(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
  }
  return d / e;
}

TEST(Reverb, TailDecaysInTheGroupsTime) {
  for (const auto& g : {audio::forest_group(), audio::city_group()}) {
    SCOPED_TRACE(g.name);
    auto ir = reverb_response(g, g.reverb_time);
    EXPECT_NEAR(measured_decay_time(ir, 0.15, g.reverb_time * 0.6), g.reverb_time, g.reverb_time * 0.2);
  }
}

TEST(Reverb, ForestIsDarkerThanTheCity) {
  auto forest = reverb_response(audio::forest_group(), 0.6);
  auto city = reverb_response(audio::city_group(), 0.6);
  EXPECT_GT(brightness(city, 0.1, 0.5), 2 * brightness(forest, 0.1, 0.5));
}

TEST(Reverb, PredelayHoldsTheTailBack) {
  auto g = audio::forest_group();
  auto ir = reverb_response(g, 0.2);
  auto first = static_cast<std::size_t>(std::find_if(ir.begin(), ir.end(), [](float v) { return std::fabs(v) > 1e-9f; }) - ir.begin());
  // The predelay, then the shortest comb's delay (room-scaled).
  double expect = g.predelay_ms / 1000.0 + 225 * g.room_size / 44100.0;
  EXPECT_GE(static_cast<double>(first) / kRate, expect - 0.002);
}

TEST(Echo, CityTapsArriveAtTheirDelaysOnTheirSides) {
  auto g = audio::city_group();
  g.echo_feedback = 0;  // the repeats would fall between later taps
  g.echo_lowpass_hz = 0;
  audio::Echo echo(kRate, g);
  const int n = kRate / 2;
  std::vector<float> in(static_cast<std::size_t>(n), 0.0f), left(in.size(), 0.0f), right(in.size(), 0.0f);
  in[0] = 1;
  for (int done = 0; done < n; done += 256)
    echo.process(in.data() + done, left.data() + done, right.data() + done, nullptr, std::min(256, n - done));
  for (const auto& tap : g.echoes) {
    SCOPED_TRACE(tap.delay_ms);
    auto at = static_cast<std::size_t>(std::lround(tap.delay_ms * kRate / 1000.0));
    float l = left[at], r = right[at];
    EXPECT_NEAR(std::hypot(l, r) / std::sqrt(2.0f), tap.gain, 0.01f) << "constant-power pan of the tap's gain";
    if (tap.pan < 0) {
      EXPECT_GT(l, r);
    } else if (tap.pan > 0) {
      EXPECT_GT(r, l);
    }
  }
  // Nothing between the taps.
  double between = 0;
  for (std::size_t i = 1; i < left.size(); ++i) {
    bool tap = false;
    for (const auto& t : g.echoes) tap |= i == static_cast<std::size_t>(std::lround(t.delay_ms * kRate / 1000.0));
    if (!tap) between += std::fabs(left[i]) + std::fabs(right[i]);
  }
  EXPECT_EQ(between, 0.0);
}

// The same shot through each group: the dry one stops with the clip, the
// forest and the city ring on after it; the forest longest.
class GroupTail : public MixerWorld {};

TEST_F(GroupTail, ForestAndCityRingOnAfterTheDrySoundEnds) {
  struct Heard {
    double during = 0, after = 0;  // energy while the clip plays, and after it ended
    double last = 0;              // last sample above -60 dBFS, from the start
  };
  auto shot = shot_clip(0.2, 0.5, 0.05);
  std::map<std::string, Heard> heard;
  for (std::string group : {"", "forest", "city"}) {
    auto& s = source("Gun " + group, shot, group);
    frames(2);
    double start = now();
    s.play();
    seconds(4);
    Heard h;
    h.during = capture.energy(start, start + 0.2);
    h.after = capture.energy(start + 0.25, start + 3.5);
    h.last = capture.last_above(0.001f, start).value_or(start) - start;
    heard[group] = h;
  }
  EXPECT_EQ(heard[""].after, 0.0);
  EXPECT_LT(heard[""].last, 0.2);
  for (const char* group : {"forest", "city"}) {
    SCOPED_TRACE(group);
    EXPECT_GT(heard[group].after, heard[""].during * 0.01) << "an audible tail (above -20 dB)";
    EXPECT_LT(heard[group].after, heard[group].during) << "the tail under the shot";
    EXPECT_GT(heard[group].last, 0.5);
  }
  EXPECT_GT(heard["forest"].last, heard["city"].last + 0.3) << "the forest's tail is the longer";
}

// A case landing on a forest source stays dry, as does every category the
// mixer's settings list; a handling sound of the same source rings in the
// forest. The source's level scales the voice, its volume stays what it is.
TEST_F(GroupTail, LandingsStayOutOfTheReverbAndTheLevelScalesTheVoice) {
  struct Case {
    const char* category;
    float level;
    bool rings;
  } cases[] = {{"landing", 1, false}, {"landing", 0.5f, false}, {"handling", 1, true}, {"", 1, true}};  // dry ones first: a tail rings on for seconds
  double loud = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " at level " + std::to_string(c.level));
    auto made = std::make_shared<scene::AudioClip>(*shot_clip(0.2, 0.5, 0.05));
    made->category = c.category;
    auto& s = source(std::string("Case ") + c.category + std::to_string(c.level), made, "forest");
    s.level = c.level;
    frames(2);
    const double start = now();
    s.play();
    seconds(3);
    const double peak = capture.peak(start, start + 0.2), after = capture.energy(start + 0.25, start + 2.5);
    if (c.rings) EXPECT_GT(after, 0.0);
    else EXPECT_EQ(after, 0.0) << "a tail in the forest's reverb";
    if (c.level == 1 && !c.rings) loud = peak;
    if (c.level < 1) EXPECT_NEAR(peak, loud * c.level, loud * 0.02);
    EXPECT_EQ(s.volume, 1.0f);
  }
}

TEST(Limiter, SoftClipStaysWithinFullScale) {
  audio::Limiter lim(kRate);
  const float xs[] = {0, 0.3f, 0.89f, 0.9f, 1.0f, 1.5f, 4, 100, 1e6f};
  float last = 0;
  for (float x : xs) {
    SCOPED_TRACE(x);
    float y = lim.clip(x);
    EXPECT_LE(y, 1.0f);
    EXPECT_GE(y, last) << "monotonic";
    EXPECT_EQ(lim.clip(-x), -y) << "odd";
    if (x <= 0.89f) {
      EXPECT_EQ(y, x) << "untouched below the knee";
    }
    last = y;
  }
}

TEST(Limiter, LoudInputSettlesNearTheThreshold) {
  for (float amp : {1.5f, 4.0f, 20.0f}) {
    SCOPED_TRACE(amp);
    audio::Limiter lim(kRate);
    std::vector<float> l(kRate), r(kRate);
    for (std::size_t i = 0; i < l.size(); ++i)
      l[i] = r[i] = amp * static_cast<float>(std::sin(2 * std::numbers::pi * 200 * static_cast<double>(i) / kRate));
    lim.process(l.data(), r.data(), kRate);
    float peak_all = 0, peak_late = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
      peak_all = std::max(peak_all, std::fabs(l[i]));
      if (i > l.size() / 2) peak_late = std::max(peak_late, std::fabs(l[i]));
    }
    EXPECT_LE(peak_all, 1.0f);
    // Turned down, not clipped: a steady loud tone sits at the threshold.
    EXPECT_NEAR(peak_late, 0.89f, 0.03f);
  }
}

}  // namespace
