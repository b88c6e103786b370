// orient.cpp: the phone-or-tablet probe.
#include "stage/orient.h"

#include "scene/host.h"
#include "scene/log.h"
#include "scene/world.h"
#include "shell/host_methods.h"

namespace gb {

bool orient::is_tablet(int rotation, int orientation) {
  const bool upright = rotation == ROTATION_0 || rotation == ROTATION_180;
  const bool turned = rotation == ROTATION_90 || rotation == ROTATION_270;
  // Rotation 1 with portrait gives a tablet, rotation 0 with portrait a phone. An undefined
  // orientation matches neither case and so counts as a phone.
  return (upright && orientation == ORIENTATION_LANDSCAPE) || (turned && orientation == ORIENTATION_PORTRAIT);
}

void orient::on_start() {
  // The flags are static, so an earlier result would otherwise stand until the probe runs.
  mobilePhone = false;
  tablet = false;
  invoke("GetDeviceDefaultOrientation", kProbeDelay);
}

void orient::GetDeviceDefaultOrientation() {
  scene::HostBridge& h = world().host();
  if (!h.present()) return;
  try {
    h.call(host::kGetSystemService, host::kWindowService);
    h.call(host::kGetResources);
    h.call(host::kGetConfiguration);
    h.call(host::kGetDefaultDisplay);
    const int rotation = h.call_int(host::kGetRotation);
    const int orientation = h.call_int(host::kOrientationField);
    // Written only after both reads have succeeded: a call that throws leaves both flags as
    // on_start cleared them.
    tablet = is_tablet(rotation, orientation);
    mobilePhone = !tablet;
  } catch (const scene::HostError& e) {
    scene::log().warning("orient.host_failed", e.what());
  }
}

}  // namespace gb
