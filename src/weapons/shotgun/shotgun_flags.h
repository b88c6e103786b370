// shotgun_flags.h: the state of the shotgun's action that the tube loader
// (DragObject) reads. The action script owns these two flags and resets them
// when it starts (it may expose them as its own statics by reference); the
// loader only reads them, so either can be built before the other.
#pragma once

namespace gb::shotgun_flags {

// The action is closed and the tube may be loaded.
inline bool desno = false;
// A live round is in the chamber (one extra round fits in the tube).
inline bool OnceReloaded = false;

}  // namespace gb::shotgun_flags
