// gizmoShotgun.cpp: the pump or lever: drag zones, button strokes, swipes,
// shakes, extraction, feeding and the shake hint.
#include "weapons/shotgun/gizmoShotgun.h"

#include "scene/camera.h"
#include "scene/resources.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/mguntrigger.h"
#include "weapons/shotgun/shotgun_parts.h"
#include "weapons/shotgun/shotguntrigger.h"

namespace gb {

using generic::tilt;

namespace {
// Works the action of a pump or lever gun, whether by dragging the fore-end, swiping a lever,
// pressing a button or shaking the device. Drags go through position zones in on_drag to rear_stop
// and closed_at_front, while the other inputs play whole strokes through ReloadBackReflect and
// ReloadFwdReflect. Both paths share the same flags: reloaded means the action was opened with
// rounds left, OnceReloaded that a round is ready, metakOut that one has been thrown out, and
// MaxLeftPos that the rear was reached. Short routines then time the particles, falling sounds and
// hints.
int count() { return bulletsNo::Bullets; }

void dec(scene::World& w) {
  if (bulletsNo* b = bulletsNo::on_stage(w)) b->dec_bulets();
}

void destroy_hint(scene::World& w) {
  if (scene::GameObject* h = w.find(gizmoShotgun::kHintCopy)) w.destroy(h);
}

// A lever swipe counts when it is at least this horizontal.
constexpr float kLeverSwipeY = 0.9f;
constexpr float kDoneDelay = 0.1f;
}  // namespace

void gizmoShotgun::describe(scene::ScriptClass<gizmoShotgun>& c) {
  c.field("XlockMin", &gizmoShotgun::XlockMin)
      .field("XlockMax", &gizmoShotgun::XlockMax)
      .field("sacmara", &gizmoShotgun::sacmara)
      .field("leverAction", &gizmoShotgun::leverAction)
      .field("gatling", &gizmoShotgun::gatling)
      .field("Transp", &gizmoShotgun::Transp)
      .field("invert", &gizmoShotgun::invert)
      .field("vertical", &gizmoShotgun::vertical)
      .field("metakCev", &gizmoShotgun::metakCev)
      .field("Gun_Reload_Back", &gizmoShotgun::Gun_Reload_Back)
      .field("Gun_Reload_Fwd", &gizmoShotgun::Gun_Reload_Fwd)
      .field("Bull_Fall", &gizmoShotgun::Bull_Fall)
      .field("Shell_Fall", &gizmoShotgun::Shell_Fall)
      .message("ReloadBack", &gizmoShotgun::ReloadBack)
      .message("ReloadFwd", &gizmoShotgun::ReloadFwd)
      .message("MetakCevRot", &gizmoShotgun::MetakCevRot)
      .message("SarzerReklama", &gizmoShotgun::SarzerReklama)
      .statics([] {
        // These statics are shared by all instances and outlive them. on_start puts most of them
        // back as well, but isOn is not among those.
        OnceReloaded = reloaded = MaxLeftPos = desno = prstDole = isOn = leverOpen = false;
        brojac = kHints;
      });
}

// ---- helpers ------------------------------------------------------------

void gizmoShotgun::level(int n) {
  L1 = n == 1;
  L2 = n == 2;
  L3 = n == 3;
}

void gizmoShotgun::apply_level() {
  if (!aud) return;
  // L2 is tested first because on_press sets it without clearing the others: after on_start L1 is
  // set too, and the volume must come out as 0.2, not 0.7.
  if (L2)
    aud->set_volume(0.2f);
  else if (L3)
    aud->set_volume(0.45f);
  else if (L1)
    aud->set_volume(0.7f);
}

float gizmoShotgun::x() const { return object().local_position().x; }

void gizmoShotgun::show_chamber(bool shown) { generic::show_sprite(metakCev, shown); }

void gizmoShotgun::sound(const scene::AudioClipPtr& clip) { generic::one_shot(aud.get(), clip); }

// A transparent tube loses the rounds the feed has taken, by the count when
// the action opens.
void gizmoShotgun::hide_tube_rounds() {
  // Has to run before the count drops, since the count picks the sprite: at 4 the fourth goes, at
  // 3 the third, at 2 both that remain.
  if (!Transp) return;
  scene::World& w = world();
  auto hide = [&](int i) { generic::show_sprite(w.find(shotgun::tube_round_name(i)), false); };
  switch (count()) {
    case 2: hide(2), hide(1); break;
    case 3: hide(3); break;
    case 4: hide(4); break;
    default: break;
  }
}

// The world point under the finger on the fore-end's screen row, in the
// frame of the fore-end's parent.
scene::Vec3 gizmoShotgun::pointer_in_parent() const {
  const scene::World& w = world();
  scene::Camera* cam = w.main_camera();
  // Without a camera the fore-end's own position is returned, which makes the offset in on_press
  // zero and leaves the fore-end where it is during a drag.
  if (!cam) return object().local_position();
  // Only the finger's x is used; the fixed row keeps its up and down movement out of the drag.
  scene::Vec3 p = cam->screen_to_world({w.input().pointer_position().x, lockedYPosition});
  p.z = object().position().z;
  if (scene::GameObject* parent = object().parent()) p = parent->world_inverse().transform_point(p);
  return p;
}

// ---- engine events ------------------------------------------------------

void gizmoShotgun::on_enable() {
  desno = true;
  zvukLevo = false;
  scene::World& w = world();
  MetakEff = generic::part<scene::ParticleEmitter>(w, "Meci");
  CauraEff = generic::part<scene::ParticleEmitter>(w, "Caure");
  SmokeC = generic::part<scene::ParticleEmitter>(w, "SmokeC");
  // Clears away a hint that is still in the scene from before this weapon was enabled.
  start_routine(DestroyShake());
}

void gizmoShotgun::on_start() {
  lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  // Starting the filter from the present reading rather than from zero keeps the device's resting
  // acceleration from looking like a sudden change.
  lowPassValue = world().input().acceleration();
  moved = false;
  brojac = kHints;
  leverOpen = animRun = NaKlik = MaxLeftPos = false;
  level(1);
  metakOut = true;
  prstDole = false;
  show_chamber(false);
  repetA = object().get<scene::Animator>();
  relAnim = object().get<scene::AnimationPlayer>();
  aud = object().get<scene::AudioSource>();
  if (aud) aud->set_pitch(1.1f);
  reloaded = false;
  OnceReloaded = false;
}

void gizmoShotgun::update() {
  acceleration = world().input().acceleration();
  // shaken stands before shakeMoze in the test, so it is called on every update, even in the pause
  // after a shake.
  if (generic::shaken(acceleration, lowPassValue, deltaAcceleration, lowPassFilterFactor, shakeDetectionThreshold) &&
      shakeMoze)
    shake_stroke();
  if (leverAction) return;
  // A result of 0 means no band applies, and the level stays as it was.
  if (int l = generic::stop_bands(object(), XlockMin, XlockMax, isOn)) level(l);
}

void gizmoShotgun::shake_stroke() {
  // Blocks further shakes until ShakeOk lifts it 0.3 s later, so one movement of the hand gives
  // one stroke.
  shakeMoze = false;
  trzajOn = true;
  start_routine(ShakeOk());
  // moved is kept by the two strokes themselves, so a shake reverses the last stroke even when a
  // button or a lever swipe made it.
  if (moved)
    ReloadFwdReflect();
  else
    ReloadBackReflect();
}

void gizmoShotgun::on_press() {
  prstDole = true;
  tilt(0.25f, 0.05f);
  if (leverAction) {
    firstPressPos = world().input().pointer_position();
    return;
  }
  L2 = true;
  isOn = true;
  // The animator is switched off for the drag, as it could otherwise write over the position that
  // on_drag sets.
  if (repetA) {
    repetA->speed = 0;
    repetA->set_enabled(false);
  }
  lockedYPosition = 0;
  if (scene::Camera* cam = world().main_camera()) {
    const scene::Vec2 sp = cam->world_to_screen(object().position());
    screenPoint = {sp.x, sp.y, object().position().z};
  }
  // Keeps the distance between finger and fore-end, so that the fore-end does not jump to the
  // finger when the drag begins.
  offset = object().local_position() - pointer_in_parent();
}

void gizmoShotgun::on_drag() {
  prstDole = true;
  if (leverAction) return;
  const scene::Vec3 target = pointer_in_parent() + offset;
  object().set_local_position(target);
  const float px = target.x;
  // The zones below suppose a negative XlockMax, with the rear on the left. With -1, the middle
  // zone starts forward of -0.31, the loading band runs from -0.77 to -0.63, the rear counts as
  // reached at -0.9 and rear_stop needs -1.
  const float X = XlockMax;

  if (px <= 0.9f * X && !MaxLeftPos) {
    MaxLeftPos = true;
    animRun = false;
    desno = false;
  }
  // On the way back, a round that was ready is shown once; animRun prevents a repeat until the
  // rear zone clears it.
  if (px <= 0.2f * X && !MaxLeftPos && !animRun && OnceReloaded && count() > 0) {
    show_chamber(true);
    animRun = true;
  }
  if (0.31f * X < px && px < XlockMin - 0.1f) {
    isOn = false;
    level(2);
    // Lets rear_stop throw out a round again on this stroke; it does nothing of the kind while
    // metakOut is set.
    metakOut = false;
  }
  if (0.55f * X <= px && px < 0.33f * X) {
    isOn = false;
    tilt(0.52f, 0.016f);
  }
  if (0.77f * X <= px && px <= 0.63f * X) {
    isOn = true;
    level(3);
    zvukLevo = false;
    if (count() > 0 && OnceReloaded) {
      show_chamber(true);
      // MaxLeftPos is set only further back than this band, so the loading animation plays on the
      // way forward and not on the way to the rear.
      if (!animRun && MaxLeftPos) {
        generic::play_back(relAnim.get(), "UbaciMetak", 1.5f);
        animRun = true;
      }
    }
    tilt(0.88f, 0.016f);
  }
  // rear_stop clears isOn, and the band just before the stop sets it again, which keeps a fore-end
  // held at the rear from repeating the step.
  if (px <= X && isOn) rear_stop();
  if (px > XlockMin) closed_at_front(false);
}

// The fore-end reaches the rear stop: the action opens, extracts and feeds.
void gizmoShotgun::rear_stop() {
  level(1);
  MaxLeftPos = true;
  apply_level();
  // One opening sound for each visit to the rear; the loading band and the front stop reset the
  // flag.
  if (!zvukLevo) {
    sound(Gun_Reload_Back);
    zvukLevo = true;
  }
  isOn = false;
  tilt(1.1f, 0.03f);
  if (count() > 0) reloaded = true;
  hide_tube_rounds();
  // Working the action with a round ready and unfired throws that round out and takes it off the
  // count.
  if (count() > 0 && OnceReloaded && gatling && !metakOut) {
    metakOut = true;
    start_routine(MeciAnim());
    start_routine(Bullets_Fall());
    dec(world());
    OnceReloaded = false;
  }
  if (shotguntrigger::Shooted) {
    start_routine(CaureAnim());
    shotguntrigger::Shooted = false;
  }
  // Comes after the test above, so the first stroke only makes a round ready and the second throws
  // it out. With nothing left in the count, OnceReloaded stays false.
  if (count() > 0 && reloaded) OnceReloaded = true;
}

// The fore-end passes the front stop, or is let go near it after the rear:
// the action is closed.
void gizmoShotgun::closed_at_front(bool released) {
  if (!released) {
    tilt(0, 0.03f);
    zvukLevo = false;
  }
  level(3);
  metakOut = MaxLeftPos = animRun = false;
  desno = true;
  // isOn is set just below, so the closing sound comes once and not on each drag event beyond the
  // front stop.
  if (!isOn) {
    apply_level();
    sound(Gun_Reload_Fwd);
    reloaded = false;
  }
  isOn = true;
  if (released && repetA) repetA->set_enabled(true);
  if (count() > 0 && reloaded) OnceReloaded = true;
}

void gizmoShotgun::on_release() {
  prstDole = false;
  if (leverAction) {
    lever_swipe();
  } else {
    const float px = x();
    if (px < XlockMin - 0.12f) isOn = false;
    // Without sacmara the action returns by itself: letting go at the rear plays the forward clip
    // below. With sacmara it stays where the finger left it.
    if (!sacmara) {
      if (repetA) repetA->set_enabled(true);
      metakOut = false;
    }
    if (count() > 0 && reloaded) {
      OnceReloaded = true;
      reloaded = false;
    }
    if (px < XlockMax + 0.02f) {
      metakOut = true;
      if (!sacmara) {
        if (count() > 0 && OnceReloaded) show_chamber(true);
        generic::play(relAnim.get(), "rel_part_fwd2");
        mguntrigger::zadnjiMetak = false;
        animRun = true;
      }
    }
    if (!isOn) {
      apply_level();
      if (!sacmara) sound(Gun_Reload_Fwd);
    }
    tilt(0, 0.055f);
  }
  const float px = x();
  // Letting go near the front after reaching the rear counts as closing. With XlockMax -1 and
  // XlockMin 0, a release at -0.2 closes the action and one at -0.5 does not.
  if (MaxLeftPos && 0.31f * XlockMax < px && px < XlockMin - 0.1f) closed_at_front(true);
  start_routine(InstShakeAnim());
}

void gizmoShotgun::lever_swipe() {
  secondPressPos = world().input().pointer_position();
  const scene::Vec2 d = secondPressPos - firstPressPos;
  const float len = d.length();
  // A tap without movement has length 0; it becomes a zero vector instead of a division by zero,
  // and then neither opens nor closes.
  currentSwipe = len > 0 ? d * (1.0f / len) : scene::Vec2{};
  const float sx = currentSwipe.x, sy = currentSwipe.y;
  // The direction has length 1 here: a swipe of (30, 40) becomes (0.6, 0.8) and counts, while (10,
  // 40) gives a y of about 0.97 and is dropped.
  if (!(-kLeverSwipeY < sy && sy < kLeverSwipeY)) return;
  const bool opens = invert ? sx < 0 : sx > 0;
  const bool closes = invert ? sx > 0 : sx < 0;
  const bool ignored = !invert && vertical;
  // done alternates the strokes, so two opening swipes in a row open the lever only once.
  if (opens && !done && !ignored) {
    ReloadBackReflect();
    start_routine(generic::set_after(kDoneDelay, &done, true));
  } else if (closes && done && !ignored) {
    ReloadFwdReflect();
    start_routine(generic::set_after(kDoneDelay, &done, false));
  }
}

// ---- strokes --------------------------------------------------------------

void gizmoShotgun::ReloadBack() {
  NaKlik = true;
  if (sacmara) {
    if (MaxLeftPos) {
      ReloadFwdReflect();
    } else {
      ReloadBackReflect();
      // Set after the stroke on purpose: ReloadBackReflect throws out a round only while
      // MaxLeftPos is still false.
      MaxLeftPos = true;
    }
  } else if (mguntrigger::zadnjiMetak) {
    // Here the button only places the part behind BoltPos; no stroke runs, so nothing is thrown
    // out, counted or sounded.
    object().set_local_position(mguntrigger::BoltPos * 1.07f);
  } else {
    ReloadBackReflect();
  }
}

void gizmoShotgun::ReloadFwd() {
  NaKlik = false;
  // With sacmara, ReloadBack may already have closed the action and cleared MaxLeftPos; a second
  // closing stroke is then left out.
  if (!sacmara || MaxLeftPos) ReloadFwdReflect();
}

void gizmoShotgun::ReloadBackReflect() {
  if (repetA) repetA->set_enabled(false);
  if (OnceReloaded && count() > 0) show_chamber(true);
  generic::play(relAnim.get(), "rel_part_back2");
  desno = false;
  // No hint about shaking is started when a shake caused this stroke.
  if (!trzajOn) start_routine(InstShakeAnim());
  sound(Gun_Reload_Back);
  tilt(0.88f, 0.016f);
  if (count() > 0) reloaded = true;
  hide_tube_rounds();
  // Reads OnceReloaded before the end of this method sets it, so the first stroke with an empty
  // chamber throws out nothing.
  if (count() > 0 && OnceReloaded && gatling && !MaxLeftPos) start_routine(WaitReload());
  if (shotguntrigger::Shooted) {
    start_routine(CaureAnim());
    shotguntrigger::Shooted = false;
  }
  if (count() > 0 && reloaded) OnceReloaded = true;
  moved = true;
}

void gizmoShotgun::ReloadFwdReflect() {
  generic::play(relAnim.get(), "rel_part_fwd2");
  desno = true;
  if (leverAction) {
    generic::play_state(generic::part<scene::Animator>(world(), kLeverName), "repetirDesno");
    leverOpen = false;
  }
  sound(Gun_Reload_Fwd);
  MaxLeftPos = reloaded = false;
  tilt(0, 0.055f);
  // Frees WaitReload to throw out a round on the next backward stroke.
  metakOut = false;
  mguntrigger::zadnjiMetak = false;
  if (count() > 0) show_chamber(true);
  moved = false;
}

void gizmoShotgun::SarzerReklama() {
  const int every = bulletsNo::max_bullets * (main_init::_unlimitAmmo ? 4 : 3);
  // With a max_bullets of 5 the limit is 15 shots, or 20 with unlimited ammunition. The test for 0
  // matters because otherwise each call would ask when there is no capacity.
  if (every <= 0 || shotguntrigger::P < every) return;
  main_init::SarzerReklama();
  shotguntrigger::P = 0;
}

// ---- routines -------------------------------------------------------------

scene::Routine gizmoShotgun::WaitReload() {
  co_await scene::wait_seconds(0.025f);
  // Read after the wait and then set at once, so an overlapping WaitReload that wakes while it is
  // set throws out nothing.
  if (metakOut) co_return;
  metakOut = true;
  start_routine(MeciAnim());
  start_routine(Bullets_Fall());
  if (!main_init::_unlimitAmmo) dec(world());
}

scene::Routine gizmoShotgun::MeciAnim() {
  co_await scene::wait_seconds(0.01f);
  generic::emit(MetakEff.get(), 1);
  show_chamber(false);
  generic::show_sprite(world().find(mguntrigger::kCaseSpriteName), false);
  // The wait at the top lets the caller's dec run first, so the count is the new one. If the last
  // round has just gone, this also undoes the OnceReloaded that the stroke had set.
  if (count() == 0) reloaded = OnceReloaded = false;
  co_await scene::wait_seconds(0.05f);
}

scene::Routine gizmoShotgun::CaureAnim() {
  // A button stroke holds the case back to suit its clip: it leaves after 0.19 s instead of 0.02
  // s, and its fall is heard 0.7 s after that.
  if (NaKlik) co_await scene::wait_seconds(0.17f);
  co_await scene::wait_seconds(0.02f);
  show_chamber(false);
  generic::show_sprite(world().find(mguntrigger::kCaseSpriteName), false);
  generic::emit(CauraEff.get(), 1);
  generic::emit(SmokeC.get(), 18);
  metakOut = true;
  co_await scene::wait_seconds(0.7f);
  if (aud) aud->set_volume(0.5f);
  sound(Shell_Fall);
}

scene::Routine gizmoShotgun::Bullets_Fall() {
  co_await scene::wait_seconds(0.65f);
  if (aud) aud->set_volume(0.5f);
  sound(Bull_Fall);
}

scene::Routine gizmoShotgun::MetakCevRot() {
  if (L3) co_await scene::wait_seconds(0.05f);
  co_await scene::wait_seconds(0.4f);
  animRun = false;
}

// The hint that shaking works the action, at most kHints times a weapon and
// never while one shows.
scene::Routine gizmoShotgun::InstShakeAnim() {
  if (brojac <= 0) co_return;
  co_await scene::wait_seconds(0.3f);
  scene::World& w = world();
  // Checked again because several strokes can start this routine within 0.3 s, and another one may
  // have shown a hint or used up the last one meanwhile.
  if (brojac <= 0 || w.find(kHintCopy)) co_return;
  scene::GameObject* holder = w.find(main_init::kHolderName);
  scene::TemplatePtr t = w.services().resources ? w.resources().load_template(kHintTemplate) : nullptr;
  if (!holder || !t) co_return;
  player = holder;
  w.instantiate(t, holder->position(), scene::Quat::identity(), holder);
  // Counted only once the hint exists; a missing holder or template costs none of the kHints.
  --brojac;
}

scene::Routine gizmoShotgun::DestroyShake() {
  co_await scene::wait_seconds(0.5f);
  destroy_hint(world());
}

scene::Routine gizmoShotgun::ShakeOk() {
  co_await scene::wait_seconds(0.3f);
  shakeMoze = true;
  trzajOn = false;
}

}  // namespace gb
