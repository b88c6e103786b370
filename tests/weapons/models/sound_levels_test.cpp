// sound_levels_test.cpp: each per-model weapon's sounds as the build renders
// them, at the volumes of the sources its template plays them on, against
// the levels table: handling 12 to 20 dB below its shot, case and round
// landings 25 to 30 dB below it, the three takes of the shot alike.
#include <gtest/gtest.h>

#include "../sound_loudness.h"
#include "model_stage.h"
#include "scene/audio_source.h"
#include "weapons/models/M4A1_panel_open_closed.h"

namespace gb::models_test {
namespace {

using weapons_test::loudness;

class ModelSounds : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelSounds, HandlingAndLandingsSitBelowTheShotByTheTable) {
  const ModelCase& w = GetParam();
  GenericStage g({w.index, {}});
  auto volume = [&](const char* object) {
    scene::GameObject* o = g.w().find(object);
    scene::AudioSource* a = o ? o->get<scene::AudioSource>() : nullptr;
    return a ? double(a->volume) : 0.0;
  };
  const std::string shot = w.shot, kit = w.kit;
  const char* trigger = w.trigger_object;
  const char* handle = w.handle_object;
  const double level = loudness(shot + "_1", volume(trigger));
  for (const char* take : {"_2", "_3"}) EXPECT_NEAR(loudness(shot + take, volume(trigger)), level, 2) << take;
  const char* lever = g.w().find(w.lever_object) ? w.lever_object : nullptr;
  const char* stock = g.w().find(w.stock_object) ? w.stock_object : nullptr;
  const char* cover = *w.cover ? M4A1_panel_open_closed::kClosedName : nullptr;  // the cover's closed picture carries its source
  struct Case {
    const char* sound;
    const char* source;  // the object whose audio source plays it
    double below_min, below_max;
  } cases[] = {
      {"_dry", trigger, 12, 20},         {"_charge_back", handle, 12, 20}, {"_charge_fwd", handle, 12, 20},
      {"_mag_out", w.magazine, 12, 20},  {"_mag_in", w.magazine, 12, 20},  {"_selector", lever, 12, 20},
      {"_stock", stock, 12, 20},         {"_case", trigger, 25, 30},       {"_round_drop", handle, 25, 30},
      {"_panel", cover, 12, 20},
  };
  for (const Case& c : cases) {
    if (!c.source) continue;
    const double below = level - loudness(kit + c.sound, volume(c.source));
    EXPECT_GE(below, c.below_min) << kit << c.sound << ": too loud";
    EXPECT_LE(below, c.below_max) << kit << c.sound << ": too quiet";
  }
}

INSTANTIATE_TEST_SUITE_P(PerModel, ModelSounds, ::testing::ValuesIn(model_weapons()),
                         [](const auto& i) { return std::string(i.param.root); });

}  // namespace
}  // namespace gb::models_test
