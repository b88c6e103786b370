// frame_memory_test.cpp: a warmed-up frame of sprites, particles, images and
// text asks the allocator for nothing: the renderer's vertex memory, sort
// lists and textures are reused. Counts operator new on the drawing thread
// while a frame is drawn (the GL driver's own threads are not counted).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "render_fixture.h"
#include "scene/particle_emitter.h"
#include "scene/sprite_renderer.h"
#include "scene/ui.h"

namespace {
thread_local bool counting = false;
thread_local long allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace render_test {
namespace {

TEST_F(RenderTest, AWarmedUpFrameAllocatesNothing) {
  add_main_camera();
  auto picture = scene::Resources::make_sprite(solid(4, 4, kRed), "red", 4);
  for (int i = 0; i < 50; ++i) {
    scene::GameObject& o = world.create("s" + std::to_string(i));
    o.set_local_position({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 2, static_cast<float>(i % 3)});
    auto& sr = o.add<scene::SpriteRenderer>();
    sr.sprite = picture;
    sr.sorting_order = i % 4;
  }
  scene::GameObject& e = world.create("smoke");
  auto& pe = e.add<scene::ParticleEmitter>();
  pe.sprite = picture;
  pe.emit(20);
  scene::GameObject& c = world.create("Canvas");
  c.add<scene::Canvas>().reference_resolution = {kW, kH};
  scene::GameObject& bar = world.create("bar", &c);
  bar.make_rect().size_delta = {100, 20};
  auto& img = bar.add<scene::UiImage>();
  img.fill_method = scene::UiImage::Fill::radial;
  img.fill_amount = 0.6f;
  scene::GameObject& label = world.create("label", &c);
  label.make_rect().size_delta = {300, 60};
  label.add<scene::Text>().set_text("Rounds: 15 / 15\nMagazine — ä ü ×");

  for (int i = 0; i < 3; ++i) draw();
  allocations = 0;
  counting = true;
  for (int i = 0; i < 5; ++i) renderer.draw(world, kW, kH);
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(renderer.stats().sprites, 0);
  EXPECT_GT(renderer.stats().particles, 0);
  EXPECT_EQ(renderer.stats().graphics, 2);
}

}  // namespace
}  // namespace render_test
