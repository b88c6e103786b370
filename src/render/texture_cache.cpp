// texture_cache.cpp: uploading and keeping the renderer's textures.
#include "render/texture_cache.h"

#include <algorithm>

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
        ++uploads_;
        resources_->forget_atlas_page(page);  // the GPU has it now
      }
    }
  }
  wanted_.clear();
  return true;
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
  auto release = [](Page& p) {
    glDeleteTextures(1, &p.texture.id);
    p = {};  // read and uploaded again when a sprite of it is drawn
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
