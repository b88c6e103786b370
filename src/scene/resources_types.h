// resources_types.h: what the resource folder holds, as the scripts see it:
// sprites, sound clips, animation clips and object templates, shared by
// pointer and loaded once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/image.h"
#include "scene/math.h"

namespace scene {

// A picture: a rectangle of an atlas page (packed at build time) or of a
// run-time texture (banners, camera frames).
struct Sprite {
  std::string name;  // resource path, e.g. "scene_gun/Menu_Guns/00"
  int page = -1;     // atlas page, -1 for a run-time texture
  int x = 0, y = 0, w = 0, h = 0;  // pixels within the page
  Vec2 pivot{0.5f, 0.5f};          // normalized, origin bottom-left
  float pixels_per_unit = 100;
  std::shared_ptr<const Image> texture;  // run-time sprites only
  long texture_version = 0;              // bumped when the texture's pixels change
  Vec2 world_size() const { return {w / pixels_per_unit, h / pixels_per_unit}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

struct AudioClip {
  std::string name;  // e.g. "shot_9mm_1"
  float length = 0;  // seconds
  int sample_rate = 44100;
  int channels = 1;
  std::string file;  // where the samples are, for the mixer
  // What the sound is to the game ("shot", "handling", "landing", ...), from
  // the file's "ctgy" chunk; the mixer routes by it. Empty when the file has none.
  std::string category;
  // Decoded samples, filled by whoever needs them (the mixer), shared.
  mutable std::shared_ptr<const std::vector<std::int16_t>> samples;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

struct AnimationClip;  // animation.h
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

struct TemplateAsset;  // asset_loader.h
using TemplatePtr = std::shared_ptr<const TemplateAsset>;

}  // namespace scene
