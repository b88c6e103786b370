// tilt_and_effects_test.cpp: the recoil tilt and its mirrored and
// slow-motion forms, the ring swing and barrel hold, particle sizes on
// narrow screens, the ejection-port cover, the shot-effect relays and the
// effect objects that remove themselves (the shake hint templates among
// them).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "scene/animation.h"
#include "scene/animator.h"
#include "scene/audio_source.h"
#include "scene/collider.h"
#include "scene/particle_emitter.h"
#include "scene/resources.h"
#include "scene/sprite_renderer.h"
#include "shell/_initScript_globalVar.h"
#include "shell/save_load_GlobalSettings.h"
#include "stage/PanelUp.h"
#include "stage/SW_629_eff.h"
#include "stage/Unisti.h"
#include "stage/bullet_des_script.h"
#include "stage/cev.h"
#include "stage/gunshake.h"
#include "stage/main_init.h"
#include "stage/particleSize.h"
#include "stage/shakeRotate.h"
#include "stage/swingRing.h"
#include "stage/testEff.h"
#include "stage_world.h"

namespace gb {
namespace {

using testing::Stage;
using testing::tilt_of;

// The angle after n frames of covering a share f of what is left.
float eased(float target, float f, int n) { return target * (1 - std::pow(1 - f, static_cast<float>(n))); }

// The gun stage's holders with the tilt script on the drag holder.
struct TiltRig {
  // The object the script turns. The holder and weapon hang below it, so a tilt here carries both,
  // and angle() reads it back.
  scene::GameObject* drag = nullptr;
  scene::GameObject* weapon = nullptr;
  // Both toggles are written whichever case runs, because they are static and a value from an
  // earlier rig would otherwise carry over. They are set before the script is added, so its first
  // frame already sees them. "_init" has to exist and be active for the tilt to move at all.
  TiltRig(Stage& s, bool slow_motion_toggle, bool mirror_toggle) {
    s.make("_init");
    main_init::checkKontrole_b[index_of(SettingsToggle::slow_motion)] = slow_motion_toggle;
    main_init::checkKontrole_b[index_of(SettingsToggle::mirror)] = mirror_toggle;
    drag = &s.make("MasterParent_drag");
    scene::GameObject& holder = s.make("MasterParent", drag);
    weapon = &s.make("Weapon", &holder);
    weapon->set_local_position({-3, 0.5f, 0});
    s.w().add_script<shakeRotate>(*drag);
  }
  // The drag holder has no parent, so its local rotation is also its world rotation; the result is
  // signed, which lets a mirrored tilt read as negative.
  float angle() const { return tilt_of(drag->local_rotation()); }
};

// Each frame covers a fixed share f of the angle still left, so n frames reach target * (1 - (1 -
// f)^n). With target 1.7 and f = 0.09, 25 frames leave 0.91^25 = 0.095 of the way and the angle is
// about 1.54 degrees. With f = 0.04 it is only about 1.09.
TEST(RecoilTilt, EasesTowardsTheKickAndBack) {
  struct Case {
    const char* what;
    bool slow, mirrored;
    // The share the script is expected to apply, not the one it is given: rotateFloat is 0.09 in
    // all four cases, and slow motion replaces it with 0.04.
    float factor_used;
    // Negative only for the mirrored view at normal speed; slow motion takes precedence over the
    // mirror and keeps the positive direction.
    float sign;
  };
  const std::vector<Case> cases = {
      {"normal: 0.09 a frame", false, false, 0.09f, 1},
      {"mirrored view: the other way", false, true, 0.09f, -1},
      {"slow motion: 0.04 whatever the weapon says", true, false, 0.04f, 1},
      {"slow motion in the mirrored view: still about the forward axis", true, true, 0.04f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    TiltRig rig(s, c.slow, c.mirrored);
    // The targets are static, while the new Stage and rig give a holder that starts at angle 0,
    // which eased() takes for granted.
    shakeRotate::rotate = 1.7f;
    shakeRotate::rotateFloat = 0.09f;
    s.frames(25);
    EXPECT_EQ(shakeRotate::slowMotion, c.slow);
    EXPECT_NEAR(rig.angle(), c.sign * eased(1.7f, c.factor_used, 25), 0.01f);
    // At 0.09 a frame the covered share is 0.905, inside the 0.01 tolerance. Slow motion has
    // covered only 0.64 by now, so it is left out.
    if (!c.slow) {
      EXPECT_NEAR(std::fabs(rig.angle()) / 1.7f, 0.9f, 0.01f) << "about 90 % after 25 frames";
    }
    // The weapon turns with its holder, about the holder's origin.
    const scene::Vec3 p = rig.weapon->position();
    // The weapon starts at about 170.5 degrees as seen from the origin, so tilts below 2 degrees
    // either way stay clear of the jump at 180 and the two angles can simply be subtracted.
    EXPECT_NEAR(std::atan2(p.y, p.x) * scene::kRad2Deg - std::atan2(0.5f, -3.0f) * scene::kRad2Deg, rig.angle(), 1e-3f);

    // With target 0 the angle shrinks by the factor 1 - f each frame, starting from where the kick
    // had got to: 1.54 * 0.095 is about 0.15 degrees after 25 frames. The further 200 frames bring
    // even the slow case below the 0.001 tolerance.
    shakeRotate::rotate = 0;  // the weapon settles
    s.frames(25);
    EXPECT_NEAR(rig.angle(), c.sign * (eased(1.7f, c.factor_used, 25) * std::pow(1 - c.factor_used, 25.0f)), 0.01f);
    s.frames(200);
    EXPECT_NEAR(rig.angle(), 0, 1e-3f);
  }
}

// The tilt has to freeze rather than relax when "_init" is inactive. The target is still 2 during
// the ten held frames, so a script that kept running would move the angle on.
TEST(RecoilTilt, OnlyInTheGunStage) {
  Stage s;
  TiltRig rig(s, false, false);
  shakeRotate::rotate = 2;
  s.frames(2);
  EXPECT_GT(rig.angle(), 1);
  s.w().find("_init")->set_active(false);  // the menu screen is showing
  const float held = rig.angle();
  s.frames(10);
  EXPECT_FLOAT_EQ(rig.angle(), held);
}

TEST(RecoilTilt, FollowsTheMirrorSettingChangedAfterItStarted) {
  Stage s;
  TiltRig rig(s, false, false);
  shakeRotate::rotate = 1.5f;
  // A share of 1 covers the whole remaining angle in a single frame, so one frame is enough to see
  // both the first tilt and the change of sign, with no easing to work out.
  shakeRotate::rotateFloat = 1;
  s.frames(1);
  EXPECT_NEAR(rig.angle(), 1.5f, 1e-3f);
  main_init::checkKontrole_b[index_of(SettingsToggle::mirror)] = true;  // the settings were applied again
  s.frames(1);
  // The script's own copy of the setting must have been refreshed since it started; the angle then
  // goes from 1.5 to -1.5 in that same frame.
  EXPECT_TRUE(rig.drag->get<shakeRotate>()->mirror);
  EXPECT_NEAR(rig.angle(), -1.5f, 1e-3f);
}

// The ring reads static targets shared by the class, while the barrels carry their own target and
// share per instance, so three barrels with different values can turn side by side in one world.
TEST(PartSwing, RingAndBarrelFollowTheirOwnTargets) {
  Stage s;
  s.make("_init");
  scene::GameObject& ring = s.make("Ring");
  s.w().add_script<swingRing>(ring);
  struct Barrel {
    float circle, factor;
  };
  // After two frames these stand at 30, 22.5 and -8.75 degrees: the last is -20 * (1 - 0.75^2).
  const std::vector<Barrel> barrels = {{30, 1}, {30, 0.5f}, {-20, 0.25f}};
  std::vector<scene::GameObject*> cevs;
  for (const Barrel& b : barrels) {
    scene::GameObject& o = s.make("Cev");
    auto& c = s.w().add_script<cev>(o);
    c.circle = b.circle;
    c.rotateFloat = b.factor;
    // The three objects share the name "Cev", so a lookup by name could not tell them apart; the
    // pointers keep them in the order of the barrels.
    cevs.push_back(&o);
  }
  swingRing::rotate = 10;
  swingRing::rotateFloat = 0.5f;
  shakeRotate::rotate = -40;  // the weapon's tilt is not the ring's
  s.frames(1);
  EXPECT_NEAR(tilt_of(ring.local_rotation()), 5, 1e-3f);
  s.frames(1);
  EXPECT_NEAR(tilt_of(ring.local_rotation()), 7.5f, 1e-3f);
  for (std::size_t i = 0; i < barrels.size(); ++i) {
    SCOPED_TRACE("barrel " + std::to_string(i));
    // The barrels turn about the x axis, which tilt_of does not measure, so the whole rotations
    // are compared by the angle between them.
    const scene::Quat want = scene::Quat::axis_angle({1, 0, 0}, eased(barrels[i].circle, barrels[i].factor, 2));
    EXPECT_LT(scene::Quat::angle(cevs[i]->local_rotation(), want), 1e-2f);
  }
  // Three more frames at a share of 0.5 would have taken the ring from 7.5 to about 9.7, so an
  // unchanged angle shows that it really stopped.
  s.w().find("_init")->set_active(false);
  s.frames(3);
  EXPECT_NEAR(tilt_of(ring.local_rotation()), 7.5f, 1e-3f) << "the ring swings only in the gun stage";
}

// The limit is a width to height ratio of 1.55, itself still counted as wide: 1549 x 1000 gives
// 1.549 and shrinks 0.4 to 0.3, 1550 x 1000 keeps 0.4.
TEST(ParticleFit, NarrowScreensGetThreeQuartersOfTheSize) {
  struct Case {
    const char* what;
    int width, height;
    float size;
  };
  const std::vector<Case> cases = {
      {"16:9 keeps the template's size", 1920, 1080, 0.4f},
      {"1.55 keeps it", 1550, 1000, 0.4f},
      {"4:3", 1024, 768, 0.3f},
      {"just under 1.55", 1549, 1000, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s(c.width, c.height);
    scene::GameObject& o = s.make("Smoke");
    o.add<scene::ParticleEmitter>().start_size = 0.4f;
    auto& p = s.w().add_script<particleSize>(o);
    s.frames(1);
    // The script's field keeps the size the emitter was built with, and the reduced value goes
    // only to the emitter. The emitter's size must therefore be set before the script's first
    // frame.
    EXPECT_FLOAT_EQ(p.startSize, 0.4f);
    EXPECT_FLOAT_EQ(o.get<scene::ParticleEmitter>()->start_size, c.size);
  }
}

TEST(PortCover, APressOpensAndClosesItWithOneSound) {
  Stage s;
  s.add_camera();
  scene::GameObject& cover = s.make("Cover");
  cover.add<scene::Collider2D>().size = {1, 0.5f};
  scene::GameObject& up = s.make("PanelUp", &cover);
  auto& up_sr = up.add<scene::SpriteRenderer>();
  scene::GameObject& down = s.make("PanelDown", &cover);
  auto& down_sr = down.add<scene::SpriteRenderer>();
  auto& aud = down.add<scene::AudioSource>();
  // The renderers and the static flag are put in the wrong state on purpose, so the checks after
  // the first frame prove that the script sets up the closed cover itself instead of inheriting
  // whatever was there.
  up_sr.set_enabled(false);  // as a weapon could have left them
  PanelUp::panelOpen = true;
  auto& script = s.w().add_script<PanelUp>(cover);
  auto clip = std::make_shared<scene::AudioClip>();
  clip->name = "cover_click";
  script.on = clip;
  // A second, different clip in the other field makes the sound check meaningful: opening and
  // closing are both expected to play the clip in "on".
  auto other = std::make_shared<scene::AudioClip>();
  other->name = "cover_other";
  script.off = other;
  s.frames(1);
  EXPECT_FALSE(PanelUp::panelOpen);
  EXPECT_TRUE(up_sr.enabled());
  EXPECT_FALSE(down_sr.enabled());
  EXPECT_FLOAT_EQ(aud.pitch(), 1.3f);

  const std::vector<bool> open_after = {true, false, true};
  for (std::size_t i = 0; i < open_after.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    s.driver().tap("Cover");
    EXPECT_EQ(PanelUp::panelOpen, open_after[i]);
    EXPECT_EQ(down_sr.enabled(), open_after[i]);
    EXPECT_EQ(up_sr.enabled(), !open_after[i]);
  }
  // Sounds are recorded under the object that holds the audio source, here PanelDown. Hiding that
  // panel switches off only its renderer, so the source still plays on the press that closes the
  // cover.
  const auto sounds = s.w().events().of("sound", "PanelDown");
  ASSERT_EQ(sounds.size(), open_after.size());
  for (const scene::Event* e : sounds) EXPECT_EQ(*e->get("clip"), "cover_click");
}

// The shot effects hang on an animation event, so each case plays a real clip instead of calling
// the script. The count and the vibration must come through with no particle object and also when
// the host call fails.
TEST(ShotRelays, AnimationEventEffectsAndTheSoundMessage) {
  struct Case {
    const char* what;
    bool with_effect;
    const char* failing;  // host method that fails, or null
  };
  const std::vector<Case> cases = {
      {"particles and shot effects", true, nullptr},
      {"no effect object: the shot effects still run", false, nullptr},
      {"a failing host never stops the animation", true, "Vibrate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    if (c.failing) s.driver().host_fail(c.failing);
    save_load_GlobalSettings::checkKontrole_b[0] = true;  // vibration on
    scene::GameObject& gun = s.make("Gun");
    scene::GameObject& part = s.make("Revolver", &gun);
    scene::ParticleEmitter* pe = nullptr;
    if (c.with_effect) pe = &s.make("eff_pucaj", &gun).add<scene::ParticleEmitter>();
    s.w().add_script<SW_629_eff>(part);
    // Bound to the weapon's shot clip, as the template binds it.
    auto clip = std::make_shared<scene::AnimationClip>();
    clip->name = "shot";
    clip->length = 0.1f;
    // At 60 frames a second the event falls on about the third frame after play, and the six
    // frames run below cover the whole 0.1 s clip, so it fires once.
    clip->events.push_back({0.05f, "eff", {}});
    auto& player = part.add<scene::AnimationPlayer>();
    player.add_clip(clip);
    s.frames(1);
    player.play("shot");
    s.frames(6);
    EXPECT_EQ(_initScript_globalVar::ukupno_metaka, 1);
    if (pe) {
      EXPECT_TRUE(pe->is_playing());
    }
    // The host counts the call even when it is told to fail, so the failing case also expects one;
    // the next check makes sure that the failure did not surface as a script error.
    EXPECT_EQ(s.driver().host().count("Vibrate"), 1u);
    EXPECT_EQ(Stage::logged("script.error"), 0u);
  }

  Stage s;
  scene::GameObject& relay = s.make("SoundEff");
  scene::GameObject& sound = s.make("SoundObj");
  auto clip = std::make_shared<scene::AudioClip>();
  clip->name = "shot_rotary";
  sound.add<scene::AudioSource>().clip = clip;
  s.w().add_script<testEff>(relay);
  s.frames(1);
  // The message goes to the relay object but the sound belongs to SoundObj. Two messages within
  // the same frame must give two sounds, so repeated shots are not merged.
  s.w().send_message("SoundEff", "Pucanj");
  s.w().send_message("SoundEff", "Pucanj");
  const auto played = s.w().events().of("sound", "SoundObj");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(*played[0]->get("clip"), "shot_rotary");
}

// Frames until the object named `name` is gone (at most `limit`).
int frames_until_gone(Stage& s, const std::string& name, int limit) {
  // Counts from 1, so the result is the number of frames run when the object was first found
  // missing. If it outlives the limit the result is -1, which falls outside the callers'
  // tolerances and fails their checks.
  for (int f = 1; f <= limit; ++f) {
    s.frames(1);
    if (!s.w().find_any(name)) return f;
  }
  return -1;
}

TEST(SelfRemovingEffects, GoAfterTheirOwnTime) {
  {
    SCOPED_TRACE("Unisti: 0.65 s of game time");
    struct Case {
      float speed;
      int frames;  // 60 a second of real time
    };
    // The life runs on scaled time: 0.65 s is 39 frames at full speed, and at half speed it takes
    // 1.3 s, or 78 frames. The tolerance of one frame allows for the frame in which the script
    // starts.
    for (const Case& c : std::vector<Case>{{1, 40}, {0.5f, 79}}) {
      Stage s;
      s.w().set_time_scale(c.speed);
      s.w().add_script<Unisti>(s.make("spark(Clone)"));
      const int f = frames_until_gone(s, "spark(Clone)", 200);
      EXPECT_NEAR(f, c.frames, 1) << "speed " << c.speed;
    }
  }
  {
    SCOPED_TRACE("bullet_des_script: at its animation's event");
    Stage s;
    scene::GameObject& round = s.make("sp_010_bullet(Clone)");
    s.w().add_script<bullet_des_script>(round);
    auto clip = std::make_shared<scene::AnimationClip>();
    clip->name = "sp_bullet_anim";
    clip->length = 0.5f;
    // The event at 0.2 s means 12 frames, while the clip itself lasts 30, so the expected count
    // tells removal at the event from removal at the clip's end.
    clip->events.push_back({0.2f, "UnistiME", {}});
    auto& player = round.add<scene::AnimationPlayer>();
    player.add_clip(clip);
    player.play("sp_bullet_anim");
    EXPECT_NEAR(frames_until_gone(s, "sp_010_bullet(Clone)", 100), 12, 1);
  }
}

TEST(ShakeHint, ShowsItsAnimationTwiceAndRemovesItself) {
  for (const char* path : {"Prefab/ShakePhone", "Prefab/ShakeShotgun"}) {
    SCOPED_TRACE(path);
    Stage s(1920, 1080, Stage::resources());
    s.add_camera();
    scene::GameObject& holder = s.make("MasterParent");
    holder.set_position({0.5f, 0, -2});
    scene::TemplatePtr tpl = s.w().resources().load_template(path);
    ASSERT_NE(tpl, nullptr);
    s.frames(1);
    // Event times are absolute, so the moment of creation is kept to turn them into times since
    // the hint appeared.
    const double created = s.w().time().time;
    scene::GameObject& hint = s.w().instantiate(tpl, holder.position(), scene::Quat::identity(), &holder);
    const std::string name = hint.name();
    EXPECT_EQ(name.substr(name.size() - 7), "(Clone)");
    ASSERT_NE(hint.get<scene::Animator>(), nullptr);
    ASSERT_NE(hint.find("Hand"), nullptr);
    ASSERT_NE(hint.find("Hand")->get<scene::SpriteRenderer>()->sprite, nullptr) << "the hand picture is built";

    const int gone = frames_until_gone(s, name, 400);
    std::vector<double> shown;
    // The log of events outlives the object, so the state changes can still be read by name after
    // the hint has gone. Entries into other states are skipped.
    for (const scene::Event* e : s.w().events().of("animator", name))
      if (*e->get("state") == "ShakePhAnim") shown.push_back(e->time - created);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[0], 0.9, 0.03);
    EXPECT_NEAR(shown[1], 2.7, 0.05);
    // Removal is expected about 4.4 s after creation, or 264 frames, well inside the limit of 400;
    // a hint that stayed would give -1 and fail here.
    EXPECT_NEAR(gone / 60.0, 4.4, 0.08);
    EXPECT_EQ(Stage::logged("animator.no_state"), 0u);
  }
}

TEST(GunShake, BackToTheIdlePoseAfterAFifthOfASecond) {
  Stage s;
  scene::GameObject& gun = s.make("GlavniGO");
  auto& an = gun.add<scene::Animator>();
  an.add_state({"shaking", nullptr, 1, true});
  an.add_state({"iddlegun", nullptr, 1, false});
  an.set_default_state("shaking");
  s.w().add_script<gunshake>(gun);
  s.frames(1);
  an.play("shaking");
  s.w().send_message("GlavniGO", "gunshakewait");
  // A fifth of a second is 12 frames. The checks stand on either side of it, at 10 and 14 frames,
  // so neither depends on the exact frame of the change.
  s.frames(10);
  EXPECT_EQ(an.current_state(), "shaking");
  s.frames(4);
  EXPECT_EQ(an.current_state(), "iddlegun");
}

}  // namespace
}  // namespace gb
