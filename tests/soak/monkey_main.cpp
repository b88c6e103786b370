// monkey_main.cpp: gb-monkey [--frames N] [--seed S]: the real game played
// headless by a random player for N frames: taps, drags, holds and swipes
// anywhere on the screen, the action buttons, shakes, Back, and now and then
// a weapon picked in the carousel, so the menus and every weapon are
// reached. It fails (status 1, naming the seed and the frame) at the first
// logged error, and when the live objects, particles or playing voices grow
// past their bounds; at the end it prints the maxima. Built in the
// sanitizer build, where ./test runs it; tools/soak runs it longer.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "game/game_description.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "scene/input.h"
#include "scene/log.h"
#include "scene/math.h"
#include "scene/particle_emitter.h"
#include "scene/world.h"

namespace {

// Far above what any screen or weapon has (a few hundred objects, a few
// hundred particles, a few dozen voices): growth past these is a leak.
constexpr std::size_t kMaxObjects = 6000;
constexpr int kMaxParticles = 20000;
constexpr std::size_t kMaxVoices = 256;
constexpr int kFrameEvery = 1500;  // a weapon picked about this often

struct Maxima {
  std::size_t objects = 0, voices = 0;
  int particles = 0;
};

bool parse_u64(std::string_view s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

class Monkey {
 public:
  Monkey(std::uint64_t seed, std::uint64_t frames) : rng_(seed), seed_(seed), frames_(frames), app_(options(seed)), d_(app_) {}

  int run() {
    app_.set_log_listener([this](const scene::LogEntry& e) {
      if (e.level == scene::LogLevel::error && error_.empty()) error_ = e.id + ": " + e.text;
    });
    app_.start();
    try_step([&] { d_.continue_loading(); });
    while (frame() < frames_ && error_.empty() && bound_problem_.empty()) act();
    if (!error_.empty()) return fail("an error was logged: " + error_);
    if (!bound_problem_.empty()) return fail(bound_problem_);
    std::printf("gb-monkey: seed %llu, %llu frames, %d weapons picked: no error; at most %zu live objects, %d particles, "
                "%zu voices\n",
                static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(frame()), picked_, max_.objects,
                max_.particles, max_.voices);
    return 0;
  }

 private:
  static platform::HeadlessOptions options(std::uint64_t seed) {
    platform::HeadlessOptions o;
    o.game = &gb::game_description();
    o.echo_log = false;
    o.record_events = false;
    o.seed = seed;
    return o;
  }
  std::uint64_t frame() { return static_cast<std::uint64_t>(app_.world().time().frame); }
  int fail(const std::string& why) {
    std::fprintf(stderr, "gb-monkey: seed %llu, frame %llu: %s\n", static_cast<unsigned long long>(seed_),
                 static_cast<unsigned long long>(frame()), why.c_str());
    return 1;
  }
  int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  scene::Vec2 point() {
    scene::World& w = app_.world();
    return {static_cast<float>(roll(std::max(1, w.screen_width()))), static_cast<float>(roll(std::max(1, w.screen_height())))};
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      app_.frame();
      measure();
    }
  }
  void measure() {
    scene::World& w = app_.world();
    max_.objects = std::max(max_.objects, w.object_count());
    int particles = 0;
    for (scene::ParticleEmitter* p : w.particle_emitters().items()) particles += p->alive_count();
    max_.particles = std::max(max_.particles, particles);
    const std::size_t voices = app_.audio().playing().size();
    max_.voices = std::max(max_.voices, voices);
    if (frame() % 600 == 0) app_.audio().clear();  // the recorder keeps every voice it saw
    if (w.object_count() > kMaxObjects) bound_problem_ = std::to_string(w.object_count()) + " live objects";
    if (particles > kMaxParticles) bound_problem_ = std::to_string(particles) + " live particles";
    if (voices > kMaxVoices) bound_problem_ = std::to_string(voices) + " voices playing";
  }
  void finger(scene::Vec2 from, scene::Vec2 to, int frames) {
    scene::Input& in = app_.world().input();
    in.touch_down(0, from);
    step();
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      in.touch_move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      step();
    }
    in.touch_up(0);
    step();
  }
  void key(scene::Key k) {
    app_.world().input().key_down(k);
    step();
    app_.world().input().key_up(k);
    step();
  }
  void shake() {
    scene::Input& in = app_.world().input();
    for (int i = 0; i < 6; ++i) {
      in.set_acceleration({i % 2 ? 2.5f : -2.5f, 0, -1});
      step();
    }
    in.set_acceleration({0, 0, -1});
    step();
  }
  // A step of the driver that may not apply where the game is (a button that
  // is not showing): then it is simply not done.
  template <class F>
  void try_step(F&& f) {
    try {
      f();
    } catch (const platform::StepError&) {
    }
    measure();
  }

  bool on_stage() { return app_.world().find("btn_gun_meny_1") != nullptr; }

  void act() {
    const std::uint64_t before = frame();
    // On the gun stage the action buttons get most of the player's attention.
    const bool stage = on_stage();
    const int r = roll(100);
    if (r < (stage ? 20 : 40)) {
      const scene::Vec2 p = point();
      finger(p, p, roll(3));
    } else if (r < (stage ? 30 : 55)) {
      finger(point(), point(), 2 + roll(10));
    } else if (r < (stage ? 35 : 63)) {
      const scene::Vec2 p = point();
      finger(p, p, 10 + roll(60));
    } else if (r < 80) {
      const int b = 1 + roll(9);
      try_step([&] { roll(3) == 0 ? d_.hold_button(b, 0.1 * (1 + roll(10))) : d_.button(b); });
    } else if (r < 85) {
      shake();
    } else if (r < 90) {
      key(scene::Key::back);
    } else if (r < 97) {
      step(1 + roll(30));
    } else {
      key(static_cast<scene::Key>(1 + roll(9)));  // the desktop's fire and button keys
    }
    if (before / kFrameEvery != frame() / kFrameEvery) {
      const int weapon = roll(27);
      if (on_stage()) {
        key(scene::Key::back);
        step(30);
      }
      try_step([&] {
        d_.set_pref_int("weaponUnlocked" + std::to_string(weapon), 1);
        d_.pick(weapon);
        ++picked_;
      });
    }
  }

  std::mt19937_64 rng_;
  std::uint64_t seed_, frames_;
  platform::HeadlessApp app_;
  platform::TestDriver d_;
  Maxima max_;
  std::string error_, bound_problem_;
  int picked_ = 0;  // weapons picked in the carousel
};

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t frames = 100000, seed = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--frames" && has_value && parse_u64(argv[i + 1], frames)) {
      ++i;
    } else if (a == "--seed" && has_value && parse_u64(argv[i + 1], seed)) {
      ++i;
    } else {
      std::fprintf(stderr, "usage: gb-monkey [--frames N] [--seed S]\n");
      return 2;
    }
  }
  scene::log().set_echo(false);
  return Monkey(seed, frames).run();
}
