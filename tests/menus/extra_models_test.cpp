// extra_models_test.cpp: the extra-models page beside the weapon carousel,
// played through the real main scene from the loading screen: it lists every
// extra model of the weapon manifest with its picture, closes by its button
// and by the Back key, opens the gun stage with the model tapped (its name and
// its action buttons) and each model fires a shot by its manifest's steps; the
// stored keys stay as they were, and the carousel's weapon comes back after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_description.h"
#include "game/screens.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/test_driver.h"
#include "scene/events.h"
#include "scene/log.h"
#include "scene/object.h"
#include "scene/ui.h"
#include "scene/world.h"
#include "shell/pref_keys.h"
#include "extra_model_cases.h"

namespace gb {
namespace {

using extra_models_test::models;

platform::HeadlessOptions options() {
  platform::HeadlessOptions o;
  o.game = &gb::game_description();
  o.resources = GB_BUILD_DIR "/resources";
  o.fake_http = true;
  o.echo_log = false;
  return o;
}

std::string text_of(platform::TestDriver& d, const std::string& name) {
  scene::GameObject* o = d.world().find(name);
  auto* t = o ? o->get<scene::Text>() : nullptr;
  return t ? t->text() : "(no label " + name + ")";
}

std::vector<int> shown_buttons(platform::TestDriver& d) {
  std::vector<int> out;
  for (int f = 1; f <= 9; ++f)
    if (d.world().find("btn_gun_meny_" + std::to_string(f))) out.push_back(f);
  return out;
}

// Writes of the stored keys that say which weapon the carousel shows.
int position_writes(platform::TestDriver& d, std::size_t from) {
  int n = 0;
  for (std::size_t i = from; i < d.events().size(); ++i) {
    const scene::Event& e = d.events()[i];
    if (e.kind == "prefs" && (*e.get("key") == pref::kMenuPosition || *e.get("key") == pref::kWeaponOrder)) ++n;
  }
  return n;
}

std::string errors() {
  std::string s;
  for (const scene::LogEntry& e : scene::log().errors()) s += e.id + ": " + e.text + "\n";
  return s;
}

TEST(ExtraModels, EachOpensFromItsPageWithItsNameAndButtonsAndFiresOnce) {
  for (const extra_models_test::ExtraModelCase& m : models()) {
    SCOPED_TRACE(m.name);
    scene::log().clear();
    platform::TestDriver d(options());
    d.continue_loading();
    const std::size_t before = d.events().size();
    d.pick_model(m.name);
    EXPECT_EQ(text_of(d, "txt_gun_name"), m.name);
    EXPECT_EQ(shown_buttons(d), m.buttons);
    ASSERT_NE(d.world().find(m.root), nullptr) << "the model's template is on the stage";
    EXPECT_EQ(position_writes(d, before), 0) << "opening a model stores no menu position and no weapon order";

    const std::size_t fired_from = d.events().size();
    for (const std::string& step : m.smoke) d.run(step);
    int shots = 0;
    for (std::size_t i = fired_from; i < d.events().size(); ++i) {
      const scene::Event& e = d.events()[i];
      if (e.kind == "sound" && e.get("clip") && e.get("clip")->rfind(m.shot + "_", 0) == 0) ++shots;
    }
    EXPECT_EQ(shots, 1) << "its manifest steps fire exactly one shot";
    EXPECT_EQ(errors(), "");
  }
}

TEST(ExtraModels, ThePageListsTheManifestsModelsAndClosesByItsButtonAndBack) {
  if (models().empty()) GTEST_SKIP() << "the manifest has no extra models";
  scene::log().clear();
  platform::TestDriver d(options());
  d.continue_loading();
  d.tap(screens::kPlayButton);
  d.wait(0.5);
  for (const char* close : {"back", "tap btn_CloseModels"}) {
    SCOPED_TRACE(close);
    d.tap(screens::kModelsButton);
    ASSERT_NE(d.world().find(screens::kModelsPage), nullptr) << "the page shows";
    std::vector<std::string> names;
    for (const extra_models_test::ExtraModelCase& m : models()) names.push_back(m.name);
    EXPECT_EQ(screens::model_names(d.world()), names) << "one entry a model, in manifest order, made once";
    for (const std::string& n : names) {
      scene::GameObject* entry = d.world().find(screens::model_entry(d.world(), n));
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(text_of(d, screens::model_entry(d.world(), n) + "/Label"), n);
      auto* picture = entry->find("Picture")->get<scene::UiImage>();
      EXPECT_TRUE(picture && picture->sprite) << n << " shows its picture";
    }
    d.run(close);
    EXPECT_EQ(d.world().find(screens::kModelsPage), nullptr) << "closed";
    EXPECT_NE(d.world().find(screens::kCarouselPage), nullptr) << "the carousel is still there";
  }
  EXPECT_EQ(errors(), "");
}

TEST(ExtraModels, AfterAModelTheCarouselsPictureOpensTheCarouselsOwnWeapon) {
  if (models().empty()) GTEST_SKIP() << "the manifest has no extra models";
  scene::log().clear();
  platform::TestDriver d(options());
  d.continue_loading();
  d.pick_model(models().front().name);
  d.back();  // the stage's Back: to the carousel
  d.wait(0.5);
  const std::string weapon = text_of(d, "gun_name");
  d.tap(screens::kPicture);
  d.wait(1);
  EXPECT_EQ(text_of(d, "txt_gun_name"), weapon);
  EXPECT_EQ(d.world().find(models().front().root), nullptr) << "the model is gone";
  EXPECT_EQ(errors(), "");
}

}  // namespace
}  // namespace gb
