// RotatingBanner.cpp: the rotating banner's start, text, pictures and
// rotation, for both downloaders.
#include "promo/RotatingBanner.h"

#include "promo/BannerDownloader.h"
#include "promo/BannerDownloader1.h"
#include "promo/banner_picture.h"
#include "promo/banner_settings.h"
#include "promo/package_text.h"
#include "scene/host.h"
#include "scene/log.h"
#include "scene/web.h"
#include "scene/world.h"
#include "shell/host_methods.h"
#include "shell/start_init.h"

namespace gb {

// Loads a package name and a set of pictures from one randomly chosen server and shows the
// pictures in turn on the banner objects. on_start picks the server and runs getTxt, which starts
// the DownloadImage routines side by side, waits until all have reported, and then starts
// SwapBannersOnInterval if any picture arrived. The routines share bannerSprites, downloadCounter
// and didFinishDownload, which getTxt resets before its first request. phase_ tells on_enable
// whether loading or rotating has to start again.
template <class Form>
void RotatingBanner<Form>::on_start() {
  const promo::BannerSettings settings = promo::banner_settings();
  if (URL_LOCATIONS.empty()) URL_LOCATIONS = Form::kSecond ? settings.rotating_locations1 : settings.rotating_locations;
  if (PACKAGE_NAME.empty()) PACKAGE_NAME = settings.package_name;
  if (SIZE.empty()) SIZE = settings.size;
  if (MARKET_NAME.empty()) MARKET_NAME = settings.market_name;

  downloadCounter = 0;
  didFinishDownload = false;
  bannerIndex = 0;
  waitTime = static_cast<float>(intervalTime);
  promo::set_banners_active(banners, false);
  if (URL_LOCATIONS.empty()) {
    scene::log().info("banner.no_server", std::string(kName) + ": no banner server is set; the banner stays hidden");
    return;
  }
  // Drawn once per start: the text and the pictures are all asked of this one server, because
  // names() builds their addresses from URL_LOCATION.
  randomLink = world().random().range(0, static_cast<int>(URL_LOCATIONS.size()));
  URL_LOCATION = URL_LOCATIONS[static_cast<std::size_t>(randomLink)];
  if (!promo::web_address(URL_LOCATION)) {
    scene::log().warning("banner.unusable", std::string(kName) + ": the banner server \"" + URL_LOCATION +
                                                "\" is not an http or https address; the banner stays hidden");
    return;
  }
  start_routine(getTxt());
}

template <class Form>
void RotatingBanner<Form>::on_enable() {
  // Routines stop while the menu screen is hidden: coming back, the
  // interrupted step starts again.
  if (!started()) return;
  // Starting over is possible from any point of the loading, because getTxt clears the sprites and
  // the counter first. After a failed load phase_ is none, and nothing restarts.
  if (phase_ == Phase::loading)
    start_routine(getTxt());
  else if (phase_ == Phase::rotating)
    start_routine(SwapBannersOnInterval());
}

template <class Form>
void RotatingBanner<Form>::open_and_report(const std::string& link, const std::string& event) {
  if (promo::web_address(link))
    start_init::open_url(link);
  else
    scene::log().warning("banner.link_refused", std::string(kName) + ": the store page \"" + link +
                                                    "\" is not an http or https address; nothing opens");
  // The event is reported even when the link was refused and nothing opened.
  start_init::report_event(host::kAnalyticsSingle, event);
}

template <class Form>
promo::BannerNames RotatingBanner<Form>::names() const {
  return {URL_LOCATION, PACKAGE_NAME, SIZE, MARKET_NAME};
}

// A new number for each address makes it differ from earlier requests, so that a cache on the way
// is less likely to answer with an old copy.
template <class Form>
float RotatingBanner<Form>::cache_buster() {
  return world().random().range(0.0f, 100.0f);
}

template <class Form>
scene::Routine RotatingBanner<Form>::getTxt() {
  phase_ = Phase::loading;
  // All of this happens before the first wait: a finish flag left true from an earlier load would
  // end the wait for the pictures at once.
  promo::set_banners_active(banners, false);
  didFinishDownload = false;
  downloadCounter = 0;
  bannerSprites.clear();
  const std::string url = promo::with_cache_buster(names().text_url(), cache_buster());
  scene::WebRequest text = world().web().get(url, promo::kMaxBannerTextBytes);
  co_await text;
  if (!text.ok()) {
    scene::log().warning("banner.text_failed",
                         std::string(kName) + ": the banner text " + url + " could not be fetched (" + text.error() + ")");
    phase_ = Phase::none;
    co_return;
  }
  std::string why;
  // The text comes from the server, so it has to pass the parser before it becomes part of the
  // store page address. A refused text also means that no picture is requested.
  std::optional<std::string> package = promo::parse_package_text(text.text(), &why);
  if (!package) {
    scene::log().warning("banner.bad_package", std::string(kName) + ": the banner text " + url + " is refused: " + why);
    phase_ = Phase::none;
    co_return;
  }
  appToOpen = *package;
  linkToOpen = promo::store_page_url(promo::banner_settings().store_page, *package);
  for (int i = 1; i <= kPictures; ++i)
    start_routine(DownloadImage(promo::with_cache_buster(names().picture_url(i), cache_buster())));
  // Failed pictures are counted too, so this wait ends even when none could be loaded; one good
  // picture is enough to go on.
  co_await scene::wait_until([] { return didFinishDownload; });
  if (bannerSprites.empty()) {
    phase_ = Phase::none;
    co_return;
  }
  // Set before the rotation starts, so that a later return to the screen resumes rotating and does
  // not download again.
  phase_ = Phase::rotating;
  start_routine(SwapBannersOnInterval());
}

// The address is taken by value because the routine outlives the caller's temporary string; a
// reference would dangle after the first wait.
template <class Form>
scene::Routine RotatingBanner<Form>::DownloadImage(std::string url) {
  scene::WebRequest picture = world().web().get(url, promo::kMaxBannerBytes);
  co_await picture;
  if (!picture.ok()) {
    scene::log().warning("banner.no_picture",
                         std::string(kName) + ": picture " + url + " could not be fetched (" + picture.error() + ")");
  } else {
    std::string why;
    // Sprites are added as the downloads finish, so their order in the rotation need not follow
    // the picture numbers.
    std::optional<scene::Image> decoded = promo::decode_banner(picture.text(), &why);
    if (decoded)
      bannerSprites.push_back(promo::banner_sprite(std::move(*decoded), url));
    else
      scene::log().warning("banner.empty_picture", std::string(kName) + ": picture " + url + " is refused: " + why);
  }
  // Reached on success and failure alike; skipping it for a failed picture would leave getTxt
  // waiting.
  downloadCounter += 1;
  if (downloadCounter >= kPictures) didFinishDownload = true;
}

template <class Form>
scene::Routine RotatingBanner<Form>::SwapBannersOnInterval() {
  while (!bannerSprites.empty()) {
    // The index survives a restart of the routine while the list may have been refilled with fewer
    // pictures, so it is checked before use.
    if (bannerIndex < 0 || bannerIndex >= static_cast<int>(bannerSprites.size())) bannerIndex = 0;
    for (const scene::Ref& b : banners) promo::show_picture(b.get(), bannerSprites[static_cast<std::size_t>(bannerIndex)], true);
    // Shown only after every banner object has its new picture, so the previous one does not
    // appear again.
    promo::set_banners_active(banners, true);
    // Advanced before the wait, so a rotation interrupted during the pause resumes with the next
    // picture. With two sprites the index runs 0, 1, 0.
    bannerIndex += 1;
    if (bannerIndex >= static_cast<int>(bannerSprites.size())) bannerIndex = 0;
    co_await scene::wait_seconds(waitTime);
    promo::set_banners_active(banners, false);
    // Leaves the banners hidden for a frame between pictures, and makes the loop give way once per
    // round even with an interval of 0.
    co_await scene::next_frame();
  }
}

template class RotatingBanner<BannerDownloaderForm>;
template class RotatingBanner<BannerDownloader1Form>;

}  // namespace gb
