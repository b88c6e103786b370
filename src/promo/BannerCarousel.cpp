// BannerCarousel.cpp: the daily banner carousel's update, download chain,
// slide show and cache clearing, for both forms.
#include "promo/BannerCarousel.h"

#include <algorithm>

#include "promo/_banner.h"
#include "promo/_banner1.h"
#include "promo/_banner2.h"
#include "promo/banner_picture.h"
#include "promo/banner_settings.h"
#include "scene/image.h"
#include "scene/log.h"
#include "scene/prefs.h"
#include "scene/web.h"
#include "scene/world.h"
#include "shell/local_date.h"
#include "shell/pref_keys.h"
#include "shell/start_init.h"

namespace gb {

namespace {

// Shows banner pictures one after another from a disk cache that is filled again on a new day.
// on_start compares the stored day with today's and either starts the slide show at once or runs
// getTxt, which empties the cache once the list has arrived and hands over to DownloadImg. The
// download chain ends in the slide show or with the banners hidden, and phase_ remembers the step
// so that on_enable can start it again. A picture is saved first and counted afterwards, so maxNum
// and the stored count do not run ahead of the files.
const std::string& or_setting(const std::string& field, const std::string& setting) {
  return field.empty() ? setting : field;
}

}  // namespace

template <class Form>
void BannerCarousel<Form>::on_start() {
  scene::World& w = world();
  scene::Prefs& prefs = w.prefs();
  const promo::BannerSettings settings = promo::banner_settings();
  names_ = {or_setting(URL_LOCATION, settings.daily_location), or_setting(PACKAGE_NAME, settings.package_name),
            or_setting(SIZE, settings.size), or_setting(MARKET_NAME, settings.market_name)};
  cache_ = promo::BannerCache(w.services().data);
  if constexpr (kCurrent) {
    // Clamped before picture_limit() is first used, since the current form returns this field from
    // it: a negative value becomes 0, one above kMaxFiles becomes kMaxFiles.
    const int kept = std::clamp(maximumPicturesAllowed, 0, promo::BannerCache::kMaxFiles);
    if (kept != maximumPicturesAllowed)
      scene::log().warning("banner.limit_clamped", std::string(kName) + ": maximumPicturesAllowed " +
                                                       std::to_string(maximumPicturesAllowed) + " kept at " +
                                                       std::to_string(kept));
    maximumPicturesAllowed = kept;
  }

  // Hidden before the checks below, because their early returns leave the banners as they are
  // here. Those returns also leave phase_ at none, so on_enable starts nothing later.
  promo::set_banners_active(banners, false);
  curUpdate = today().day_of_month;
  LastUpdate = prefs.get_int(pref::kBannerLast, 0);
  currentUrl = prefs.get_string(pref::kBannerLinks, "");
  if (names_.base.empty()) {
    scene::log().info("banner.no_server", std::string(kName) + ": no banner server is set; the banner area stays hidden");
    return;
  }
  if (!promo::web_address(names_.base) || !cache_.usable()) {
    scene::log().warning("banner.unusable", std::string(kName) + ": " +
                                                (cache_.usable() ? "the banner server \"" + names_.base +
                                                                       "\" is not an http or https address"
                                                                 : std::string("there is no data folder for the pictures")) +
                                                "; the banner area stays hidden");
    return;
  }
  if (DebugOn) {
    DELETEALL();
    maxNum = 0;
    curUpdate += 1;
    return;
  }
  // With 14 stored and today the 14th, no request is made and the cache is shown; with 13 stored,
  // the list is fetched.
  if (LastUpdate == curUpdate) {
    if constexpr (kCurrent) set_list(currentUrl);
    // The stored count may come from a run with a higher limit, so it is cut to the present one: 5
    // stored with a limit of 3 gives 3.
    maxNum = std::clamp(prefs.get_int(pref::kBannerCount, 0), 0, picture_limit());
    start_carousel();
  } else {
    maxNum = 0;
    start_routine(getTxt());
  }
}

template <class Form>
void BannerCarousel<Form>::on_enable() {
  // The menu screen's objects go while the gun stage shows, and their
  // routines with them: coming back, the interrupted step starts again.
  if (!started()) return;
  // An interrupted update begins again at the list, not at the picture it had reached; getTxt then
  // clears the cache and sets Num back to 1.
  if (phase_ == Phase::updating)
    start_routine(getTxt());
  else if (phase_ == Phase::showing)
    start_carousel();
}

template <class Form>
void BannerCarousel<Form>::OpenCurrentUrl() {
  if (!promo::web_address(newcurrentUrl)) {
    scene::log().warning("banner.link_refused", std::string(kName) + ": the banner's link \"" + newcurrentUrl +
                                                    "\" is not an http or https address; nothing opens");
    return;
  }
  start_init::open_url(newcurrentUrl);
}

template <class Form>
scene::Routine BannerCarousel<Form>::getTxt() {
  phase_ = Phase::updating;
  scene::WebRequest list = world().web().get(names_.text_url(), promo::kMaxBannerTextBytes);
  co_await list;
  if (!list.ok()) {
    scene::log().warning("banner.list_failed", std::string(kName) + ": the banner list " + names_.text_url() +
                                                   " could not be fetched (" + list.error() +
                                                   "); the cached pictures stay");
    // This path leaves the stored day alone, so the next start on a day that still differs asks
    // the server again.
    show_cached();
    co_return;
  }
  // Must come before the new text is stored, since it overwrites currentUrl and the stored links
  // with a blank.
  DELETEALL();
  const promo::BannerList received = promo::parse_banner_list(list.text());
  if (received.dropped > 0)
    scene::log().warning("banner.list_cut", std::string(kName) + ": the banner list has " +
                                                std::to_string(received.links.size() + received.dropped) +
                                                " links; the first " + std::to_string(received.links.size()) +
                                                " are kept");
  currentUrl = received.text;
  if constexpr (kCurrent) set_list(received.text);
  scene::Prefs& prefs = world().prefs();
  prefs.set_string(pref::kBannerLinks, received.text);
  prefs.flush();
  // The list itself can order an empty cache. The second clearing also removes the link text
  // stored just above, and phase none keeps on_enable from fetching again.
  if (received.clear) {
    DELETEALL();
    phase_ = Phase::none;
    co_return;
  }
  Num = 1;
  co_await DownloadImg();
}

// Fetches picture after picture, starting at Num, until one of the exits below is taken. Num and
// maxNum advance together after a save, so during a run Num is maxNum + 1 and the files are
// numbered without gaps.
template <class Form>
scene::Routine BannerCarousel<Form>::DownloadImg() {
  scene::World& w = world();
  scene::Prefs& prefs = w.prefs();
  const std::string who = kName;
  for (;;) {
    const std::string url = names_.picture_url(Num);
    scene::WebRequest picture = w.web().get(url, promo::kMaxBannerBytes);
    co_await picture;
    if (!picture.ok()) {
      // The server has no more pictures (or could not give this one).
      scene::log().info("banner.no_picture", who + ": no picture " + url + " (" + picture.error() + ")");
      // A failed request is the normal end of the series, so the day counts as done even if no
      // picture came.
      store_last_update();
      end_of_downloads();
      co_return;
    }
    // An answer of exactly 50000 bytes is still too small; 50001 goes on to decoding. The day is
    // not stored here, so if this was the first picture the next start fetches again.
    if (kCurrent && picture.text().size() <= kSmallestPicture) {
      scene::log().info("banner.picture_small", who + ": picture " + url + " has only " +
                                                    std::to_string(picture.text().size()) + " bytes");
      end_of_downloads();
      co_return;
    }
    std::string why;
    std::optional<scene::Image> decoded = promo::decode_banner(picture.text(), &why);
    if (!decoded) {
      scene::log().warning("banner.empty_picture", "Server error - empty picture: " + url + " " + why);
      if constexpr (kCurrent)
        start_carousel();
      else
        end_of_downloads();
      co_return;
    }

    // The picture is encoded only after this wait, which in the current form puts decoding and
    // encoding in different frames.
    if constexpr (kCurrent)
      co_await scene::wait_seconds(0.1f);
    else
      co_await scene::end_of_frame();
    const std::string png = scene::encode_png(*decoded);
    if constexpr (kCurrent) {
      if (png.size() < kEmptyPng) {
        scene::log().warning("banner.empty_picture",
                             "Server error - empty picture: " + url + " is " + std::to_string(png.size()) + " bytes");
        start_carousel();
        co_return;
      }
    }
    // With a limit of 3, pictures 1 to 3 are saved, and picture 4 is still fetched and decoded
    // before it is turned away here.
    if (Num > picture_limit()) {
      scene::log().warning("banner.max_pictures", "Max image limit error: picture " + std::to_string(Num) +
                                                      " is not kept (at most " + std::to_string(picture_limit()) +
                                                      ")");
      start_carousel();
      co_return;
    }
    // A failed save leaves Num and maxNum untouched, so the slide show runs over the pictures
    // saved before it.
    if (!cache_.save(Num, png)) {
      end_of_downloads();
      co_return;
    }
    Num += 1;
    maxNum += 1;
    prefs.set_int(pref::kBannerCount, maxNum);
    // The current form marks the day at its first saved picture, so a run broken off later shows
    // what it has at the next start on that day instead of downloading anew.
    if (kCurrent && maxNum == 1) store_last_update();
    prefs.flush();
    if constexpr (!kCurrent) {
      // The earlier form asks for pictures until one fails; it keeps as many
      // as the current form's default and then ends as if one had failed.
      if (maxNum >= picture_limit()) {
        store_last_update();
        end_of_downloads();
        co_return;
      }
    }
    // Reached with a limit of 4 or more: after picture 4 is saved Num is 5, and the chain stops
    // without a fifth request.
    if (Num > kLastDownload) {
      end_of_downloads();
      co_return;
    }
  }
}

template <class Form>
scene::Routine BannerCarousel<Form>::carousel() {
  for (;;) {
    // With maxNum 3 the numbers run 1, 2, 3, and then 4 turns back into 1.
    if (currentNum > maxNum) currentNum = 1;
    scene::SpritePtr picture = cache_.load(currentNum);
    // Taken before currentNum moves on, so a tap opens the link with the same number as the
    // picture showing.
    if constexpr (kCurrent) newcurrentUrl = promo::banner_link(list_, currentNum);
    // A picture that does not load sends the show back to 1. The banners stay hidden for that
    // pause, and the wait below keeps the loop from spinning.
    if (!picture) {
      currentNum = 1;
    } else {
      promo::set_banners_active(banners, true);
      promo::show_picture(UrlMat.get(), picture, true);
      currentNum += 1;
    }
    co_await scene::wait_seconds(std::max(SlideShowPause, kShortestPause));
    // When the next picture loads, the banners are shown again in the same step, with no wait
    // between.
    promo::set_banners_active(banners, false);
  }
}

// Resets the files, the link text, the day and the count together, so that no stored value speaks
// of pictures that are gone.
template <class Form>
void BannerCarousel<Form>::DELETEALL() {
  promo::set_banners_active(banners, false);
  num = 1;
  finished = false;
  num += cache_.clear();
  finished = true;
  scene::Prefs& prefs = world().prefs();
  currentUrl = " ";
  prefs.set_string(pref::kBannerLinks, " ");
  LastUpdate = 0;
  // No day of the month is 0, so the next start takes the update path.
  prefs.set_int(pref::kBannerLast, 0);
  maxNum = 0;
  prefs.set_int(pref::kBannerCount, 0);
  prefs.flush();
}

template <class Form>
void BannerCarousel<Form>::show_cached() {
  // Read from the prefs again because on_start set maxNum to 0 before the update began.
  maxNum = std::clamp(world().prefs().get_int(pref::kBannerCount, 0), 0, picture_limit());
  if constexpr (kCurrent) set_list(currentUrl);
  if (maxNum > 0)
    start_carousel();
  else
    phase_ = Phase::none;
}

// Without this check of maxNum the slide show would run over an empty cache, looking for picture 1
// at every pause.
template <class Form>
void BannerCarousel<Form>::end_of_downloads() {
  if (maxNum > 0) {
    start_carousel();
  } else {
    promo::set_banners_active(banners, false);
    phase_ = Phase::none;
  }
}

template <class Form>
void BannerCarousel<Form>::start_carousel() {
  // Two running slide shows would both advance currentNum and switch the same banners on and off.
  // currentNum is not reset, so a restarted show goes on with the next picture.
  if (routine_running(carousel_)) stop_routine(carousel_);
  phase_ = Phase::showing;
  carousel_ = start_routine(carousel());
}

template <class Form>
void BannerCarousel<Form>::set_list(const std::string& text) {
  list_ = promo::parse_banner_list(text);
  allLinks = text;
  links = list_.links;
}

template <class Form>
int BannerCarousel<Form>::picture_limit() const {
  return kCurrent ? maximumPicturesAllowed : kEarlierMaximum;
}

template <class Form>
void BannerCarousel<Form>::store_last_update() {
  // The date is read anew: an update begun on the 14th and finished after midnight is stored as
  // 15, and a start on the 15th uses the cache.
  LastUpdate = today().day_of_month;
  world().prefs().set_int(pref::kBannerLast, LastUpdate);
  world().prefs().flush();
}

// The method bodies are in this source file, so a further form needs its own line here to link.
template class BannerCarousel<Banner2Form>;
template class BannerCarousel<BannerForm>;
template class BannerCarousel<Banner1Form>;

}  // namespace gb
