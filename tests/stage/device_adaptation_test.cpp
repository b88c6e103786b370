// device_adaptation_test.cpp: phone or tablet, the camera-feed background
// plane, the mirrored view through the camera's projection, and the light's
// direction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/game_scripts.h"
#include "scene/camera.h"
#include "scene/camera_feed.h"
#include "scene/host.h"
#include "scene/sprite_renderer.h"
#include "stage/DeviceCamera.h"
#include "stage/mirror.h"
#include "stage/okreniSvetlo.h"
#include "stage/orient.h"
#include "stage_world.h"

namespace gb {
namespace {

using scene::Vec2;
using scene::Vec3;
using testing::Stage;

// ---------------------------------------------------------------- orient

TEST(DeviceKind, NaturalOrientationTellsPhonesFromTablets) {
  struct Case {
    const char* what;
    int rotation, orientation;
    bool tablet;
  };
  // The device's natural orientation decides. Landscape at rotation 0 or 180 means it is naturally
  // wide, a tablet; landscape at 90 or 270 means it was turned to get there, a phone. In portrait
  // the rule is reversed, and an undefined orientation counts as a phone.
  const std::vector<Case> cases = {
      {"phone held in landscape: rotation 90, landscape", orient::ROTATION_90, orient::ORIENTATION_LANDSCAPE, false},
      {"phone turned the other way: rotation 270, landscape", orient::ROTATION_270, orient::ORIENTATION_LANDSCAPE, false},
      {"phone upright", orient::ROTATION_0, orient::ORIENTATION_PORTRAIT, false},
      {"tablet in landscape: rotation 0", orient::ROTATION_0, orient::ORIENTATION_LANDSCAPE, true},
      {"tablet upside down in landscape", orient::ROTATION_180, orient::ORIENTATION_LANDSCAPE, true},
      {"tablet held in portrait", orient::ROTATION_90, orient::ORIENTATION_PORTRAIT, true},
      {"undefined orientation: phone", orient::ROTATION_0, orient::ORIENTATION_UNDEFINED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    // The answers are set before the script exists, so they are in place whenever it asks.
    s.driver().host_answer("getRotation", c.rotation);
    s.driver().host_answer("orientation", c.orientation);
    s.w().add_script<orient>(s.make("Orient"));
    // 0.45 s and then 0.1 s more bracket the half-second delay: nothing at 0.45, decided by 0.55.
    s.driver().wait(0.45);
    EXPECT_FALSE(orient::mobilePhone || orient::tablet) << "undecided for the first 0.5 s";
    // The delay covers the host calls too, not just the flags.
    EXPECT_EQ(s.driver().host().calls().size(), 0u);
    s.driver().wait(0.1);
    EXPECT_EQ(orient::tablet, c.tablet);
    // Once the probe has succeeded exactly one of the two flags is true; both false means
    // undecided or failed.
    EXPECT_EQ(orient::mobilePhone, !c.tablet);
    std::vector<std::string> calls;
    // The argument is optional; when present it is added in parentheses, which gives
    // "getSystemService(window)" next to a bare "getRotation".
    for (const scene::HostCall& h : s.driver().host().calls()) calls.push_back(h.method + (h.arg ? "(" + *h.arg + ")" : ""));
    EXPECT_EQ(calls, (std::vector<std::string>{"getSystemService(window)", "getResources", "getConfiguration",
                                               "getDefaultDisplay", "getRotation", "orientation"}));
  }
}

// Readers of the flags must cope with neither being set, since that state lasts for good after a
// failed probe.
TEST(DeviceKind, AFailingOrMissingHostLeavesBothFlagsFalse) {
  {
    SCOPED_TRACE("a host call fails");
    Stage s;
    // These answers would make a tablet, so a false flag below can only come from the failing
    // call.
    s.driver().host_answer("getRotation", orient::ROTATION_0);
    s.driver().host_answer("orientation", orient::ORIENTATION_LANDSCAPE);
    s.driver().host_fail("getConfiguration");
    s.w().add_script<orient>(s.make("Orient"));
    s.driver().wait(1);
    EXPECT_FALSE(orient::mobilePhone);
    EXPECT_FALSE(orient::tablet);
    // getConfiguration comes before getRotation in the probe, so a failure there must keep the
    // later call from being made.
    EXPECT_EQ(s.driver().host().count("getRotation"), 0u) << "the probe ends at the failure";
    EXPECT_EQ(Stage::logged("orient.host_failed"), 1u);
  }
  {
    SCOPED_TRACE("no host");
    Stage s(1920, 1080, "", platform::HostMode::none);
    s.w().add_script<orient>(s.make("Orient"));
    s.driver().wait(1);
    EXPECT_FALSE(orient::mobilePhone);
    EXPECT_FALSE(orient::tablet);
    EXPECT_TRUE(s.w().events().of("host").empty());
  }
}

// ---------------------------------------------------------------- camera feed

// Devices and feeds of a chosen size and rotation. A feed reports 16 pixels
// of width until `warmup` frames have passed, as real cameras do before
// their first picture.
struct FakeFeed : scene::CameraFeed {
  // The warm-up counts updates while playing, not time, and affects only the reported width and
  // height; the picture has its full size from the start.
  int w, h, rotation, warmup;
  bool on = false;
  long number = 0;
  scene::Image picture;
  FakeFeed(int w_, int h_, int rot, int warm) : w(w_), h(h_), rotation(rot), warmup(warm) {
    picture.width = w;
    picture.height = h;
    picture.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Column x holds x % 256 in red, row y holds y % 256 in green.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The pattern lets a test tell which source column a shown pixel came from. Values repeat
        // every 256 columns: column 479 holds 479 - 256 = 223.
        picture.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 0] = static_cast<std::uint8_t>(x % 256);
        picture.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 1] = static_cast<std::uint8_t>(y % 256);
      }
  }
  void play() override { on = true; }
  void stop() override { on = false; }
  bool playing() const override { return on; }
  // Code that takes its scale from this size too early would see a 16 x 16 square and crop
  // nothing.
  int width() const override { return warmup > 0 ? 16 : w; }
  int height() const override { return warmup > 0 ? 16 : h; }
  int rotation_angle() const override { return rotation; }
  const scene::Image& frame() const override { return picture; }
  long frame_number() const override { return number; }
  // A stopped feed neither advances its frame number nor its warm-up, so a reader that compares
  // frame numbers sees no new picture.
  void update(double) override {
    if (!on) return;
    ++number;
    if (warmup > 0) --warmup;
  }
};

// Stands in for the device list and records the names opened. The requested size and rate are
// ignored: a feed has the size, rotation and warm-up set here before it is opened.
struct FakeDevices : scene::CameraDevices {
  std::vector<scene::CameraDeviceInfo> list;
  int w = 640, h = 480, rotation = 0, warmup = 0;
  std::vector<std::string> opened;
  FakeFeed* last = nullptr;
  std::vector<scene::CameraDeviceInfo> devices() const override { return list; }
  std::unique_ptr<scene::CameraFeed> open(const std::string& name, int, int, int) override {
    opened.push_back(name);
    auto f = std::make_unique<FakeFeed>(w, h, rotation, warmup);
    // Ownership goes to the caller, so this pointer is only good while the caller keeps the feed.
    last = f.get();
    return f;
  }
};

// A world built in code with the given camera devices and a main camera.
struct FeedWorld {
  // The world owns the objects behind the three raw pointers below. It is also handed the devices
  // pointer, so a test declares its devices before the FeedWorld and they outlive it.
  std::unique_ptr<scene::World> world;
  scene::GameObject* plane = nullptr;
  scene::SpriteRenderer* sr = nullptr;
  DeviceCamera* script = nullptr;
  FeedWorld(scene::CameraDevices* devices, int width = 1920, int height = 1080, float camera_size = 5,
            Vec2 picture = {1, 1}) {
    scene::log().clear();
    scene::log().set_echo(false);
    scene::Services s;
    s.scripts = &game_scripts();
    s.cameras = devices;
    s.screen_width = width;
    s.screen_height = height;
    world = std::make_unique<scene::World>(s);
    world->set_screen(width, height);
    scene::GameObject& cam = world->create("Main Camera");
    cam.set_local_position({0, 0, -10});
    // The orthographic size is half the visible height in world units, so 5 shows 10 units from
    // bottom to top.
    cam.add<scene::Camera>().orthographic_size = camera_size;
    plane = &world->create("CameraPlane");
    plane->set_local_position({0, 0, 20});
    sr = &plane->add<scene::SpriteRenderer>();
    sr->sprite = Stage::sprite("plane", picture.x, picture.y);
    script = &world->add_script<DeviceCamera>(*plane);
    // One frame lets the script start, so that tests can read the plane's scale and the camera
    // names straight after construction.
    frames(1);
  }
  ~FeedWorld() { scene::log().set_echo(true); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0f / 60);
  }
};

TEST(CameraBackground, ThePlaneCoversTheScreen) {
  struct Case {
    const char* what;
    int width, height;
    float camera_size;
    Vec2 picture;
    float scale;
  };
  // The scale is the larger of visible width / picture width and visible height / picture height,
  // so no edge of the screen stays bare. Size 5 at 16:9 shows 17.7778 x 10 units: a 1 x 1 plane
  // needs 17.7778, while a 20 x 2 plane needs max(0.889, 5) = 5. Size 4.2 at 4:3 shows 8.4 x 4 / 3
  // = 11.2 units across.
  const std::vector<Case> cases = {
      {"square plane on 16:9: the width decides", 1920, 1080, 5, {1, 1}, 17.7778f},
      {"square plane on 4:3", 1024, 768, 4.2f, {1, 1}, 11.2f},
      {"a flat plane: the height decides", 1920, 1080, 5, {20, 2}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::NoCameras none;
    FeedWorld f(&none, c.width, c.height, c.camera_size, c.picture);
    EXPECT_NEAR(f.plane->local_scale().x, c.scale, 1e-3f);
    EXPECT_NEAR(f.plane->local_scale().y, c.scale, 1e-3f);
    EXPECT_FLOAT_EQ(f.plane->local_scale().z, 1);
  }
}

TEST(CameraBackground, PicksTheLastDeviceOfEachKind) {
  FakeDevices d;
  // The kinds are interleaved, so taking the first of a kind, or simply the last of the list,
  // would give a wrong name.
  d.list = {{"front 1", true}, {"back 1", false}, {"front 2", true}, {"back 2", false}};
  FeedWorld f(&d);
  EXPECT_EQ(f.script->frontCamName, "front 2");
  EXPECT_EQ(f.script->rearCamName, "back 2");
  f.world->send_message("CameraPlane", "turnOnFrontCamera");
  f.world->send_message("CameraPlane", "turnOnRearCamera");
  EXPECT_EQ(d.opened, (std::vector<std::string>{"front 2", "back 2"}));
}

TEST(CameraBackground, ALandscapeFeedIsCroppedSquareAndTheTurnUndone) {
  struct Case {
    const char* what;
    int w, h, rotation, warmup;
    Vec2 scale;      // texture scale
    int shown_w, shown_h;
    float euler_z;   // the plane's turn
  };
  // A landscape picture is cut to a square, so the x scale is height / width: 480 / 640 = 0.75 and
  // 720 / 1280 = 0.5625. A portrait one keeps 1. The plane turns by 360 minus the feed's rotation,
  // so 90 gives 270 and 270 gives 90.
  const std::vector<Case> cases = {
      {"640 x 480", 640, 480, 0, 0, {0.75f, 1}, 480, 480, 0},
      {"1280 x 720 turned 90 degrees", 1280, 720, 90, 0, {0.5625f, 1}, 720, 720, 270},
      {"portrait 480 x 640 turned 270: not cropped", 480, 640, 270, 0, {1, 1}, 480, 640, 90},
      {"640 x 480 after three frames without a picture", 640, 480, 0, 3, {0.75f, 1}, 480, 480, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDevices d;
    d.list = {{"back", false}};
    d.w = c.w;
    d.h = c.h;
    d.rotation = c.rotation;
    d.warmup = c.warmup;
    FeedWorld f(&d);
    // Switched off beforehand so that the check after the message proves that turning the camera
    // on also shows the plane.
    f.sr->set_enabled(false);
    f.world->send_message("CameraPlane", "turnOnRearCamera");
    EXPECT_TRUE(f.sr->enabled());
    ASSERT_NE(d.last, nullptr);
    EXPECT_TRUE(d.last->playing());
    if (c.warmup > 0) {
      // After one of the three warm-up updates the feed still reports 16 x 16, so the scale must
      // be untouched.
      f.frames(1);
      EXPECT_FLOAT_EQ(f.script->textureScale.x, 1) << "waits for the first picture";
    }
    // Runs at least one frame beyond the warm-up, in which the real size can be seen and the scale
    // set.
    f.frames(c.warmup + 1);
    EXPECT_FLOAT_EQ(f.script->textureScale.x, c.scale.x);
    EXPECT_FLOAT_EQ(f.script->textureScale.y, c.scale.y);
    EXPECT_NEAR(f.plane->euler().z, c.euler_z, 1e-3f);

    f.frames(1);  // a frame shown with the texture scale in force
    // Asserted because the next line dereferences the sprite.
    ASSERT_EQ(f.sr->sprite, f.script->picture());
    const scene::Sprite& shown = *f.sr->sprite;
    ASSERT_TRUE(shown.texture);
    EXPECT_EQ(shown.texture->width, c.shown_w);
    EXPECT_EQ(shown.texture->height, c.shown_h);
    EXPECT_EQ(shown.w, c.shown_w);
    EXPECT_EQ(shown.h, c.shown_h);
    // The cropped picture has fewer pixels than the feed but must still fill one unit across, or
    // the plane's scale would no longer cover the screen.
    EXPECT_NEAR(shown.world_size().x, 1, 1e-5f) << "spread over the plane's width";
    // The left part of the picture: its last column is column shown_w - 1.
    const std::size_t last = (static_cast<std::size_t>(c.shown_w) - 1) * 4;
    // Tells cropping from squeezing. For 640 x 480 the last shown column is source column 479, red
    // 223; a picture squeezed to 480 columns would end near source column 639, red 127.
    EXPECT_EQ(shown.texture->rgba[last], static_cast<std::uint8_t>((c.shown_w - 1) % 256));
  }
}

TEST(CameraBackground, EveryNewFrameReachesThePictureUntilTurnedOff) {
  // The headless app's pattern camera: one back camera, a new picture each frame.
  Stage s;
  s.add_camera();
  scene::GameObject& plane = s.make("CameraPlane");
  auto& sr = plane.add<scene::SpriteRenderer>();
  auto& dc = s.w().add_script<DeviceCamera>(plane);
  // The camera names are filled in when the script starts, which takes a frame.
  s.frames(1);
  EXPECT_EQ(dc.frontCamName, "");
  EXPECT_EQ(dc.rearCamName, "Back Camera");

  s.w().send_message("CameraPlane", "turnOnRearCamera");
  s.frames(2);
  ASSERT_TRUE(sr.sprite);
  EXPECT_FLOAT_EQ(dc.textureScale.x, 0.75f) << "the pattern camera gives 640 x 480";
  std::vector<long> versions;
  for (int i = 0; i < 3; ++i) {
    // Sampled before each frame, so the three samples lie one frame apart and must rise strictly.
    versions.push_back(sr.sprite->texture_version);
    s.frames(1);
  }
  EXPECT_LT(versions[0], versions[1]);
  EXPECT_LT(versions[1], versions[2]);
  // Only the address is kept, to check at the end that new frames refilled this buffer instead of
  // replacing it.
  const scene::Image* buffer = sr.sprite->texture.get();

  s.w().send_message("CameraPlane", "turnOFF");
  EXPECT_FALSE(sr.enabled());
  // Only the rear camera was turned on, yet its feed is found in frontCam: that member holds the
  // open feed whichever camera it belongs to.
  EXPECT_FALSE(dc.frontCam->playing());
  const long off_version = sr.sprite->texture_version;
  s.frames(3);
  EXPECT_EQ(sr.sprite->texture_version, off_version) << "no frames once off";
  EXPECT_EQ(sr.sprite->texture.get(), buffer) << "one picture buffer, refilled";
}

TEST(CameraBackground, NoCameraOfThatKindLeavesThePlaneOnWithoutAPicture) {
  FakeDevices d;
  d.list = {{"back", false}};
  FeedWorld f(&d);
  // Holding the sprite itself allows a check that the plane keeps the very same one and is not
  // given an empty replacement.
  const scene::SpritePtr before = f.sr->sprite;
  f.sr->set_enabled(false);
  f.world->send_message("CameraPlane", "turnOnFrontCamera");
  f.frames(3);
  EXPECT_TRUE(f.sr->enabled());
  // The list has no front camera, so no device may be opened, not even the rear one as a
  // substitute.
  EXPECT_TRUE(d.opened.empty());
  EXPECT_EQ(f.sr->sprite, before);
  EXPECT_EQ(f.script->picture(), nullptr);
}

// ---------------------------------------------------------------- mirror

TEST(MirroredView, FlipsScreenXThroughTheProjectionWithinOneFrame) {
  struct Case {
    const char* what;
    bool mirrored;
    float camera_size;
    float screen_x;  // of the world point (2, 1)
  };
  // 16:9, camera at the origin: 1080 / (2 * size) pixels a unit.
  const std::vector<Case> cases = {
      {"normal", false, 5, 960 + 108 * 2},
      {"mirrored", true, 5, 960 - 108 * 2},
      {"mirrored and zoomed in", true, 2, 960 - 270 * 2},
      {"normal and zoomed in", false, 2, 960 + 270 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    scene::Camera& cam = s.add_camera(c.camera_size);
    s.w().add_script<mirror>(cam.object());
    s.frames(1);
    // The flag changes after the script has already run a frame, so the single frame that follows
    // has to apply it.
    mirror::mirorBool = c.mirrored;
    s.frames(1);
    EXPECT_EQ(mirror::mir, c.mirrored ? -1 : 1);
    // With size 5 a unit is 108 pixels, so x = 2 lands at 960 + 216 = 1176, or at 744 when
    // mirrored. With size 2 a unit is 270 pixels and the offset 540.
    const Vec2 p = cam.world_to_screen({2, 1, 0});
    EXPECT_NEAR(p.x, c.screen_x, 0.01f);
    EXPECT_NEAR(p.y, 540 + 1080 / (2 * c.camera_size), 0.01f) << "y is never flipped";
    // The way back must use the same mirrored projection. Otherwise the point would return as x =
    // -2, and a touch would hit the opposite side from what is seen.
    const Vec3 back = cam.screen_to_world(p);
    EXPECT_NEAR(back.x, 2, 1e-4f);
    EXPECT_NEAR(back.y, 1, 1e-4f);
  }
}

TEST(MirroredView, CullingIsInvertedWhileAMirroredFrameIsDrawn) {
  Stage s;
  scene::Camera& cam = s.add_camera();
  s.w().add_script<mirror>(cam.object());
  std::vector<bool> while_drawing;
  // The flag is set only for the drawing itself, so it has to be sampled from inside the draw;
  // after the frame it is false again in all cases.
  s.w().set_draw_hook([&](scene::World&) { while_drawing.push_back(cam.invert_culling); });
  // Covers switching on, staying on for a second frame and switching off again.
  const std::vector<bool> wanted = {false, true, true, false};
  for (bool m : wanted) {
    mirror::mirorBool = m;
    s.frames(1);
    EXPECT_FALSE(cam.invert_culling) << "normal again once drawn";
  }
  EXPECT_EQ(while_drawing, wanted);
  // The last frame was unmirrored, so the override left by the mirrored frames must have been
  // removed, not merely set to an unflipped matrix.
  EXPECT_FALSE(cam.has_projection_override()) << "an unmirrored camera keeps its own projection";
  // The hook refers to local variables that are destroyed before the stage is, so it is taken off
  // first.
  s.w().set_draw_hook(nullptr);
}

// ---------------------------------------------------------------- light

TEST(LightDirection, TurnsToItsFixedAngleKeepingXAndZ) {
  struct Case {
    const char* what;
    bool darker;
    float y;
  };
  // The angles are absolute: the light's starting y of 10 is replaced, not added to.
  const std::vector<Case> cases = {{"normal", false, 335}, {"darker", true, 290}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    scene::GameObject& light = s.make("SvetloRev");
    light.set_local_euler({30, 10, 5});
    scene::Light& l = light.add<scene::Light>();
    // Kept inactive until darker is set, because the script picks its angle when it is enabled and
    // starts.
    light.set_active(false);
    auto& script = s.w().add_script<okreniSvetlo>(light);
    script.darker = c.darker;
    light.set_active(true);
    s.frames(1);
    const Vec3 e = light.euler();
    EXPECT_NEAR(e.x, 30, 1e-3f);
    EXPECT_NEAR(e.y, c.y, 1e-3f);
    EXPECT_NEAR(e.z, 5, 1e-3f);
    // The direction the light shines in: y turns +z towards +x.
    const scene::Quat want = scene::Quat::euler(30, c.y, 5);
    // An unturned light shines along +z. Comparing directions as well as angles pins down the
    // sense of the turn, which a matching euler value alone would not show.
    const Vec3 d = l.direction(), wd = want * Vec3{0, 0, 1};
    EXPECT_NEAR(d.x, wd.x, 1e-4f);
    EXPECT_NEAR(d.y, wd.y, 1e-4f);
    EXPECT_NEAR(d.z, wd.z, 1e-4f);
  }
}

TEST(LightDirection, EnablingTurnsTheStageLightAtTheEndOfTheFrame) {
  Stage s;
  scene::GameObject& target = s.make("SvetloRev");
  // The start angles differ from the expected result on all three axes, so each check below can
  // fail on its own.
  target.set_local_euler({0, 90, 0});
  scene::GameObject& other = s.make("Light helper");
  // The script sits on another object here: the stage light, found under the name "SvetloRev",
  // takes its x and z from this object and the fixed 335 as y.
  other.set_local_euler({50, 0, 20});
  other.set_active(false);
  s.w().add_script<okreniSvetlo>(other);
  // A frame with the helper inactive; the light must still be at 90 when the next one is drawn.
  s.frames(1);
  other.set_active(true);  // enabled between frames: the turn waits for the frame's end
  std::vector<float> seen;
  // Reads the light during drawing, which comes before the end-of-frame turn, so the frame in
  // which the script is enabled still shows the old direction.
  s.w().set_draw_hook([&](scene::World&) { seen.push_back(target.euler().y); });
  s.frames(1);
  s.w().set_draw_hook(nullptr);
  // Exactly one draw took place, which also makes reading seen[0] valid.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0], 90, 1e-3f) << "not yet while drawing";
  EXPECT_NEAR(target.euler().x, 50, 1e-3f);
  EXPECT_NEAR(target.euler().y, 335, 1e-3f);
  EXPECT_NEAR(target.euler().z, 20, 1e-3f);
  EXPECT_NEAR(other.euler().y, 335, 1e-3f) << "and the script's own object, when it starts";
}

}  // namespace
}  // namespace gb
