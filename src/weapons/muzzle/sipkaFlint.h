// sipkaFlint.h: the musket's ramrod. A press (or action button 9) draws it,
// rams the charge and puts it back (2.48 s); with powder and ball in, the
// charge counts as rammed (`rodRammed`) and the ball at the muzzle ("Zrno")
// disappears into the barrel. A detached ramrod works only with the rifle
// upright; lying down it refuses and asks the flask for a hint.
#pragma once

#include <cstddef>

#include "scene/audio_source.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"
#include "scene/sprite_renderer.h"

namespace gb {

class sipkaFlint : public scene::Script {
 public:
  static constexpr const char* kName = "sipkaFlint";
  static void describe(scene::ScriptClass<sipkaFlint>& c) {
    c.field("sipkaOdvojena", &sipkaFlint::sipkaOdvojena)
        .field("izvlacenje", &sipkaFlint::izvlacenje)
        .field("prvoNab", &sipkaFlint::prvoNab)
        .field("nabijanje", &sipkaFlint::nabijanje)
        .field("uvlacenje", &sipkaFlint::uvlacenje)
        .field("cekaj", &sipkaFlint::cekaj)
        .message("IskljuciZrno", &sipkaFlint::IskljuciZrno)
        .statics([] { rodRammed = animRun = prstDole = false; });
  }

  static constexpr const char* kBallName = "Zrno";

  // The charge has been rammed.
  static inline bool rodRammed = false;
  // The ramrod is working.
  static inline bool animRun = false;
  // A finger is on the ramrod, or its action button is held.
  static inline bool prstDole = false;

  bool sipkaOdvojena = false;  // detached ramrod: only with the rifle upright
  scene::AudioClipPtr izvlacenje, prvoNab, nabijanje, uvlacenje, cekaj;
  scene::CRef<scene::AudioSource> rodAudio;
  scene::Ref Zrno;
  scene::CRef<scene::SpriteRenderer> ZrnoSR;

  void on_enable() override;
  void on_start() override;
  void on_press() override;
  void on_release() override { prstDole = false; }
  // Hides the ball at the muzzle once the charge is rammed.
  void IskljuciZrno();

  // One step of the ramming's sounds: its wait after the previous step and what it does.
  enum class Step;
  struct Beat;

 private:
  scene::Routine zvuci();
  scene::Routine zvuciTarvel();
  scene::Routine ramming(const Beat* beats, std::size_t count);
  void sound(const scene::AudioClipPtr& clip);
};

}  // namespace gb
