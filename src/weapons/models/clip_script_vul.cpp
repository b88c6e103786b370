// clip_script_vul.cpp: the row of clip_script_vul.
#include "weapons/models/clip_script_vul.h"

#include "weapons/models/bullets_vul.h"
#include "weapons/models/trigger_script_vul.h"

namespace gb {

// Joins the rotary gun's box to its count and shot counter; cocked is left out, as in bullets_vul,
// because no round is chambered.
constinit const MagazineRow clip_script_vul::kRow = {
    .clip = &clip,
    .P = {&trigger_script_vul::P, nullptr},
    .count = &bullets_vul::Bullets,
    .max_bullets = &bullets_vul::max_bullets,
    .capacity = 100,
    .shake = false,
};

}  // namespace gb
