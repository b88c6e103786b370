// banner_picture.cpp: bounded banner pictures and their sprites.
#include "promo/banner_picture.h"

#include "scene/object.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"

namespace gb::promo {

std::optional<scene::Image> decode_banner(std::string_view bytes, std::string* why) {
  return scene::decode_image(bytes, kMaxBannerPixels, kMaxBannerPixels, why);
}

scene::SpritePtr banner_sprite(scene::Image picture, const std::string& name) {
  auto s = std::make_shared<scene::Sprite>();
  s->name = name;
  // The size has to be read here, before the picture is moved into the texture below.
  s->w = picture.width;
  s->h = picture.height;
  s->pivot = {0.5f, 0.5f};
  // A picture 200 pixels wide therefore spans 2 units.
  s->pixels_per_unit = 100;
  s->texture = std::make_shared<const scene::Image>(std::move(picture));
  return s;
}

// An image is preferred when the object has both components, and an object with neither is left as
// it is. `keep_aspect` can only switch the aspect setting on: passing false leaves the image's own
// setting, and a sprite renderer ignores it.
void show_picture(scene::GameObject* o, const scene::SpritePtr& sprite, bool keep_aspect) {
  if (!o) return;
  if (auto* image = o->get<scene::UiImage>()) {
    image->sprite = sprite;
    if (keep_aspect) image->preserve_aspect = true;
  } else if (auto* sr = o->get<scene::SpriteRenderer>()) {
    sr->sprite = sprite;
  }
}

// References that lead to no object are skipped, so a partly filled list is fine.
void set_banners_active(const std::vector<scene::Ref>& banners, bool on) {
  for (const scene::Ref& b : banners)
    if (scene::GameObject* o = b.get()) o->set_active(on);
}

}  // namespace gb::promo
