// handle_test.cpp: how scripts get hold of objects: lookups by name, path and
// tag, and copies of live objects (World::instantiate of an object), which are
// named with "(Clone)" and found and cleared by that suffix.
#include <algorithm>
#include <functional>
#include <memory>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/collider.h"
#include "scene/particle_emitter.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"
#include "scene_test_support.h"

namespace {

using scene::GameObject;
using scene::Ref;
using scene::Vec3;
using scene_test::note;
using scene_test::Probe;
using scene_test::trace;
using Trace = std::vector<std::string>;

// Gives a lookup's result as sorted paths, so a comparison does not depend on the order in which
// the world lists its objects. Duplicates stay: two root copies of the same name give the same
// path twice.
std::vector<std::string> names(std::vector<GameObject*> objs) {
  std::vector<std::string> out;
  for (GameObject* o : objs) out.push_back(o->path());
  std::sort(out.begin(), out.end());
  return out;
}

class Lookup : public scene_test::WorldTest {};

// Two objects are named "Slide", one under the active "Gun" and one under the inactive "Spare", so
// a lookup's answer shows whether it looks at the active state.
TEST_F(Lookup, ByNamePathAndTag) {
  GameObject& gun = world.create("Gun");
  GameObject& slide = world.create("Slide", &gun);
  slide.set_tag("part");
  world.create("Pin", &slide).set_tag("part");
  GameObject& spare = world.create("Spare");
  world.create("Slide", &spare).set_tag("part");
  // Just the parent is switched off. "Spare/Slide" keeps its own flag, yet the world's lookups by
  // name, path and tag must pass it over, because its state in the hierarchy counts.
  spare.set_active(false);
  GameObject& hidden = world.create("Hidden");
  hidden.set_active(false);

  struct Case {
    const char* what;
    // Kept as a function so that the lookup runs inside the loop, under the trace that names its
    // case, and not while the table is being built.
    std::function<GameObject*()> find;
    const char* path;  // null: none
  };
  const Case cases[] = {
      {"active by name", [&] { return world.find("Gun"); }, "Gun"},
      {"active by name, inactive copy ignored", [&] { return world.find("Slide"); }, "Gun/Slide"},
      {"by path", [&] { return world.find("Gun/Slide/Pin"); }, "Gun/Slide/Pin"},
      {"by path from the root", [&] { return world.find("/Gun/Slide"); }, "Gun/Slide"},
      {"by path not from the root", [&] { return world.find("/Slide/Pin"); }, nullptr},
      {"by path through an inactive object", [&] { return world.find("Spare/Slide"); }, nullptr},
      {"inactive by name", [&] { return world.find("Hidden"); }, nullptr},
      {"inactive by name, any", [&] { return world.find_any("Hidden"); }, "Hidden"},
      {"unknown name", [&] { return world.find("Nobody"); }, nullptr},
      {"child of an object, inactive allowed", [&] { return spare.find("Slide"); }, "Spare/Slide"},
      {"by tag, none", [&] { return world.find_with_tag("mag"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* got = c.find();
    if (!c.path) {
      EXPECT_EQ(got, nullptr);
    } else {
      // Ends the test here on null, since the next line reads the object's path.
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->path(), c.path);
    }
  }
  // Two active objects carry this tag. Which of them comes back is left open; it just has to be an
  // active one.
  ASSERT_NE(world.find_with_tag("part"), nullptr);
  EXPECT_TRUE(world.find_with_tag("part")->active_in_hierarchy());
  // Three objects were tagged "part"; the one under the inactive "Spare" is missing from the
  // result.
  EXPECT_EQ(names(world.find_all_with_tag("part")), (std::vector<std::string>{"Gun/Slide", "Gun/Slide/Pin"}));
  // The search by part of a name does not look at the active state, unlike the search by tag, so
  // "Spare/Slide" is listed here.
  EXPECT_EQ(names(world.find_name_contains("Sli")), (std::vector<std::string>{"Gun/Slide", "Spare/Slide"}));
}

// ---------------------------------------------------------------- copies

class Part : public scene::Script {
 public:
  static constexpr const char* kName = "clone_part";
  // Describing the field does not make a copy take over its value: with 30 in the original, the
  // copy's script still loads with 5.
  static void describe(scene::ScriptClass<Part>& c) { c.field("rounds", &Part::rounds); }
  int rounds = 5;
  // The child count in the note shows how much of the subtree exists at load time, and the rounds
  // show which value the script begins with.
  void on_load() override {
    // Load runs when the whole copy is built: its children are there.
    note(object().path() + ":load children=" + std::to_string(object().child_count()) +
         " rounds=" + std::to_string(rounds));
  }
  void on_enable() override { note(object().path() + ":enable"); }
  void on_start() override { note(object().path() + ":start"); }
};

// Fixture with one original that mixes the things a copy can lose: an inactive child, tags on two
// levels, a turn and a scale on parent and child, and a grandchild with a rectangle.
class Copies : public scene_test::WorldTest {
 protected:
  // "Magazine" (tag "mag", at (1, 2, 3), turned 30 degrees, scale 2) with
  // children "Spring" (inactive) and "Round" (its child "Tip").
  GameObject& magazine() {
    GameObject& m = world.create("Magazine");
    m.set_tag("mag");
    m.set_local_position({1, 2, 3});
    m.set_local_euler({0, 0, 30});
    m.set_local_scale({2, 2, 1});
    GameObject& spring = world.create("Spring", &m);
    spring.set_local_position({0, -0.5f, 0});
    // Switched off by its own flag while the parent stays active, so the copy must carry the flag
    // of each object and not just that of the root.
    spring.set_active(false);
    GameObject& round = world.create("Round", &m);
    round.set_tag("round");
    round.set_local_position({0.25f, 0.5f, -0.1f});
    round.set_local_euler({0, 0, -15});
    round.set_local_scale({0.5f, 0.5f, 1});
    GameObject& tip = world.create("Tip", &round);
    tip.make_rect().size_delta = {12, 34};
    return m;
  }
  // Positions go through float arithmetic with the parents' transforms, so they are compared
  // within a small tolerance on each axis.
  static void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

// The original hangs under "Gun" and not at the root, so its local and world positions differ and
// each case shows which of the two the copy took.
TEST_F(Copies, CopyTheSubtreeWithNamesTagsActiveFlagsAndTransforms) {
  GameObject& m = magazine();
  GameObject& gun = world.create("Gun");
  gun.set_local_position({5, 0, 0});
  // With false the local position (1, 2, 3) is kept, so the move shifts the object in the world:
  // (5, 0, 0) + (1, 2, 3).
  m.set_parent(&gun, false);  // world position (6, 2, 3)
  GameObject& holder = world.create("Holder");
  holder.set_local_position({10, 0, 0});
  struct Case {
    const char* what;
    GameObject* parent;
    bool inside;  // under the original's own child "Round"
    // Under "Holder" the local position is reused: (10, 0, 0) + (1, 2, 3) = (11, 2, 3). Reusing
    // the world position as a local one would give (16, 2, 3). The value is not read when inside
    // is set.
    Vec3 root_position;  // world
  };
  const Case cases[] = {
      {"at the root: the original's world placement", nullptr, false, {6, 2, 3}},
      {"under a parent: the original's local placement", &holder, false, {11, 2, 3}},
      {"inside the original's own subtree", nullptr, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For the inside case the new parent is itself part of what is being copied. A walk that read
    // the children of "Round" after attaching the copy would meet the copy and go on copying it.
    GameObject* parent = c.inside ? m.find("Round") : c.parent;
    GameObject& copy = world.instantiate(m, parent);
    EXPECT_EQ(copy.name(), "Magazine(Clone)");
    EXPECT_EQ(copy.parent(), parent);
    EXPECT_EQ(copy.tag(), "mag");
    EXPECT_TRUE(copy.active_in_hierarchy());
    // "Round" has an offset, a turn and a scale of its own, so the world placement inside it is
    // not compared; the local checks below cover that case.
    if (!c.inside) {
      expect_near(copy.position(), c.root_position);
      // The angle between the two rotations is compared, not their components, because a
      // quaternion and its negation stand for the same rotation. "Gun" and "Holder" are not
      // turned, so the angle is zero in both cases.
      EXPECT_NEAR(scene::Quat::angle(copy.rotation(), m.rotation()), 0, 0.01f);
    }
    // Holds for each of the parents, even "Round" with its scale of 0.5, because a local scale is
    // relative to the parent.
    expect_near(copy.local_scale(), {2, 2, 1});
    ASSERT_EQ(copy.child_count(), 2u);
    // A lookup from an object also reaches inactive children, so "Spring" can be fetched this way.
    GameObject* spring = copy.find("Spring");
    GameObject* round = copy.find("Round");
    GameObject* tip = copy.find("Round/Tip");
    ASSERT_TRUE(spring && round && tip);
    EXPECT_FALSE(spring->active_self());
    EXPECT_TRUE(round->active_in_hierarchy());
    EXPECT_EQ(round->tag(), "round");
    expect_near(spring->local_position(), {0, -0.5f, 0});
    expect_near(round->local_position(), {0.25f, 0.5f, -0.1f});
    // Compared with what the original reports and not with -15, since one rotation has several
    // Euler forms, such as -15 and 345 degrees.
    expect_near(round->local_euler(), m.find("Round")->local_euler());
    expect_near(round->local_scale(), {0.5f, 0.5f, 1});
    ASSERT_NE(tip->rect(), nullptr);
    EXPECT_EQ(tip->rect()->size_delta.x, 12);
    EXPECT_EQ(tip->rect()->size_delta.y, 34);
    // In the inside case the original's "Round" now has two children, "Tip" and the copy, while
    // the copy's "Round" must have "Tip" alone.
    EXPECT_EQ(round->child_count(), 1u) << "the copy is not copied into itself";
    // The object goes away in the frame that follows, not in this call. Without that frame the
    // copy would still be in the scene when the next case begins.
    world.destroy(&copy);
    frames(1);
  }
  // The last case put a copy under this object; once it is destroyed, just "Tip" is left.
  EXPECT_EQ(m.find("Round")->child_count(), 1u);
}

TEST_F(Copies, AreFoundAndClearedByTheirSuffix) {
  GameObject& m = magazine();
  // Recording is switched on before the copies are made, because their "created" events are
  // counted below.
  world.events().record(true);
  GameObject& a = world.instantiate(m);
  GameObject& b = world.instantiate(m);
  // Copying a copy adds the suffix once more instead of keeping a single one, so the name tells
  // how many times it was copied.
  GameObject& c = world.instantiate(a);
  EXPECT_EQ(c.name(), "Magazine(Clone)(Clone)");
  // The name is matched as a whole: the copy of the copy merely begins with it and is not counted,
  // which gives 2 and not 3.
  EXPECT_EQ(world.events().of("created", "Magazine(Clone)").size(), 2u);
  EXPECT_EQ(world.find("Magazine"), &m);
  // Two objects share this name and either is accepted, so callers must not count on getting the
  // older or the newer one.
  GameObject* found = world.find("Magazine(Clone)");
  EXPECT_TRUE(found == &a || found == &b);
  EXPECT_NE(world.find("Magazine(Clone)/Round/Tip"), nullptr);
  // The copied children keep their plain names, so just the three roots match, and clearing by
  // suffix relies on each root taking its children along.
  EXPECT_EQ(names(world.find_name_contains("(Clone)")),
            (std::vector<std::string>{"Magazine(Clone)", "Magazine(Clone)", "Magazine(Clone)(Clone)"}));
  // What the game does before creating a weapon: clear every leftover copy.
  for (GameObject* o : world.find_name_contains("(Clone)")) world.destroy(o);
  frames(1);
  EXPECT_TRUE(world.find_name_contains("(Clone)").empty());
  EXPECT_EQ(world.find("Magazine"), &m);
  // The four are "Magazine", "Spring", "Round" and "Tip" of the original: the children of the
  // copies went with their roots, though their names lack the suffix.
  EXPECT_EQ(world.object_count(), 4u);
}

// The four scripts cover the possible states: two enabled in active objects ("Magazine" and
// "Tip"), one in an inactive object ("Spring") and one disabled in an active object ("Round").
TEST_F(Copies, ScriptsAreFreshInstancesLoadedOnceTheCopyIsBuilt) {
  GameObject& m = magazine();
  Part& root_part = world.add_script<Part>(m);
  world.add_script<Part>(*m.find("Round/Tip"));
  world.add_script<Part>(*m.find("Spring"));
  world.add_script<Part>(*m.find("Round")).set_enabled(false);
  // Differs from the default of 5, so the trace of the copy shows whether it took this value or
  // began afresh.
  root_part.rounds = 30;
  // Lets the original's scripts start now. Otherwise their start notes would turn up in the last
  // trace of this test, among those of the copy.
  frames(1);
  trace().clear();

  // Handlers run before this call returns, parent before child, with each object's load directly
  // followed by its enable. The disabled script on "Round" loads without an enable, and the one on
  // the inactive "Spring" does neither.
  GameObject& copy = world.instantiate(m);
  // Fields are not copied: every script of the copy starts from its defaults.
  EXPECT_EQ(trace(), (Trace{"Magazine(Clone):load children=2 rounds=5", "Magazine(Clone):enable",
                            "Magazine(Clone)/Round:load children=1 rounds=5",
                            "Magazine(Clone)/Round/Tip:load children=0 rounds=5", "Magazine(Clone)/Round/Tip:enable"}));
  ASSERT_NE(copy.get<Part>(), nullptr);
  EXPECT_NE(copy.get<Part>(), &root_part);
  // The instances differ but share one class description.
  EXPECT_EQ(copy.get<Part>()->script_class(), root_part.script_class());
  EXPECT_FALSE(copy.find("Round")->get<Part>()->enabled());
  // The script on "Spring" was copied even though it left no line in the trace; it has just not
  // been loaded yet.
  EXPECT_NE(copy.find("Spring")->get<Part>(), nullptr);
  EXPECT_EQ(root_part.rounds, 30);
  trace().clear();
  // Start waits for the frame, as it does for a script added by hand. The disabled script and the
  // one in the inactive object get none.
  frames(1);
  EXPECT_EQ(trace(), (Trace{"Magazine(Clone):start", "Magazine(Clone)/Round/Tip:start"}));
}

TEST_F(Copies, ACopyOfAnInactiveObjectStaysInactiveUntilActivated) {
  GameObject& m = magazine();
  world.add_script<Probe>(m);
  m.set_active(false);
  // Drops the load, enable and disable notes of the original, so what follows belongs to the copy.
  trace().clear();
  GameObject& copy = world.instantiate(m);
  EXPECT_FALSE(copy.active_self());
  // The copy takes over the inactive flag, so the plain lookup misses it. Code that clears
  // leftovers must use a search that includes inactive objects, such as the one by part of a name.
  EXPECT_EQ(world.find("Magazine(Clone)"), nullptr);
  EXPECT_EQ(world.find_any("Magazine(Clone)"), &copy);
  EXPECT_EQ(world.find_name_contains("(Clone)").size(), 1u);
  EXPECT_EQ(trace(), Trace{});
  // First activation of the copy: the load that was put off runs now, together with the enable,
  // before any frame.
  copy.set_active(true);
  EXPECT_EQ(trace(), (Trace{"Magazine(Clone):load", "Magazine(Clone):enable"}));
}

// Each engine component kind keeps its settings in the copy; references to
// objects inside the copied subtree point into the copy, others stay.
TEST_F(Copies, ComponentsKeepTheirSettings) {
  // The clip, the sound and the sprite are shared assets. Where the checks compare pointers, the
  // copy must refer to the same asset and not to a duplicate.
  auto clip = std::make_shared<scene::AnimationClip>();
  clip->name = "slide_back";
  clip->length = 1;
  auto sound = std::make_shared<scene::AudioClip>();
  sound->name = "shot";
  auto sprite = std::make_shared<scene::Sprite>();
  sprite->name = "gun";

  // One function fills the original before it is copied, the other inspects the copy. Both get the
  // object outside the subtree, so a case can bind to it and check that the binding stays.
  struct Case {
    const char* kind;
    std::function<void(GameObject& original, GameObject& child, GameObject& outside)> set;
    std::function<void(GameObject& copy, GameObject& copy_child, GameObject& outside)> check;
  };
  const Case cases[] = {
      {"collider",
       [](GameObject& o, auto&, auto&) {
         auto& c = o.add<scene::Collider2D>();
         c.shape = scene::Collider2D::Shape::circle;
         c.radius = 0.7f;
         c.offset = {0.1f, 0.2f};
         c.size = {3, 4};
         // The two flags get opposite values, so a copy that mixed them up would fail.
         c.is_trigger = true;
         c.detects_triggers = false;
       },
       [](GameObject& o, auto&, auto&) {
         auto* c = o.get<scene::Collider2D>();
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(c->shape, scene::Collider2D::Shape::circle);
         // Exact comparison of floats is fine here: the value is carried over, not computed again.
         EXPECT_EQ(c->radius, 0.7f);
         EXPECT_EQ(c->offset.y, 0.2f);
         EXPECT_EQ(c->size.y, 4);
         EXPECT_TRUE(c->is_trigger);
         EXPECT_FALSE(c->detects_triggers);
       }},
      {"disabled collider", [](GameObject& o, auto&, auto&) { o.add<scene::Collider2D>().set_enabled(false); },
       [](GameObject& o, auto&, auto&) { EXPECT_FALSE(o.get<scene::Collider2D>()->enabled()); }},
      {"sprite renderer",
       [&](GameObject& o, auto&, auto&) {
         auto& s = o.add<scene::SpriteRenderer>();
         s.sprite = sprite;
         s.color = {1, 0.5f, 0.25f, 0.5f};
         s.flip_x = true;
         s.sorting_order = 7;
       },
       [&](GameObject& o, auto&, auto&) {
         auto* s = o.get<scene::SpriteRenderer>();
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->sprite, sprite);
         EXPECT_EQ(s->color.g, 0.5f);
         EXPECT_EQ(s->color.a, 0.5f);
         EXPECT_TRUE(s->flip_x);
         EXPECT_EQ(s->sorting_order, 7);
       }},
      {"animation player",
       [&](GameObject& o, auto&, auto&) {
         auto& p = o.add<scene::AnimationPlayer>();
         p.add_clip(clip);
         // The same clip is added a second time under another name with a speed of its own, so the
         // copy must keep the name and speed of the state and cannot rebuild them from the clip.
         p.add_clip(clip, "slide_fwd");
         p.state("slide_fwd")->speed = -2.5f;
         p.default_clip = "slide_back";
         p.play_automatically = true;
       },
       [](GameObject& o, auto&, auto&) {
         auto* p = o.get<scene::AnimationPlayer>();
         ASSERT_NE(p, nullptr);
         EXPECT_TRUE(p->has_clip("slide_back"));
         ASSERT_TRUE(p->has_clip("slide_fwd"));
         EXPECT_EQ(p->state("slide_fwd")->speed, -2.5f);
         EXPECT_EQ(p->default_clip, "slide_back");
         EXPECT_TRUE(p->is_playing("slide_back"));  // played automatically on activation
       }},
      {"animator",
       [&](GameObject& o, auto&, auto&) {
         auto& a = o.add<scene::Animator>();
         a.add_state({"idle", clip, 1, true});
         a.add_state({"fire", clip, 2, false});
         a.add_parameter("shoot", 0, true);
         a.add_transition({"idle", "fire", {{scene::AnimatorCondition::if_true, "shoot", 0}}, false, 1, 0});
         a.speed = 0.5f;
       },
       [](GameObject& o, auto&, auto&) {
         auto* a = o.get<scene::Animator>();
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->speed, 0.5f);
         // The state graph is checked by running it: one frame enters "idle", then the trigger and
         // a second frame lead to "fire". This works only if states, parameter and transition all
         // reached the copy.
         o.world().frame(scene_test::kDt);
         EXPECT_EQ(a->current_state(), "idle");
         a->set_trigger("shoot");
         o.world().frame(scene_test::kDt);
         EXPECT_EQ(a->current_state(), "fire");
       }},
      {"audio source",
       [&](GameObject& o, auto&, auto&) {
         auto& a = o.add<scene::AudioSource>();
         a.clip = sound;
         a.volume = 0.4f;
         a.loop = true;
         a.output = "forest";
         a.set_pitch(1.3f);
       },
       [&](GameObject& o, auto&, auto&) {
         auto* a = o.get<scene::AudioSource>();
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->clip, sound);
         EXPECT_EQ(a->volume, 0.4f);
         EXPECT_TRUE(a->loop);
         EXPECT_EQ(a->output, "forest");
         EXPECT_EQ(a->pitch(), 1.3f);
       }},
      {"particle emitter",
       [](GameObject& o, auto&, auto&) {
         auto& p = o.add<scene::ParticleEmitter>();
         p.start_size = 0.8f;
         p.emission_rate = 12;
         p.gravity = 3;
         p.max_particles = 9;
         p.local_space = true;
       },
       [](GameObject& o, auto&, auto&) {
         auto* p = o.get<scene::ParticleEmitter>();
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->start_size, 0.8f);
         EXPECT_EQ(p->emission_rate, 12);
         EXPECT_EQ(p->gravity, 3);
         EXPECT_EQ(p->max_particles, 9);
         EXPECT_TRUE(p->local_space);
       }},
      {"camera and light",
       [](GameObject& o, auto&, auto&) {
         // Two components on one object, so the copy must carry over more than one kind at a time.
         auto& c = o.add<scene::Camera>();
         c.orthographic_size = 3;
         c.depth = 4;
         c.invert_culling = true;
         auto& l = o.add<scene::Light>();
         l.intensity = 0.25f;
       },
       [](GameObject& o, auto&, auto&) {
         auto* c = o.get<scene::Camera>();
         ASSERT_NE(c, nullptr);
         EXPECT_EQ(c->orthographic_size, 3);
         EXPECT_EQ(c->depth, 4);
         EXPECT_TRUE(c->invert_culling);
         ASSERT_NE(o.get<scene::Light>(), nullptr);
         EXPECT_EQ(o.get<scene::Light>()->intensity, 0.25f);
       }},
      {"canvas, image and text",
       [&](GameObject& o, GameObject& child, auto&) {
         o.add<scene::Canvas>().sort_order = 3;
         // The image sits on the child, which shows that the components of descendants are copied
         // as well as those of the root.
         auto& i = child.add<scene::UiImage>();
         i.sprite = sprite;
         i.fill_method = scene::UiImage::Fill::radial;
         i.fill_amount = 0.3f;
         i.raycast_target = false;
         auto& t = o.add<scene::Text>();
         t.set_text("30/30");
         t.font_size = 20;
       },
       [&](GameObject& o, GameObject& child, auto&) {
         ASSERT_NE(o.get<scene::Canvas>(), nullptr);
         EXPECT_EQ(o.get<scene::Canvas>()->sort_order, 3);
         auto* i = child.get<scene::UiImage>();
         ASSERT_NE(i, nullptr);
         EXPECT_EQ(i->sprite, sprite);
         EXPECT_EQ(i->fill_method, scene::UiImage::Fill::radial);
         EXPECT_EQ(i->fill_amount, 0.3f);
         EXPECT_FALSE(i->raycast_target);
         auto* t = o.get<scene::Text>();
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->text(), "30/30");
         EXPECT_EQ(t->font_size, 20);
       }},
      {"button bound inside and outside the copy",
       [](GameObject& o, GameObject& child, GameObject& outside) {
         auto& b = o.add<scene::Button>();
         b.interactable = false;
         // One call targets the child, which is copied along, and the other an object outside the
         // subtree, so both rules for references are tested in one list.
         b.on_click = {{&child, "Fire", scene::Value{2}, false}, {&outside, "Count", {}, false}};
       },
       [](GameObject& o, GameObject& child, GameObject& outside) {
         auto* b = o.get<scene::Button>();
         ASSERT_NE(b, nullptr);
         EXPECT_FALSE(b->interactable);
         ASSERT_EQ(b->on_click.size(), 2u);
         // Left pointing at the original's child, the button of the copy would act on the original
         // when clicked.
         EXPECT_EQ(b->on_click[0].target.get(), &child);
         EXPECT_EQ(b->on_click[0].method, "Fire");
         EXPECT_EQ(b->on_click[0].arg, scene::Value{2});
         EXPECT_EQ(b->on_click[1].target.get(), &outside);
       }},
      {"toggle and its graphic",
       [](GameObject& o, GameObject& child, auto&) {
         auto& t = o.add<scene::Toggle>();
         t.graphic = &child;
         t.set_on(true, false);
       },
       [](GameObject& o, GameObject& child, auto&) {
         auto* t = o.get<scene::Toggle>();
         ASSERT_NE(t, nullptr);
         EXPECT_TRUE(t->is_on());
         EXPECT_EQ(t->graphic.get(), &child);
       }},
      {"slider and its parts",
       [](GameObject& o, GameObject& child, auto&) {
         auto& s = o.add<scene::Slider>();
         s.min_value = 0.5f;
         s.max_value = 2;
         s.whole_numbers = false;
         s.handle = &child;
         // 1.25 lies inside the range 0.5 to 2 and has a fraction, so clamping to another range or
         // rounding on the way into the copy would show.
         s.set_value(1.25f, false);
       },
       [](GameObject& o, GameObject& child, auto&) {
         auto* s = o.get<scene::Slider>();
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->min_value, 0.5f);
         EXPECT_EQ(s->max_value, 2);
         EXPECT_EQ(s->value(), 1.25f);
         EXPECT_EQ(s->handle.get(), &child);
       }},
      {"event trigger",
       [](GameObject& o, GameObject& child, auto&) {
         auto& e = o.add<scene::EventTrigger>();
         // The reference is nested two levels deep, in a call inside an entry, and must still be
         // redirected to the copy's child.
         e.entries.push_back({scene::EventTrigger::Kind::pointer_down, {{&child, "Press", {}, false}}});
       },
       [](GameObject& o, GameObject& child, auto&) {
         auto* e = o.get<scene::EventTrigger>();
         ASSERT_NE(e, nullptr);
         ASSERT_EQ(e->entries.size(), 1u);
         EXPECT_EQ(e->entries[0].kind, scene::EventTrigger::Kind::pointer_down);
         ASSERT_EQ(e->entries[0].calls.size(), 1u);
         EXPECT_EQ(e->entries[0].calls[0].target.get(), &child);
         EXPECT_EQ(e->entries[0].calls[0].method, "Press");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each case gets its own registry and world, so nothing is left over from the one before. The
    // registry comes first because the world holds a pointer to it and must be destroyed before
    // it.
    scene::ScriptRegistry reg;
    scene::World w({&reg});
    GameObject& outside = w.create("Counter");
    GameObject& o = w.create("Part");
    o.make_rect();
    GameObject& child = w.create("Child", &o);
    child.make_rect();
    c.set(o, child, outside);
    // Cleared after the original is set up, so the count at the end covers the copying and the
    // check.
    scene::log().clear();
    GameObject& copy = w.instantiate(o);
    ASSERT_NE(copy.find("Child"), nullptr);
    // Catches a component that was dropped or added twice, even one that the case's own check does
    // not look at.
    EXPECT_EQ(copy.components().size(), o.components().size());
    // A failed ASSERT inside the check leaves just that function, so the log check below and the
    // remaining cases still run.
    c.check(copy, *copy.find("Child"), outside);
    EXPECT_EQ(scene::log().count("clone.unknown_component"), 0u);
  }
}

}  // namespace
