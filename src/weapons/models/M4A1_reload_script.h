// M4A1_reload_script.h: the charging handle of the carbine,
// "M4A1_022_reload_button". It cocks the carbine only when let go, and only
// with a loaded magazine in; pulled on a chambered round it throws the round
// out only with the ejection-port cover open, cycling the bolt carrier
// "M4A1_022_reload_part". Clips played outright.
#pragma once

#include "weapons/models/model_handle.h"

namespace gb {

class M4A1_reload_script : public model_handle {
 public:
  static constexpr const char* kName = "M4A1_reload_script";
  static constexpr const char* kCarrierName = "M4A1_022_reload_part";
  static void describe(scene::ScriptClass<M4A1_reload_script>& c) { describe_member(c); }
  static const HandleRow kRow;

  // The handle is back.
  static inline bool M4A1_reloaded = false;
  // A round is chambered.
  static inline bool M4A1_OnceReloaded = false;

  M4A1_reload_script() : model_handle(kRow) {}

  void on_press() override;
  void on_release() override;
};

}  // namespace gb
