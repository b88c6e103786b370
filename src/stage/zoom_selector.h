// zoom_selector.h: what the zoom button (btn_Zoom) needs to know of the
// weapon's fire selector, the object "lock": which of the two selector
// scripts it carries and their zoomLock flag. The selector classes belong to
// the weapon folders; this file is the one place that reaches into them, and
// it compiles to "no selector script" while a class is not in the tree yet
// (a template cannot name a class that is not registered).
#pragma once

namespace scene {
class GameObject;
}

namespace gb::zoom_selector {

// The zoomLock flag of the generic selector (swipeHoriz) on `lock`, or null
// when the object carries none.
bool* swipe_flag(scene::GameObject& lock);
// The same for the shotgun's selector (swipeLockShotgun).
bool* shotgun_flag(scene::GameObject& lock);

}  // namespace gb::zoom_selector
