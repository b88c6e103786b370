// extra_models.cpp: the extra-models page: its entries and the way from an
// entry to the gun stage.
#include "menus/extra_models.h"

#include <algorithm>
#include <cmath>

#include "scene/log.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"

namespace gb {

namespace {

// Builds the page's grid once by copying a hidden entry, and turns a tap on a copy into a switch
// of object groups. The model lists are parallel, with the names setting the count; a copy's
// button carries its index as the call argument, by which open finds the template. The choice is
// stored in shared state before the stage groups are switched on, so scripts that wake there can
// already read it.
void set_active(const scene::Ref& r, bool on) {
  if (scene::GameObject* o = r.get()) o->set_active(on);
}

}  // namespace

void extra_models::on_enable() {
  if (!made_) make_entries();
}

void extra_models::make_entries() {
  // Set before the checks, so a page without a list or entry logs its error once and is not tried
  // again at the next showing.
  made_ = true;
  scene::GameObject* list = List.get();
  scene::GameObject* entry = Entry.get();
  if (!list || !entry) {
    scene::log().error("models.no_entry", "the extra-models page has no \"List\" or no \"Entry\" to copy");
    return;
  }
  entry->set_active(false);
  const std::size_t n = names.size();
  if (templates.size() != n || pictures.size() != n || buttons.size() != n)
    scene::log().error("models.lists_differ", "the extra-models lists differ in length: " + std::to_string(n) +
                                                  " names, " + std::to_string(templates.size()) + " templates, " +
                                                  std::to_string(pictures.size()) + " pictures, " +
                                                  std::to_string(buttons.size()) + " button sets");
  if (n == 0) return;

  // A grid of kColumns, centred in the list and shrunk when its rows overflow.
  const int cols = std::min<int>(kColumns, static_cast<int>(n));
  // Rounds up: 9 models in 4 columns give (9 + 3) / 4 = 3 rows.
  const int rows = static_cast<int>((n + kColumns - 1) / kColumns);
  const scene::RectLayout* area = list->rect();
  const float area_h = area ? area->size_delta.y : rows * (kCellHeight + kGap);
  const float area_w = area ? area->size_delta.x : cols * (kCellWidth + kGap);
  // Rows need one gap fewer than there are rows, so a gap is added to the area before it is
  // divided by full pitches. Two rows in a height of 620 give 640 / 640 = 1, an exact fit; larger
  // areas are capped at 1.
  const float scale = std::min({1.0f, (area_h + kGap) / (rows * (kCellHeight + kGap)),
                                (area_w + kGap) / (cols * (kCellWidth + kGap))});
  const float pitch_x = (kCellWidth + kGap) * scale, pitch_y = (kCellHeight + kGap) * scale;

  scene::World& w = world();
  for (std::size_t i = 0; i < n; ++i) {
    scene::GameObject& e = w.instantiate(*entry, list);
    e.set_name(names[i]);
    const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
    // A short last row is centred by its own count: of 9 models, row 2 holds 9 - 8 = 1, which
    // lands at x 0.
    const int in_row = row == rows - 1 ? static_cast<int>(n) - row * kColumns : cols;
    if (scene::RectLayout* r = e.rect()) r->size_delta = {kCellWidth * scale, kCellHeight * scale};
    e.set_anchored_position({(col - (in_row - 1) / 2.0f) * pitch_x, ((rows - 1) / 2.0f - row) * pitch_y, 0});
    if (scene::GameObject* label = e.find(kLabelName))
      if (auto* t = label->get<scene::Text>()) t->set_text(names[i]);
    if (scene::GameObject* picture = e.find(kPictureName))
      if (auto* img = picture->get<scene::UiImage>()) img->sprite = i < pictures.size() ? pictures[i] : nullptr;
    if (auto* b = e.get<scene::Button>())
      for (scene::UiCall& call : b->on_click)
        if (call.method == kOpenMethod) call.arg = static_cast<int>(i);
    e.set_active(true);
  }
}

void extra_models::open(int i) {
  const bool known = i >= 0 && static_cast<std::size_t>(i) < names.size();
  // For a negative index this wraps to a huge value; the test of known comes first below, so it is
  // not used to index then.
  const std::size_t k = static_cast<std::size_t>(i);
  if (!known || k >= templates.size() || !templates[k]) {
    scene::log().error("models.no_template", "extra model " + std::to_string(i) +
                                                 (known ? " (\"" + names[k] + "\")" : std::string()) +
                                                 " has no template; the page stays");
    return;
  }
  chosen = {templates[k], names[k], k < buttons.size() ? buttons[k] : std::vector<int>{}};
  object().set_active(false);
  set_active(Carousel, false);
  set_active(InitMain, true);
  set_active(InitMenuMain, true);
  set_active(Init1, false);
  set_active(InitMenu, false);
}

void extra_models::close() { object().set_active(false); }

}  // namespace gb
