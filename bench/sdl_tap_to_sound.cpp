// sdl_tap_to_sound.cpp: gb_sdl_tap_to_sound, the touch-to-sound time end to
// end through a real SDL audio device (whatever SDL_AUDIODRIVER picks; the
// disk driver on a machine without a sound card), for the game and, with
// --baseline, for a minimal SDL program playing the same sample.
//
// A thread pushes mouse presses into SDL's event queue at random moments
// (SDL_PushEvent, as the system would deliver a click; 0.25 to 0.4 s and at
// least 12 of the program's frames after the last one was heard), the program's frame
// loop reads them at the start of its next 1/60 s frame, and the time from
// the push to the audio callback that mixes the sound's first sample is
// taken; "heard" adds the device buffer that callback fills (it plays after
// the one playing now).
//
//   game:     the gun stage of weapon_stage.h (weapon 21) drawn and heard
//             through platform::sdl::Frontend, as gunbench runs a scenario:
//             the press goes through the input mapper to the trigger, the
//             mixer times it (Mixer::last_touch_to_sound).
//   baseline: SDL_Init, SDL_OpenAudioDevice with the same format and buffer,
//             SDL_LoadWAV of the game's shot clip, a loop that polls events
//             every 1/60 s; a press asks the callback to start the sample,
//             which the callback copies out.
//
//   gb_sdl_tap_to_sound [--baseline] [--taps N] [--block FRAMES] [--clip WAV] [--size WxH]
// Prints one line per figure; bench/latency.sh runs both and compares them.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/mixer.h"
#include "platform/headless/hit_test.h"
#include "platform/sdl/frontend.h"
#include "scene/events.h"
#include "scene/world.h"
#include "weapon_stage.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 44100;
constexpr double kFrameSeconds = 1.0 / 60.0;

std::int64_t now_ns() { return audio::Mixer::ns_of(Clock::now()); }

struct Options {
  bool baseline = false;
  int taps = 240;
  int block = platform::sdl::AudioOutput::kDefaultBufferFrames;
  std::string clip;  // baseline: the WAV to play ("" = the game's shot, found by a game run)
  int width = 1280, height = 720;  // the game's window (drawn by the CPU where GL is software)
  bool verbose = false;
};

// What each program reports to the tapper: how many presses have been heard
// so far, and when the last one's first sample was mixed (steady clock, ns).
struct Heard {
  std::atomic<long> count{0};
  std::atomic<std::int64_t> mixed_ns{0};
};

// Frames run so far by the program's loop (any thread reads it).
struct FrameCount {
  std::atomic<long> n{0};
};

// A press waits this many of the program's frames after the last one was
// heard, besides its random real-time gap. The game's clock moves 1/60 s a
// frame, so on a machine too busy to keep 60 frames a second 0.25 s of real
// time can be less than the trigger's fire rate (0.09 s on weapon 21) of game
// time: the shot would then rightly wait for a later frame, and the press would
// be timed against the fire rate instead of the input and sound path.
constexpr long kFramesBetweenPresses = 12;

// Presses at random moments, each waiting until the previous one was heard.
class Tapper {
 public:
  Tapper(int taps, int x, int y, Uint32 window, const FrameCount& frames)
      : taps_(taps), x_(x), y_(y), window_(window), frames_(frames) {}
  // Pushes `taps` presses; `heard()` tells how many sounds have started.
  void run(const std::function<long()>& heard, const std::function<std::int64_t()>& mixed_at) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> gap_us(250000, 400000);
    long heard_frame = frames_.n.load();
    for (int k = 0; k < taps_ && !failed_; ++k) {
      std::this_thread::sleep_for(std::chrono::microseconds(gap_us(rng)));
      if (frames_.n.load() < heard_frame + kFramesBetweenPresses) {
        ++held_back;
        while (frames_.n.load() < heard_frame + kFramesBetweenPresses) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      const long before = heard();
      const std::int64_t pushed = now_ns();
      push(SDL_MOUSEBUTTONDOWN);
      const auto deadline = Clock::now() + std::chrono::milliseconds(500);
      while (heard() == before && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (heard() == before) {
        std::fprintf(stderr, "gb_sdl_tap_to_sound: press %d started no sound within 0.5 s\n", k);
        failed_ = true;
      } else {
        latencies_ms.push_back(static_cast<double>(mixed_at() - pushed) / 1e6);
        heard_frame = frames_.n.load();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      push(SDL_MOUSEBUTTONUP);
    }
    done_ = true;
  }
  bool done() const { return done_; }
  bool failed() const { return failed_; }
  std::vector<double> latencies_ms;
  int held_back = 0;  // presses that waited for the program's frames after their real-time gap

 private:
  void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window_;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x_;
    e.button.y = y_;
    SDL_PushEvent(&e);
  }
  int taps_, x_, y_;
  Uint32 window_;
  const FrameCount& frames_;
  std::atomic<bool> done_{false}, failed_{false};
};

// Frames every 1/60 s of real time, as on a 60 Hz display.
class Pacer {
 public:
  void wait() {
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    const auto now = Clock::now();
    if (next_ > now) std::this_thread::sleep_until(next_);
    else next_ = now;
  }

 private:
  Clock::time_point next_ = Clock::now();
};

// ---- the minimal SDL program ----

struct MinimalPlayer {
  std::vector<float> sample;  // mono, -1..1
  std::atomic<bool> start{false};
  std::size_t pos = 0;
  bool playing = false;
  Heard heard;

  static void callback(void* self, Uint8* stream, int bytes) {
    auto* p = static_cast<MinimalPlayer*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (p->start.exchange(false)) {
      p->pos = 0;
      p->playing = true;
      p->heard.mixed_ns.store(now_ns());
      p->heard.count.fetch_add(1);
    }
    for (int i = 0; i < frames; ++i) {
      const float s = p->playing && p->pos < p->sample.size() ? p->sample[p->pos++] : 0.0f;
      out[2 * i] = out[2 * i + 1] = s;
    }
  }
};

bool load_mono(const std::string& path, std::vector<float>& out) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) return false;
  const bool ok = spec.format == AUDIO_S16SYS && spec.channels >= 1;
  if (ok) {
    const auto* s = reinterpret_cast<const Sint16*>(buf);
    for (Uint32 i = 0; i + spec.channels <= len / 2; i += spec.channels) out.push_back(s[i] / 32768.0f);
  }
  SDL_FreeWAV(buf);
  return ok;
}

int run_baseline(const Options& o, std::vector<double>& result, int& held_back, std::string& driver) {
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "gb_sdl_tap_to_sound: SDL: %s\n", SDL_GetError());
    return 1;
  }
  MinimalPlayer player;
  if (!load_mono(o.clip, player.sample)) {
    std::fprintf(stderr, "gb_sdl_tap_to_sound: cannot read %s as 16-bit PCM\n", o.clip.c_str());
    return 1;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(o.block);
  want.callback = &MinimalPlayer::callback;
  want.userdata = &player;
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!dev) {
    std::fprintf(stderr, "gb_sdl_tap_to_sound: no audio device: %s\n", SDL_GetError());
    return 1;
  }
  driver = SDL_GetCurrentAudioDriver();
  SDL_PauseAudioDevice(dev, 0);
  FrameCount frames;
  Tapper tapper(o.taps, 10, 10, 0, frames);
  std::thread t([&] {
    tapper.run([&] { return player.heard.count.load(); }, [&] { return player.heard.mixed_ns.load(); });
  });
  Pacer pace;
  while (!tapper.done()) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_MOUSEBUTTONDOWN) player.start = true;
    pace.wait();
    frames.n.fetch_add(1);
  }
  t.join();
  SDL_CloseAudioDevice(dev);
  SDL_Quit();
  result = tapper.latencies_ms;
  held_back = tapper.held_back;
  return tapper.failed() ? 1 : 0;
}

// ---- the game ----

int run_game(const Options& o, std::vector<double>& result, int& held_back, std::string& driver, std::string& clip) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::sdl::FrontendOptions fo;
  fo.window.vsync = false;
  fo.min_frame_seconds = kFrameSeconds;
  fo.audio_buffer_frames = o.block;
  fo.window.width = o.width;
  fo.window.height = o.height;
  platform::sdl::Frontend fe;
  std::string error;
  if (!fe.open(fo, error)) {
    std::fprintf(stderr, "gb_sdl_tap_to_sound: %s\n", error.c_str());
    return 1;
  }
  if (!fe.sound_on()) {
    std::fprintf(stderr, "gb_sdl_tap_to_sound: no audio device opened (SDL_AUDIODRIVER=disk works without a sound card)\n");
    return 1;
  }
  driver = fe.audio().driver();
  gb::bench::WeaponStageOptions so;
  int ww = 0, wh = 0, fw = 0, fh = 0;
  fe.window().size(ww, wh);
  fe.window().framebuffer_size(fw, fh);
  so.screen_width = fw;
  so.screen_height = fh;
  std::unique_ptr<gb::bench::WeaponStage> stage;
  try {
    stage = std::make_unique<gb::bench::WeaponStage>(so);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gb_sdl_tap_to_sound: set-up failed: %s\n", e.what());
    return 1;
  }
  scene::World& w = stage->w();
  if (!fe.attach(w)) return 1;
  for (int i = 0; i < 10; ++i) {
    fe.poll(true);
    fe.before_frame();
    stage->d.app().frame();
  }
  const platform::TouchPoint tp = platform::touch_point(w, gb::mguntrigger::kObjectName);
  if (!tp.error.empty()) {
    std::fprintf(stderr, "gb_sdl_tap_to_sound: cannot touch the trigger: %s\n", tp.error.c_str());
    return 1;
  }
  // Framebuffer pixels (y up) to window points (y down), as the input mapper reads them back.
  const int x = static_cast<int>(tp.screen.x * static_cast<float>(ww) / static_cast<float>(fw));
  const int y = static_cast<int>((static_cast<float>(fh) - tp.screen.y) * static_cast<float>(wh) / static_cast<float>(fh));
  const std::size_t mark = w.events().recorded().size();
  audio::Mixer& mixer = fe.mixer();
  FrameCount frames;
  Tapper tapper(o.taps, x, y, SDL_GetWindowID(fe.window().sdl()), frames);
  std::thread t([&] {
    tapper.run([&] { return mixer.last_touch_to_sound().count; }, [&] { return mixer.last_touch_to_sound().mixed_ns; });
  });
  std::vector<double> game_ms;  // the game's own figure (the press's SDL time stamp, 1 ms steps)
  long seen = mixer.last_touch_to_sound().count;
  while (!tapper.done()) {
    if (!fe.poll(true)) break;
    fe.before_frame();
    stage->d.app().frame();
    frames.n.fetch_add(1);
    const auto tts = mixer.last_touch_to_sound();
    if (tts.count != seen) {
      seen = tts.count;
      game_ms.push_back(tts.ms());
    }
  }
  t.join();
  for (std::size_t i = mark; i < w.events().recorded().size() && clip.empty(); ++i) {
    const scene::Event& e = w.events().recorded()[i];
    if (e.kind == "sound" && e.get("clip")) clip = *e.get("clip");
  }
  fe.detach();
  if (o.verbose && !game_ms.empty()) {
    std::sort(game_ms.begin(), game_ms.end());
    std::printf("  the game's own figure (from the event's time stamp): median %.2f ms\n", game_ms[game_ms.size() / 2]);
  }
  result = tapper.latencies_ms;
  held_back = tapper.held_back;
  return tapper.failed() ? 1 : 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: gb_sdl_tap_to_sound [--baseline] [--taps N] [--block FRAMES] [--clip WAV] [--verbose]\n"
               "  --baseline      the minimal SDL program instead of the game (needs --clip)\n"
               "  --taps N        presses (default 240), --block FRAMES: 128, 256 (default) or 512\n"
               "  --size WxH      the game's window (default 1280x720)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--baseline") {
      o.baseline = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--taps" && std::atoi(v) > 0) {
      o.taps = std::atoi(argv[++i]);
    } else if (a == "--block" && platform::sdl::AudioOutput::valid_buffer_frames(std::atoi(v))) {
      o.block = std::atoi(argv[++i]);
    } else if (a == "--clip" && v[0]) {
      o.clip = argv[++i];
    } else if (a == "--size" && std::sscanf(v, "%dx%d", &o.width, &o.height) == 2 && o.width >= 64 && o.height >= 64) {
      ++i;
    } else {
      return usage();
    }
  }
  if (o.baseline && o.clip.empty()) return usage();
  std::vector<double> ms;
  std::string driver, clip;
  int held_back = 0;
  const int code = o.baseline ? run_baseline(o, ms, held_back, driver) : run_game(o, ms, held_back, driver, clip);
  if (ms.empty()) return code ? code : 1;
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms) sum += m;
  const double buffer_ms = 1000.0 * o.block / kRate;
  auto pct = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(p * static_cast<double>(ms.size())))]; };
  std::printf("%s: %zu presses, SDL audio driver %s, %d-frame buffer (%.2f ms)\n",
              o.baseline ? "minimal SDL program" : ("the game (weapon 21, " + std::to_string(o.width) + "x" +
                                                    std::to_string(o.height) + " window)").c_str(),
              ms.size(), driver.c_str(), o.block, buffer_ms);
  if (held_back > 0)
    std::printf("  %d presses waited for %ld frames after the last sound (the frames ran slower than real time)\n", held_back,
                kFramesBetweenPresses);
  if (!clip.empty())
    std::printf("clip %s/sounds/%s.wav\n", platform::HeadlessOptions::default_resources_dir().c_str(), clip.c_str());
  std::printf("to the first mixed sample: mean %.2f  median %.2f  p99 %.2f  max %.2f ms\n", sum / ms.size(), pct(0.5),
              pct(0.99), ms.back());
  std::printf("heard (plus one buffer): mean %.2f  median %.2f  p99 %.2f  max %.2f ms\n", sum / ms.size() + buffer_ms,
              pct(0.5) + buffer_ms, pct(0.99) + buffer_ms, ms.back() + buffer_ms);
  return code;
}
