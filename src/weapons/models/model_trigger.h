// model_trigger.h: the firing cycle shared by the per-model triggers. Each
// member (trigger_script, trigger_script_g36c, ...) is a class of its own,
// with its own shared statics, that hands this base its row: the names of
// its companions' flags and scene objects, its timing, its trigger clips, how
// it sounds the shot and cycles the slide. A few members add steps of their
// own by overriding the hooks at the end of the class.
//
// One press: every frame the pointer is held over the trigger, a tick is
// taken at most once per fireRate seconds. The first tick pulls the trigger
// and gives the dry-click feedback; ticks then fire by the member's mode.
// A shot: muzzle flash, shot effects, trigger clip and the case in the port,
// the shot sound, the recoil clip on "MasterParent", the case ejected and
// its landing sound, the slide cycled and one round off the counter.
#pragma once

#include <vector>

#include "scene/animation.h"
#include "scene/audio_source.h"
#include "scene/particle_emitter.h"
#include "scene/ref.h"
#include "scene/script_class.h"

namespace gb {

struct TriggerRow {
  // How ticks fire.
  enum class Fire {
    selector,     // four-position lever: single-shot positions latch, automatic fires every tick, safe nothing
    every_tick,   // every tick attempts a shot; the shot's gate refuses on safe
    after_first,  // every tick but the first of a press, which only pulls the trigger
    member,       // the member's own mode (fire_tick)
  };
  // The dry click of the first tick of a press.
  enum class Feedback {
    always,         // once, whatever the weapon's state
    per_condition,  // once for each of: not cocked, on safe, no magazine, count 0
    after_attempt,  // the same conditions, after the tick's shot attempt, each replaying the pull
    by_position,    // after_attempt in the selector's single-shot positions, else always
  };
  // What the shot does with the trigger's clips.
  enum class ShotClip { none, play, pull };
  // How the shot sounds on the trigger's audio source.
  enum class Sound {
    one_shot,        // over whatever plays
    restart,         // the source's clip restarted
    relay,           // the take set on the source of "SoundObj" and "Pucanj" sent to "SoundEff", which plays it
  };
  // How each shot cycles the slide target.
  enum class Slide {
    none,        // the member's WaitShells does it
    messages,    // slide_back on the shot, slide_fwd in WaitShells, sent to the target's scripts
    cross_fade,  // the target's clip slide_back from its start at slide_speed, then from its end at slide_return
    clips,       // slide_back then slide_fwd played outright on the target, both on the shot
  };

  // ---- shared flags of the model line ----
  int* P = nullptr;                // the trigger's shot count
  bool* pressed = nullptr;         // the trigger's first-press flag
  const bool* cocked = nullptr;    // the cocking handle's chambered-round flag (null: no handle)
  const bool* magazine = nullptr;  // the magazine-in flag (null: not read)
  const int* count = nullptr;      // the counter's round count
  const bool* safe = nullptr;      // the selector's safe position (null: no selector)
  const bool* single[2]{};         // selector positions that fire single shots (Fire::selector)
  const bool* open = nullptr;      // a cover the shot needs open (null: none); closed, it is a dry-click reason

  // ---- scene objects and messages ----
  const char* counter_object = "gui_bullets";  // found at each shot
  const char* decrement = "dec_bulets";      // its decrement message
  const char* slide_target = nullptr;
  int* step = nullptr;                    // a counter each shot adds 1 to (null: none)

  // ---- timing ----
  float fireRate = 0;
  const char* recoil = nullptr;  // clip on "MasterParent"
  float recoil_out = 0, recoil_delay = 0, recoil_return = 0;
  float shell_sound_delay = 0, eject_delay = 0;

  // ---- trigger clips ----
  const char* pull_clip = "trigger_back";     // cross-faded in at pull_speed (played outright when release_clip is set)
  const char* release_clip = nullptr;  // null: pull_clip cross-faded from its end at release_speed
  float pull_speed = 0, release_speed = 0;
  ShotClip shot_clip = ShotClip::play;  // play: pull_clip played outright; pull: trigger_back

  Fire fire = Fire::every_tick;
  Feedback feedback = Feedback::always;
  Sound sound = Sound::restart;
  float pitch = 0;  // the shot's pitch before its variation (0: 1)
  Slide slide = Slide::none;
  const char* slide_back = nullptr;  // message or clip
  const char* slide_fwd = nullptr;
  float slide_speed = 0, slide_return = 0;
  bool second_effects = false;  // the case ejection runs the shot effects again

  // ---- pistols ----
  const char* shot_field = "GunShot";  // the template's name of the shot clip
  bool* click = nullptr;               // fired in this press: the gate needs it clear, a shot sets it, release clears it
  bool replay_release = false;         // a release after a shot plays the trigger forward a second time
  bool magazine_if_limited = false;    // the no-magazine click only while ammunition is limited
  bool clip_every_call = false;        // every shot attempt plays pull_clip outright, before the gate
  // The hammer, dropped and cocked again by every shot: its flag, and its
  // object, sent "b_trig_fwd" then "b_trig_back" (or played hammer_fwd then
  // hammer_back outright when those are set).
  bool* hammer = nullptr;
  const char* hammer_object = nullptr;
  const char* hammer_fwd = nullptr;
  const char* hammer_back = nullptr;
  // The last round (count 1, ammunition limited) holds the slide back: the
  // slide is sent slide_back again, this flag is set and the slide stop, if
  // any, plays its clip.
  bool* slide_held = nullptr;
  const char* slide_stop_object = nullptr;
  const char* slide_stop_clip = nullptr;
  // Sent to the slide 0.05 s after it returns; the slide returns only while
  // rounds are left (null: it always returns, with no message).
  const char* slide_sound = nullptr;
};

class model_trigger : public scene::Script {
 public:
  static constexpr const char* kMasterParent = "MasterParent";
  static constexpr const char* kFlashName = "eff_pucaj";
  static constexpr const char* kCasesName = "Caure";
  // The shot's smoke: faint puffs out of the muzzle and a wisp from the port.
  static constexpr const char* kMuzzleSmokeName = "Smoke";
  static constexpr const char* kPortSmokeName = "SmokeC";
  static constexpr int kSmokePuffs = 15;
  static constexpr const char* kDummyShellName = "Caura11";
  static constexpr const char* kRelayName = "SoundEff";
  static constexpr const char* kRelaySoundName = "SoundObj";

  explicit model_trigger(const TriggerRow& row) : row_(row) { fireRate = row.fireRate; }

  // The template fields and the statics' reset of member T.
  template <class T>
  static void describe_member(scene::ScriptClass<T>& c) {
    c.field("fireRate", static_cast<float T::*>(&model_trigger::fireRate))
        .field(T::kRow.shot_field, static_cast<scene::AudioClipPtr T::*>(&model_trigger::GunShot))
        .field("GunShotVariants", static_cast<std::vector<scene::AudioClipPtr> T::*>(&model_trigger::GunShotVariants))
        .field("FlashSprites", static_cast<std::vector<scene::SpritePtr> T::*>(&model_trigger::FlashSprites))
        .field("Shells_falls", static_cast<scene::AudioClipPtr T::*>(&model_trigger::Shells_falls))
        .field("Locked", static_cast<scene::AudioClipPtr T::*>(&model_trigger::Locked))
        .statics([] {
          *T::kRow.P = 0;
          if (T::kRow.pressed) *T::kRow.pressed = false;
          if (T::kRow.click) *T::kRow.click = false;
        });
  }

  const TriggerRow& row() const { return row_; }

  // ---- template ----
  float fireRate;
  scene::AudioClipPtr GunShot, Shells_falls, Locked;
  // Further takes of the shot; a shot never plays the take of the shot before.
  std::vector<scene::AudioClipPtr> GunShotVariants;
  // Pictures of the muzzle flash, one drawn at random per shot.
  std::vector<scene::SpritePtr> FlashSprites;

  // ---- run time ----
  scene::CRef<scene::ParticleEmitter> MuzzleSmoke, PortSmoke;
  double nextFire = 0;
  bool opalio_single_ne_pucaj_vise = false;  // this press has used its shot
  bool opalio_cekaj = false;                 // Pucaj is running
  bool pressed_ = false;                     // the first-press flag of a member that keeps it per instance
  float audsrc = 1;                          // pitch of the last shot

  void on_enable() override;
  void on_start() override;
  void on_hover() override;
  void on_release() override;

  // One shot attempt.
  void Pucaj();
  void trigger_back();
  void trigger_fwd();
  // One case out of the port (and, in some members, the shot effects again).
  void ShellsAnim();

 protected:
  // The member's own mode (Fire::member), run on a tick.
  virtual void fire_tick() {}
  // Release steps of the member, after the shared ones.
  virtual void released() {}
  // Ejection: by default waits eject_delay, hides the case in the port,
  // ejects it and returns the slide.
  virtual scene::Routine WaitShells();

  bool on_safe() const { return row_.safe && *row_.safe; }
  bool& pressed() { return row_.pressed ? *row_.pressed : pressed_; }
  bool is_cocked() const { return !row_.cocked || *row_.cocked; }
  bool is_open() const { return !row_.open || *row_.open; }
  void hide_dummy_shell();
  void shot_effects();
  scene::AnimationPlayer* slide_player() const;

 private:
  void first_press(bool replay);
  void pistol_steps();
  bool single_position() const;
  void shot_sound();
  const scene::AudioClipPtr& pick_take();
  scene::Routine Shells();
  scene::Routine WaitAnim();

  const TriggerRow& row_;
  scene::CRef<scene::AnimationPlayer> anim_, bta_;
  scene::CRef<scene::AudioSource> aud_;
  scene::CRef<scene::ParticleEmitter> CauraEff;
  scene::Ref DummyShell;
  int last_take_ = -1;
  scene::AudioClipPtr take_;  // the take picked last
};

}  // namespace gb
