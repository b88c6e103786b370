// fuzz_targets.cpp: one function a parser; each only checks what must hold
// whatever the bytes (a refusal is fine, a crash or a wrong invariant is not).
#include "fuzz_targets.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "audio/wav.h"
#include "game/game_scripts.h"
#include "menus/po_catalogue.h"
#include "platform/headless/scenario.h"
#include "promo/banner_list.h"
#include "promo/package_text.h"
#include "scene/asset_loader.h"
#include "scene/image.h"
#include "scene/log.h"
#include "scene/prefs.h"
#include "shell/pref_arrays.h"

namespace gb::fuzz {

namespace {

std::string text_of(const std::uint8_t* d, std::size_t n) { return std::string(reinterpret_cast<const char*>(d), n); }

void require(bool ok) {
  if (!ok) std::abort();  // an invariant the parser promised does not hold
}

int prefs(const std::uint8_t* d, std::size_t n) {
  const std::string text = text_of(d, n);
  scene::Prefs::FileContents c = scene::Prefs::read_contents(text);
  // What was kept writes and reads back exactly.
  auto again = scene::Prefs::parse(scene::Prefs::serialize(c.values));
  require(again && *again == c.values);
  (void)pref_arrays::decode_bool_array("k", text);
  (void)pref_arrays::decode_int_array("k", text);
  (void)pref_arrays::base64_decode(text);
  return 0;
}

int po(const std::uint8_t* d, std::size_t n) {
  PoCatalogue cat = parse_po(text_of(d, n));
  // Problem messages stay short, whatever the input.
  for (const PoProblem& p : cat.problems) require(p.what.size() < 400);
  return 0;
}

int asset(const std::uint8_t* d, std::size_t n) {
  try {
    (void)scene::parse_asset(text_of(d, n), "fuzz.json", "fuzz", game_scripts());
  } catch (const scene::AssetError&) {
  }
  return 0;
}

int scenario(const std::uint8_t* d, std::size_t n) {
  try {
    (void)platform::parse_scenario(text_of(d, n), "fuzz.scn");
  } catch (const platform::ScenarioError&) {
  }
  return 0;
}

int image(const std::uint8_t* d, std::size_t n) {
  std::string error;
  auto img = scene::decode_image(std::string_view(reinterpret_cast<const char*>(d), n), 1024, 1024, &error);
  if (img) require(img->rgba.size() == static_cast<std::size_t>(img->width) * img->height * 4);
  else require(!error.empty());
  return 0;
}

int wav(const std::uint8_t* d, std::size_t n) {
  try {
    (void)audio::decode_wav(d, n, "fuzz.wav");
  } catch (const std::exception&) {
  }
  return 0;
}

// The banner server's two texts: the list of links and the package file.
int banner(const std::uint8_t* d, std::size_t n) {
  const std::string_view text(reinterpret_cast<const char*>(d), n);
  promo::BannerList list = promo::parse_banner_list(text);
  require(!list.links.empty() && list.links.size() <= promo::kMaxBannerLinks);
  for (int i = 1; i <= 20; ++i) (void)promo::banner_link(list, i);
  if (auto id = promo::parse_package_text(text)) {
    require(!id->empty() && id->size() <= promo::kMaxPackageLength);
    // A valid id needs no escaping: what goes into an address is the id itself.
    require(promo::percent_encode(*id) == *id);
  }
  return 0;
}

}  // namespace

const std::vector<Target>& targets() {
  static const std::vector<Target> t = {
      {"prefs", prefs}, {"po", po},       {"asset", asset},   {"scenario", scenario},
      {"image", image}, {"wav", wav},     {"banner", banner},
  };
  return t;
}

const Target* find_target(const char* name) {
  for (const Target& t : targets())
    if (std::strcmp(t.name, name) == 0) return &t;
  return nullptr;
}

}  // namespace gb::fuzz
