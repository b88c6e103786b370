// weapon_frame_bench.cpp: gb_bench_weapon, the cost of one frame of the real
// game while a weapon fires automatically: the main scene from the build's
// resources on the gun stage (weapon_stage.h: weapon 21 by default, unlimited
// ammunition on, magazine seated and a round chambered), the finger held on
// the trigger, World::frame(1/60) timed. Variants: the engine frame alone
// (sounds counted, not mixed), the frame plus mixing its 735 samples, and,
// when the desktop backend is built, the frame drawn by the renderer into an
// OpenGL ES 2 context of SDL's offscreen driver. Global operator new is
// counted by alloc_counter.cpp (allocs_per_frame). See bench/README.md.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "platform/headless/headless_app.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/resources_types.h"
#include "scene/scheduler.h"
#include "scene/world.h"
#include "alloc_counter.h"
#include "weapon_stage.h"

#ifdef GB_BENCH_DRAW
#include <SDL.h>

#include <fstream>

#include "platform/sdl/window.h"
#include "scene/image.h"
#include "render/gl.h"
#include "render/renderer.h"
#endif

namespace {

constexpr int kScreenW = 1280, kScreenH = 720;  // the desktop window's default
constexpr int kWarmupFrames = 240;  // 4 s of fire: cases land, pools and voice lists settle
constexpr int kSamplesPerFrame = 44100 / 60;
constexpr int kDeviceBlock = 256;  // the desktop audio device's default buffer, frames

// The world's sounds: counted, and passed on to the mixer when there is one.
class CountingSink : public scene::AudioSink {
 public:
  explicit CountingSink(audio::Mixer* mixer = nullptr) : mixer_(mixer) {}
  void start(long voice, const scene::AudioSource& src, const scene::AudioClip& clip, float volume,
             bool loop) override {
    ++starts;
    if (clip.name.rfind("shot_", 0) == 0) ++shots;
    if (mixer_) mixer_->start(voice, src, clip, volume, loop);
  }
  void stop(long voice) override {
    if (mixer_) mixer_->stop(voice);
  }
  void update(long voice, const scene::AudioSource& src) override {
    if (mixer_) mixer_->update(voice, src);
  }
  long starts = 0, shots = 0;

 private:
  audio::Mixer* mixer_;
};

// The gun stage, readied, with the finger down on the trigger and the fire warmed up.
struct Firing {
  explicit Firing(scene::AudioSink* sink) {
    gb::bench::WeaponStageOptions o;
    o.screen_width = kScreenW;
    o.screen_height = kScreenH;
    o.record_events = false;
    stage = std::make_unique<gb::bench::WeaponStage>(o);
    previous = scene::audio_sink();
    scene::set_audio_sink(sink);
    stage->d.press(gb::mguntrigger::kObjectName);
  }
  ~Firing() {
    stage.reset();
    scene::set_audio_sink(previous);
  }
  scene::World& w() { return stage->w(); }
  std::unique_ptr<gb::bench::WeaponStage> stage;
  scene::AudioSink* previous = nullptr;
};

// The timed loop alone, so that callgrind can collect just this
// (--toggle-collect='*weapon_frame_loop*'). `after` runs after each frame
// inside the timing (mixing, waiting for the GPU); null for none.
__attribute__((noinline)) long weapon_frame_loop(benchmark::State& state, scene::World& w,
                                                 void (*after)(void*), void* ctx) {
  const long before = gb_bench::allocations();
  for (auto _ : state) {
    w.frame(platform::kFrameSeconds);
    if (after) after(ctx);
  }
  return gb_bench::allocations() - before;
}

bool report(benchmark::State& state, Firing& f, const CountingSink& sink, long shots_before, long allocs) {
  const double frames = static_cast<double>(state.iterations());
  const long shots = sink.shots - shots_before;
  // Full-automatic fire: one shot every fireRate seconds of game time.
  if (state.iterations() >= 60 && shots == 0) {
    state.SkipWithError("no shot while the trigger was held");
    return false;
  }
  state.counters["shots_per_game_s"] = static_cast<double>(shots) / (frames / 60.0);
  state.counters["objects"] = static_cast<double>(f.w().object_count());
  state.counters["routines"] = static_cast<double>(f.w().scheduler().count());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  return true;
}

// ------------------------------------------------------------ benchmarks

// The engine frame: scripts, routines, animation, particles, the pointer's
// hit tests; sounds started are counted (what the game does with no audio device).
void BM_WeaponAutoFire(benchmark::State& state) {
  CountingSink sink;
  Firing f(&sink);
  f.stage->d.frames(kWarmupFrames);
  const long shots = sink.shots;
  const long allocs = weapon_frame_loop(state, f.w(), nullptr, nullptr);
  report(state, f, sink, shots, allocs);
}
BENCHMARK(BM_WeaponAutoFire)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaponAutoFire)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The same frame with the real mixer as the sink, and the frame's 735
// samples mixed (stereo, in the device's 256-frame calls) in the same thread:
// the main thread's and the audio thread's work for one frame together.
struct MixCtx {
  audio::Mixer* mixer;
  std::vector<float> out;
  int phase = 0;  // samples of the current device block already mixed
};
void mix_frame(void* p) {
  auto* m = static_cast<MixCtx*>(p);
  m->mixer->collect();
  for (int left = kSamplesPerFrame; left > 0;) {
    const int n = std::min(left, kDeviceBlock - m->phase);
    m->mixer->mix(m->out.data(), n, 2);
    m->phase = (m->phase + n) % kDeviceBlock;
    left -= n;
  }
}
void BM_WeaponAutoFireMixed(benchmark::State& state) {
  audio::Mixer mixer;
  CountingSink sink(&mixer);
  Firing f(&sink);
  MixCtx ctx{&mixer, std::vector<float>(2 * kDeviceBlock)};
  for (int i = 0; i < kWarmupFrames; ++i) {
    f.stage->d.frames(1);
    mix_frame(&ctx);
  }
  const long shots = sink.shots;
  const long allocs = weapon_frame_loop(state, f.w(), mix_frame, &ctx);
  if (report(state, f, sink, shots, allocs)) state.counters["voices"] = mixer.active_voices();
}
BENCHMARK(BM_WeaponAutoFireMixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaponAutoFireMixed)->Iterations(1000)->Unit(benchmark::kMicrosecond);

#ifdef GB_BENCH_DRAW
// The frame drawn: the renderer draws it from the world's draw hook into a
// 1280 x 720 framebuffer of an OpenGL ES 2 context (SDL's offscreen driver
// unless SDL_VIDEODRIVER says otherwise: Mesa's llvmpipe, on the CPU).
// Arg 0: the time until the renderer's GL calls return (work queued);
// arg 1: plus glFinish, so the rasterising is in the time too.
platform::sdl::Window* gl_window() {
  static platform::sdl::Window* win = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto* w = new platform::sdl::Window;
    platform::sdl::WindowOptions o;
    o.width = kScreenW;
    o.height = kScreenH;
    o.vsync = false;
    std::string error;
    if (!w->open(o, error)) {
      std::fprintf(stderr, "gb_bench_weapon: no GL context: %s\n", error.c_str());
      delete w;
      return static_cast<platform::sdl::Window*>(nullptr);
    }
    return w;
  }();
  return win;
}
void gl_finish(void*) { glFinish(); }

void BM_WeaponAutoFireDrawn(benchmark::State& state) {
  platform::sdl::Window* win = gl_window();
  if (!win) {
    state.SkipWithError("no OpenGL ES 2 context (SDL_VIDEODRIVER=offscreen or an X server)");
    return;
  }
  int fw = 0, fh = 0;
  win->framebuffer_size(fw, fh);
  CountingSink sink;
  Firing f(&sink);
  render::Renderer r;
  if (!r.init(f.w().resources())) {
    state.SkipWithError("the renderer did not start");
    return;
  }
  f.w().set_draw_hook([&](scene::World& w) { r.draw(w, fw, fh); });
  for (int i = 0; i < kWarmupFrames; ++i) {
    f.stage->d.frames(1);
    glFinish();
  }
  const long shots = sink.shots;
  const long allocs = weapon_frame_loop(state, f.w(), state.range(0) ? gl_finish : nullptr, nullptr);
  glFinish();
  // GB_BENCH_PICTURE=file.png keeps the last frame drawn, to see what was timed.
  if (const char* file = std::getenv("GB_BENCH_PICTURE")) {
    f.w().set_draw_hook([&](scene::World& w) {
      r.draw(w, fw, fh);
      std::ofstream(file, std::ios::binary) << scene::encode_png(render::read_pixels(fw, fh));
    });
    f.w().frame(platform::kFrameSeconds);
  }
  if (report(state, f, sink, shots, allocs)) {
    const render::Renderer::Stats& s = r.stats();
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["sprites"] = s.sprites;
    state.counters["particles"] = s.particles;
    state.counters["graphics"] = s.graphics;
  }
  f.w().set_draw_hook(nullptr);
  r.shutdown();
}
BENCHMARK(BM_WeaponAutoFireDrawn)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaponAutoFireDrawn)->Arg(0)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMicrosecond);
// A shorter run for callgrind on a busy machine (draw_frame.sh FRAMES=200).
BENCHMARK(BM_WeaponAutoFireDrawn)->Arg(0)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
