// texture_cache.h: the GL textures the renderer samples: atlas pages (uploaded
// on first use, freed when no sprite of theirs was drawn for a while, uploaded
// again when one is), run-time pictures (banners, camera frames: uploaded on
// first use, uploaded again when their sprite's texture_version changes, freed
// when the picture is gone or unused for a while) and a 1x1 white texture for
// untextured quads. Part of src/render/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/gl.h"
#include "scene/image.h"
#include "scene/resources_types.h"

namespace scene {
class Resources;
}

namespace render {

struct Texture {
  GLuint id = 0;
  int width = 0, height = 0;
};

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache() { shutdown(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Needs a current GL context. `resources` gives the atlas pages (may be null).
  void init(scene::Resources* resources);
  void shutdown();

  // The texture a sprite samples from; null when it has none (a missing page,
  // an empty picture) or, for an atlas page, when it is not uploaded yet: the
  // page is then noted, and upload_wanted() reads every noted page side by
  // side and uploads them. Uploads a run-time picture on first use and again
  // when its sprite's texture_version changed.
  const Texture* for_sprite(const scene::Sprite& sprite);
  // Reads (side by side) and uploads the atlas pages for_sprite() noted since
  // the last call; true when there were any.
  bool upload_wanted();
  const Texture& white() const { return white_; }
  // The part of an atlas sprite that has visible pixels, with one pixel
  // around it for the linear filter's edge: x0, y0 (top) to x1, y1
  // (exclusive), in page pixels. The whole rectangle for run-time pictures
  // and pages not uploaded; empty (x0 == x1) when nothing of it shows.
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  Rect visible_rect(const scene::Sprite& sprite);
  // Pixels per side of the squares an uploaded page's visibility is kept in.
  static constexpr int kVisibleBlock = 4;

  // Once a frame: frees run-time textures whose picture is gone or that were
  // not drawn for kIdleFrames frames, and atlas pages not drawn for
  // kIdlePageFrames frames (a page is 16 MB for the driver; reading it again
  // takes a few tens of milliseconds, so a page in use now and then stays).
  // Then, while the pages held take more than the page budget, frees the one
  // drawn longest ago (never one the last frame drew): a walk through the
  // carousel or the weapons keeps the few pages in use, not every page of
  // the last ten seconds.
  void end_frame();
  static constexpr long kIdleFrames = 300;
  static constexpr long kIdlePageFrames = 600;
  static constexpr std::size_t kPageBudgetBytes = std::size_t{24} << 20;
  void set_page_budget(std::size_t bytes) { page_budget_ = bytes; }

  std::size_t runtime_textures() const { return runtime_.size(); }
  // Atlas pages uploaded now.
  std::size_t page_textures() const;
  // Texture uploads (pages and run-time pictures, first and repeated) since init.
  long uploads() const { return uploads_; }

  // Makes a texture from RGBA pixels (rows top to bottom): linear filtering,
  // clamped edges, no mipmaps (so any size works under WebGL 1).
  static Texture upload_rgba(const scene::Image& image);

 private:
  struct Page {
    Texture texture;
    bool tried = false;
    long last_used = 0;
    // One bit per kVisibleBlock square: any pixel of it not fully transparent.
    std::vector<std::uint64_t> visible;
    int blocks_w = 0, blocks_h = 0;
  };
  static void note_visible(const scene::Image& image, Page& page);
  struct Runtime {
    std::weak_ptr<const scene::Image> image;
    Texture texture;
    long version = 0;
    long last_used = 0;
  };
  const Texture* runtime_texture(const scene::Sprite& sprite);

  scene::Resources* resources_ = nullptr;
  Texture white_;
  std::vector<Page> pages_;
  std::vector<int> wanted_;  // pages to read and upload
  std::unordered_map<const scene::Image*, Runtime> runtime_;
  struct VisibleKey {
    int page, x, y, w, h;
    bool operator==(const VisibleKey&) const = default;
  };
  struct Visible {
    VisibleKey key;  // the sprite's rectangle when it was found
    Rect rect;
  };
  std::unordered_map<const scene::Sprite*, Visible> visible_;  // atlas sprites, as found
  long frame_ = 0;
  long uploads_ = 0;
  std::size_t page_budget_ = kPageBudgetBytes;
};

}  // namespace render
