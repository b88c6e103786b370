// drag_item.h: the drag-and-drop that the musket's loose loading items
// (powder flask, ball, cap) share. The player drags the item onto its target
// volume (the muzzle, tagged "cev", or the nipple, tagged "cap") or presses
// its action button; the item's script then puts it in or sends it back to
// rest. The item keeps the pending help routines it started, so a later help
// request can cancel them, and places the pointing hint "HelpMe" under its
// hint parent.
#pragma once

#include <string>
#include <vector>

#include "scene/audio_source.h"
#include "scene/math.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script.h"
#include "scene/script_class.h"

namespace scene {
class Animator;
}

namespace gb::muzzle {

inline constexpr const char* kHintTemplate = "HelpMe";
inline constexpr const char* kHintCopy = "HelpMe(Clone)";
inline constexpr float kHintScale = 2.1f;

struct DragItem {
  // The template fields every item has, on the script class T that holds
  // its DragItem as `item`.
  template <class T>
  static void fields(scene::ScriptClass<T>& c) {
    c.field("distance", &T::item, &DragItem::distance)
        .field("GO_To_Transform", &T::item, &DragItem::GO_To_Transform)
        .field("grenadeIn", &T::item, &DragItem::grenadeIn)
        .field("PatronOff", &T::item, &DragItem::PatronOff);
  }

  // ---- template ----
  float distance = 20;         // drag depth: the item is held at distance - 1.5 in front of the camera
  scene::Ref GO_To_Transform;  // parent of the help hint
  scene::AudioClipPtr grenadeIn, PatronOff;

  // ---- run time ----
  bool MousePress = false;  // the current insertion comes from a drag, not a button
  bool entered = false;     // the item is inside its target volume
  scene::CRef<scene::AudioSource> grA;
  std::vector<scene::RoutineId> pendingHelp;

  // A drag frame: the item's animator off, the item under the finger.
  void drag(scene::Script& s);
  // Trigger volumes: inside while over a collider tagged `tag`.
  void enter(const scene::GameObject& other, const char* tag);
  void exit() { entered = false; }
  void patron_off() const;
  // The item's own animator (null when it has none), and switching it.
  static scene::Animator* animator(scene::Script& s);
  static void set_animator(scene::Script& s, bool on);

  // Help routines started by an item, stopped all at once.
  void start_help(scene::Script& s, scene::Routine r);
  void stop_help(scene::Script& s);
  // The help request: a new routine when no hint shows, else the pending ones stopped.
  void request_help(scene::Script& s, scene::Routine r);
  // A new routine only when no hint shows.
  void help_if_none(scene::Script& s, scene::Routine r);

  // A hint copy under GO_To_Transform; at `local` unless it is null (then
  // where it was made). Null when the resource is missing.
  scene::GameObject* place_hint(scene::World& w, const scene::Vec3* local) const;
};

// A hint is on the screen.
bool hint_shows(const scene::World& w);

}  // namespace gb::muzzle
