// spas_bullets.h: the pump shotgun's round counter on "spas_gui_bullets":
// shells in the tube plus the chambered one, shown as "count/5" on
// "txt_bullets_num". The tube takes five shells, six counting a chambered one.
#pragma once

#include "scene/ref.h"
#include "scene/script_class.h"
#include "scene/ui.h"

namespace gb {

class spas_bullets : public scene::Script {
 public:
  static constexpr const char* kName = "spas_bullets";
  static void describe(scene::ScriptClass<spas_bullets>& c) {
    c.message("dec_bulets_spas", &spas_bullets::dec_bulets_spas)
        .message("inc_bulets_spas", &spas_bullets::inc_bulets_spas)
        .statics([] {
          Bullets_SP = 0;
          max_bullets = kTube;
          full_sp = false;
        });
  }

  static constexpr int kTube = 5;
  static constexpr const char* kLabelName = "txt_bullets_num";

  static inline int Bullets_SP = 0;       // tube plus chamber
  static inline int max_bullets = kTube;  // the displayed maximum
  static inline bool full_sp = false;     // no more shells may be loaded

  scene::CRef<scene::Text> label;

  void on_start() override;
  void update() override;

  // Nothing while ammunition is unlimited; never below 0.
  void dec_bulets_spas();
  void inc_bulets_spas();

  static spas_bullets* on_stage(scene::World& w);
};

}  // namespace gb
