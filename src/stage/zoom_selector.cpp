// zoom_selector.cpp: the zoom button's view of the fire selector scripts.
#include "stage/zoom_selector.h"

#include "scene/object.h"

#if __has_include("weapons/generic/swipeHoriz.h")
#include "weapons/generic/swipeHoriz.h"
// Set only when the header is found, so swipe_flag names the class only where it is declared.
#define GB_HAVE_SWIPE_HORIZ 1
#endif
#if __has_include("weapons/shotgun/swipeLockShotgun.h")
#include "weapons/shotgun/swipeLockShotgun.h"
#define GB_HAVE_SWIPE_LOCK_SHOTGUN 1
#endif

namespace gb::zoom_selector {

bool* swipe_flag(scene::GameObject& lock) {
#ifdef GB_HAVE_SWIPE_HORIZ
  // Points into the script itself: writes change the selector, and the pointer must not outlive
  // it.
  if (auto* s = lock.get<swipeHoriz>()) return &s->zoomLock;
#endif
  (void)lock;
  return nullptr;
}

bool* shotgun_flag(scene::GameObject& lock) {
#ifdef GB_HAVE_SWIPE_LOCK_SHOTGUN
  if (auto* s = lock.get<swipeLockShotgun>()) return &s->zoomLock;
#endif
  (void)lock;
  // Null both when the class is not compiled in and when `lock` does not carry it.
  return nullptr;
}

}  // namespace gb::zoom_selector
