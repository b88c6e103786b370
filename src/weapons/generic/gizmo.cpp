// gizmo.cpp: the slide, charging handle or bolt of a generic weapon.
#include "weapons/generic/gizmo.h"

#include "scene/camera.h"
#include "scene/world.h"
#include "stage/PanelUp.h"
#include "stage/main_init.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/generic/clip_scriptN.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/mguntrigger.h"
#include "weapons/generic/orozS.h"

namespace gb {

using generic::tilt;

namespace {
int count() { return bulletsNo::Bullets; }

mguntrigger* trigger_script(scene::World& w) { return generic::part<mguntrigger>(w, mguntrigger::kObjectName); }

void dec(scene::World& w) {
  if (bulletsNo* b = bulletsNo::on_stage(w)) b->dec_bulets();
}
}  // namespace

// Keeps L1, L2 and L3 exclusive: the flag matching n is set and the other two are cleared.
void gizmo::level(int n) {
  L1 = n == 1;
  L2 = n == 2;
  L3 = n == 3;
}

float gizmo::level_volume() const { return L2 ? 0.2f : (L3 ? 0.45f : 1.0f); }

float gizmo::x() const { return object().local_position().x; }

void gizmo::show_chamber(bool shown) { generic::show_sprite(metakCev, shown); }

// Hides the magazine's visible round once at most at_most rounds are left. This applies only to
// pistols with a fully seated magazine, because clipGore must be set.
void gizmo::hide_last_round_if(int at_most) {
  if (!pistol || count() > at_most) return;
  scene::GameObject* m = MetakSarzer.get();
  if (m && m->active_self() && clip_scriptN::clipGore) m->set_active(false);
}

void gizmo::haptic(int code) {
  if (scene::GameObject* c = world().find(clip_scriptN::kObjectName)) world().send_message(c, "HapticsOn", code);
}

// The volume stays on the source, so a later one_shot that sets none plays at the level left here.
void gizmo::sound(const scene::AudioClipPtr& clip, float volume) {
  if (!aud) return;
  aud->set_volume(volume);
  generic::one_shot(aud.get(), clip);
}

void gizmo::slide_release_down() {
  scene::GameObject* rel = world().find(mguntrigger::kSlideReleaseName);
  if (!rel) return;
  generic::play(rel->get<scene::AnimationPlayer>(), "slideDown");
  if (auto* a = rel->get<scene::AudioSource>()) {
    a->set_pitch(1.1f);
    a->play();
  }
}

void gizmo::on_enable() {
  zvukBio = false;
  scene::World& w = world();
  MetakEff = generic::part<scene::ParticleEmitter>(w, "Meci");
  CauraEff = generic::part<scene::ParticleEmitter>(w, "Caure");
  SmokeC = generic::part<scene::ParticleEmitter>(w, "SmokeC");
  if (mguntrigger* t = trigger_script(w)) stechkin = t->stechkin;
}

void gizmo::on_start() {
  scene::World& w = world();
  if (mguntrigger* t = trigger_script(w)) stechkin = t->stechkin;
  Skala = 1;
  if (stechkin) {
    // Skala divides the finger's movement in on_drag, so it must not be 0. It comes from the
    // grandparent's x scale, stays 1 when there is no grandparent, and is a constant for stechkin
    // weapons.
    Skala = kStechkinScale;
  } else if (scene::GameObject* p = object().parent(); p && p->parent()) {
    Skala = p->parent()->local_scale().x;
  }
  animRun = NaKlik = MaxLeftPos = prstDole = rotiran = false;
  level(1);
  metakOut = true;
  show_chamber(false);
  repetA = object().get<scene::Animator>();
  relAnim = object().get<scene::AnimationPlayer>();
  aud = object().get<scene::AudioSource>();
  if (aud) aud->set_pitch(1.1f);
  // The weapon starts uncharged, so the action has to be worked before OnceReloaded can be set.
  reloaded = false;
  OnceReloaded = false;
}

void gizmo::update() {
  // isOn doubles as the armed flag. With stops at 0 and -1, the part disarms between -0.05 and
  // -0.38 and arms again between -0.78 and -1. A result of 0 leaves the level alone.
  if (int l = generic::stop_bands(object(), XlockMin, XlockMax, isOn)) level(l);
}

void gizmo::on_press() {
  tilt(0.25f, 0.05f);
  if (sniper) {
    // The handle is lifted only when the bolt is pressed within 0.1 of its front stop; a bolt
    // already drawn back has it up.
    if (x() > XlockMin - 0.1f) {
      generic::play_back(relAnim.get(), "ruckaGore", 2);
      generic::one_shot(aud.get(), SniperHandle);
    }
    if (count() > 0 && MaxLeftPos) show_chamber(true);
  }
  // L2 is set without clearing L1 or L3. level_volume and MetakCevRot test L2 first, so until the
  // next level call the press counts as level 2.
  L2 = true;
  isOn = true;
  prstDole = true;
  // The animator is stopped and disabled so that the finger alone places the part during the drag.
  if (repetA) {
    repetA->speed = 0;
    repetA->set_enabled(false);
  }
  lockedYPosition = 0;
  scene::Camera* cam = world().main_camera();
  if (!cam) return;
  scene::Vec2 sp = cam->world_to_screen(object().position());
  screenPoint = {sp.x, sp.y, 0};
  scene::Vec3 pointer = cam->screen_to_world({world().input().pointer_position().x, lockedYPosition});
  // offset ties the part's local position to the pointer at the press. In on_drag, pressPointer +
  // offset gives that starting position back, so the part does not jump to the finger.
  offset = object().local_position() - pointer;
  pressPointer = pointer;
}

void gizmo::on_drag() {
  prstDole = true;
  scene::Camera* cam = world().main_camera();
  if (!cam) return;
  // The part starts where it was pressed and follows the finger's movement,
  // scaled into the weapon's frame (Skala: its scale in the holder, negative
  // when the picture is flipped); a held-open slide moves 1.1 times as far.
  const scene::Vec3 pointer = cam->screen_to_world({world().input().pointer_position().x, lockedYPosition});
  // With a Skala of 0.5, a finger movement of -0.2 moves the part by -0.4, or by -0.44 while the
  // slide is held open.
  const float factor = (mguntrigger::zadnjiMetak ? 1.1f : 1.0f) / Skala;
  const scene::Vec3 target = pressPointer + offset + (pointer - pressPointer) * factor;
  const float px = target.x;
  object().set_local_position({px, 0, 0});
  // X is the rear stop and lies on the negative side, so a fraction of X is a share of the travel
  // and smaller px means further back. With X at -1, a px of -0.5 falls between 0.36 and 0.63 of
  // the way.
  const float X = XlockMax;
  const int n = count();

  if (px <= 0.9f * X && !MaxLeftPos) {
    MaxLeftPos = true;
    animRun = false;
  }
  // Runs once on the way back, before MaxLeftPos is set: a charged weapon's round is drawn out by
  // playing the feeding clip in reverse. animRun blocks a repeat on the next drag event.
  if (px <= 0.2f * X && !MaxLeftPos && !animRun && OnceReloaded && n > 0) {
    show_chamber(true);
    generic::play_forward(relAnim.get(), "UbaciMetak", -1);
    animRun = true;
  }
  if (sniper && n > 0 && MaxLeftPos) show_chamber(true);
  if (0.36f * X <= px && px < XlockMin - 0.1f) {
    isOn = false;
    level(2);
    // Clearing metakOut near the front allows the next full pull to eject a round again.
    metakOut = false;
  }
  if (0.63f * X <= px && px < 0.36f * X) {
    isOn = false;
    tilt(0.52f, 0.016f);
  }
  if (0.77f * X <= px && px <= 0.63f * X) {
    // Arms the rear stop below, which needs isOn and clears it again, so its effects run once per
    // pull and not on every drag event at the stop.
    isOn = true;
    level(3);
    zvukBio = false;
    hide_last_round_if(1);
    // MaxLeftPos is still set when the part comes forward from the rear, so this plays the feeding
    // clip on the way home.
    if (MaxLeftPos && !animRun && pistol) {
      generic::play_back(relAnim.get(), "UbaciMetak", 1.5f);
      hide_last_round_if(1);
      animRun = true;
    }
    if (count() > 0 && OnceReloaded) show_chamber(true);
    tilt(0.88f, 0.016f);
  }
  if (isOn && px <= X) {
    // Rear stop.
    if (pistol) cockHammer();
    mguntrigger* t = trigger_script(world());
    if (t && t->slideRelease && mguntrigger::zadnjiMetak) slide_release_down();
    if (sniper && mguntrigger::pucao) start_routine(CaureAnim());
    level(1);
    MaxLeftPos = true;
    if (!sniper || !zvukBio) {
      sound(Gun_Reload_Back, 1);
      zvukBio = true;
    }
    if (pomeriPanel) generic::set_local_x(objToMove, {});
    isOn = false;
    rotiran = false;
    tilt(1.1f, 0.03f);
    if (count() == 30 && !reloaded) {
      reloaded = true;
      if (Transp && !OnceReloaded) {
        mguntrigger::gasiti = true;
        world().send_message(mguntrigger::kObjectName, "GasiMetkove");
      }
      show_chamber(true);
    }
    // The old round must leave before the next is chambered. From 5 rounds, charged, the count
    // drops to 4, OnceReloaded is cleared, and the two tests below charge the weapon again. From 1
    // round it drops to 0 and the weapon stays uncharged.
    if (count() > 0 && OnceReloaded && !metakOut) {
      if (!NoAnimOnMouseUp && !NoBulletsOut) {
        metakOut = true;
        start_routine(MeciAnim());
        start_routine(Bullets_Fall());
        dec(world());
      }
      OnceReloaded = false;
    }
    if (count() >= 1 && !reloaded) {
      reloaded = true;
      show_chamber(true);
    }
    // A sniper bolt is left out here because it is charged only when it closes, in reached_front
    // or MetakCevRot.
    if (count() > 0 && reloaded && !sniper) OnceReloaded = true;
  }
  if (px > XlockMin) reached_front();
}

// The part has come home past its front stop: the action is closed.
void gizmo::reached_front() {
  tilt(0, 0.03f);
  level(3);
  metakOut = MaxLeftPos = animRun = false;
  // While pucao is set the fired case has not been ejected yet, so closing the bolt does not
  // charge the weapon. This must read reloaded before it is cleared below.
  if (sniper && !mguntrigger::pucao) {
    if (reloaded) OnceReloaded = true;
    zvukBio = false;
  }
  mguntrigger::zadnjiMetak = false;
  hide_last_round_if(0);
  // isOn is false only on the first arrival after travel, so the closing sound plays once even if
  // the finger keeps pushing past the stop.
  if (!isOn) {
    sound(Gun_Reload_Fwd, 0.45f);
    reloaded = false;
  }
  isOn = true;
  if (count() >= 1 && reloaded) OnceReloaded = true;
}

void gizmo::on_release() {
  if (mguntrigger::zadnjiMetak && x() > XlockMax + 0.02f && x() < XlockMin) {
    // A held-open slide let go part way: the spring carries it home, as the
    // rest pose draws it, and the weapon is no longer held open.
    mguntrigger* t = trigger_script(world());
    if (t && t->slideRelease) slide_release_down();
    // Clearing isOn makes reached_front treat this as an arrival, with its closing sound and the
    // reset of reloaded.
    isOn = false;
    reached_front();
  }
  // Released more than 0.12 behind the front, the part still has to travel home; MetakCevRot plays
  // the closing sound when isOn is false.
  if (x() < XlockMin - 0.12f) isOn = false;
  prstDole = false;
  if (!sniper && repetA) repetA->set_enabled(true);
  metakOut = MaxLeftPos = false;
  if (count() > 0 && reloaded && !sniper) {
    OnceReloaded = true;
    reloaded = false;
  }
  if (x() < XlockMax + 0.02f) {
    tilt(0, 0.03f);
    // The flag is set even at a count of 0. The next line checks the count itself, and
    // bulletsNo::update takes the charge away from an empty weapon.
    if (!sniper) OnceReloaded = true;
    if (count() > 0 && OnceReloaded) show_chamber(true);
    if (!NoAnimOnMouseUp && !sniper) generic::play(relAnim.get(), "rel_part_fwd2");
    mguntrigger::zadnjiMetak = false;
    if (pomeriPanel) generic::set_local_x(objToMove, {});
    hide_last_round_if(1);
    animRun = true;
  }
  tilt(0, 0.055f);
  // For these parts the release position decides the state: at or past the front stop the weapon
  // ends uncharged, behind it charged, whatever the count.
  if (NoAnimOnMouseUp) {
    if (repetA) repetA->set_enabled(true);
    if (x() >= XlockMin) {
      generic::play_state(repetA.get(), "rel_part_back");
      OnceReloaded = false;
    } else {
      generic::play_state(repetA.get(), "rel_part_fwd");
      OnceReloaded = true;
    }
  } else if (x() < XlockMax && repetA) {
    repetA->set_enabled(true);
    repetA->play("rel_part_back");
  }
  start_routine(MetakCevRot());
}

void gizmo::ReloadBack() {
  // Makes CaureAnim wait 0.17 s longer, since a button press starts the pull clip while a drag has
  // the part at the rear already.
  NaKlik = true;
  ReloadBackReflect();
}

void gizmo::ReloadFwd() {
  NaKlik = false;
  ReloadFwdReflect();
}

void gizmo::ReloadBackReflect() {
  if (repetA) repetA->set_enabled(false);
  if (OnceReloaded && count() > 0) show_chamber(true);
  scene::AudioClipPtr clip;
  // Such a part has two rest states, and each command switches to the other one, flipping
  // OnceReloaded with it.
  if (NoAnimOnMouseUp) {
    if (OnceReloaded) {
      generic::play(relAnim.get(), "rel_part_back2");
      OnceReloaded = false;
      clip = Gun_Reload_Fwd;
    } else {
      generic::play(relAnim.get(), "rel_part_fwd2");
      OnceReloaded = true;
      clip = Gun_Reload_Back;
    }
  } else {
    // A held-open slide is already back, so it is placed slightly beyond BoltPos instead of
    // playing the pull clip.
    if (mguntrigger::zadnjiMetak) {
      object().set_local_position(mguntrigger::BoltPos * 1.05f);
      mguntrigger* t = trigger_script(world());
      if (t && t->slideRelease) slide_release_down();
    } else {
      generic::play(relAnim.get(), "rel_part_back2");
      if (sniper) {
        generic::play_back(relAnim.get(), "ruckaGore", 5);
        generic::one_shot(aud.get(), SniperHandle);
      }
    }
    clip = Gun_Reload_Back;
  }
  generic::one_shot(aud.get(), clip);
  tilt(0.88f, 0.016f);
  if (sniper && mguntrigger::pucao) start_routine(CaureAnim());
  // This must test OnceReloaded before the lines below set it. With 10 rounds the first pull only
  // charges the weapon; a second pull finds it charged and ejects one, leaving 9.
  if (count() > 0 && OnceReloaded && !MaxLeftPos) start_routine(WaitReload());
  if (pistol) {
    cockHammer();
    reloaded = true;
  }
  if (count() > 0) reloaded = true;
  if (count() > 0 && reloaded && !NoAnimOnMouseUp) OnceReloaded = true;
}

void gizmo::ReloadFwdReflect() {
  if (!NoAnimOnMouseUp) {
    generic::play(relAnim.get(), "rel_part_fwd2");
    generic::one_shot(aud.get(), Gun_Reload_Fwd);
    haptic(86);
    if (sniper) start_routine(SpustiRucku());
  }
  hide_last_round_if(1);
  // metakOut has to be cleared here, or WaitReload would refuse to eject at the next pull.
  MaxLeftPos = reloaded = metakOut = false;
  tilt(0, 0.055f);
  mguntrigger::zadnjiMetak = false;
  if (pomeriPanel) generic::set_local_x(objToMove, {});
  if (count() > 0) {
    show_chamber(true);
    if (pistol && !NoAnimOnMouseUp && !sniper) OnceReloaded = true;
  }
}

void gizmo::ZvukRepetira() { sound(Gun_Reload_Fwd, 0.5f); }

// Does nothing if the hammer is already cocked or the trigger has no Oroz. The trigger is moved to
// its half position only when the slide is not held open.
void gizmo::cockHammer() {
  mguntrigger* t = trigger_script(world());
  if (orozS::cocked || !t || !t->Oroz) return;
  world().send_message(orozS::kObjectName, "orozBack");
  orozS::cocked = true;
  if (!mguntrigger::zadnjiMetak) world().send_message(mguntrigger::kObjectName, "triggerDoPola");
}

void gizmo::BulletsAnim() { generic::emit(MetakEff.get(), 1); }
void gizmo::ShellsAnim() { generic::emit(CauraEff.get(), 1); }
void gizmo::SmokeCAnim() { generic::emit(SmokeC.get(), 15); }

scene::Routine gizmo::WaitReload() {
  co_await scene::wait_seconds(0.0001f);
  // metakOut lets one pull eject a single round, however many times the routine is started.
  if (metakOut || NoAnimOnMouseUp || NoBulletsOut) co_return;
  metakOut = true;
  start_routine(MeciAnim());
  start_routine(Bullets_Fall());
  if (!main_init::_unlimitAmmo) dec(world());
}

scene::Routine gizmo::MeciAnim() {
  scene::World& w = world();
  if (Transp) {
    mguntrigger::gasiti = true;
    w.send_message(mguntrigger::kObjectName, "GasiMetkove");
  }
  co_await scene::wait_seconds(0.01f);
  if (!PanelUp::panelOpen) PanelUp::set_open(w, true);
  BulletsAnim();
  show_chamber(false);
  generic::show_sprite(w.find(mguntrigger::kCaseSpriteName), false);
  // The caller lowers the count right after starting this routine, so after the wait the test sees
  // the new count, and ejecting the last round leaves the weapon uncharged.
  if (count() == 0) reloaded = OnceReloaded = false;
  co_await scene::wait_seconds(0.05f);
}

scene::Routine gizmo::Bullets_Fall() {
  co_await scene::wait_seconds(0.7f);
  sound(Bull_Fall, 0.5f);
}

scene::Routine gizmo::CaureAnim() {
  if (NaKlik) co_await scene::wait_seconds(0.17f);
  co_await scene::wait_seconds(0.02f);
  scene::World& w = world();
  show_chamber(false);
  generic::show_sprite(w.find(mguntrigger::kCaseSpriteName), false);
  ShellsAnim();
  SmokeCAnim();
  co_await scene::wait_seconds(0.1f);
  // pucao is cleared 0.1 s after the case flies out, 0.12 s after a drag reaches the rear or 0.29
  // s after a button press. From then on closing the bolt can charge the weapon.
  mguntrigger::pucao = false;
  metakOut = true;
  co_await scene::wait_seconds(0.75f);
  sound(Shell_Fall, 0.5f);
}

scene::Routine gizmo::MetakCevRot() {
  if (sniper && x() >= XlockMin) {
    if (reloaded) OnceReloaded = true;
    // Waits for the frame to end before the handle clip is started on the closed bolt.
    co_await scene::end_of_frame();
    generic::play_forward(relAnim.get(), "ruckaGore", -1);
    generic::one_shot(aud.get(), SniperHandle);
  }
  // The sound plays only if the part was let go away from home. A sniper bolt whose rear sound has
  // played stays silent, as it remains where the finger left it.
  if (!isOn && !NoAnimOnMouseUp && !(sniper && zvukBio)) sound(Gun_Reload_Fwd, level_volume());
  // The level reached decides how soon the chambered round disappears: at once for L2, after 0.05
  // s for L3, otherwise after 0.4 s and not for a sniper.
  if (L2) {
    show_chamber(false);
    co_await scene::wait_seconds(0.1f);
    haptic(26);
    co_await scene::wait_seconds(0.3f);
  } else if (L3) {
    co_await scene::wait_seconds(0.05f);
    show_chamber(false);
    co_await scene::wait_seconds(0.1f);
    haptic(86);
    co_await scene::wait_seconds(0.3f);
  } else {
    co_await scene::wait_seconds(0.1f);
    haptic(86);
    co_await scene::wait_seconds(0.3f);
  }
  if (!sniper) show_chamber(false);
  animRun = false;
  co_await scene::wait_seconds(0.3f);
  // The animator that on_release enabled gets at least 0.7 s for its clip and is then switched
  // off, leaving the part's position to the other code.
  if (repetA) repetA->set_enabled(false);
}

scene::Routine gizmo::SpustiRucku() {
  // The handle drops only after the bolt has had 0.12 s to move forward.
  co_await scene::wait_seconds(0.12f);
  generic::play_forward(relAnim.get(), "ruckaGore", -1);
  generic::one_shot(aud.get(), SniperHandle);
}

}  // namespace gb
