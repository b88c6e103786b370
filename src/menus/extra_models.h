// extra_models.h: the extra-models page "PanelModels" of the menu screen,
// opened by the button beside the weapon carousel. It lists every extra model
// (a template that no carousel position uses) with its picture and name, one
// entry a model, made from the hidden entry "Entry" when the page is first
// shown; a tap on an entry opens the gun stage with that model. The lists of
// models (template, name, picture, action buttons) are written into the scene
// by the weapon art generator from the weapon manifest. The choice lives
// only while the stage shows it: nothing of it is stored, and the menu
// position, the weapon order and the weapon table stay as they are.
#pragma once

#include <string>
#include <vector>

#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/script_class.h"

namespace gb {

class extra_models : public scene::Script {
 public:
  static constexpr const char* kName = "extra_models";
  static void describe(scene::ScriptClass<extra_models>& c) {
    c.field("templates", &extra_models::templates)
        .field("names", &extra_models::names)
        .field("pictures", &extra_models::pictures)
        .field("buttons", &extra_models::buttons)
        .field("List", &extra_models::List)
        .field("Entry", &extra_models::Entry)
        .field("Init1", &extra_models::Init1)
        .field("InitMenu", &extra_models::InitMenu)
        .field("InitMain", &extra_models::InitMain)
        .field("InitMenuMain", &extra_models::InitMenuMain)
        .field("Carousel", &extra_models::Carousel)
        .message("open", &extra_models::open)
        .message("close", &extra_models::close)
        .statics([] { chosen = {}; });
  }

  static constexpr const char* kPageName = "PanelModels";
  static constexpr const char* kPictureName = "Picture";
  static constexpr const char* kLabelName = "Label";
  static constexpr const char* kOpenMethod = "open";
  // Entries go in rows of this many; a full list shrinks them to fit.
  static constexpr int kColumns = 4;
  static constexpr float kCellWidth = 430, kCellHeight = 300, kGap = 20;

  // What the gun stage shows instead of the carousel's weapon.
  struct Choice {
    scene::TemplatePtr tpl;     // null: the weapon of the menu position
    std::string name;
    std::vector<int> buttons;  // action buttons 1..9 shown for it
  };
  static inline Choice chosen;
  // Back to the carousel's weapon (a pick in the carousel, leaving the stage).
  static void forget() { chosen = {}; }

  // One entry a model, by index, as the generator writes them.
  std::vector<scene::TemplatePtr> templates;
  std::vector<std::string> names;
  std::vector<scene::SpritePtr> pictures;
  std::vector<std::vector<int>> buttons;
  // The entries' container and the hidden entry they are copied from.
  scene::Ref List, Entry;
  // The object groups of the two screens and the carousel page.
  scene::Ref Init1, InitMenu, InitMain, InitMenuMain, Carousel;

  void on_enable() override;

  // Opens the gun stage with model `i`; a bad index is logged and the page stays.
  void open(int i);
  // Hides the page (its close button, the Back key).
  void close();

 private:
  void make_entries();
  bool made_ = false;
};

}  // namespace gb
