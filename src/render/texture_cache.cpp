// texture_cache.cpp: uploading and keeping the renderer's textures.
#include "render/texture_cache.h"

#include <algorithm>
#include <cstring>

#include "scene/resources.h"

namespace render {

Texture TextureCache::upload_rgba(const scene::Image& image) {
  Texture t;
  if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) return t;
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  t.width = image.width;
  t.height = image.height;
  return t;
}

void TextureCache::init(scene::Resources* resources) {
  shutdown();
  resources_ = resources;
  scene::Image px;
  px.width = px.height = 1;
  px.rgba = {255, 255, 255, 255};
  white_ = upload_rgba(px);
}

void TextureCache::shutdown() {
  auto free = [](Texture& t) {
    if (t.id) glDeleteTextures(1, &t.id);
    t = {};
  };
  free(white_);
  for (Page& p : pages_) free(p.texture);
  pages_.clear();
  visible_.clear();
  wanted_.clear();
  for (auto& [key, r] : runtime_) free(r.texture);
  runtime_.clear();
  resources_ = nullptr;
  uploads_ = 0;
}

const Texture* TextureCache::for_sprite(const scene::Sprite& sprite) {
  if (sprite.page < 0) return runtime_texture(sprite);
  std::size_t i = static_cast<std::size_t>(sprite.page);
  if (i >= pages_.size()) pages_.resize(i + 1);
  Page& p = pages_[i];
  p.last_used = frame_;
  if (!p.tried) {
    p.tried = true;  // a missing page is logged once by Resources, not retried every frame
    if (resources_) wanted_.push_back(sprite.page);
  }
  return p.texture.id ? &p.texture : nullptr;
}

bool TextureCache::upload_wanted() {
  if (wanted_.empty()) return false;
  resources_->load_atlas_pages(wanted_);
  for (int page : wanted_) {
    Page& p = pages_[static_cast<std::size_t>(page)];
    if (auto img = resources_->atlas_page(page)) {
      p.texture = upload_rgba(*img);
      if (p.texture.id) {
        note_visible(*img, p);
        ++uploads_;
        resources_->forget_atlas_page(page);  // the GPU has it now
      }
    } else if (resources_->files_arriving()) {
      p.tried = false;  // not written yet: asked for again next frame
    }
  }
  wanted_.clear();
  return true;
}

void TextureCache::note_visible(const scene::Image& image, Page& page) {
  constexpr int b = kVisibleBlock;
  page.blocks_w = (image.width + b - 1) / b;
  page.blocks_h = (image.height + b - 1) / b;
  page.visible.assign((static_cast<std::size_t>(page.blocks_w) * page.blocks_h + 63) / 64, 0);
  // Per block of a band of rows: the alpha bytes of its pixels or-ed
  // together, four pixels (two words) at a time where the row has them.
  static_assert(b == 4);
  constexpr std::uint64_t kAlpha = 0xff000000ff000000ull;
  std::vector<std::uint64_t> row(static_cast<std::size_t>(page.blocks_w));
  const int whole = image.width / b;  // blocks with all four pixels in the row
  for (int by = 0; by < page.blocks_h; ++by) {
    std::fill(row.begin(), row.end(), 0);
    for (int y = by * b; y < std::min(image.height, (by + 1) * b); ++y) {
      const std::uint8_t* px = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
      for (int bx = 0; bx < whole; ++bx) {
        std::uint64_t w[2];
        std::memcpy(w, px + static_cast<std::size_t>(bx) * 16, 16);
        row[static_cast<std::size_t>(bx)] |= (w[0] | w[1]) & kAlpha;
      }
      for (int x = whole * b; x < image.width; ++x) row[static_cast<std::size_t>(x / b)] |= px[x * 4 + 3];
    }
    for (int bx = 0; bx < page.blocks_w; ++bx)
      if (row[static_cast<std::size_t>(bx)]) {
        const std::size_t i = static_cast<std::size_t>(by) * page.blocks_w + bx;
        page.visible[i / 64] |= std::uint64_t{1} << (i % 64);
      }
  }
}

TextureCache::Rect TextureCache::visible_rect(const scene::Sprite& s) {
  const Rect whole{s.x, s.y, s.x + s.w, s.y + s.h};
  if (s.page < 0 || static_cast<std::size_t>(s.page) >= pages_.size()) return whole;
  const Page& p = pages_[static_cast<std::size_t>(s.page)];
  if (p.visible.empty()) return whole;
  // Keyed by the sprite, and checked against its rectangle: a sprite freed
  // and another made at its address finds nothing stale.
  const VisibleKey key{s.page, s.x, s.y, s.w, s.h};
  auto it = visible_.find(&s);
  if (it != visible_.end() && it->second.key == key) return it->second.rect;
  constexpr int b = kVisibleBlock;
  const int bx0 = std::max(0, s.x / b), by0 = std::max(0, s.y / b);
  const int bx1 = std::min(p.blocks_w, (s.x + s.w + b - 1) / b), by1 = std::min(p.blocks_h, (s.y + s.h + b - 1) / b);
  int x0 = bx1, y0 = by1, x1 = bx0, y1 = by0;  // the visible blocks' span
  for (int by = by0; by < by1; ++by)
    for (int bx = bx0; bx < bx1; ++bx) {
      const std::size_t i = static_cast<std::size_t>(by) * p.blocks_w + bx;
      if (!(p.visible[i / 64] >> (i % 64) & 1)) continue;
      x0 = std::min(x0, bx);
      y0 = std::min(y0, by);
      x1 = std::max(x1, bx + 1);
      y1 = std::max(y1, by + 1);
    }
  Rect r{};
  if (x0 < x1) {
    // One pixel more each side: a pixel there still filters in its visible neighbour.
    r = {std::max(whole.x0, x0 * b - 1), std::max(whole.y0, y0 * b - 1), std::min(whole.x1, x1 * b + 1),
         std::min(whole.y1, y1 * b + 1)};
    if (r.x0 >= r.x1 || r.y0 >= r.y1) r = {};
  }
  if (it != visible_.end())
    it->second = {key, r};
  else
    visible_.emplace(&s, Visible{key, r});
  return r;
}

const Texture* TextureCache::runtime_texture(const scene::Sprite& sprite) {
  const scene::Image* img = sprite.texture.get();
  if (!img || img->empty()) return nullptr;
  Runtime& r = runtime_[img];
  // A picture freed and another made at the same address is a new picture.
  bool same_picture = !r.image.owner_before(sprite.texture) && !sprite.texture.owner_before(r.image) && !r.image.expired();
  if (!r.texture.id || !same_picture || r.version != sprite.texture_version) {
    if (r.texture.id && r.texture.width == img->width && r.texture.height == img->height) {
      glBindTexture(GL_TEXTURE_2D, r.texture.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img->width, img->height, GL_RGBA, GL_UNSIGNED_BYTE, img->rgba.data());
    } else {
      if (r.texture.id) glDeleteTextures(1, &r.texture.id);
      r.texture = upload_rgba(*img);
    }
    ++uploads_;
    r.image = sprite.texture;
    r.version = sprite.texture_version;
  }
  r.last_used = frame_;
  return r.texture.id ? &r.texture : nullptr;
}

std::size_t TextureCache::page_textures() const {
  return static_cast<std::size_t>(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture.id != 0; }));
}

void TextureCache::end_frame() {
  ++frame_;
  auto release = [this](Page& p) {
    glDeleteTextures(1, &p.texture.id);
    p = {};            // read and uploaded again when a sprite of it is drawn
    visible_.clear();  // found again from the page when it is back
  };
  std::size_t held = 0;
  for (Page& p : pages_) {
    if (p.texture.id && frame_ - p.last_used > kIdlePageFrames) release(p);
    if (p.texture.id) held += static_cast<std::size_t>(p.texture.width) * static_cast<std::size_t>(p.texture.height) * 4;
  }
  while (held > page_budget_) {
    Page* oldest = nullptr;
    for (Page& p : pages_)
      if (p.texture.id && p.last_used < frame_ - 1 && (!oldest || p.last_used < oldest->last_used)) oldest = &p;
    if (!oldest) break;  // the last frame drew every page held
    held -= static_cast<std::size_t>(oldest->texture.width) * static_cast<std::size_t>(oldest->texture.height) * 4;
    release(*oldest);
  }
  for (auto it = runtime_.begin(); it != runtime_.end();) {
    if (it->second.image.expired() || frame_ - it->second.last_used > kIdleFrames) {
      if (it->second.texture.id) glDeleteTextures(1, &it->second.texture.id);
      it = runtime_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace render
