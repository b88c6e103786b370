// sound_levels_test.cpp: the revolvers' sounds as the build renders them and
// their templates play them, against the levels table: each handling sound
// 12 to 20 dB and each landing 25 to 30 dB below the revolver's shot. The
// volumes are read from the real templates (every audio source with its
// clip, and the clips the bench items and the rod play on their own source),
// so a template that plays a sound too loud or too quiet fails here.
#include <gtest/gtest.h>

#include <set>

#include "../sound_loudness.h"
#include "revolver_fixture.h"
#include "scene/audio_source.h"
#include "scene/resources.h"
#include "weapons/revolver/DragObjRev.h"
#include "weapons/revolver/gunempty.h"

namespace gb::revolver_test {
namespace {

using weapons_test::loudness;

struct Played {
  std::string clip;
  double volume;
};

// Every sound the template plays, with the volume of the source it plays on.
std::vector<Played> played(scene::GameObject& o) {
  std::vector<Played> out;
  auto* src = o.get<scene::AudioSource>();
  if (src && src->clip) out.push_back({src->clip->name, src->volume});
  const double v = src ? src->volume : 1;
  if (auto* d = o.get<DragObjRev>())
    for (const auto& c : {d->grenadeIn, d->PatronOff})
      if (c) out.push_back({c->name, v});
  if (auto* g = o.get<gunempty>())
    for (const auto& c : {g->EjectingRodClip, g->Puni})
      if (c) out.push_back({c->name, v});
  for (scene::GameObject* ch : o.children())
    for (const Played& p : played(*ch)) out.push_back(p);
  return out;
}

TEST(RevolverSounds, HandlingAndLandingsSitBelowTheShotByTheTable) {
  const std::set<std::string> landings = {"rev_case_drop", "rev_round_drop"};
  for (const char* tpl : {"Rhino_200DS", "Service_Six", "Pocket_Five", "Stainless_44"}) {
    SCOPED_TRACE(tpl);
    platform::TestDriver d(fixture_app());
    d.start();
    scene::World& w = d.world();
    scene::GameObject& gun = w.instantiate(w.resources().load_template(std::string("Weapons/") + tpl));
    const std::vector<Played> all = played(gun);
    ASSERT_GT(all.size(), 15u);
    std::string shot;
    for (const Played& p : all)
      if (p.clip.rfind("shot_", 0) == 0) shot = p.clip.substr(0, p.clip.size() - 1);
    ASSERT_FALSE(shot.empty());
    const double ref = loudness(shot + "1");
    for (const char* take : {"2", "3"}) EXPECT_NEAR(loudness(shot + take), ref, 1.5) << take;
    for (const Played& p : all) {
      if (p.clip.rfind("shot_", 0) == 0) continue;
      const double below = ref - loudness(p.clip, p.volume);
      const bool landing = landings.count(p.clip) != 0;
      EXPECT_GE(below, landing ? 25 : 12) << p.clip << " at volume " << p.volume << ": too loud";
      EXPECT_LE(below, landing ? 30 : 20) << p.clip << " at volume " << p.volume << ": too quiet";
    }
  }
}

}  // namespace
}  // namespace gb::revolver_test
