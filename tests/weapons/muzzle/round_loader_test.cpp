// round_loader_test.cpp: the loose round (DragObject) on small fixtures
// built here: a round beside a target volume tagged "cev", loaded by drag or
// by action button 5 into a tube (with the shotgun's action flags set by
// hand, and a counter of capacity 5) or into the break-action barrel (whose
// barrel and trigger flags are set by hand).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_scripts.h"
#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/camera.h"
#include "scene/collider.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/muzzle/DragObject.h"
#include "weapons/muzzle/barrelS.h"
#include "weapons/muzzle/triggerS.h"
#include "weapons/shotgun/shotgun_flags.h"

namespace gb {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCapacity = 5;

scene::AudioClipPtr clip(const char* name) {
  auto c = std::make_shared<scene::AudioClip>();
  c->name = name;
  c->length = 0.2f;
  return c;
}

scene::AnimationClipPtr anim(const char* name, float length, const char* event = nullptr) {
  auto c = std::make_shared<scene::AnimationClip>();
  c->name = name;
  c->length = length;
  if (event) c->events.push_back({length, event, {}});
  return c;
}

enum class Kind { tube, lever, barrel };

struct LoaderOptions {
  Kind kind = Kind::tube;
  bool unlimited = false;
};

class Loader {
 public:
  explicit Loader(LoaderOptions o = {}) {
    scene::log().clear();
    scene::log().set_echo(false);
    scene::Services s;
    s.scripts = &game_scripts();
    w = std::make_unique<scene::World>(s);  // every script's statics at their start values
    main_init::_unlimitAmmo = o.unlimited;
    w->set_screen(1600, 900);
    w->events().record(true);
    scene::GameObject& cam = w->create("Main Camera");
    cam.set_local_position({0, 0, -10});
    cam.add<scene::Camera>().orthographic_size = 5;

    w->create(DragObject::kLabelName).add<scene::Text>();
    if (o.kind == Kind::barrel) {
      w->create(DragObject::kLoadedPartName).add<scene::SpriteRenderer>().set_enabled(false);
    } else {
      scene::GameObject& counter = w->create(bulletsNo::kObjectName);
      w->add_script<bulletsNo>(counter).brojMetkova = kCapacity;
    }
    if (o.kind == Kind::lever) {
      auto& gate = w->create(DragObject::kGateName).add<scene::Animator>();
      gate.add_state({"gateOpen", nullptr});
      gate.add_state({"gateClosed", nullptr});
    }

    scene::GameObject& target = w->create("tube");
    target.set_tag(DragObject::kTargetTag);
    target.set_local_position({2, 0, 0});
    auto& volume = target.add<scene::Collider2D>();
    volume.is_trigger = true;
    volume.size = {1, 1};

    scene::GameObject& r = w->create("round");
    r.set_local_position({-2, 0, -1.5f});
    r.add<scene::Collider2D>().size = {0.5f, 0.5f};
    r.add<scene::AudioSource>();
    auto& player = r.add<scene::AnimationPlayer>();
    player.add_clip(anim("GranSpawn", 0.1f));
    // The break-action's insertion clips end with the scene event.
    const char* event = o.kind == Kind::barrel ? "ShowgParts" : nullptr;
    player.add_clip(anim("GranUlazi", 0.4f, event));
    player.add_clip(anim("GranUlazi2", 0.4f, event));
    r.set_active(false);
    DragObject& d = w->add_script<DragObject>(r);
    d.distance = 10;  // held at the round's own depth
    d.grenadeIn = clip("round_in");
    d.PatronOff = clip("refused");
    d.FlarePistol = o.kind == Kind::barrel;
    d.leverAction = o.kind == Kind::lever;
    r.set_active(true);
    loader = &d;
    run(0.1);
  }

  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) w->frame(kFrame);
  }
  scene::Vec2 screen_of(const char* name) { return w->main_camera()->world_to_screen(w->find(name)->position()); }

  // Drags the round onto the target (or elsewhere) and lets go.
  void drag_to(scene::Vec2 to) {
    w->input().touch_down(0, screen_of("round"));
    run(0.05);
    const scene::Vec2 from = screen_of("round");
    for (int i = 1; i <= 10; ++i) {
      w->input().touch_move(0, from + (to - from) * (static_cast<float>(i) / 10));
      run(kFrame);
    }
    w->input().touch_up(0);
    run(kFrame);
  }
  void button5() {
    w->send_message("round", "DodajMetak");
    run(kFrame);
    w->send_message("round", "PrstGore");
  }

  std::size_t mark() const { return w->events().recorded().size(); }
  // Clips, sounds or animator states since the mark, with their times.
  std::vector<std::string> since(std::size_t m, const char* kind, const char* field = "clip") const {
    std::vector<std::string> out;
    const auto& ev = w->events().recorded();
    for (std::size_t i = m; i < ev.size(); ++i)
      if (ev[i].kind == kind)
        if (const std::string* v = ev[i].get(field)) out.push_back(*v);
    return out;
  }
  double time_of(std::size_t m, const char* kind, const char* value, const char* field = "clip") const {
    const auto& ev = w->events().recorded();
    for (std::size_t i = m; i < ev.size(); ++i)
      if (ev[i].kind == kind && ev[i].get(field) && *ev[i].get(field) == value) return ev[i].time;
    return -1;
  }
  std::string label() { return w->find(DragObject::kLabelName)->get<scene::Text>()->text(); }
  bool loaded_part_shown() { return w->find(DragObject::kLoadedPartName)->get<scene::SpriteRenderer>()->enabled(); }

  std::unique_ptr<scene::World> w;
  DragObject* loader = nullptr;
};

// Which rounds the tube takes by button: room below the capacity, one more
// with a round chambered, none while the action is open. A full tube with a
// closed action puts the round back at its place.
TEST(RoundLoaderTube, ButtonInsertionFollowsTheActionAndTheRoom) {
  struct Case {
    bool closed, chambered;
    int count;
    bool takes;
    std::vector<std::string> clips, sounds;  // round's clips and sounds in the next second
  } cases[] = {
      {true, false, 4, true, {"GranUlazi2", "GranSpawn"}, {"round_in"}},
      {true, false, 0, true, {"GranUlazi2", "GranSpawn"}, {"round_in"}},
      {true, false, 5, false, {"GranSpawn"}, {"refused"}},
      {true, true, 5, true, {"GranUlazi2", "GranSpawn"}, {"round_in"}},
      {true, true, 6, false, {"GranSpawn"}, {"refused"}},
      {false, false, 0, false, {}, {"refused"}},
      {false, true, 3, false, {}, {"refused"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "closed " << c.closed << " chambered " << c.chambered << " count " << c.count);
    Loader l;
    shotgun_flags::desno = c.closed;
    shotgun_flags::OnceReloaded = c.chambered;
    bulletsNo::Bullets = c.count;
    const std::size_t m = l.mark();
    l.w->send_message("round", "DodajMetak");
    EXPECT_TRUE(DragObject::prstDole) << "the button holds the trigger off";
    l.run(kFrame);
    l.w->send_message("round", "PrstGore");
    EXPECT_FALSE(DragObject::prstDole);
    EXPECT_EQ(bulletsNo::Bullets, c.count + (c.takes ? 1 : 0));
    EXPECT_EQ(DragObject::animRun, c.takes);
    l.run(1.0);
    EXPECT_EQ(l.since(m, "clip"), c.clips);
    EXPECT_EQ(l.since(m, "sound"), c.sounds);
    EXPECT_FALSE(DragObject::animRun);
  }
  shotgun_flags::desno = shotgun_flags::OnceReloaded = false;
}

// A button insertion sounds after cekajZvuk, a dragged one after 0.12 s; the
// round comes back to its place 0.8 s after either, and a second round is
// refused until 0.1 s later.
TEST(RoundLoaderTube, InsertionTimingAndTheRunningAnimationRefusesMore) {
  Loader l;
  shotgun_flags::desno = true;
  bulletsNo::Bullets = 0;
  std::size_t m = l.mark();
  const double t0 = l.w->time().time;
  l.w->send_message("round", "DodajMetak");
  l.run(0.5);
  l.button5();  // during the animation
  EXPECT_EQ(bulletsNo::Bullets, 1);
  l.run(0.5);
  EXPECT_NEAR(l.time_of(m, "sound", "round_in") - t0, l.loader->cekajZvuk, 1.5 * kFrame);
  EXPECT_NEAR(l.time_of(m, "clip", "GranSpawn") - t0, 0.8, 1.5 * kFrame);
  EXPECT_EQ(l.since(m, "sound"), (std::vector<std::string>{"refused", "round_in"})) << "refused at 0.5 s, in at 0.65 s";
  EXPECT_FALSE(DragObject::animRun);

  m = l.mark();
  const double t1 = l.w->time().time;
  l.drag_to(l.screen_of("tube"));
  EXPECT_EQ(bulletsNo::Bullets, 2);
  l.run(1.0);
  EXPECT_EQ(l.since(m, "clip"), (std::vector<std::string>{"GranUlazi", "GranSpawn"}));
  const double released = t1 + 0.05 + 11 * kFrame;
  EXPECT_NEAR(l.time_of(m, "sound", "round_in") - released, 0.12, 1.5 * kFrame);
  shotgun_flags::desno = false;
}

// Dragging: the round follows the finger (a finger on it holds the trigger
// off); dropped outside the tube, or on it while the action is open, it is
// refused twice at once and goes back.
TEST(RoundLoaderTube, ADroppedRoundGoesBackUnlessItLandsInAnOpenTube) {
  struct Case {
    bool onTarget, closed;
    bool takes;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "on target " << c.onTarget << " closed " << c.closed);
    Loader l;
    shotgun_flags::desno = c.closed;
    bulletsNo::Bullets = 2;
    const std::size_t m = l.mark();
    l.w->input().touch_down(0, l.screen_of("round"));
    l.run(0.05);
    const scene::Vec2 to = c.onTarget ? l.screen_of("tube") : scene::Vec2{800, 800};
    l.w->input().touch_move(0, to);
    l.run(0.05);
    EXPECT_TRUE(DragObject::prstDole);
    EXPECT_NEAR(l.w->find("round")->position().x, l.w->main_camera()->screen_to_world(to).x, 1e-3);
    EXPECT_NEAR(l.w->find("round")->position().z, -1.5f, 1e-4) << "held at distance - 1.5 from the camera";
    EXPECT_EQ(l.loader->entered, c.onTarget);
    l.w->input().touch_up(0);
    l.run(kFrame);
    EXPECT_FALSE(DragObject::prstDole);
    EXPECT_FALSE(l.loader->MousePress);
    EXPECT_EQ(bulletsNo::Bullets, c.takes ? 3 : 2);
    l.run(0.3);
    if (c.takes) {
      EXPECT_EQ(l.since(m, "clip"), (std::vector<std::string>{"GranUlazi"}));
      EXPECT_FALSE(l.loader->entered);
    } else {
      EXPECT_EQ(l.since(m, "clip"), (std::vector<std::string>{"GranSpawn"}));
      EXPECT_EQ(l.since(m, "sound"), (std::vector<std::string>{"refused", "refused"}));
    }
  }
  shotgun_flags::desno = false;
}

// The lever action's loading gate swings open when the insertion sounds
// would start and shuts 0.21 s later, before the round-in sound; the round
// comes back 0.4 s later than in the pump's tube.
TEST(RoundLoaderTube, TheLeverActionsGateOpensAndShutsAroundTheInsertion) {
  Loader l({Kind::lever});
  shotgun_flags::desno = true;
  bulletsNo::Bullets = 0;
  const std::size_t m = l.mark();
  const double t0 = l.w->time().time;
  l.w->send_message("round", "DodajMetak");
  l.run(1.5);
  EXPECT_EQ(l.since(m, "animator", "state"), (std::vector<std::string>{"gateOpen", "gateClosed"}));
  const double open = l.time_of(m, "animator", "gateOpen", "state");
  EXPECT_NEAR(open - t0, l.loader->cekajZvuk, 1.5 * kFrame);
  EXPECT_NEAR(l.time_of(m, "animator", "gateClosed", "state") - open, 0.21, 1.5 * kFrame);
  EXPECT_NEAR(l.time_of(m, "sound", "round_in") - open, 0.21, 1.5 * kFrame);
  EXPECT_NEAR(l.time_of(m, "clip", "GranSpawn") - t0, 1.2, 1.5 * kFrame);
  shotgun_flags::desno = false;
}

// Unlimited ammunition: an empty tube gets its first round when the round
// starts; the break-action weapon, which has no counter, is left alone.
TEST(RoundLoaderTube, UnlimitedAmmunitionStartsAnEmptyTubeWithOneRound) {
  for (Kind k : {Kind::tube, Kind::barrel}) {
    SCOPED_TRACE(static_cast<int>(k));
    bulletsNo::Bullets = 0;
    Loader l({k, true});
    EXPECT_EQ(bulletsNo::Bullets, k == Kind::tube ? 1 : 0);
    EXPECT_EQ(scene::log().count("message.no_receiver"), 0u);
  }
  main_init::_unlimitAmmo = false;
}

// The break-action barrel takes a round only while open, empty and at rest;
// the round counts as loaded when the scene's event at the end of the
// insertion clip has run and 0.33 s more have passed.
TEST(RoundLoaderBarrel, TakesOneRoundIntoTheOpenEmptyBarrelAtRest) {
  struct Case {
    const char* state;
    bool open, loaded, barrelBusy, shotRunning;
    bool takes;
  } cases[] = {
      {"open and empty", true, false, false, false, true},
      {"closed", false, false, false, false, false},
      {"already loaded", true, true, false, false, false},
      {"case coming out", true, false, true, false, false},
      {"shot running", true, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Loader l({Kind::barrel});
    barrelS::barOpened = c.open;
    DragObject::grIn = c.loaded;
    barrelS::animRun = c.barrelBusy;
    triggerS::animRun = c.shotRunning;
    bulletsNo::Bullets = 0;
    const std::size_t m = l.mark();
    l.button5();
    l.run(0.4 - kFrame);  // the insertion clip ends: the scene event
    EXPECT_EQ(DragObject::grIn, c.loaded) << "not loaded before 0.33 s more";
    l.run(0.4);
    EXPECT_EQ(DragObject::grIn, c.takes || c.loaded);
    EXPECT_EQ(l.loaded_part_shown(), c.takes);
    EXPECT_EQ(l.label(), c.takes ? "1/1" : "");
    EXPECT_EQ(bulletsNo::Bullets, 0) << "the barrel has no round counter";
    EXPECT_EQ(l.since(m, "sound"), c.takes ? std::vector<std::string>{"round_in"} : std::vector<std::string>{"refused"});
    barrelS::barOpened = barrelS::animRun = triggerS::animRun = DragObject::grIn = false;
  }
}

// Dragged into the open barrel it loads; dropped beside it, it is refused
// once and goes back.
TEST(RoundLoaderBarrel, DragIntoTheOpenBarrelOrBackToItsPlace) {
  for (bool onTarget : {true, false}) {
    SCOPED_TRACE(onTarget);
    Loader l({Kind::barrel});
    barrelS::barOpened = true;
    const std::size_t m = l.mark();
    l.drag_to(onTarget ? l.screen_of("tube") : scene::Vec2{800, 800});
    l.run(1.0);
    EXPECT_EQ(DragObject::grIn, onTarget);
    EXPECT_EQ(l.since(m, "clip").front(), onTarget ? "GranUlazi" : "GranSpawn");
    EXPECT_EQ(l.since(m, "sound"), onTarget ? std::vector<std::string>{"round_in"} : std::vector<std::string>{"refused"});
    barrelS::barOpened = DragObject::grIn = false;
  }
}

}  // namespace
}  // namespace gb
