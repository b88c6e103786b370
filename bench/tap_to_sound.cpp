// tap_to_sound.cpp: gb_tap_to_sound, the tap-to-sound latency of the game
// (bench/README.md). The real main scene runs headless with the real mixer as
// the world's audio sink; a finger taps a generic weapon's trigger (or the
// demo pistol's) many times, and the mixer is run as a sound device would
// run it beside the frames: a callback every 256 samples of device time (the
// desktop's buffer), frames every 735 samples (44100 / 60), each callback taking the commands
// sent before it. The shot's first audible sample in that output gives
//
//   latency = engine part (frames from the touch frame to the frame that
//             starts the voice, x 735 samples)
//           + wait for the next device callback after that frame's start
//           + the clip's own quiet start (before the first sample at the
//             threshold)
//           + one device buffer (256 samples: the block a callback fills is
//             heard after the one playing now)
//
// measured from the start of the frame whose input step handles the touch.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "audio/capture.h"
#include "audio/mixer.h"
#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/hit_test.h"
#include "platform/headless/test_driver.h"
#include "scene/audio_source.h"
#include "scene/events.h"
#include "scene/input.h"
#include "scene/log.h"
#include "scene/world.h"
#include "weapon_stage.h"

namespace {

constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = kRate / 60;  // 735, exact

struct Options {
  std::string scene = "main";  // "main": a generic weapon; "demo": the demo pistol
  int weapon = 21;
  int selector_presses = 0;
  int taps = 64;
  int gap_frames = 61;  // from one touch frame to the next; 61 walks every device phase
  int block = 256;      // device buffer, frames (the desktop's default)
  float threshold = 0.01f;  // first sample at or above this magnitude (-40 dBFS)
  std::string target;  // "" = the trigger; e.g. btn_gun_meny_1, the fire button
  std::string wav;
  bool verbose = false;
};

struct Tap {
  long touch_frame = 0, voice_frame = 0;
  std::string clip;
  std::int64_t engine = 0, wait = 0, lead = 0, device = 0, total = 0;  // samples
  double touch_frame_ms = 0;  // wall time of the frame that handled the touch
  bool quiet_before = true;
};

// The device beside the frames: the mixer is asked for `block` samples at
// every multiple of `block` in device time, and frame f (counted from the
// moment the device opened) starts at f * 735. A callback at the same instant
// as a frame's start comes before that frame.
class DeviceModel {
 public:
  DeviceModel(audio::Mixer& mixer, int block) : capture_(mixer, 2, block), block_(block) {}
  void open(long world_frame) {
    base_ = world_frame;
    next_ = 0;
    after_frame(world_frame);  // the callbacks before the next frame starts
  }
  // Device time of the start of a world frame.
  std::int64_t frame_start(long world_frame) const { return (world_frame - base_) * kSamplesPerFrame; }
  // From the draw step of frame f: the callbacks due after its start, up to the next frame's start.
  void after_frame(long world_frame) {
    const std::int64_t until = frame_start(world_frame + 1);
    while (next_ * block_ <= until) {
      capture_.render_frames(block_);
      ++next_;
    }
  }
  // The first callback after device time t (a frame's commands are sent just after its start).
  std::int64_t next_callback(std::int64_t t) const { return (t / block_ + 1) * block_; }
  audio::Capture& capture() { return capture_; }
  int block() const { return block_; }

 private:
  audio::Capture capture_;
  int block_;
  long base_ = 0;
  std::int64_t next_ = 0;
};

bool parse_int(const char* s, int lo, int hi, int& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!s[0] || *end || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: gb_tap_to_sound [--weapon N] [--selector N] [--demo] [--taps N] [--gap FRAMES]\n"
               "                       [--target NAME] [--block FRAMES] [--threshold X] [--wav FILE] [--verbose]\n"
               "  --weapon N      generic weapon index (default 21); --selector N: button 3 presses\n"
               "  --demo          the demo scene's pistol (\"Trigger\") instead\n"
               "  --taps N        taps measured (default 64), --gap FRAMES between touch frames (61)\n"
               "  --target NAME   the object tapped (default the trigger; btn_gun_meny_1 is the fire button)\n"
               "  --block FRAMES  device buffer (default 256); --threshold X onset magnitude (0.01)\n"
               "  --wav FILE      save the mixer's output (stereo, device time)\n");
  return 2;
}

double ms(double samples) { return 1000.0 * samples / kRate; }

struct Stat {
  std::int64_t min = 0, max = 0;
  double mean = 0, median = 0;
};
Stat stat_of(std::vector<std::int64_t> v) {
  Stat s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.min = v.front();
  s.max = v.back();
  s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  const std::size_t n = v.size();
  s.median = n % 2 ? static_cast<double>(v[n / 2]) : 0.5 * static_cast<double>(v[n / 2 - 1] + v[n / 2]);
  return s;
}

void print_row(const char* what, const Stat& s) {
  std::printf("  %-34s %6lld .. %6lld samples  (mean %8.1f, median %7.1f)   %6.2f .. %6.2f ms (mean %6.2f)\n", what,
              static_cast<long long>(s.min), static_cast<long long>(s.max), s.mean, s.median, ms(static_cast<double>(s.min)),
              ms(static_cast<double>(s.max)), ms(s.mean));
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--weapon") {
      if (!parse_int(next(), 0, 26, o.weapon)) return usage();
    } else if (a == "--selector") {
      if (!parse_int(next(), 0, 5, o.selector_presses)) return usage();
    } else if (a == "--demo") {
      o.scene = "demo";
    } else if (a == "--taps") {
      if (!parse_int(next(), 1, 100000, o.taps)) return usage();
    } else if (a == "--gap") {
      if (!parse_int(next(), 40, 100000, o.gap_frames)) return usage();
    } else if (a == "--block") {
      if (!parse_int(next(), 16, 16384, o.block)) return usage();
    } else if (a == "--threshold") {
      o.threshold = std::strtof(next(), nullptr);
      if (!(o.threshold > 0 && o.threshold < 1)) return usage();
    } else if (a == "--target") {
      o.target = next();
      if (o.target.empty()) return usage();
    } else if (a == "--wav") {
      o.wav = next();
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      return usage();
    }
  }

  // The scene, readied with the recording sink of the headless app; the
  // mixer replaces it only for the measured taps, so nothing of the set-up
  // is queued in it.
  std::unique_ptr<gb::bench::WeaponStage> stage;
  std::unique_ptr<platform::TestDriver> demo;
  platform::TestDriver* d = nullptr;
  std::string trigger;
  try {
    if (o.scene == "demo") {
      platform::HeadlessOptions h;
      h.game = &gb::game_description();
      h.scene = "demo";
      h.echo_log = false;
      demo = std::make_unique<platform::TestDriver>(h);
      demo->start();
      demo->frames(2);
      d = demo.get();
      trigger = "Trigger";
    } else {
      gb::bench::WeaponStageOptions s;
      s.weapon = o.weapon;
      s.selector_presses = o.selector_presses;
      stage = std::make_unique<gb::bench::WeaponStage>(s);
      d = &stage->d;
      trigger = "trigger";
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gb_tap_to_sound: set-up failed: %s\n", e.what());
    return 1;
  }
  if (!o.target.empty()) trigger = o.target;
  scene::World& w = d->world();

  audio::Mixer mixer;
  DeviceModel device(mixer, o.block);
  // The recording sink comes back however main() ends, before the mixer goes.
  struct SinkBack {
    scene::AudioSink* previous;
    ~SinkBack() { scene::set_audio_sink(previous); }
  } sink_back{scene::audio_sink()};
  scene::set_audio_sink(&mixer);
  device.open(w.time().frame);
  // Sounds of a frame that start after its draw step would be heard later
  // than this model says; they are counted.
  std::size_t sounds_at_draw = 0;
  long late_sounds = 0;
  w.set_draw_hook([&](scene::World& world) {
    sounds_at_draw = world.events().recorded().size();
    device.after_frame(world.time().frame);
  });
  auto frame = [&] {
    d->app().frame();
    const auto& ev = w.events().recorded();
    for (std::size_t i = sounds_at_draw; i < ev.size(); ++i)
      if (ev[i].kind == "sound" && ev[i].frame == w.time().frame) ++late_sounds;
  };

  std::vector<Tap> taps;
  int shots_since_reload = 0;
  for (int k = 0; k < o.taps; ++k) {
    if (o.scene == "demo" && shots_since_reload == 6) {
      // The demo pistol holds 6: action button 2 racks and reloads.
      platform::TouchPoint b = platform::touch_point(w, "btn_gun_meny_2");
      if (!b.error.empty()) b = platform::touch_point(w, "btn_reload");
      if (!b.error.empty()) {
        std::fprintf(stderr, "gb_tap_to_sound: no reload button: %s\n", b.error.c_str());
        return 1;
      }
      w.input().touch_down(0, b.screen);
      frame();
      w.input().touch_up(0);
      for (int i = 0; i < 40; ++i) frame();
      shots_since_reload = 0;
    }
    platform::TouchPoint tp = platform::touch_point(w, trigger);
    if (!tp.error.empty()) {
      std::fprintf(stderr, "gb_tap_to_sound: cannot touch %s: %s\n", trigger.c_str(), tp.error.c_str());
      return 1;
    }
    const std::size_t mark = w.events().recorded().size();
    Tap t;
    t.touch_frame = w.time().frame + 1;
    w.input().touch_down(0, tp.screen);
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    t.touch_frame_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    w.input().touch_up(0);
    for (int i = 1; i < o.gap_frames; ++i) frame();
    ++shots_since_reload;

    const auto& ev = w.events().recorded();
    const scene::Event* first = nullptr;
    for (std::size_t i = mark; i < ev.size() && !first; ++i)
      if (ev[i].kind == "sound") first = &ev[i];
    if (!first || !first->get("clip")) {
      std::fprintf(stderr, "gb_tap_to_sound: tap %d started no sound\n", k);
      return 1;
    }
    t.clip = *first->get("clip");
    t.voice_frame = first->frame;
    audio::Capture& cap = device.capture();
    const std::int64_t touch_t = device.frame_start(t.touch_frame);
    const std::int64_t voice_t = device.frame_start(t.voice_frame);
    const std::int64_t cb = device.next_callback(voice_t);
    const double before = cap.time_of(std::max<std::int64_t>(0, touch_t - kSamplesPerFrame));
    t.quiet_before = cap.peak(before, cap.time_of(touch_t)) < o.threshold;
    auto onset = cap.onset_frame(o.threshold, cap.time_of(touch_t));
    if (!onset) {
      std::fprintf(stderr, "gb_tap_to_sound: tap %d: %s started in frame %ld but nothing reached %g\n", k,
                   t.clip.c_str(), t.voice_frame, o.threshold);
      return 1;
    }
    t.engine = voice_t - touch_t;
    t.wait = cb - voice_t;
    t.lead = *onset - cb;
    t.device = device.block();
    t.total = *onset + device.block() - touch_t;
    if (t.lead < 0) {
      std::fprintf(stderr,
                   "gb_tap_to_sound: tap %d: sound reaches %g at device time %lld, before the callback at %lld that "
                   "starts %s (frame %ld)\n",
                   k, static_cast<double>(o.threshold), static_cast<long long>(*onset), static_cast<long long>(cb),
                   t.clip.c_str(), t.voice_frame);
      return 1;
    }
    if (o.verbose)
      std::printf("tap %3d: touch frame %ld, %s in frame %ld; wait %lld, lead %lld, total %lld samples (%.2f ms); "
                  "touch frame %.3f ms%s\n",
                  k, t.touch_frame, t.clip.c_str(), t.voice_frame, static_cast<long long>(t.wait),
                  static_cast<long long>(t.lead), static_cast<long long>(t.total), ms(static_cast<double>(t.total)),
                  t.touch_frame_ms, t.quiet_before ? "" : " (not quiet before)");
    taps.push_back(t);
  }
  w.set_draw_hook(nullptr);
  if (!o.wav.empty() && !device.capture().save_wav(o.wav))
    std::fprintf(stderr, "gb_tap_to_sound: cannot write %s\n", o.wav.c_str());

  auto col = [&](auto field) {
    std::vector<std::int64_t> v;
    for (const Tap& t : taps) v.push_back(field(t));
    return v;
  };
  std::vector<double> frame_ms;
  for (const Tap& t : taps) frame_ms.push_back(t.touch_frame_ms);
  const int not_quiet = static_cast<int>(std::count_if(taps.begin(), taps.end(), [](const Tap& t) { return !t.quiet_before; }));
  std::vector<std::string> clips;
  for (const Tap& t : taps)
    if (std::find(clips.begin(), clips.end(), t.clip) == clips.end()) clips.push_back(t.clip);
  std::string clip_list;
  for (const auto& c : clips) clip_list += (clip_list.empty() ? "" : ", ") + c;

  std::printf("tap-to-sound latency: %s, %zu taps on \"%s\", every %d frames; 44100 Hz, %d-sample device buffer, "
              "onset at %.3g (%.1f dBFS)\n",
              o.scene == "demo" ? "demo pistol" : ("weapon " + std::to_string(o.weapon)).c_str(), taps.size(),
              trigger.c_str(), o.gap_frames, o.block, static_cast<double>(o.threshold), 20 * std::log10(o.threshold));
  std::printf("  first sound of each tap: %s\n", clip_list.c_str());
  const Stat eng = stat_of(col([](const Tap& t) { return t.engine / kSamplesPerFrame; }));
  std::printf("  engine part: %lld .. %lld frames from the touch frame to the frame that starts the voice\n",
              static_cast<long long>(eng.min), static_cast<long long>(eng.max));
  print_row("engine part", stat_of(col([](const Tap& t) { return t.engine; })));
  print_row("wait for the next callback", stat_of(col([](const Tap& t) { return t.wait; })));
  print_row("clip's quiet start", stat_of(col([](const Tap& t) { return t.lead; })));
  print_row("device buffer", stat_of(col([](const Tap& t) { return t.device; })));
  print_row("mixer part (wait + start + buffer)", stat_of(col([](const Tap& t) { return t.wait + t.lead + t.device; })));
  print_row("total", stat_of(col([](const Tap& t) { return t.total; })));
  std::sort(frame_ms.begin(), frame_ms.end());
  std::printf("  wall time of the touch frame: first tap %.3f ms, median %.3f ms, max %.3f ms\n",
              taps.empty() ? 0.0 : taps.front().touch_frame_ms, frame_ms.empty() ? 0.0 : frame_ms[frame_ms.size() / 2],
              frame_ms.empty() ? 0.0 : frame_ms.back());
  std::printf("  sounds started after a frame's draw step: %ld; taps not quiet before the touch: %d\n", late_sounds,
              not_quiet);
  return 0;
}
