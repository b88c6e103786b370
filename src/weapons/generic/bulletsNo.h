// bulletsNo.h: the round counter on "gui_bullets". It owns the round count
// of the generic weapons (magazine and chamber together; the shotguns and the
// break-action launcher use it too) and the capacity of one magazine, copied
// every frame from its template field, and writes "count/capacity" into the
// label "txt_bullets_num". An empty weapon is never charged.
#pragma once

#include "scene/ref.h"
#include "scene/script_class.h"
#include "scene/ui.h"

namespace gb {

class bulletsNo : public scene::Script {
 public:
  static constexpr const char* kName = "bulletsNo";
  static void describe(scene::ScriptClass<bulletsNo>& c) {
    c.field("brojMetkova", &bulletsNo::brojMetkova)
        .message("inc_bulets", &bulletsNo::inc_bulets)
        .message("dec_bulets", &bulletsNo::dec_bulets)
        .message("set_bulets", &bulletsNo::set_bulets)
        .statics([] {
          Bullets = 0;
          max_bullets = 0;
        });
  }

  static constexpr const char* kObjectName = "gui_bullets";
  static constexpr const char* kLabelName = "txt_bullets_num";
  // set_bulets with this count leaves the weapon uncharged.
  static constexpr int kUncharging = 100;

  // Rounds in the weapon: magazine and chamber together.
  static inline int Bullets = 0;
  // Capacity of one magazine.
  static inline int max_bullets = 0;

  int brojMetkova = 0;   // template: capacity
  scene::Ref repetir;    // the action part "rel_button"
  scene::CRef<scene::Text> label;

  void on_start() override;
  void update() override;

  void inc_bulets();
  // Nothing while ammunition is unlimited; never below 0.
  void dec_bulets();
  void set_bulets(int i);

  // The counter on "gui_bullets", or null.
  static bulletsNo* on_stage(scene::World& w);
};

}  // namespace gb
