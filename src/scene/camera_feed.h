// camera_feed.h: the device cameras and their live picture, given by the
// platform. The gun stage shows a feed behind the weapon.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/image.h"

namespace scene {

struct CameraDeviceInfo {
  std::string name;
  bool front_facing = false;
};

class CameraFeed {
 public:
  virtual ~CameraFeed() = default;
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Clockwise rotation of the picture as the device reports it, degrees.
  virtual int rotation_angle() const { return 0; }
  virtual bool vertically_mirrored() const { return false; }
  // The newest frame, and a counter that changes with every new frame.
  virtual const Image& frame() const = 0;
  virtual long frame_number() const = 0;
  // Called once a frame by the world (backends that poll).
  virtual void update(double real_time) {}
};

class CameraDevices {
 public:
  virtual ~CameraDevices() = default;
  virtual std::vector<CameraDeviceInfo> devices() const = 0;
  // Opens a device by name; null when it does not exist or cannot be opened.
  virtual std::unique_ptr<CameraFeed> open(const std::string& name, int width, int height, int fps) = 0;
};

// A back camera that shows a moving test pattern (headless runs and tests).
class PatternCameras : public CameraDevices {
 public:
  std::vector<CameraDeviceInfo> devices() const override;
  std::unique_ptr<CameraFeed> open(const std::string& name, int width, int height, int fps) override;
};

// No camera at all.
class NoCameras : public CameraDevices {
 public:
  std::vector<CameraDeviceInfo> devices() const override { return {}; }
  std::unique_ptr<CameraFeed> open(const std::string&, int, int, int) override { return nullptr; }
};

}  // namespace scene
