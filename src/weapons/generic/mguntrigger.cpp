// mguntrigger.cpp: trigger ticks, the shot, the slide cycle, the hold-open,
// bursts and the visible rounds of a transparent magazine.
#include "weapons/generic/mguntrigger.h"

#include <algorithm>
#include <exception>

#include "scene/log.h"
#include "scene/world.h"
#include "shell/_initScript_globalVar.h"
#include "stage/PanelUp.h"
#include "stage/main_init.h"
#include "stage/stage_settings.h"
#include "weapons/generic/bulletsNo.h"
#include "weapons/generic/clip_scriptN.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/generic/gizmo.h"
#include "weapons/generic/orozS.h"
#include "weapons/generic/swipeHoriz.h"
#include "weapons/models/lock_script_kriss_2.h"
#include "weapons/shot_take.h"

namespace gb {

// A pointer held over the trigger is turned into rate-limited ticks, and each accepted tick starts
// a pull routine that moves the trigger and hammer and then attempts the shot. The attempt fires
// only if the charge, the round count, the selector lock and the hammer, all statics shared with
// the other weapon parts, allow it. A shot plays its effects, takes a round off the count and
// starts delayed routines that eject the case, recock the hammer and return the slide. Letting go
// clears the latches that limit firing and ends a running burst.
void mguntrigger::describe(scene::ScriptClass<mguntrigger>& c) {
  c.field("fireRate", &mguntrigger::fireRate)
      .field("lockFree", &mguntrigger::lockFree)
      .field("OrozFree", &mguntrigger::OrozFree)
      .field("Oroz", &mguntrigger::Oroz)
      .field("doubleAction", &mguntrigger::doubleAction)
      .field("doubleActionOnly", &mguntrigger::doubleActionOnly)
      .field("Pistol", &mguntrigger::Pistol)
      .field("panelAnim", &mguntrigger::panelAnim)
      .field("BoltBack", &mguntrigger::BoltBack)
      .field("slideRelease", &mguntrigger::slideRelease)
      .field("fullAuto", &mguntrigger::fullAuto)
      .field("ak47_lock", &mguntrigger::ak47_lock)
      .field("Transp", &mguntrigger::Transp)
      .field("MuzzleEff", &mguntrigger::MuzzleEff)
      .field("SndEfekti", &mguntrigger::SndEfekti)
      .field("DefaultEff", &mguntrigger::DefaultEff)
      .field("Forest", &mguntrigger::Forest)
      .field("City", &mguntrigger::City)
      .field("GunShot", &mguntrigger::GunShot)
      .field("GunShotVariants", &mguntrigger::GunShotVariants)
      .field("FlashSprites", &mguntrigger::FlashSprites)
      .field("boltCatch", &mguntrigger::boltCatch)
      .field("Shells_falls", &mguntrigger::Shells_falls)
      .field("Locked", &mguntrigger::Locked)
      .field("LockedReleased", &mguntrigger::LockedReleased)
      .field("objToMove", &mguntrigger::objToMove)
      .field("MetakSarzer", &mguntrigger::MetakSarzer)
      .field("MeciOff", &mguntrigger::MeciOff)
      .field("M9_22", &mguntrigger::M9_22)
      .field("M4_22", &mguntrigger::M4_22)
      .field("M93", &mguntrigger::M93)
      .field("MPX", &mguntrigger::MPX)
      .field("Webley", &mguntrigger::Webley)
      .field("M1_22", &mguntrigger::M1_22)
      .field("M1_Carbine", &mguntrigger::M1_Carbine)
      .field("M4_A1", &mguntrigger::M4_A1)
      .field("M1911", &mguntrigger::M1911)
      .field("Pak9", &mguntrigger::Pak9)
      .field("ZfG38", &mguntrigger::ZfG38)
      .field("Thommy", &mguntrigger::Thommy)
      .field("mp40", &mguntrigger::mp40)
      .field("Sig556", &mguntrigger::Sig556)
      .field("xm8", &mguntrigger::xm8)
      .field("kriss", &mguntrigger::kriss)
      .field("remington", &mguntrigger::remington)
      .field("ak47", &mguntrigger::ak47)
      .field("m60", &mguntrigger::m60)
      .field("hk36", &mguntrigger::hk36)
      .field("springfild", &mguntrigger::springfild)
      .field("sig226", &mguntrigger::sig226)
      .field("sig250", &mguntrigger::sig250)
      .field("stechkin", &mguntrigger::stechkin)
      .message("triggerDoPola", &mguntrigger::triggerDoPola)
      .message("triggerOdPola", &mguntrigger::triggerOdPola)
      .message("triggerOdPolaDoKraja", &mguntrigger::triggerOdPolaDoKraja)
      .message("triggerCeo", &mguntrigger::triggerCeo)
      .message("GasiMetkove", &mguntrigger::GasiMetkove)
      .message("BulletsOff", &mguntrigger::BulletsOff)
      .message("BulletsOn", &mguntrigger::BulletsOn)
      .message("HapticsOn", &mguntrigger::HapticsOn)
      .message("ShellsAnim", &mguntrigger::ShellsAnim)
      .message("BulletsAnim", &mguntrigger::BulletsAnim)
      .message("SmokeAnim", &mguntrigger::SmokeAnim)
      .message("SmokeCAnim", &mguntrigger::SmokeCAnim)
      .statics([] {
        pressed = gasiti = zadnjiMetak = pucao = false;
        BoltPos = {};
        P = 0;
      });
}

// The first row whose flag is set wins, so the table order decides if a weapon has two flags. With
// no flag set the result is PistolRecoil at speed 1, while M9_22 plays the same clip at 1.5.
mguntrigger::Recoil mguntrigger::recoil() const {
  const struct {
    bool on;
    Recoil r;
  } table[] = {
      {M9_22, {"PistolRecoil", 1.5f}},       {M4_22, {"M4 22 Recoil", 1}},
      {M93, {"m93_recoil", 1}},              {MPX, {"mpx_recoil", 1}},
      {Webley, {"webley_recoil", 1}},        {M1_22, {"M1 22 Recoil", 1}},
      {M1_Carbine, {"M1_Carbine_Recoil", 1}}, {M4_A1, {"M4A1_recoil", 1}},
      {M1911, {"m1911_recoil_back", 1.1f}},  {Pak9, {"Pak 9 recoil", 1}},
      {ZfG38, {"ZfG38_recoil", 1}},          {Thommy, {"Tompson_recoil", 1}},
      {mp40, {"M40_recoil", 1}},             {Sig556, {"Sig_556_recoil", 1}},
      {xm8, {"xm8_recoil", 1}},              {kriss, {"kriss_recoil", 1}},
      {remington, {"remington_recoil", 1}},  {ak47, {"ak47_recoil", 0.7f}},
      {m60, {"m60_recoil", 1}},              {hk36, {"HK_G36C_recoil", 1}},
      {springfild, {"springfild_recoil", 1}}, {sig226, {"p226_recoil_back", 1}},
      {sig250, {"p250_recoil", 1}},          {stechkin, {"st_recoil_back", 1}},
  };
  for (const auto& row : table)
    if (row.on) return row.r;
  return {"PistolRecoil", 1};
}

// ---- helpers ------------------------------------------------------------

bool mguntrigger::ready() const {
  // The cocked flag is tested even for weapons with Oroz off. An OrozFree weapon passes because
  // PromeniCock sets the flag 0.2 s after the start and the shot then leaves it set.
  return gizmo::OnceReloaded && bulletsNo::Bullets > 0 && !swipeHoriz::locked && orozS::cocked;
}

void mguntrigger::play_trigger(const char* clip) { generic::play(anim.get(), clip); }

// Looked up by name on each call instead of being cached, so the result can be null.
scene::Animator* mguntrigger::hammer() const { return generic::part<scene::Animator>(world(), orozS::kObjectName); }

scene::ParticleEmitter* mguntrigger::sibling_emitter(const char* name) const {
  // The search starts at the trigger's parent, which keeps it to this weapon's own branch of the
  // scene. A missing parent, child or emitter gives null, and the callers test for that.
  scene::GameObject* p = object().parent();
  scene::GameObject* o = p ? p->find(name) : nullptr;
  return o ? o->get<scene::ParticleEmitter>() : nullptr;
}

// Without a selector object this is false, so PozPucanj takes its ordinary path.
bool mguntrigger::open_panel_selector() const {
  swipeHoriz* s = generic::part<swipeHoriz>(world(), swipeHoriz::kObjectName);
  return s && s->openPanel;
}

// Tells where the slide rests after the last round: local x 0 when true, BoltPos when false. A
// missing gizmo counts as false.
bool mguntrigger::hold_open_at_zero() const {
  scene::GameObject* r = relGO.get();
  gizmo* g = r ? r->get<gizmo>() : nullptr;
  return g && g->NoAnimOnMouseUp;
}

// ---- engine events ------------------------------------------------------

void mguntrigger::on_enable() {
  slowdown();
  if (SndEfekti) start_routine(SndEff());
  caureZvukOn = true;
  if (lockFree) swipeHoriz::locked = false;
  if (Transp) FindBullets();
  scene::World& w = world();
  CauraEff = generic::part<scene::ParticleEmitter>(w, "Caure");
  MetakEff = generic::part<scene::ParticleEmitter>(w, "Meci");
  SmokeEff = generic::part<scene::ParticleEmitter>(w, "Smoke");
  SmokeC = generic::part<scene::ParticleEmitter>(w, "SmokeC");
  bta = generic::part<scene::AnimationPlayer>(w, "MasterParent");
  anim2 = generic::part<scene::AnimationPlayer>(w, "rel_panel");
  relGO = w.find(gizmo::kObjectName);
  relGOAn = relGO ? relGO->get<scene::AnimationPlayer>() : nullptr;
  cauraGO = w.find(kCaseSpriteName);
  anim = object().get<scene::AnimationPlayer>();
  aud = object().get<scene::AudioSource>();
}

void mguntrigger::on_start() {
  scene::World& w = world();
  if (SndEfekti) start_routine(SndEff());
  if (MuzzleEff) muzAn = generic::part<scene::Animator>(w, "MuzzleGO");
  MetakCev = w.find(kChamberSpriteName);
  relGO = w.find(gizmo::kObjectName);
  repetirAnimator = relGO ? relGO->get<scene::Animator>() : nullptr;
  if (Transp) Spring = w.find("Opruga");
  gasiti = zadnjiMetak = pucao = pressed = false;
  opalio_cekaj = prstDole = false;
  lock_script_kriss_2::two = lock_script_kriss_2::auto_ = false;
  bulFired = 0;
  P = 0;
  gizmo* g = relGO ? relGO->get<gizmo>() : nullptr;
  // The hold-open position lies 0.1 in front of the rear stop: an XlockMax of -1 gives x = -0.9.
  BoltPos = {(g ? g->XlockMax : 0) + 0.1f, 0, 0};
  generic::show_sprite(cauraGO, false);
  // This weapon starts with the hammer back, and the picture and the flag are set together so that
  // they agree.
  if (M1911) {
    generic::play_state(hammer(), "orozBack");
    orozS::cocked = true;
  }
  if (OrozFree) start_routine(PromeniCock());
}

void mguntrigger::on_hover() {
  scene::World& w = world();
  // A finger that began on the slide, the magazine or the selector must not fire when its drag
  // crosses the trigger.
  if (gizmo::prstDole || clip_scriptN::prstDole || swipeHoriz::prstDole) return;
  // This tests for a held pointer and not for a fresh press, so sliding a finger onto the trigger
  // also starts a pull.
  if (!w.input().pointer_held()) return;
  if (!(w.time().time > nextFire)) return;
  // The tick is spent before anything else is checked, so a dry pull is limited like a shot.
  // Releasing does not reset nextFire, and with a fireRate of 0.1 quick tapping gets no more than
  // one tick per 0.1 s.
  nextFire = w.time().time + fireRate;
  // Runs on the first tick of a press only, because pressed stays set until on_release. Holding a
  // locked or empty weapon therefore clicks once.
  if (!pressed) {
    if (!gizmo::OnceReloaded || !clip_scriptN::clipGore || bulletsNo::Bullets == 0 || swipeHoriz::locked)
      generic::one_shot(aud.get(), Locked);
    pressed = true;
    // The burst routines call Pucaj directly and so bypass the single-shot latch tested further
    // down.
    if (lock_script_kriss_2::two) {
      start_routine(rafal2());
      triggerCeo();
    }
    if (lock_script_kriss_2::auto_) {
      rafal3 = true;
      start_routine(rafal13());
      triggerCeo();
    }
    prstDole = true;
  }
  if (Pistol && fullAuto) {
    if (!opalio_cekaj) start_routine(PozPucanj());
  } else {
    // The latch allows one pull per press. It is opened again by on_release, by Pucaj when the
    // selector allows repeated fire, or by WaitShells on a fullAuto weapon.
    if (opalio_single_ne_pucaj_vise) return;
    opalio_single_ne_pucaj_vise = true;
    start_routine(PozPucanj());
  }
}

void mguntrigger::on_release() {
  // Clearing rafal3 is what ends the loop in rafal13, and clearing pressed lets the next press
  // click or start a burst again.
  rafal3 = opalio_cekaj = pressed = gasiti = prstDole = false;
  opalio_single_ne_pucaj_vise = false;
  caureZvukOn = true;
  generic::one_shot(aud.get(), LockedReleased);
  // The resting pose follows the action's state: a charged, unlocked hammer weapon rests at half
  // travel, and one held open after its last round rests slightly back.
  if (!Oroz) {
    play_trigger("trigger_idle");
  } else if (gizmo::OnceReloaded) {
    play_trigger(swipeHoriz::locked ? "trigger_idle" : "trigger_idle_half");
  } else {
    play_trigger(zadnjiMetak ? "trigger_lil_back" : "trigger_idle");
  }
}

// ---- the shot -----------------------------------------------------------

scene::Routine mguntrigger::PozPucanj() {
  if (repetirAnimator) repetirAnimator->set_enabled(false);
  if (open_panel_selector()) {
    if (!Oroz) {
      Pucaj();
      triggerCeo();
    } else if (!orozS::cocked) {
      if (prstDole) play_trigger(zadnjiMetak ? "trigger_lil" : "trigger_back");
      if (zadnjiMetak) {
        Pucaj();
      } else {
        // The cover-panel pull with the hammer down: the hammer goes back
        // slowly and falls again, and the attempt finds it down.
        co_await scene::wait_seconds(0.02f);
        world().send_message(orozS::kObjectName, "orozBackSlow");
        co_await scene::wait_seconds(0.02f);
        generic::play_state(hammer(), "orozFwd");
        if (!OrozFree) orozS::cocked = false;
        Pucaj();
      }
    } else {
      Pucaj();
    }
  } else if (!Oroz) {
    Pucaj();
    triggerCeo();
    // Pucaj has already cleared OnceReloaded if it fired a counted last round, so this is a pull
    // on a charged action with no rounds. The action runs forward and has to be charged again.
    if ((Thommy || mp40) && gizmo::OnceReloaded && bulletsNo::Bullets == 0) {
      gizmo::OnceReloaded = false;
      generic::play(relGOAn.get(), "rel_part_back2");
      if (relGO) world().send_message(relGO.get(), "ZvukRepetira");
    }
  } else if (!orozS::cocked && !doubleAction) {
    // A single-action weapon with its hammer down only moves the trigger. Pucaj is not called, so
    // nothing is fired.
    triggerOdPolaDoKraja();
  } else if (!orozS::cocked) {
    if (prstDole) play_trigger(zadnjiMetak ? "trigger_lil" : "trigger_back");
    if (!zadnjiMetak && prstDole) {
      // Double-action pull: the trigger cocks the hammer and lets it fall.
      co_await scene::wait_seconds(0.02f);
      world().send_message(orozS::kObjectName, "orozBackSlow");
      // The flag has to be set before Pucaj, since ready() refuses a hammer that is down. The shot
      // comes 0.15 s after the pull (0.02 + 0.13), and letting go during the second wait does not
      // cancel it.
      orozS::cocked = true;
      prstDole = false;
      co_await scene::wait_seconds(0.13f);
      generic::play_state(hammer(), "orozFwd");
      Pucaj();
    } else {
      Pucaj();
    }
  } else {
    if (prstDole) play_trigger(zadnjiMetak ? "trigger_lil" : "triggerOdPolaDoKraja");
    Pucaj();
  }
  prstDole = false;
}

void mguntrigger::Pucaj() {
  if (opalio_cekaj) {
    opalio_cekaj = false;
    prstDole = false;
    return;
  }
  opalio_cekaj = true;
  // Decides whether the next tick of the same press may fire. With fAutob the latch opens unless
  // ak47_lock is set; with auto_ alone it opens only if ak47_lock is set, so that flag swaps the
  // two selector positions. With neither, the latch stays as on_hover left it.
  if (swipeHoriz::fAutob && !ak47_lock) opalio_single_ne_pucaj_vise = false;
  if (swipeHoriz::auto_ && !swipeHoriz::fAutob) opalio_single_ne_pucaj_vise = !ak47_lock;
  // Comes last to override the selector. As this weapon does not start WaitShells either, it stays
  // at one shot per press.
  if (M93) opalio_single_ne_pucaj_vise = true;

  scene::World& w = world();
  const bool unlimited = main_init::_unlimitAmmo;
  if (ready()) {
    if (repetirAnimator) repetirAnimator->set_enabled(false);
    if (Oroz) generic::play_state(hammer(), "orozFwd");
    // Leaves ready() false until WaitShells or another part cocks the hammer again.
    if (!OrozFree) orozS::cocked = false;
    ZvukPucnja();
    pucao = true;
    if (scene::ParticleEmitter* flash = sibling_emitter("eff_pucaj")) {
      if (!FlashSprites.empty()) flash->sprite = FlashSprites[w.random().range(0, static_cast<int>(FlashSprites.size()))];
      flash->play();
    }
    generic::emit(SmokeEff.get(), 15);
    if (!M93) generic::emit(SmokeC.get(), 15);
    ++P;
    generic::show_sprite(MetakCev, false);
    if (!PanelUp::panelOpen) PanelUp::set_open(w, true);
    const Recoil r = recoil();
    generic::play_rewound(bta.get(), r.clip, r.speed);
    // The action has to be worked by hand before the next shot, so the automatic ejection and
    // return below are skipped as well.
    if (M93) gizmo::OnceReloaded = false;
    // An exception from the effects is logged and goes no further; otherwise the slide cycle and
    // the round count below would be skipped after the shot had already sounded.
    try {
      _initScript_globalVar::a_PucajnEfekti();
    } catch (const std::exception& e) {
      scene::log().warning("mguntrigger.shot_effects", e.what());
    }
    if (!M93) {
      start_routine(Shells());
      start_routine(WaitShells());
    }
    // The count still includes the round being fired, so 1 means this is the last one.
    const int n = bulletsNo::Bullets;
    if (BoltBack) {
      generic::show_sprite(MetakCev, false);
      // Rounds remain, so the slide only starts back here, and WaitShells brings it forward with
      // the matching clip.
      if (n > 1) {
        if (!Pistol)
          generic::play_back(anim2.get(), "rel_panel", 3.3f);
        else if (panelAnim)
          generic::play_back(anim2.get(), "rel_panel", 1.3f);
        else
          generic::play(relGOAn.get(), "rel_part_back2");
      } else if (n == 1 && !unlimited) {
        if (repetirAnimator) repetirAnimator->set_enabled(false);
        generic::show_sprite(MetakCev, false);
        // lastBullet sets this position again after its wait, so a change to the hold-open place
        // has to be made in both.
        generic::set_local_x(objToMove, hold_open_at_zero() ? scene::Vec3{} : BoltPos);
        // From here the pulls and on_release use the trigger poses for an open action, and a dry
        // pull no longer drops the hammer.
        zadnjiMetak = true;
        if (slideRelease)
          if (scene::GameObject* rel = w.find(kSlideReleaseName)) {
            generic::play(rel->get<scene::AnimationPlayer>(), "slideUp");
            if (auto* a = rel->get<scene::AudioSource>()) {
              a->set_pitch(1);
              generic::one_shot(a, boltCatch);
            }
          }
        start_routine(lastBullet());
        scene::GameObject* m = MetakSarzer.get();
        if (m && m->active_self() && clip_scriptN::clipGore) m->set_active(false);
      }
    } else {
      if (!M93) generic::play_back(anim2.get(), "rel_panel", 3.3f);
      generic::show_sprite(MetakCev, false);
    }
    ++bulFired;
    if (bulletsNo::Bullets == 1) {
      if (Transp && !clip_scriptN::clipGore) BulletsOn();
      // Barrel smoke needs more than two thirds of a magazine fired since the counter was last
      // cleared: with 30 rounds the limit is 20, so 21 shots are enough. A reload does not clear
      // bulFired.
      if (static_cast<float>(bulletsNo::max_bullets) / 1.5f < static_cast<float>(bulFired)) {
        if (scene::ParticleEmitter* s = sibling_emitter("smoke")) s->play();
        if (Webley)
          if (scene::ParticleEmitter* s = sibling_emitter("smoke2")) s->play();
        bulFired = 0;
      }
    }
    if (Transp) {
      // Must come before the count is lowered, because GasiMetkove works out which sprite to hide
      // from the count including the fired round.
      gasiti = true;
      GasiMetkove();
    }
    // WaitShells waits at least 0.024 s before it reads Bullets, so it sees the count after this
    // shot. On the last round the count is set to 0 first and dec_bulets is still called.
    if (!unlimited) {
      if (bulletsNo::Bullets <= 1) {
        gizmo::OnceReloaded = false;
        bulletsNo::Bullets = 0;
      }
      if (bulletsNo* b = bulletsNo::on_stage(w)) b->dec_bulets();
    }
  } else if (Oroz && !M1911 && !zadnjiMetak) {
    generic::play_state(hammer(), "orozFwd");
    if (!OrozFree) orozS::cocked = false;
  }
  opalio_cekaj = false;
  prstDole = false;
}

void mguntrigger::ZvukPucnja() {
  if (MuzzleEff && muzAn) muzAn->play("muzzleEffA");
  const scene::AudioClipPtr shot = weapons::next_take(world(), GunShot, GunShotVariants, lastTake);
  weapons::play_varied(aud.get(), shot, stage_pitch(world()));
  opalio_cekaj = false;
}

// ---- routines -----------------------------------------------------------

scene::Routine mguntrigger::WaitShells() {
  // On a fullAuto weapon the whole cycle is put off by fireRate: at 0.1 the case leaves 0.124 s
  // after the shot, otherwise after 0.024 s.
  if (fullAuto) {
    co_await scene::wait_seconds(fireRate);
    opalio_single_ne_pucaj_vise = false;
  }
  co_await scene::wait_seconds(0.024f);
  ShellsAnim();
  // The slide's travel recocks the hammer, without which ready() would refuse the next shot. A
  // doubleActionOnly weapon keeps its hammer down so that each pull cocks it, except after the
  // last round.
  if (Oroz && (!doubleActionOnly || bulletsNo::Bullets == 0)) {
    world().send_message(orozS::kObjectName, "orozBack");
    orozS::cocked = true;
  }
  if (!BoltBack) {
    co_await scene::wait_seconds(0.028f);
    if (!M93) generic::play_forward(anim2.get(), "rel_panel", -2.5f);
    if (bulletsNo::Bullets > 0) generic::show_sprite(MetakCev, true);
    co_return;
  }
  // With nothing left to chamber, the slide stays in the hold-open position that Pucaj gave it.
  if (bulletsNo::Bullets <= 0) co_return;
  co_await scene::wait_seconds(0.008f);
  generic::show_sprite(MetakCev, true);
  if (Pistol && relGO) world().send_message(relGO.get(), "ZvukRepetira");
  co_await scene::wait_seconds(0.008f);
  // The branches mirror those in Pucaj: a slide sent back with rel_part_back2 returns with
  // rel_part_fwd2, and the rest run rel_panel backwards. Changing a clip in one place means
  // changing it in the other.
  if (Pistol && !panelAnim)
    generic::play(relGOAn.get(), "rel_part_fwd2");
  else
    generic::play_forward(anim2.get(), "rel_panel", Pistol ? -1.0f : -2.5f);
  co_await scene::wait_seconds(0.1f);
}

scene::Routine mguntrigger::lastBullet() {
  co_await scene::wait_seconds(0.06f);
  if (hold_open_at_zero()) {
    co_await scene::wait_seconds(0.02f);
    generic::set_local_x(objToMove, {});
    if (relGO) world().send_message(relGO.get(), "ZvukRepetira");
  } else {
    generic::set_local_x(objToMove, BoltPos);
  }
  zadnjiMetak = true;
  co_await scene::wait_seconds(0.025f);
  generic::show_sprite(MetakCev, false);
}

scene::Routine mguntrigger::Shells() {
  co_await scene::wait_seconds(0.6f);
  // Only every second case is heard while the trigger is held: of three shots, the first and third
  // sound. on_enable and on_release set the flag again, so a new press starts with a sound.
  if (caureZvukOn) {
    generic::one_shot(aud.get(), Shells_falls);
    caureZvukOn = false;
  } else {
    caureZvukOn = true;
  }
}

// Fires twice, fireRate apart. Each call goes through ready(), so with one counted round left the
// second attempt fires nothing.
scene::Routine mguntrigger::rafal2() {
  Pucaj();
  co_await scene::wait_seconds(fireRate);
  Pucaj();
  co_await scene::wait_seconds(fireRate);
}

scene::Routine mguntrigger::rafal13() {
  // The flag is read again after each wait, so a release during the wait prevents the next shot.
  while (rafal3) {
    Pucaj();
    co_await scene::wait_seconds(fireRate);
  }
}

scene::Routine mguntrigger::SndEff() {
  co_await scene::wait_seconds(0.5f);
  // Repeats the check made in on_enable, which catches a time scale that changed during the half
  // second.
  slowdown();
  if (!aud) co_return;
  // Forest takes precedence if both toggles are on, and DefaultEff is used when neither is.
  aud->output = stage_toggle(SettingsToggle::forest) ? Forest : (stage_toggle(SettingsToggle::city) ? City : DefaultEff);
}

scene::Routine mguntrigger::PromeniCock() {
  co_await scene::wait_seconds(0.2f);
  orozS::cocked = true;
}

// ---- clips and effects --------------------------------------------------

void mguntrigger::triggerCeo() { play_trigger("trigger_back"); }
void mguntrigger::triggerDoPola() { play_trigger("triggerDoPola"); }
void mguntrigger::triggerOdPola() { play_trigger("triggerOdPola"); }
void mguntrigger::triggerOdPolaDoKraja() { play_trigger("triggerOdPolaDoKraja"); }
void mguntrigger::ShellsAnim() { generic::emit(CauraEff.get(), 1); }
void mguntrigger::BulletsAnim() { generic::emit(MetakEff.get(), 1); }
void mguntrigger::SmokeAnim() { generic::emit(SmokeEff.get(), 15); }
void mguntrigger::SmokeCAnim() { generic::emit(SmokeC.get(), 15); }
void mguntrigger::HapticsOn(int) {}

void mguntrigger::slowdown() {
  const float speed = world().time().time_scale;
  // Acts only on a change of time scale, so repeated calls cost little. At a scale of 0.5 the
  // sounds are given a pitch of 0.5 to match the slowed scene.
  if (speed == lastScale) return;
  lastScale = speed;
  generic::pitch_all(world(), speed);
}

// ---- transparent magazine -----------------------------------------------

void mguntrigger::FindBullets() {
  // Object names count from 1 and the array from 0, so MetakT1 is at index 0.
  for (int i = 0; i < kVisibleRounds; ++i) MetakIn[static_cast<std::size_t>(i)] = world().find("MetakT" + std::to_string(i + 1));
}

void mguntrigger::hide_round(int k) {
  // Takes the number used in the object's name. Numbers outside the range are ignored, so callers
  // may pass n + 1 unchecked.
  if (k >= 1 && k <= kVisibleRounds) generic::show_sprite(MetakIn[static_cast<std::size_t>(k - 1)], false);
}

void mguntrigger::GasiMetkove() {
  // Each shot turns the spring by -1.3 degrees, so ten shots take it from the 14 set by BulletsOn
  // to 1. Once on_release has cleared gasiti, a call only hides rounds.
  if (clip_scriptN::clipGore && !main_init::_unlimitAmmo && gasiti)
    if (scene::GameObject* s = Spring.get()) s->rotate({0, 0, -1.3f});
  const int n = bulletsNo::Bullets;
  if (n == 0) {
    hide_round(1);
  } else if (n >= 1 && n <= 23) {
    hide_round(n + 1);
  } else if (n == 24) {
    hide_round(25), hide_round(26);
  } else if (n == 25) {
    hide_round(26), hide_round(27), hide_round(28);
  } else if (n == 26 || n == 27) {
    hide_round(27), hide_round(28), hide_round(29);
  } else if (n == 28) {
    hide_round(29), hide_round(30);
  } else if (n == 29) {
    hide_round(30);
  }
}

// Shows the MeciOff sprites again and puts the spring back to its starting angle, undoing the
// turns added up by GasiMetkove. The MetakT rounds are not touched.
void mguntrigger::BulletsOn() {
  for (const scene::Ref& r : MeciOff) generic::show_sprite(r, true);
  if (Transp)
    if (scene::GameObject* s = Spring.get()) s->set_local_euler({0, 0, 14});
}

void mguntrigger::BulletsOff() {
  for (const scene::Ref& r : MeciOff) generic::show_sprite(r, false);
}

}  // namespace gb
