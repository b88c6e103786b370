// group_settings.cpp: the game's three output groups. What they measure with
// the built 9 mm shot (docs/audio.md): the forest's tail falls to -60 dBFS
// about 2.6 s after the shot, the city's about 1.6 s after it.
#include "audio/group_settings.h"

namespace audio {

GroupSettings dry_group() {
  GroupSettings g;
  g.name = "default";
  return g;
}

GroupSettings forest_group() {
  GroupSettings g;
  g.name = "forest";
  g.dry = 1;
  // Trees scatter the shot into a dense, dark wash: a long decay, strong
  // damping in the loops and a dulled input (foliage soaks up the highs),
  // arriving a little after the shot (the nearest trunks are metres away).
  g.reverb_send = 0.55f;
  g.reverb_time = 2.6f;
  g.damping = 0.8f;
  g.room_size = 1.3f;
  g.predelay_ms = 30;
  g.width = 1;
  g.input_lowpass_hz = 4500;
  // The far tree line answers faintly and dully, smeared into the tail.
  g.echo_send = 1;
  g.echoes = {{290, 0.14f, -0.4f}, {430, 0.08f, 0.5f}};
  g.echo_feedback = 0;
  g.echo_lowpass_hz = 1800;
  g.echo_to_reverb = 0.6f;
  return g;
}

GroupSettings city_group() {
  GroupSettings g;
  g.name = "city";
  g.dry = 1;
  // Hard walls: a shorter, brighter tail...
  g.reverb_send = 0.4f;
  g.reverb_time = 1.1f;
  g.damping = 0.2f;
  g.room_size = 0.8f;
  g.predelay_ms = 8;
  g.width = 1;
  // ...and distinct slap-backs off building faces on both sides of the
  // street (12 to 50 m away), the farthest bouncing back and forth a few times.
  g.echo_send = 1;
  g.echoes = {{72, 0.50f, -0.6f}, {118, 0.38f, 0.7f}, {186, 0.25f, -0.2f}, {295, 0.16f, 0.35f}};
  g.echo_feedback = 0.3f;
  g.echo_lowpass_hz = 7000;
  g.echo_to_reverb = 0.35f;
  return g;
}

}  // namespace audio
