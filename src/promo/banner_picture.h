// banner_picture.h: what the banner scripts share about pictures: the bounds
// every banner download keeps to (the answer's size, the picture's pixels),
// decoding within them, the run-time sprite a picture becomes, and banner
// objects shown, hidden and given a picture.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/image.h"
#include "scene/ref.h"
#include "scene/resources_types.h"

namespace gb::promo {

// No banner answer may be longer (a longer one fails as it comes in).
inline constexpr std::size_t kMaxBannerBytes = 2u << 20;
// A text file (list or package name) is small: a longer one is refused.
inline constexpr std::size_t kMaxBannerTextBytes = 64u << 10;
// No banner picture may be wider or higher.
inline constexpr int kMaxBannerPixels = 2048;

// The picture in `bytes`, or nullopt with the reason in `why` (not a
// picture, or larger than kMaxBannerPixels either way).
std::optional<scene::Image> decode_banner(std::string_view bytes, std::string* why);

// A sprite of the whole picture: pivot in the centre, 100 pixels a unit.
scene::SpritePtr banner_sprite(scene::Image picture, const std::string& name);

// Puts the sprite on the object's image (or sprite renderer); with
// `keep_aspect` the image keeps the picture's aspect ratio.
void show_picture(scene::GameObject* o, const scene::SpritePtr& sprite, bool keep_aspect);

// Activates or deactivates every banner object there is.
void set_banners_active(const std::vector<scene::Ref>& banners, bool on);

}  // namespace gb::promo
