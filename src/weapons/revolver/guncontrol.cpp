// guncontrol.cpp: chamber bookkeeping, the shot and the round label of the revolver.
#include "weapons/revolver/guncontrol.h"

#include <algorithm>
#include <string>

#include "scene/animation.h"
#include "scene/camera.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "stage/main_init.h"
#include "stage/stage_settings.h"
#include "weapons/generic/generic_parts.h"
#include "weapons/revolver/backtriger.h"
#include "weapons/revolver/cylinder_angle.h"
#include "weapons/revolver/lockSC.h"
#include "weapons/revolver/revolver_parts.h"
#include "weapons/shot_take.h"

namespace gb {

namespace {

using Sprites = std::array<scene::Ref guncontrol::*, guncontrol::kMaxChambers>;
// In each of these tables, entry k - 1 belongs to chamber k, which lets describe() and sprite()
// reach the numbered members by index.
const Sprites kMetak{&guncontrol::metak1, &guncontrol::metak2, &guncontrol::metak3,
                     &guncontrol::metak4, &guncontrol::metak5, &guncontrol::metak6};
const Sprites kBuletUsed{&guncontrol::buletUsed1, &guncontrol::buletUsed2, &guncontrol::buletUsed3,
                         &guncontrol::buletUsed4, &guncontrol::buletUsed5, &guncontrol::buletUsed6};
const Sprites kBullet{&guncontrol::bullet1, &guncontrol::bullet2, &guncontrol::bullet3,
                      &guncontrol::bullet4, &guncontrol::bullet5, &guncontrol::bullet6};
const Sprites kShell{&guncontrol::shell1, &guncontrol::shell2, &guncontrol::shell3,
                     &guncontrol::shell4, &guncontrol::shell5, &guncontrol::shell6};

const Sprites& set_of(guncontrol::Set s) {
  switch (s) {
    case guncontrol::Set::metak: return kMetak;
    case guncontrol::Set::buletUsed: return kBuletUsed;
    case guncontrol::Set::bullet: return kBullet;
    default: return kShell;
  }
}

constexpr float kEmptyStep = 0.07f;   // seconds between chambers when emptying
constexpr float kMoonDelay = 0.1f;    // seconds from a moon clip's request to full chambers
constexpr float kWideAspect = 1.55f;  // "RainGO" has a placement for wide and one for narrower screens
constexpr float kRainZ = -12;

// The angles turn the rain about its y axis, and x is its local position; 358.5 is the same turn
// as -1.5.
struct RainPlacement {
  float wide_angle, wide_x, narrow_angle, narrow_x;
};
constexpr RainPlacement kShortRain{0, -1, 358.5f, -0.5f};
constexpr RainPlacement kMidRain{342, -4.47f, 355, -0.85f};
constexpr RainPlacement kLongRain{337, -5.2f, 345, -3.3f};

}  // namespace

void guncontrol::describe(scene::ScriptClass<guncontrol>& c) {
  c.field("bulletnumberInt", &guncontrol::bulletnumberInt);
  for (int k = 1; k <= kMaxChambers; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    // The field names are built from the chamber number, "metak1" to "metak6" and so on, and must
    // match the names used in the templates.
    const std::string n = std::to_string(k);
    c.field("metak" + n, kMetak[i]).field("buletUsed" + n, kBuletUsed[i]);
    c.field("bullet" + n, kBullet[i]).field("shell" + n, kShell[i]);
  }
  c.field("GlavniGO", &guncontrol::GlavniGO)
      .field("Pucanj", &guncontrol::Pucanj)
      .field("Corak", &guncontrol::Corak)
      .field("CorakPrazni", &guncontrol::CorakPrazni)
      .field("Puni", &guncontrol::Puni)
      .field("moonpuni", &guncontrol::moonpuni)
      .field("PucanjTakes", &guncontrol::PucanjTakes)
      .field("ShortSplit", &guncontrol::ShortSplit)
      .field("MidSplit", &guncontrol::MidSplit)
      .message("metakplus", &guncontrol::metakplus)
      .message("metakminus", &guncontrol::metakminus)
      .message("moon", &guncontrol::moon)
      .message("empty", &guncontrol::empty)
      .message("ugao", &guncontrol::ugao)
      .message("ZvukPucnja", &guncontrol::ZvukPucnja)
      .message("flash", &guncontrol::flash)
      .message("eff", &guncontrol::eff)
      .statics([] {
        bullet1State = bullet2State = bullet3State = bullet4State = bullet5State = bullet6State = 0;
        metakid = 60;
        metakint = 0;
        bulletnumber = 6;
        fire = true;
        metakplustrig = metakminustrig = moontrig = emptytrig = false;
        P = NoOfShots = 0;
      });
}

// There is no range check: a k outside 1 .. 5 gives the state of chamber 6.
int& guncontrol::state(int k) {
  switch (k) {
    case 1: return bullet1State;
    case 2: return bullet2State;
    case 3: return bullet3State;
    case 4: return bullet4State;
    case 5: return bullet5State;
    default: return bullet6State;
  }
}

// k must be 1 .. 6, as k - 1 indexes the table unchecked.
scene::Ref& guncontrol::sprite(Set set, int k) { return this->*set_of(set)[static_cast<std::size_t>(k - 1)]; }

void guncontrol::show(Set set, int k, bool shown) { generic::show_sprite(sprite(set, k), shown); }

void guncontrol::on_enable() { layout_rain(); }

void guncontrol::on_start() {
  NoOfShots = 0;
  layout_rain();
  P = 0;
  brojacmetkova = 0;
  metakint = 0;
  if (bulletnumberInt < 5 || bulletnumberInt > kMaxChambers) {
    // A template value of 4 becomes 5 and 8 becomes 6. The shared bulletnumber is set only after
    // this, so other scripts get the corrected value.
    const int fixed = std::clamp(bulletnumberInt, 5, kMaxChambers);
    scene::log().error("guncontrol.chambers", "guncontrol on \"" + object().path() + "\": bulletnumberInt " +
                                                  std::to_string(bulletnumberInt) + " is not 5 or 6; using " +
                                                  std::to_string(fixed));
    bulletnumberInt = fixed;
  }
  bulletnumber = bulletnumberInt;
  // Runs over all six chambers even for a five-chamber revolver, because the states are static and
  // may hold values from the revolver before.
  for (int k = 1; k <= kMaxChambers; ++k) {
    for (Set s : {Set::metak, Set::buletUsed, Set::bullet, Set::shell}) show(s, k, false);
    state(k) = 0;
  }
}

// The label is written before the requests are handled, so a change made by them shows on the next
// frame at the earliest.
void guncontrol::update() {
  scene::World& w = world();
  if (scene::GameObject* t = w.find(kLabelName))
    if (auto* text = t->get<scene::Text>())
      text->set_text(std::to_string(brojacmetkova) + "/" + std::to_string(bulletnumberInt));

  // Refilling every frame ahead of the requests means a shot in this frame finds a loaded chamber,
  // and its case is replaced on the next frame.
  if (main_init::_unlimitAmmo) {
    metakint = bulletnumber;
    brojacmetkova = bulletnumber;
    for (int k = 1; k <= bulletnumber; ++k) {
      show_loaded(k);
      show(Set::buletUsed, k, false);
      state(k) = 1;
    }
  }
  // metakminus() and moon() lower their own flags. metakplustrig and emptytrig stay raised here,
  // so their handlers run again each frame until another script lowers them.
  if (metakplustrig) metakplus();
  if (metakminustrig) metakminus();
  if (moontrig) moon();
  if (emptytrig) empty();
}

// Each call cancels the pending metakwait(), so a request held over many frames never has more
// than one load waiting.
void guncontrol::metakplus() {
  fire = false;
  stop_routine(metakwait_id_);
  metakwait_id_ = start_routine(metakwait());
}

void guncontrol::metakminus() {
  // Lowered before the cylinder check, so a request made with the cylinder open is dropped and
  // does not fire later, when it closes.
  metakminustrig = false;
  if (lockSC::locktrig) return;
  fire = true;
  // The hammer falls with any pull that gets here, even on an empty chamber, so a hand cocking
  // serves one pull.
  backtriger::cock = false;
  ugao();
}

void guncontrol::moon() {
  moontrig = false;
  start_routine(moonwait());
}

// A new call starts the emptying again from the first chamber. It completes only if no further
// call comes during its 6 x 0.07 = 0.42 s.
void guncontrol::empty() {
  stop_routine(emptywait_id_);
  emptywait_id_ = start_routine(emptywait());
}

scene::Routine guncontrol::metakwait() {
  co_await scene::next_frame();
  // The next chamber along; the search for an empty one goes on from there.
  metakid = metakid < revolver::last_angle(bulletnumber) ? metakid + revolver::kStep : revolver::kStep;
  // `fire` was set to false by metakplus(), so this call loads.
  ugao();
}

// Fills every chamber whatever its state, so fired cases are replaced too and their marks have to
// be hidden.
scene::Routine guncontrol::moonwait() {
  co_await scene::wait_seconds(kMoonDelay);
  for (int k = 1; k <= bulletnumber; ++k) {
    show_loaded(k);
    show(Set::buletUsed, k, false);
    state(k) = 1;
  }
  if (moonpuni) moonpuni->play();
  metakint = bulletnumber;
  brojacmetkova = bulletnumber;
}

// The bullets vanish at once, the rounds and marks one chamber at a time, and the cases last.
// States and counts are cleared only at the end, so until then the chambers still count as
// occupied and a moon clip is refused.
scene::Routine guncontrol::emptywait() {
  for (int k = 1; k <= kMaxChambers; ++k) show(Set::bullet, k, false);
  for (int k = 1; k <= kMaxChambers; ++k) {
    co_await scene::wait_seconds(kEmptyStep);
    show(Set::metak, k, false);
    show(Set::buletUsed, k, false);
  }
  for (int k = 1; k <= kMaxChambers; ++k) {
    show(Set::shell, k, false);
    state(k) = 0;
  }
  metakint = 0;
  brojacmetkova = 0;
}

void guncontrol::ugao() {
  // Each chamber is looked at once at most, so a full cylinder ends the search.
  int looked = 0;
  // The bound of 14 passes leaves room for those that only correct the angle, which `looked` does
  // not count.
  for (int guard = 0; guard < 2 * kMaxChambers + 2; ++guard) {
    // Five chambers end at 300, so 360 is taken as the first chamber again.
    if (metakid == 0 || (metakid == revolver::last_angle(6) && bulletnumber == 5)) {
      metakid = revolver::kStep;
      continue;
    }
    const int k = revolver::chamber_at(metakid);
    // Angles other than the multiples of 60 from 60 to 360 name no chamber, and the call ends with
    // nothing done.
    if (k == 0) return;
    // A shot concerns this chamber alone, with no search for a loaded one.
    if (fire) {
      fire_chamber(k);
      return;
    }
    // A fired case (state 2) counts as occupied. Starting at 60 with chambers 1 and 2 loaded and 3
    // empty, the search passes 120 and loads at 180.
    if (state(k) == 0) {
      load_chamber(k);
      return;
    }
    if (++looked >= bulletnumber) return;
    // With five chambers, 300 steps to 360 here and the next pass turns that into 60.
    metakid = metakid >= revolver::last_angle(6) ? revolver::kStep : metakid + revolver::kStep;
  }
}

// Tinting undoes the grey of an earlier shot. The fired mark is left alone: callers that may
// overwrite a fired chamber hide it themselves.
void guncontrol::show_loaded(int k) {
  show(Set::shell, k, true);
  show(Set::metak, k, true);
  show(Set::bullet, k, true);
  revolver::tint(sprite(Set::metak, k).get(), revolver::kLoadedTint);
}

void guncontrol::load_chamber(int k) {
  show_loaded(k);
  state(k) = 1;
  // The two counts part on firing: after six rounds loaded and two fired, metakint is still 6
  // while the label shows 4. A new round is refused until the cylinder is emptied.
  ++metakint;
  ++brojacmetkova;
  if (Puni) Puni->play();
}

// A fired case and an empty chamber each have their own click and change nothing. Only a loaded
// chamber goes to state 2 and lowers the label's count.
void guncontrol::fire_chamber(int k) {
  switch (state(k)) {
    case 2:
      if (Corak) Corak->play();
      break;
    case 1:
      revolver::tint(sprite(Set::metak, k).get(), revolver::kFiredTint);
      show(Set::buletUsed, k, true);
      state(k) = 2;
      ZvukPucnja();
      flash();
      --brojacmetkova;
      break;
    default:
      if (CorakPrazni) CorakPrazni->play();
      break;
  }
}

void guncontrol::ZvukPucnja() {
  // Counted before the check for a sound source, so a shot without one still counts.
  ++NoOfShots;
  scene::World& w = world();
  scene::AudioSource* a = Pucanj.get();
  if (!a) return;
  // Without takes, the source keeps the clip it has. Forest takes precedence when both
  // surroundings are switched on.
  if (!PucanjTakes.empty()) a->clip = weapons::next_take(w, PucanjTakes, last_take_);
  const weapons::ShotVariation v = weapons::vary_shot(w);
  a->set_volume(v.volume);
  // The forest and city surroundings are heard as their reverb on the shot.
  a->output = stage_toggle(SettingsToggle::forest) ? kForestGroup
              : stage_toggle(SettingsToggle::city)   ? kCityGroup
                                                     : kDefaultGroup;
  revolver::play_at(a, v.pitch);
}

void guncontrol::flash() {
  scene::World& w = world();
  // The effects of the shot run on the "trigger" object, not through this class's own eff().
  w.send_message(kTriggerName, "eff");
  ++P;
  if (scene::GameObject* g = GlavniGO.get())
    if (auto* anim = g->get<scene::AnimationPlayer>()) {
      // Rewinding makes a shot fired during the recoil of the last one start the clip afresh.
      if (scene::AnimState* s = anim->state(kRecoilClip)) s->set_normalized_time(0);
      anim->play(kRecoilClip);
    }
}

void guncontrol::eff() { revolver::muzzle_effects(*this, {}, nullptr); }

void guncontrol::layout_rain() {
  scene::World& w = world();
  scene::GameObject* rain = w.find(kRainName);
  RainGO = rain;
  if (!rain) return;
  StartRainRot = rain->local_euler().z;
  const scene::Camera* cam = w.main_camera();
  // Here an aspect of exactly 1.55 already counts as wide.
  const bool wide = (cam ? cam->aspect() : w.input().aspect()) >= kWideAspect;
  // ShortSplit wins if both flags are set, and neither means the long placement. MidSplit at an
  // aspect of 1.78 gives an angle of 342 and x = -4.47.
  const RainPlacement& p = ShortSplit ? kShortRain : MidSplit ? kMidRain : kLongRain;
  rain->set_local_euler({0, wide ? p.wide_angle : p.narrow_angle, 0});
  rain->set_local_position({wide ? p.wide_x : p.narrow_x, 0, kRainZ});
}

}  // namespace gb
