// realtime_test.cpp: mix() is safe to call from an audio callback: while it
// runs no memory is allocated or freed, even as it takes in starts, stops and
// updates, steals voices and ends them; the samples of ended voices are freed
// later on the main thread. Counted by replacing the global allocation
// functions in this program (they count only while a mix() call runs).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "audio_test_support.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocs{0}, g_frees{0};
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
  if (p && g_counting.load(std::memory_order_relaxed)) g_frees.fetch_add(1, std::memory_order_relaxed);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace audio_test;

struct Counted {
  long allocs, frees;
};

Counted counted_mix(audio::Mixer& mixer, std::vector<float>& out, int frames, int channels) {
  g_allocs = 0;
  g_frees = 0;
  g_counting = true;
  mixer.mix(out.data(), frames, channels);
  g_counting = false;
  return {g_allocs.load(), g_frees.load()};
}

TEST(RealTime, MixNeverAllocatesOrFrees) {
  audio::MixerSettings settings;
  settings.voices = 8;
  audio::Mixer mixer(settings);
  std::vector<float> out(2 * 512);
  // Clips whose samples only the mixer holds once started: if the audio
  // side dropped the last reference, the free would be counted.
  std::vector<std::weak_ptr<const std::vector<std::int16_t>>> watched;
  auto start = [&](long id, double seconds, bool loop, const char* group) {
    auto clip = shot_clip(seconds);
    watched.push_back(clip->samples);
    ASSERT_TRUE(mixer.play(id, *clip, {0.5f, 1, 1, loop, group}));
    clip->samples.reset();
  };
  struct Step {
    const char* what;
    std::function<void()> main_thread;
  };
  const Step steps[] = {
      {"starts in every group", [&] { for (long i = 1; i <= 6; ++i) start(i, 0.05, i == 1, i % 3 == 0 ? "city" : i % 3 == 1 ? "forest" : ""); }},
      {"more starts than voices: steals", [&] { for (long i = 7; i <= 20; ++i) start(i, 0.05, false, "city"); }},
      {"stops and updates", [&] { mixer.stop(1); mixer.update(2, 1.5f, 0.3f); mixer.stop(99); }},
      {"voices run out on their own", [] {}},
      {"silence, effects still ringing", [] {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.main_thread();
    for (int block = 0; block < 8; ++block) {  // 8 x 512 frames: ~93 ms
      Counted c = counted_mix(mixer, out, 512, 2);
      EXPECT_EQ(c.allocs, 0);
      EXPECT_EQ(c.frees, 0);
    }
  }
  EXPECT_EQ(mixer.active_voices(), 0);
  EXPECT_GT(mixer.stolen_voices(), 0);
  mixer.collect();
  for (const auto& w : watched) EXPECT_TRUE(w.expired()) << "freed by collect() on the main thread";
}

TEST(RealTime, CommandsBeyondTheRingWaitOnTheMainThreadInOrder) {
  audio::Mixer mixer;
  auto tone = level_clip(0.1, 1);
  // Far more commands than the ring holds, none lost and none reordered:
  // start and stop the same voice many times, then start it for good.
  long id = 0;
  for (int i = 0; i < 3000; ++i) {
    mixer.play(++id, *tone, {});
    mixer.stop(id);
  }
  mixer.play(++id, *tone, {});
  EXPECT_GT(mixer.held_back(), 0u);
  audio::Capture cap(mixer);
  // A frame's worth at a time: the main thread collects between them.
  for (int i = 0; i < 50; ++i) cap.render(0.01);
  EXPECT_EQ(mixer.held_back(), 0u);
  EXPECT_NEAR(cap.at(cap.frames() - 1), 0.1f, 0.001f) << "only the last start still plays";
  EXPECT_EQ(mixer.active_voices(), 1);
}

}  // namespace
