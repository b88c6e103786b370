// frame_bench.cpp: benchmarks of the engine layer (src/scene) on a synthetic
// scene: one World::frame of 1,000 objects in 50 trees with sprites,
// colliders, audio sources, particle emitters and looping animations, 200
// scripts with an update, 100 waiting routines and a finger held over a
// collider; World::find and GameObject::find lookups. Global operator new is
// replaced below with a counting one, so each benchmark also reports how many
// allocations one frame (or one lookup) makes. See bench/README.md.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/object.h"
#include "scene/particle_emitter.h"
#include "scene/routine.h"
#include "scene/scheduler.h"
#include "scene/script.h"
#include "scene/script_class.h"
#include "scene/sprite_renderer.h"
#include "scene/world.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTrees = 50;
constexpr int kPerTree = 20;      // a root and 19 parts: 1,000 objects
constexpr int kWarmupFrames = 120;  // 2 s: starts, lazy bindings, pools and voice lists settle
constexpr int kProbeTree = 22;     // the tree whose root the finger is held on

// ------------------------------------------------------------ scripts

// A typical small script: reads its object's world position every frame and
// keeps a filtered value; some own routines (started in on_start).
class BenchScript : public scene::Script {
 public:
  static constexpr const char* kName = "bench_script";
  static void describe(scene::ScriptClass<BenchScript>& c) {
    c.field("gain", &BenchScript::gain);
    c.message("reset", &BenchScript::reset);
  }

  enum class Routines { none, long_wait, every_frame };
  float gain = 0.5f;
  Routines routines = Routines::none;
  float value = 0;
  long ticks = 0;
  bool ready = false;  // never becomes true while the benchmark runs

  void on_start() override {
    if (routines == Routines::none) return;
    start_routine(routines == Routines::long_wait ? long_wait() : every_frame());
    start_routine(wait_ready());
  }
  void update() override {
    scene::Vec3 p = object().position();
    value = value * 0.9f + (p.x + p.y) * gain;
  }
  void reset() { value = 0; }

 private:
  scene::Routine long_wait() {
    co_await scene::wait_seconds(1.0e6f);
    ready = true;
  }
  scene::Routine wait_ready() {
    co_await scene::wait_until([this] { return ready; });
    value = 0;
  }
  scene::Routine every_frame() {
    for (;;) {
      co_await scene::next_frame();
      ++ticks;
    }
  }
};

// What a weapon does when it fires, one thing per frame in turn: a one-shot
// sound, a particle burst, a flash object toggled, a short routine, a
// delayed message. Used by the busy variant of the scene only.
class ActionScript : public scene::Script {
 public:
  static constexpr const char* kName = "bench_actions";
  static void describe(scene::ScriptClass<ActionScript>& c) { c.message("recoil_done", &ActionScript::recoil_done); }

  scene::AudioSource* audio = nullptr;
  scene::AudioClipPtr shot;
  scene::ParticleEmitter* burst = nullptr;
  scene::GameObject* flash = nullptr;
  long step = 0;
  long done = 0;  // routines and delayed messages that came back

  void update() override {
    switch (step++ % 5) {
      case 0: audio->play_one_shot(shot); break;
      case 1: burst->emit(3); break;
      case 2: flash->set_active(!flash->active_self()); break;
      case 3: start_routine(recoil()); break;
      default: invoke("recoil_done", 0.05f); break;
    }
  }
  void recoil_done() { ++done; }

 private:
  scene::Routine recoil() {
    co_await scene::wait_seconds(0.1f);
    ++done;
  }
};

// The hover handler of the object under the held finger.
class HoverProbe : public scene::Script {
 public:
  static constexpr const char* kName = "bench_hover";
  static void describe(scene::ScriptClass<HoverProbe>&) {}
  long hovers = 0;
  void on_hover() override { ++hovers; }
};

// ------------------------------------------------------------ the scene

struct Scene {
  scene::ScriptRegistry registry;
  std::unique_ptr<scene::World> world;
  std::vector<scene::GameObject*> roots;
  HoverProbe* probe = nullptr;            // on the root under the finger
  BenchScript* ticker = nullptr;          // owns a routine resumed every frame
  scene::ParticleEmitter* emitter = nullptr;

  // camera_only: the camera alone. steady: the scene described at the top.
  // busy: the same, plus an animation event and an ActionScript on the 20
  // trees with a particle emitter.
  enum class Kind { camera_only, steady, busy };
  std::vector<ActionScript*> actions;

  explicit Scene(Kind kind) {
    registry.add<BenchScript>();
    registry.add<HoverProbe>();
    registry.add<ActionScript>();
    scene::Services sv;
    sv.scripts = &registry;
    world = std::make_unique<scene::World>(sv);
    scene::World& w = *world;

    scene::GameObject& cam_obj = w.create("Main Camera");
    cam_obj.set_local_position({0, 0, -10});
    scene::Camera& cam = cam_obj.add<scene::Camera>();
    cam.orthographic_size = 6;
    if (kind == Kind::camera_only) return;

    auto clip = std::make_shared<scene::AnimationClip>();
    clip->name = "idle";
    clip->length = 1.0f;
    clip->wrap = scene::WrapMode::loop;
    clip->tracks.push_back({"Part1", scene::AnimProperty::pos_x, scene::Interp::linear, {{0, 0}, {0.5f, 0.2f}, {1, 0}}});
    clip->tracks.push_back(
        {"Part1/Part3", scene::AnimProperty::euler_z, scene::Interp::smooth, {{0, 0}, {0.5f, 15}, {1, 0}}});
    clip->tracks.push_back(
        {"Part2/Part5", scene::AnimProperty::color_a, scene::Interp::linear, {{0, 1}, {0.5f, 0.4f}, {1, 1}}});
    if (kind == Kind::busy) clip->events.push_back({0.5f, "reset", {}});
    auto hum = std::make_shared<scene::AudioClip>();
    hum->name = "hum";
    hum->length = 2.0f;
    auto shot = std::make_shared<scene::AudioClip>();
    shot->name = "shot";
    shot->length = 0.3f;

    for (int t = 0; t < kTrees; ++t) {
      std::vector<scene::GameObject*> node(kPerTree);
      // Part k hangs under part (k-1)/2: a tree four to five levels deep.
      for (int k = 0; k < kPerTree; ++k) {
        scene::GameObject* parent = k == 0 ? nullptr : node[static_cast<std::size_t>((k - 1) / 2)];
        std::string name = k == 0 ? "Weapon" + std::to_string(t) : "Part" + std::to_string(k);
        scene::GameObject& o = w.create(name, parent);
        node[static_cast<std::size_t>(k)] = &o;
        if (k == 0)
          o.set_local_position({(static_cast<float>(t % 10) - 4.5f) * 1.8f, (static_cast<float>(t / 10) - 2.0f) * 2.2f, 0});
        else
          o.set_local_position({0.1f * static_cast<float>(k % 3) - 0.1f, 0.08f * static_cast<float>(k % 4) - 0.12f, 0.01f});
        if (k > 0) o.add<scene::SpriteRenderer>().sorting_order = k;
      }
      scene::GameObject& root = *node[0];
      roots.push_back(&root);

      auto& box = root.add<scene::Collider2D>();
      box.size = {1.5f, 1.5f};
      auto& pin = node[1]->add<scene::Collider2D>();
      pin.shape = scene::Collider2D::Shape::circle;
      pin.radius = 0.3f;

      auto& player = root.add<scene::AnimationPlayer>();
      player.add_clip(clip);
      player.play("idle");

      auto& audio = root.add<scene::AudioSource>();
      audio.clip = hum;
      audio.loop = true;
      if (t % 2 == 0) audio.play();

      if (t % 5 < 2) {  // 20 emitters
        auto& pe = node[2]->add<scene::ParticleEmitter>();
        pe.looping = true;
        pe.emission_rate = 20;
        pe.start_lifetime = 1;
        pe.play();
        emitter = &pe;
        if (kind == Kind::busy) {
          auto& a = w.add_script<ActionScript>(root);
          a.audio = &audio;
          a.shot = shot;
          a.burst = &pe;
          a.flash = node[kPerTree - 1];
          actions.push_back(&a);
        }
      }

      // Four scripts per tree (200); the root's owns two routines (100).
      const int scripted[] = {0, 1, 3, 6};
      for (int k : scripted) {
        auto& s = w.add_script<BenchScript>(*node[static_cast<std::size_t>(k)]);
        if (k != 0) continue;
        s.routines = t % 5 == 0 ? BenchScript::Routines::every_frame : BenchScript::Routines::long_wait;
        if (t % 5 == 0) ticker = &s;
      }
      if (t == kProbeTree) probe = &w.add_script<HoverProbe>(root);
    }

    // The finger goes down on the probe tree's root and stays there.
    scene::Vec2 at = cam.world_to_screen(roots[kProbeTree]->position());
    w.input().touch_down(0, at);
    for (int i = 0; i < kWarmupFrames; ++i) w.frame(kDt);
  }
};

// Runs the timed loop; every allocation inside it is counted. Its own
// function so that callgrind can collect just this (--toggle-collect).
__attribute__((noinline)) long frame_loop(benchmark::State& state, scene::World& w) {
  long before = gb_bench::allocations();
  gb_bench::set_steady(true);
  for (auto _ : state) w.frame(kDt);
  gb_bench::set_steady(false);
  return gb_bench::allocations() - before;
}

void report_frame(benchmark::State& state, const Scene& s, long allocs) {
  const double frames = static_cast<double>(state.iterations());
  const double objects = static_cast<double>(s.world->object_count());
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["objects/s"] = benchmark::Counter(frames * objects, benchmark::Counter::kIsRate);
  state.counters["objects"] = objects;
  state.counters["routines"] = static_cast<double>(s.world->scheduler().count());
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
}

// ------------------------------------------------------------ benchmarks

void BM_Frame(benchmark::State& state) {
  Scene s(Scene::Kind::steady);
  const long hovers_before = s.probe->hovers, ticks_before = s.ticker->ticks;
  long allocs = frame_loop(state, *s.world);
  // The scene must really have run: one hover and one routine tick per
  // frame, particles alive, all routines still waiting.
  const auto frames = static_cast<long>(state.iterations());
  const char* wrong = s.probe->hovers - hovers_before != frames ? "the held finger is not over the probe's collider"
                      : s.ticker->ticks - ticks_before != frames ? "the every-frame routine did not run each frame"
                      : s.emitter->alive_count() == 0            ? "no particles alive"
                      : s.world->scheduler().count() != 100      ? "a routine ended"
                                                                 : nullptr;
  if (wrong) {
    state.SkipWithError(wrong);
    return;
  }
  report_frame(state, s, allocs);
}
BENCHMARK(BM_Frame);
// A fixed number of frames, for instruction counts under callgrind.
BENCHMARK(BM_Frame)->Iterations(1000);

// The scene with something happening every frame (ActionScript).
void BM_FrameBusy(benchmark::State& state) {
  Scene s(Scene::Kind::busy);
  const long done_before = s.actions.front()->done;
  long allocs = frame_loop(state, *s.world);
  if (state.iterations() >= 60 && s.actions.front()->done == done_before) {
    state.SkipWithError("the actions' routines and delayed messages never came back");
    return;
  }
  report_frame(state, s, allocs);
}
BENCHMARK(BM_FrameBusy);
BENCHMARK(BM_FrameBusy)->Iterations(1000);

// The fixed cost of a frame: a world holding only the camera.
void BM_FrameEmpty(benchmark::State& state) {
  Scene s(Scene::Kind::camera_only);
  long allocs = frame_loop(state, *s.world);
  report_frame(state, s, allocs);
}
BENCHMARK(BM_FrameEmpty);

// One scene shared by the lookup benchmarks (lookups do not change it).
Scene& lookup_scene() {
  static Scene s(Scene::Kind::steady);
  return s;
}

template <class F>
void lookup_loop(benchmark::State& state, F&& f) {
  long before = gb_bench::allocations();
  for (auto _ : state) {
    auto* found = f();
    benchmark::DoNotOptimize(found);
  }
  state.counters["allocs_per_lookup"] =
      static_cast<double>(gb_bench::allocations() - before) / static_cast<double>(state.iterations());
}

// World::find by name or "A/B/C" path; `expect_hit` guards the scene.
void BM_WorldFind(benchmark::State& state, const char* key, bool expect_hit) {
  scene::World& w = *lookup_scene().world;
  const std::string name = key;
  if ((w.find(name) != nullptr) != expect_hit) {
    state.SkipWithError("the lookup does not find what it should");
    return;
  }
  lookup_loop(state, [&] { return w.find(name); });
}
BENCHMARK_CAPTURE(BM_WorldFind, unique_name, "Weapon37", true);
BENCHMARK_CAPTURE(BM_WorldFind, shared_name, "Part7", true);  // 50 objects carry it
BENCHMARK_CAPTURE(BM_WorldFind, miss, "NoSuchObject", false);
BENCHMARK_CAPTURE(BM_WorldFind, path, "Weapon37/Part1/Part3", true);
BENCHMARK_CAPTURE(BM_WorldFind, path_miss, "Weapon37/Part1/Nope", false);

// GameObject::find below a root: a direct child or a path.
void BM_ObjectFind(benchmark::State& state, const char* key, bool expect_hit) {
  scene::GameObject& root = *lookup_scene().roots[37];
  const std::string path = key;
  if ((root.find(path) != nullptr) != expect_hit) {
    state.SkipWithError("the lookup does not find what it should");
    return;
  }
  lookup_loop(state, [&] { return root.find(path); });
}
BENCHMARK_CAPTURE(BM_ObjectFind, child, "Part2", true);
BENCHMARK_CAPTURE(BM_ObjectFind, path, "Part1/Part3", true);
BENCHMARK_CAPTURE(BM_ObjectFind, deep_path, "Part1/Part3/Part7/Part15", true);
BENCHMARK_CAPTURE(BM_ObjectFind, path_miss, "Part1/Nope", false);

}  // namespace

BENCHMARK_MAIN();
