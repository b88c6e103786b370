// camera_feed_test.cpp: the pattern camera: one back camera, frames at the
// asked size within 16..1920, a new different picture per update while
// playing and none while stopped.
#include <gtest/gtest.h>

#include "scene/camera_feed.h"

namespace {

TEST(PatternCameras, OneBackCameraOnlyItCanBeOpened) {
  scene::PatternCameras cams;
  auto devices = cams.devices();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].name, "Back Camera");
  EXPECT_FALSE(devices[0].front_facing);
  EXPECT_EQ(cams.open("Front Camera", 640, 480, 30), nullptr);
  EXPECT_NE(cams.open("Back Camera", 640, 480, 30), nullptr);
}

TEST(PatternCameras, FramesHaveTheAskedSizeWithinLimits) {
  struct Case {
    int w, h, want_w, want_h;
  };
  // Each side is clamped to 16..1920 on its own, so the aspect ratio isn't kept: 4000x3000 becomes
  // 1920x1920, and -5x100 becomes 16x100.
  const Case cases[] = {{640, 480, 640, 480}, {1, 1, 16, 16}, {4000, 3000, 1920, 1920}, {-5, 100, 16, 100}};
  scene::PatternCameras cams;
  for (const Case& c : cases) {
    auto feed = cams.open("Back Camera", c.w, c.h, 30);
    // The feed has to be playing before update(), because a stopped one makes no frames.
    feed->play();
    feed->update(0);
    EXPECT_EQ(feed->width(), c.want_w);
    EXPECT_EQ(feed->height(), c.want_h);
    const scene::Image& f = feed->frame();
    EXPECT_EQ(f.width, c.want_w);
    EXPECT_EQ(f.height, c.want_h);
    // Four bytes per pixel. The cast comes first so the whole product is computed as size_t;
    // 640x480 gives 1228800 bytes.
    EXPECT_EQ(f.rgba.size(), static_cast<std::size_t>(c.want_w) * c.want_h * 4);
  }
}

TEST(PatternCameras, EachUpdateWhilePlayingGivesANewPicture) {
  scene::PatternCameras cams;
  auto feed = cams.open("Back Camera", 320, 240, 30);
  EXPECT_FALSE(feed->playing());
  feed->update(0.1);
  EXPECT_EQ(feed->frame_number(), 0);  // stopped: no frames

  feed->play();
  // A copy, not a reference: a reference to the feed's own buffer could end up comparing the new
  // picture with itself.
  std::vector<std::uint8_t> last = feed->frame().rgba;
  for (int i = 1; i <= 5; ++i) {
    feed->update(0.1 * i);
    EXPECT_EQ(feed->frame_number(), i);
    EXPECT_NE(feed->frame().rgba, last) << "frame " << i << " repeats the previous picture";
    last = feed->frame().rgba;
  }
  // Opaque, and more than one colour.
  const auto& px = feed->frame().rgba;
  bool opaque = true, varied = false;
  // Steps by whole pixels. Alpha must be 255 in each, while one pixel whose red, green or blue
  // differs from the first is enough for varied.
  for (std::size_t i = 0; i < px.size(); i += 4) {
    opaque = opaque && px[i + 3] == 255;
    varied = varied || px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2];
  }
  EXPECT_TRUE(opaque);
  EXPECT_TRUE(varied);

  // Stopping keeps the last picture readable: a later update changes neither the number nor the
  // bytes.
  feed->stop();
  long n = feed->frame_number();
  feed->update(1.0);
  EXPECT_EQ(feed->frame_number(), n);
  EXPECT_EQ(feed->frame().rgba, last);
}

}  // namespace
