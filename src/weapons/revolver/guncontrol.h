// guncontrol.h: the revolver's controller, on an object of its own (not on
// "trigger", so each shot runs its effects once). It keeps the state of every
// chamber, the current chamber as an angle (`metakid`, see cylinder_angle.h)
// and the count on "txt_bullets_num", and acts every frame on the requests the
// trigger, the rounds, the moon clip and the ejector raise through its shared
// flags: load one round, fire, fill from a moon clip, empty. It plays the
// shot, hammer and loading sounds and shows the round, case and fired-mark
// sprites of each chamber.
#pragma once

#include <array>
#include <vector>

#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

class guncontrol : public scene::Script {
 public:
  static constexpr const char* kName = "guncontrol";
  static void describe(scene::ScriptClass<guncontrol>& c);

  static constexpr int kMaxChambers = 6;
  static constexpr const char* kLabelName = "txt_bullets_num";
  static constexpr const char* kTriggerName = "trigger";
  static constexpr const char* kRainName = "RainGO";
  static constexpr const char* kRecoilClip = "gunshake";
  // Mixer groups of the shot: the stage's sound surroundings.
  static constexpr const char* kDefaultGroup = "default";
  static constexpr const char* kForestGroup = "forest";
  static constexpr const char* kCityGroup = "city";

  // Chamber states: 0 empty, 1 loaded, 2 fired case.
  static inline int bullet1State = 0, bullet2State = 0, bullet3State = 0, bullet4State = 0, bullet5State = 0,
                    bullet6State = 0;
  // Angle of the current chamber, 60 .. 360; kept from one revolver to the next.
  static inline int metakid = 60;
  // Rounds put in since the cylinder was last emptied (firing keeps it).
  static inline int metakint = 0;
  // Number of chambers of the revolver on the stage.
  static inline int bulletnumber = 6;
  // The chamber operation now running fires (true) or loads (false).
  static inline bool fire = true;
  // Requests: load one round, fire, fill from a moon clip, empty.
  static inline bool metakplustrig = false, metakminustrig = false, moontrig = false, emptytrig = false;
  // Shots fired, for the advertisement pacing of the latch.
  static inline int P = 0, NoOfShots = 0;

  // State of chamber k (1 .. 6).
  static int& state(int k);

  // The four sprites of a chamber: the round seen in it, its fired mark, its
  // bullet and its case.
  enum class Set { metak, buletUsed, bullet, shell };

  // ---- template -------------------------------------------------------------
  int bulletnumberInt = 6;
  // Per chamber k: the round seen in it (white when loaded, grey when fired),
  // its fired mark, its bullet and its case.
  scene::Ref metak1, metak2, metak3, metak4, metak5, metak6;
  scene::Ref buletUsed1, buletUsed2, buletUsed3, buletUsed4, buletUsed5, buletUsed6;
  scene::Ref bullet1, bullet2, bullet3, bullet4, bullet5, bullet6;
  scene::Ref shell1, shell2, shell3, shell4, shell5, shell6;
  scene::Ref GlavniGO;
  scene::CRef<scene::AudioSource> Pucanj, Corak, CorakPrazni, Puni, moonpuni;
  // Takes of the shot: each shot plays one of them, never the last one again.
  std::vector<scene::AudioClipPtr> PucanjTakes;
  bool ShortSplit = false, MidSplit = false;

  // ---- run time ---------------------------------------------------------------
  int brojacmetkova = 0;  // the count shown by the label
  float StartRainRot = 0;
  scene::Ref RainGO;

  void on_enable() override;
  void on_start() override;
  void update() override;

  void metakplus();
  void metakminus();
  void moon();
  void empty();
  // The chamber operation (load or fire) on the chamber at metakid.
  void ugao();
  void ZvukPucnja();
  void flash();
  void eff();

 private:
  scene::Routine metakwait();
  scene::Routine moonwait();
  scene::Routine emptywait();
  // The sprite of chamber k (1 .. 6) in one of the four sets.
  scene::Ref& sprite(Set set, int k);
  void show(Set set, int k, bool shown);
  void layout_rain();
  void load_chamber(int k);
  void fire_chamber(int k);
  void show_loaded(int k);
  scene::RoutineId metakwait_id_{}, emptywait_id_{};
  int last_take_ = -1;
};

}  // namespace gb
