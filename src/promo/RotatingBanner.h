// RotatingBanner.h: the rotating banner downloader, which advertises one
// other app at a time: at every start it picks one of its server locations,
// reads the small text file that names the app's store package
// (package_text.h), downloads three pictures into memory at once and shows
// them one after another on its banner objects, hidden for one frame between
// pictures. A tap on a banner (the tap scripts _bannerURL, banerUrl,
// banerUrl1) opens the app's store page and reports the tap to analytics.
// Nothing is cached on disk.
//
// `BannerDownloader` and `BannerDownloader1` are two instantiations with
// their own shared statics, so two such banners can run side by side; the
// class names are in BannerDownloader.h and BannerDownloader1.h.
#pragma once

#include <string>
#include <vector>

#include "promo/banner_address.h"
#include "scene/ref.h"
#include "scene/resources_types.h"
#include "scene/routine.h"
#include "scene/script_class.h"

namespace gb {

template <class Form>
class RotatingBanner : public scene::Script {
 public:
  static constexpr const char* kName = Form::kName;

  static void describe(scene::ScriptClass<RotatingBanner>& c) {
    c.field("URL_LOCATIONS", &RotatingBanner::URL_LOCATIONS)
        .field("PACKAGE_NAME", &RotatingBanner::PACKAGE_NAME)
        .field("SIZE", &RotatingBanner::SIZE)
        .field("MARKET_NAME", &RotatingBanner::MARKET_NAME)
        .field("banners", &RotatingBanner::banners)
        .field("intervalTime", &RotatingBanner::intervalTime)
        .statics([] {
          waitTime = 0;
          randomLink = 0;
          linkToOpen.clear();
          appToOpen.clear();
          downloadCounter = 0;
          didFinishDownload = false;
          bannerIndex = 0;
        });
  }

  // Pictures asked for at every start.
  static constexpr int kPictures = 3;

  // Candidate server bases (empty: the build's settings, banner_settings.h);
  // the one chosen at start.
  std::vector<std::string> URL_LOCATIONS;
  std::string URL_LOCATION;
  // Name parts of the server's files (empty: the build's settings).
  std::string PACKAGE_NAME, SIZE, MARKET_NAME;
  // The banner objects; each shows the same picture.
  std::vector<scene::Ref> banners;
  // Seconds each picture shows.
  int intervalTime = 5;
  // The pictures that arrived, in the order they did.
  std::vector<scene::SpritePtr> bannerSprites;

  // Seconds of the wait between pictures (intervalTime).
  static inline float waitTime = 0;
  // Index of the location chosen in URL_LOCATIONS.
  static inline int randomLink = 0;
  // The advertised app's store page, and its package id.
  static inline std::string linkToOpen;
  static inline std::string appToOpen;
  // Picture requests finished, and all of them finished.
  static inline int downloadCounter = 0;
  static inline bool didFinishDownload = false;
  // The picture shown next (shared by the banners of this downloader).
  static inline int bannerIndex = 0;

  void on_start() override;
  void on_enable() override;

  // Opens `link` in the browser (http and https only) and reports `event`
  // to analytics when there is a host: what every tap script does.
  static void open_and_report(const std::string& link, const std::string& event);

 private:
  enum class Phase { none, loading, rotating };

  scene::Routine getTxt();
  scene::Routine DownloadImage(std::string url);
  scene::Routine SwapBannersOnInterval();
  promo::BannerNames names() const;
  float cache_buster();

  Phase phase_ = Phase::none;
};

}  // namespace gb
