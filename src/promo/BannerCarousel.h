// BannerCarousel.h: the daily banner carousel with its disk cache, in its two
// forms: the current one (`_banner2`) and the earlier one (`_banner`,
// `_banner1`, identical to each other). Once a day the list of links and the
// pictures are fetched from the banner server, the pictures kept in the data
// folder as "Com1.png", "Com2.png", ... (banner_cache.h), and the banner
// objects then show them one after another, also offline. The stored keys
// "Links", "Last" (day of the month of the last update) and "maxNu" (pictures
// in the cache) are shared by the forms, as are the files.
//
// Every download is bounded (banner_picture.h) and at most
// `maximumPicturesAllowed` pictures are kept (the earlier form: the default
// of three); a picture that does not decode counts as empty. The cache is
// cleared only once the list has been fetched, so a day without the server
// keeps yesterday's pictures showing. Each form is one instantiation with its
// own shared statics; the class names are in _banner2.h, _banner.h, _banner1.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "promo/banner_address.h"
#include "promo/banner_cache.h"
#include "promo/banner_list.h"
#include "scene/ref.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

template <class Form>
class BannerCarousel : public scene::Script {
 public:
  static constexpr const char* kName = Form::kName;
  // The current form chooses a link per picture, keeps to the size
  // thresholds and limits the pictures by its field.
  static constexpr bool kCurrent = Form::kCurrent;

  static void describe(scene::ScriptClass<BannerCarousel>& c) {
    c.field("URL_LOCATION", &BannerCarousel::URL_LOCATION)
        .field("PACKAGE_NAME", &BannerCarousel::PACKAGE_NAME)
        .field("SIZE", &BannerCarousel::SIZE)
        .field("MARKET_NAME", &BannerCarousel::MARKET_NAME)
        .field("DebugOn", &BannerCarousel::DebugOn)
        .field("banners", &BannerCarousel::banners)
        .field("UrlMat", &BannerCarousel::UrlMat)
        .field("SlideShowPause", &BannerCarousel::SlideShowPause)
        .field("Num", &BannerCarousel::Num)
        .field("maxNum", &BannerCarousel::maxNum)
        .field("currentNum", &BannerCarousel::currentNum)
        .statics([] {
          currentUrl.clear();
          newcurrentUrl.clear();
        });
    if constexpr (kCurrent) {
      c.field("maximumPicturesAllowed", &BannerCarousel::maximumPicturesAllowed)
          .message("OpenCurrentUrl", &BannerCarousel::OpenCurrentUrl);
    }
  }

  // A picture answer must be longer than this to be saved (current form).
  static constexpr std::size_t kSmallestPicture = 50000;
  // A picture whose PNG encoding is shorter than this is empty (current form).
  static constexpr std::size_t kEmptyPng = 512;
  // Pictures are downloaded one after another while `Num` is at most this.
  static constexpr int kLastDownload = 4;
  // The earlier form has no field for it: it keeps this many pictures.
  static constexpr int kEarlierMaximum = 3;
  // A pause shorter than a frame would show nothing.
  static constexpr float kShortestPause = 1.0f / 60.0f;

  // Server address parts; empty ones are taken from the build's settings
  // (banner_settings.h). With no server the banner area stays hidden.
  std::string URL_LOCATION, PACKAGE_NAME, SIZE, MARKET_NAME;
  // Clear the cache at every start (and show nothing).
  bool DebugOn = false;
  // The banner objects, all shown or all hidden together.
  std::vector<scene::Ref> banners;
  // The object whose image shows the current picture.
  scene::Ref UrlMat;
  // Seconds each picture shows.
  float SlideShowPause = 5;
  int maximumPicturesAllowed = 3;
  // The next picture to download, the pictures in the cache, the next to show.
  int Num = 1, maxNum = 0, currentNum = 1;
  // Day of the month of the last update, and today's.
  int LastUpdate = 0, curUpdate = 0;
  // The list text and its pieces (current form).
  std::string allLinks;
  std::vector<std::string> links;
  // The cache clearing's counter and end flag.
  int num = 0;
  bool finished = false;

  // The server's list text (or its stored copy).
  static inline std::string currentUrl;
  // The link of the picture showing (current form).
  static inline std::string newcurrentUrl;

  void on_start() override;
  void on_enable() override;

  // Opens the link of the picture showing in the browser (http and https
  // only); bound to the banner's tap in the scene. Current form.
  void OpenCurrentUrl();

 private:
  enum class Phase { none, updating, showing };

  scene::Routine getTxt();
  scene::Routine DownloadImg();
  scene::Routine carousel();
  void DELETEALL();
  // Shows what the cache holds, as stored (an update that could not run).
  void show_cached();
  // The end of the download chain: the slide show when there are pictures.
  void end_of_downloads();
  void start_carousel();
  void set_list(const std::string& text);
  int picture_limit() const;
  void store_last_update();

  promo::BannerCache cache_{nullptr};
  promo::BannerNames names_;
  promo::BannerList list_;
  Phase phase_ = Phase::none;
  scene::RoutineId carousel_{};
};

}  // namespace gb
