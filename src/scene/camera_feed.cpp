// camera_feed.cpp: the pattern camera of headless runs and tests: one back
// camera whose picture is a set of colour bars sliding sideways, one step per
// frame, with a dark band running down, so every frame differs from the last.
#include "scene/camera_feed.h"

#include <algorithm>

namespace scene {

namespace {

constexpr const char* kDeviceName = "Back Camera";

class PatternFeed : public CameraFeed {
 public:
  PatternFeed(int width, int height) {
    frame_.width = std::clamp(width, 16, 1920);
    frame_.height = std::clamp(height, 16, 1920);
    frame_.rgba.resize(static_cast<std::size_t>(frame_.width) * frame_.height * 4);
    draw();
  }

  void play() override { playing_ = true; }
  void stop() override { playing_ = false; }
  bool playing() const override { return playing_; }
  int width() const override { return frame_.width; }
  int height() const override { return frame_.height; }
  const Image& frame() const override { return frame_; }
  long frame_number() const override { return number_; }

  void update(double) override {
    if (!playing_) return;
    ++number_;
    draw();
  }

 private:
  void draw() {
    // White, yellow, cyan, green, magenta, red, blue, black.
    static const std::uint8_t kBars[8][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                             {235, 16, 235},  {235, 16, 16},  {16, 16, 235},  {16, 16, 16}};
    const int w = frame_.width, h = frame_.height;
    const long shift = number_ * std::max(1, w / 64);
    const int band = static_cast<int>((number_ * 2) % h);
    for (int y = 0; y < h; ++y) {
      const bool dark = y >= band && y < band + std::max(2, h / 16);
      std::uint8_t* row = frame_.rgba.data() + static_cast<std::size_t>(y) * w * 4;
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* c = kBars[((x + shift) % w) * 8 / w];
        for (int k = 0; k < 3; ++k) row[x * 4 + k] = dark ? c[k] / 4 : c[k];
        row[x * 4 + 3] = 255;
      }
    }
  }

  Image frame_;
  long number_ = 0;
  bool playing_ = false;
};

}  // namespace

std::vector<CameraDeviceInfo> PatternCameras::devices() const { return {{kDeviceName, false}}; }

std::unique_ptr<CameraFeed> PatternCameras::open(const std::string& name, int width, int height, int fps) {
  if (name != kDeviceName) return nullptr;
  return std::make_unique<PatternFeed>(width, height);
}

}  // namespace scene
