// group_settings.h: what an output group does to the voices routed to it: how
// much of the direct sound it passes, and how much it sends to its reverb and
// its echoes (with their parameters). The mixer builds one bus per group from
// these at construction; the three the game uses are below.
#pragma once

#include <string>
#include <vector>

namespace audio {

// One discrete reflection (a building face).
struct EchoTap {
  float delay_ms = 0;
  float gain = 0;  // linear, relative to the echo send
  float pan = 0;   // -1 left .. 1 right
};

struct GroupSettings {
  std::string name;  // matched without regard to case against AudioSource::output
  float dry = 1;     // direct sound, linear

  // Reverb: a Schroeder/Moorer network (8 damped combs + 4 allpasses per channel).
  float reverb_send = 0;     // into the reverb, linear; 0 = no reverb
  float reverb_time = 0;     // seconds for the tail to fall by 60 dB
  float damping = 0.5f;      // 0 bright .. 1 dark (low-pass inside the comb loops)
  float room_size = 1;       // scales every reverb delay (1 = the classic 25-37 ms combs)
  float predelay_ms = 0;     // before the reverb, after the direct sound
  float width = 1;           // 0 mono .. 1 full stereo spread of the tail
  float input_lowpass_hz = 0;  // on the reverb input; 0 = none

  // Echoes: a multi-tap delay line.
  float echo_send = 0;            // into the echo line, linear; 0 = no echoes
  std::vector<EchoTap> echoes;
  float echo_feedback = 0;        // the longest tap fed back (flutter between walls)
  float echo_lowpass_hz = 0;      // on what the line feeds back and the taps hear; 0 = none
  float echo_to_reverb = 0;       // echoes also heard through the reverb
};

// "default": the direct sound, nothing else.
GroupSettings dry_group();
// "forest": no hard walls; a soft, long, dark, diffuse tail from the trees.
GroupSettings forest_group();
// "city": a shorter, brighter tail plus slap-back echoes off building faces.
GroupSettings city_group();

}  // namespace audio
