// model_counter.cpp: a per-model round count and its label.
#include "weapons/models/model_counter.h"

#include <string>

#include "scene/log.h"
#include "scene/world.h"
#include "stage/main_init.h"

namespace gb {

// Keeps a weapon's round count through the row's pointers and redraws it each frame. Messages
// change the number; update alone turns a count of 0 into a cleared cocked flag.
void model_counter::on_start() {
  *row_.max_bullets = row_.capacity;
  scene::GameObject* t = world().find(row_.label);
  label_ = t ? t->get<scene::Text>() : nullptr;
  if (!label_)
    scene::log().error("model_counter.no_label", std::string("Couldn't find an object with tag '") + row_.label + "' . ");
  *row_.count = 0;
}

void model_counter::update() {
  // Retries the lookup while there is no label, so one that appears later is picked up.
  if (!label_)
    if (scene::GameObject* o = world().find(row_.label)) label_ = o->get<scene::Text>();
  if (scene::Text* t = label_.get()) t->set_text(std::to_string(*row_.count) + "/" + std::to_string(*row_.max_bullets));
  if (row_.cocked && *row_.count == 0) *row_.cocked = false;
}

void model_counter::dec_bulets() {
  if (main_init::_unlimitAmmo) return;
  if (--*row_.count < 0) *row_.count = 0;
}

// Not clamped: a magazine plus a chambered round may exceed the capacity, as in 31/30.
void model_counter::set_bulets(int value) { *row_.count = value; }

}  // namespace gb
