// image_test.cpp: PNG encode and decode give back the same pixels; pictures
// over the size limit and bytes that are no picture are refused with a reason.
#include <gtest/gtest.h>

#include "scene/image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

scene::Image gradient(int w, int h) {
  scene::Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / (h - 1));
      p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) & 255);
      p[3] = static_cast<std::uint8_t>(x == 0 ? 0 : 128 + (y & 127));  // alpha kept, transparent column
    }
  return img;
}

TEST(Image, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
  scene::Image img = gradient(37, 19);  // odd sizes: no row padding assumed
  std::string png = encode_png(img);
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  std::string error;
  auto back = scene::decode_image(png, 4096, 4096, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 37);
  EXPECT_EQ(back->height, 19);
  EXPECT_EQ(back->rgba, img.rgba);
}

TEST(Image, PicturesOverTheLimitAreRefused) {
  std::string png = encode_png(gradient(64, 32));
  std::string error;
  EXPECT_FALSE(scene::decode_image(png, 63, 4096, &error));
  EXPECT_EQ(error, "picture is 64x32, larger than 63x4096");
  EXPECT_FALSE(scene::decode_image(png, 4096, 31, &error));
  EXPECT_TRUE(scene::decode_image(png, 64, 32));
}

TEST(Image, AHugeDeclaredSizeIsRefusedFromTheHeader) {
  // A small PNG whose header then says 5000 x 5000: the refusal names the
  // declared size, so it came from the header and not from decoding pixels
  // that are not there.
  std::string png = encode_png(gradient(2, 2));
  ASSERT_EQ(png.substr(12, 4), "IHDR");
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 255);
  };
  put32(16, 5000);  // IHDR width
  put32(20, 5000);  // IHDR height
  std::string error;
  EXPECT_FALSE(scene::decode_image(png, 4096, 4096, &error));
  EXPECT_EQ(error, "picture is 5000x5000, larger than 4096x4096");
  // Allowed, it gets as far as the pixels, which are missing.
  EXPECT_FALSE(scene::decode_image(png, 8000, 8000, &error));
  EXPECT_EQ(error.rfind("picture could not be decoded", 0), 0u) << error;
}

TEST(Image, BytesThatAreNoPictureAreRefused) {
  std::string png = encode_png(gradient(8, 8));
  const std::string garbage[] = {
      "",
      "hello, this is not a picture",
      std::string(4096, '\xff'),
      png.substr(0, 30),  // header only, the pixel data cut off
  };
  for (const std::string& bytes : garbage) {
    std::string error;
    EXPECT_FALSE(scene::decode_image(bytes, 4096, 4096, &error)) << bytes.size() << " bytes";
    EXPECT_FALSE(error.empty()) << bytes.size() << " bytes";
  }
}

// Pictures come from outside (banner servers): PNG only. The other formats
// stb knows are refused before its readers see them; its 16-bit PNM reader
// read past its buffer on this one.
TEST(Image, OtherFormatsThanPngAreRefused) {
  const std::string others[] = {
      std::string("P5 2 2 65535\n") + std::string(8, '\x7f'),  // PNM, 16 bits a sample
      std::string("P6 1 1 255\n\x01\x02\x03"),                // PNM
      std::string("BM") + std::string(60, '\0'),                  // BMP
      std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;"),     // GIF
      std::string("\xff\xd8\xff\xe0") + std::string(40, '\0'),  // JPEG
  };
  for (const std::string& bytes : others) {
    std::string error;
    EXPECT_FALSE(scene::decode_image(bytes, 4096, 4096, &error)) << bytes.substr(0, 4);
    EXPECT_EQ(error, "not a PNG picture");
  }
}

// Atlas pages are read a row at a time (decode_page_png): the same pixels as
// stb's decoder for pictures whose rows the encoder filters every way (noise,
// flat runs, gradients), sizes from one pixel up; any other PNG is handed to
// stb; cut or damaged data is refused with a reason.
TEST(Image, AtlasPagesDecodeToWhatStbDecodes) {
  auto noisy = [](int w, int h, std::uint32_t seed) {
    scene::Image img = gradient(std::max(w, 2), std::max(h, 2));
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < img.rgba.size(); ++i) {
      seed = seed * 1664525u + 1013904223u;
      if ((i / 4 / 7) % 3 == 0) img.rgba[i] = static_cast<std::uint8_t>(seed >> 24);  // noise amid smooth parts
    }
    return img;
  };
  const scene::Image pictures[] = {noisy(1, 1, 1), gradient(37, 19), noisy(300, 7, 2), noisy(5, 300, 3),
                                   noisy(640, 320, 4)};
  for (const scene::Image& img : pictures) {
    const std::string png = encode_png(img);
    std::string error;
    auto page = scene::decode_page_png(png, 4096, 4096, &error);
    ASSERT_TRUE(page) << img.width << "x" << img.height << ": " << error;
    EXPECT_EQ(page->width, img.width);
    EXPECT_EQ(page->height, img.height);
    EXPECT_EQ(page->rgba, img.rgba) << img.width << "x" << img.height;
  }

  // A grey PNG (not the sprite tool's kind) goes to stb, and comes out as RGBA.
  std::string grey;
  const unsigned char g[6] = {0, 50, 100, 150, 200, 250};
  stbi_write_png_to_func([](void* out, void* d, int n) { static_cast<std::string*>(out)->append(static_cast<char*>(d), std::size_t(n)); },
                         &grey, 3, 2, 1, g, 3);
  auto from_grey = scene::decode_page_png(grey, 16, 16);
  ASSERT_TRUE(from_grey);
  EXPECT_EQ(from_grey->rgba, scene::decode_image(grey, 16, 16)->rgba);

  const std::string png = encode_png(noisy(64, 48, 5));
  std::string error;
  EXPECT_FALSE(scene::decode_page_png(png, 63, 4096, &error));
  EXPECT_EQ(error, "picture is 64x48, larger than 63x4096");
  for (const std::string& cut : {png.substr(0, 40), png.substr(0, png.size() / 2), png.substr(0, png.size() - 30)}) {
    error.clear();
    EXPECT_FALSE(scene::decode_page_png(cut, 4096, 4096, &error)) << cut.size() << " bytes";
    EXPECT_EQ(error.rfind("picture", 0), 0u) << error;
  }
  // Flipped bits in the deflate data: refused with a reason, or (PNG's
  // checksums are not checked) other pixels of the right size; never a read
  // past the data (the sanitizer build runs this).
  for (std::size_t at : {png.size() / 3, png.size() / 2, png.size() - 20}) {
    std::string damaged = png;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
    error.clear();
    auto got = scene::decode_page_png(damaged, 4096, 4096, &error);
    if (got)
      EXPECT_EQ(got->rgba.size(), 64u * 48 * 4);
    else
      EXPECT_FALSE(error.empty());
  }
}

TEST(Image, EncodingAnInconsistentImageGivesNothing) {
  scene::Image img = gradient(4, 4);
  img.rgba.pop_back();
  EXPECT_TRUE(encode_png(img).empty());
  EXPECT_TRUE(encode_png(scene::Image{}).empty());
}

}  // namespace

// The atlas pages the browser's page draws are uncompressed 32-bit TGA
// (web/js/assets.js); only that layout is read, by a reader of its own.
TEST(Image, TheBrowsersAtlasPagesAreReadAndNothingElseLikeThem) {
  auto page = [](int w, int h, unsigned char descriptor, std::size_t extra = 0) {
    std::string t(18, '\0');
    t[2] = 2;
    t[12] = static_cast<char>(w & 255), t[13] = static_cast<char>(w >> 8);
    t[14] = static_cast<char>(h & 255), t[15] = static_cast<char>(h >> 8);
    t[16] = 32;
    t[17] = static_cast<char>(descriptor);
    for (int i = 0; i < w * h; ++i) t += std::string{static_cast<char>(i), 20, 30, static_cast<char>(255)};  // BGRA
    return t + std::string(extra, 'x');
  };
  std::optional<scene::Image> top = scene::decode_page_tga(page(2, 2, 0x28), 16, 16);
  ASSERT_TRUE(top);
  EXPECT_EQ((std::vector<int>{top->rgba[0], top->rgba[1], top->rgba[2], top->rgba[3], top->rgba[4]}),
            (std::vector<int>{30, 20, 0, 255, 30}));
  std::optional<scene::Image> bottom = scene::decode_page_tga(page(2, 2, 0x08), 16, 16);
  ASSERT_TRUE(bottom);
  EXPECT_EQ(bottom->rgba[2], 2);  // the last row in the file is the top one
  for (const std::string& bad : {page(2, 2, 0x28, 1), page(2, 2, 0x28).substr(0, 20), page(2, 2, 0x18),
                                 page(32, 2, 0x28), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(20, '\0')}) {
    std::string why;
    EXPECT_FALSE(scene::decode_page_tga(bad, 16, 16, &why));
    EXPECT_FALSE(why.empty());
  }
  EXPECT_FALSE(scene::decode_image(page(2, 2, 0x28), 16, 16));  // outside data stays PNG only
}
