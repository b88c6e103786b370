// web_cameras.cpp: camera feeds from the page's CameraFeeds.
#include "platform/web/web_cameras.h"

#include <emscripten/emscripten.h>

#include "scene/log.h"

namespace platform::web {

namespace {

// When the page has no camera object, the count is 0 and opening gives -1, so the game just sees a
// device without cameras.
EM_JS(int, gb_cam_count, (), {
  var c = window['gunbenchCameras'];
  return c ? c['count']() : 0;
});
EM_JS(int, gb_cam_open, (int front, int w, int h, int fps), {
  var c = window['gunbenchCameras'];
  return c ? c['open'](!!front, w, h, fps) : -1;
});
EM_JS(void, gb_cam_play, (int id, int on), {
  var c = window['gunbenchCameras'];
  if (c) c['setPlaying'](id, !!on);
});
EM_JS(void, gb_cam_close, (int id), {
  var c = window['gunbenchCameras'];
  if (c) c['close'](id);
});
// The count of the newest video frame (0: none yet, -1: the feed failed);
// its size goes to size_ptr[0..1].
EM_JS(int, gb_cam_poll, (int id, int* size_ptr), {
  var c = window['gunbenchCameras'];
  if (!c) return -1;
  var f = c['poll'](id);
  HEAP32[size_ptr >> 2] = f['width'];
  HEAP32[(size_ptr >> 2) + 1] = f['height'];
  return f['number'];
});
// Copies the newest frame (RGBA, rows top to bottom) to ptr; false when its
// size is not width x height any more.
EM_JS(int, gb_cam_copy, (int id, unsigned char* ptr, int width, int height), {
  var c = window['gunbenchCameras'];
  if (!c) return 0;
  var px = c['pixels'](id, width, height);
  if (!px) return 0;
  HEAPU8.set(px, ptr);
  return 1;
});

}  // namespace

WebCameraFeed::WebCameraFeed(int js_id, bool front) : id_(js_id), front_(front) {}

// The feed owns its id on the page; destroying the feed is what closes it there.
WebCameraFeed::~WebCameraFeed() { gb_cam_close(id_); }

void WebCameraFeed::play() {
  playing_ = true;
  gb_cam_play(id_, 1);
}

void WebCameraFeed::stop() {
  playing_ = false;
  gb_cam_play(id_, 0);
}

void WebCameraFeed::update(double) {
  if (!playing_) return;
  int size[2] = {0, 0};
  int n = gb_cam_poll(id_, size);
  // Turning playing_ off stops the polling, so the warning appears once and not on every frame. A
  // later play() starts polling again.
  if (n < 0) {
    scene::log().warning("web.camera_failed", std::string(front_ ? "the front" : "the rear") +
                                                  " camera could not be started (permission refused or no device)");
    playing_ = false;
    return;
  }
  // Nothing to do before the first video frame, when the newest one was copied already, or while
  // the size is unknown. number_ then stays put, which tells readers that the image is unchanged.
  if (n == 0 || n == seen_ || size[0] <= 0 || size[1] <= 0) return;
  // The buffer is reallocated only when the video's size changes; 640 x 480 takes 640 * 480 * 4 =
  // 1228800 bytes. The copy writes straight into it, so it must have its full size first.
  if (frame_.width != size[0] || frame_.height != size[1]) {
    frame_.width = size[0];
    frame_.height = size[1];
    frame_.rgba.assign(static_cast<std::size_t>(size[0]) * size[1] * 4, 0);
  }
  // A copy fails if the size changed since the poll. seen_ is left alone, so the next update tries
  // again even if the count has not moved.
  if (!gb_cam_copy(id_, frame_.rgba.data(), size[0], size[1])) return;
  seen_ = n;
  ++number_;
}

std::vector<scene::CameraDeviceInfo> WebCameraDevices::devices() const {
  // One camera is listed as the rear one, whichever way it faces. Three or more still give two
  // entries.
  int n = gb_cam_count();
  std::vector<scene::CameraDeviceInfo> out;
  if (n >= 1) out.push_back({kBack, false});
  if (n >= 2) out.push_back({kFront, true});
  return out;
}

std::unique_ptr<scene::CameraFeed> WebCameraDevices::open(const std::string& name, int width, int height, int fps) {
  // Only the two names that devices() hands out are accepted.
  if (name != kBack && name != kFront) return nullptr;
  bool front = name == kFront;
  int id = gb_cam_open(front ? 1 : 0, width, height, fps);
  // Returning before a feed object exists means that no destructor will close an id that was never
  // opened.
  if (id < 0) return nullptr;
  return std::make_unique<WebCameraFeed>(id, front);
}

}  // namespace platform::web
