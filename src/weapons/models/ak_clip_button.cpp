// ak_clip_button.cpp: the row of ak_clip_button.
#include "weapons/models/ak_clip_button.h"

#include "weapons/models/ak47_bullets.h"
#include "weapons/models/ak_reload_script.h"
#include "weapons/models/ak_trigger.h"

namespace gb {

// Joins the AK's magazine to the count, the chamber flag and the shot counter that its counter,
// handle and trigger also use. With capacity 30 and ad_multiplier 3, three magazines' worth is 90
// shots. The second P slot is null because one trigger feeds this magazine.
constinit const MagazineRow ak_clip_button::kRow = {
    .clip = &ak_clip,
    .cocked = &ak_reload_script::ak_OnceReloaded,
    .P = {&ak_trigger::P, nullptr},
    .count = &ak47_bullets::Bullets_AK,
    .max_bullets = &ak47_bullets::max_bullets,
    .counter_object = "ak47_gui_bullets",
    .set = "set_bulets_ak",
    .capacity = 30,
    .ad_multiplier = 3,
    .magazine_object = "AK_007_clip_full",
    .out_clip = "ak_clip_down",
    .in_clip = "ak_clip_up",
    .catch_object = "AK_007_clip_button",
    .catch_drop = "ak_clip_button_pull_up",
    .catch_release = "ak_clip_button_pull_off",
    .sounds_on_catch = true,
    .shake = false,
};

}  // namespace gb
