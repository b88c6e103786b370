// pump_parts.h: the object names the pump shotgun's scripts share.
#pragma once

namespace gb::pump {

// Names by which the pump scripts look up objects on the stage. kShellCopy must match the name a
// newly placed shell carries, or sp_trigger would find none and place another at each check.
inline constexpr const char* kRoot = "Chainsaw_500";
inline constexpr const char* kTrigger = "sp_010_trigger";
inline constexpr const char* kPumpRight = "sp_010_reload_part_right";
inline constexpr const char* kPumpLeft = "sp_010_reload_part_left";
inline constexpr const char* kLock = "sp_010_lock";
inline constexpr const char* kGate = "sp_010_clip";
inline constexpr const char* kCounter = "spas_gui_bullets";
inline constexpr const char* kShellCopy = "sp_010_bullet(Clone)";
inline constexpr const char* kSpawn = "MasterParent_drag";
inline constexpr const char* kRecoilHolder = "MasterParent";

}  // namespace gb::pump
