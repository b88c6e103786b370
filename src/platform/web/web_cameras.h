// web_cameras.h: the device cameras through getUserMedia, for the gun stage's
// camera background. The page's CameraFeeds (web/js/camera_feeds.js) holds a
// video element per open feed; each frame the feed copies the newest video
// frame, through a canvas, into its Image. The devices are what the browser
// listed when the page started: a rear ("back camera") one when there is any
// camera, a front one too when there are two or more. Part of the browser
// backend (src/platform/web/).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/camera_feed.h"

namespace platform::web {

class WebCameraFeed : public scene::CameraFeed {
 public:
  WebCameraFeed(int js_id, bool front);
  ~WebCameraFeed() override;
  void play() override;
  void stop() override;
  bool playing() const override { return playing_; }
  int width() const override { return frame_.width; }
  int height() const override { return frame_.height; }
  bool vertically_mirrored() const override { return false; }
  const scene::Image& frame() const override { return frame_; }
  long frame_number() const override { return number_; }
  void update(double real_time) override;

 private:
  int id_;
  bool front_;
  bool playing_ = false;
  long number_ = 0;
  long seen_ = -1;  // the page's count of the video frame copied last
  scene::Image frame_;
};

class WebCameraDevices : public scene::CameraDevices {
 public:
  static constexpr const char* kBack = "back camera";
  static constexpr const char* kFront = "front camera";
  std::vector<scene::CameraDeviceInfo> devices() const override;
  std::unique_ptr<scene::CameraFeed> open(const std::string& name, int width, int height, int fps) override;
};

}  // namespace platform::web
