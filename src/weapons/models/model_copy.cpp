// model_copy.cpp: an object template copied under an anchor of the weapon.
#include "weapons/models/model_copy.h"

#include <string>

#include "scene/log.h"
#include "scene/resources.h"

namespace gb {

// Makes a child copy of a template at a named anchor, resolving both first so that a failure
// creates nothing.
scene::GameObject* copy_under(scene::World& w, const char* tpl, const char* anchor) {
  scene::GameObject* at = w.find(anchor);
  scene::TemplatePtr t = w.services().resources ? w.resources().load_template(tpl) : nullptr;
  if (!at || !t) {
    // With both missing, the message names only the anchor.
    scene::log().error("model_copy.missing", std::string("no ") + (at ? "template \"" + std::string(tpl) : "anchor \"" + std::string(anchor)) +
                                                 "\" for an ejected copy");
    return nullptr;
  }
  scene::GameObject& copy = w.instantiate(t, at->position(), scene::Quat::identity(), at);
  // Local scale is relative to the anchor, so the anchor's own scale still applies.
  copy.set_local_scale({1, 1, 1});
  return &copy;
}

}  // namespace gb
