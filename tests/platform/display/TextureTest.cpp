// Texture geometry, regions, the ".atf" container and release of shared roots.
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/display/AtfImage.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "tests/support/InputFile.h"
#include "tests/support/LargestAllocation.h"

namespace platform::display {
namespace {

// Checks textures from the root image down to its regions: sizes in points, mapping to root
// coordinates, pixel sampling and the lifetime of the shared root. Regions refer to their root, so
// disposing or releasing it is observed through them. The later tests build containers byte by
// byte with Atf, or load them from input files, and decode them, comparing either the pixels or
// the byte offset reported for a fault. Two of them also measure how much memory decoding takes.
image::PixelImage Quadrants() {
  // 4 x 2 pixels: left half red, right half blue; bottom row half transparent.
  image::PixelImage img(4, 2);
  for (int x = 0; x < 4; ++x) {
    image::Rgba c = x < 2 ? image::Rgba{255, 0, 0, 255} : image::Rgba{0, 0, 255, 255};
    img.Set(x, 0, c);
    c.a = 128;
    img.Set(x, 1, c);
  }
  return img;
}

TEST(TextureTest, SizeIsPixelsOverScale) {
  TextureOptions o;
  o.scale = 2;
  auto t = Texture::FromImage(image::PixelImage(64, 32), o);
  EXPECT_EQ(t->Width(), 32);
  EXPECT_EQ(t->Height(), 16);
  EXPECT_EQ(t->NativeWidth(), 64);
  EXPECT_EQ(t->Scale(), 2);
  // The rectangle is in points and the region takes over the root's scale, so 8 stays 8 here and
  // is not halved again.
  auto sub = Texture::FromTexture(t, {4, 4, 8, 6});
  EXPECT_EQ(sub->Width(), 8);
  EXPECT_EQ(sub->Scale(), 2);
}

TEST(TextureTest, TrimmedAndRotatedRegionsMapToTheRoot) {
  auto root = Texture::FromImage(image::PixelImage(100, 50));
  auto trimmed = Texture::FromTexture(root, {10, 20, 30, 10}, Rectangle{-2, -3, 40, 16});
  EXPECT_EQ(trimmed->Width(), 40);
  EXPECT_EQ(trimmed->Height(), 16);
  EXPECT_EQ(trimmed->ContentWidth(), 30);
  // The frame has no part in this mapping: (0, 0) is the region's own corner, 10 / 100 = 0.1 and
  // 20 / 50 = 0.4, and (1, 1) is its far corner, 40 / 100 = 0.4 and 30 / 50 = 0.6.
  Point tl = trimmed->RootTexCoords({0, 0}), br = trimmed->RootTexCoords({1, 1});
  EXPECT_NEAR(tl.x, 0.1, 1e-12);
  EXPECT_NEAR(tl.y, 0.4, 1e-12);
  EXPECT_NEAR(br.x, 0.4, 1e-12);
  EXPECT_NEAR(br.y, 0.6, 1e-12);

  // Stored turned clockwise: a 10 x 30 upright picture takes 30 x 10 in the atlas.
  auto rotated = Texture::FromTexture(root, {10, 20, 30, 10}, std::nullopt, true);
  EXPECT_EQ(rotated->Width(), 10);
  EXPECT_EQ(rotated->Height(), 30);
  Point r0 = rotated->RootTexCoords({0, 0});  // the upright top left is the region's top right
  EXPECT_NEAR(r0.x, 0.4, 1e-12);
  EXPECT_NEAR(r0.y, 0.4, 1e-12);
  Point r1 = rotated->RootTexCoords({0, 1});  // upright bottom left: the region's top left
  EXPECT_NEAR(r1.x, 0.1, 1e-12);
  EXPECT_NEAR(r1.y, 0.4, 1e-12);
}

TEST(TextureTest, ImageOfATrimmedRegionSitsInsideItsFrame) {
  auto root = Texture::FromImage(image::PixelImage(100, 50));
  auto trimmed = Texture::FromTexture(root, {10, 20, 30, 10}, Rectangle{-2, -3, 40, 16});
  auto img = std::make_shared<Image>(trimmed);
  EXPECT_EQ(img->QuadWidth(), 40);
  Rectangle b = img->GetBounds(img.get());
  // The negative frame origin (-2, -3) shifts the content by (2, 3). The bounds cover only the 30
  // x 10 content, while QuadWidth reports the full frame.
  EXPECT_EQ(b, (Rectangle{2, 3, 30, 10}));
}

TEST(TextureTest, SamplePixelReadsKeptPixelsThroughRegions) {
  auto root = Texture::FromImage(Quadrants());
  EXPECT_EQ(root->SamplePixel(0.5, 0.5), (image::Rgba{255, 0, 0, 255}));
  auto right = Texture::FromTexture(root, {2, 0, 2, 2});
  // A region's coordinates are offset into its root: (0.5, 1.5) becomes (2.5, 1.5), a blue pixel
  // in the half-transparent bottom row. Reading beyond the region gives alpha 0 and does not fail.
  EXPECT_EQ(right->SamplePixel(0.5, 1.5), (image::Rgba{0, 0, 255, 128}));
  EXPECT_EQ(right->SamplePixel(5, 0).a, 0);
  TextureOptions packed;
  packed.format = TextureFormat::Rgba4444;
  auto small = Texture::FromImage(Quadrants(), packed);
  // A packed texture offers no RGBA root pixels, yet it can still be sampled. Four bits per
  // channel lose precision: 128 becomes nibble 8, which expands to 8 * 17 = 136.
  EXPECT_EQ(small->RootPixels(), nullptr);
  EXPECT_EQ(small->SamplePixel(3, 0), (image::Rgba{0, 0, 255, 255}));
  EXPECT_EQ(small->SamplePixel(3, 1).a, 136) << "128 rounds to the nibble 8";
}

TEST(TextureTest, RootIsReleasedWhenTheLastHolderLetsGo) {
  // The count covers all live roots, not just those of this test, so the checks compare with the
  // value at the start.
  int before = Texture::LiveRootCount();
  std::shared_ptr<Texture> sub;
  {
    auto root = Texture::FromImage(image::PixelImage(8, 8));
    EXPECT_EQ(Texture::LiveRootCount(), before + 1);
    sub = Texture::FromTexture(root, {0, 0, 4, 4});
  }
  EXPECT_EQ(Texture::LiveRootCount(), before + 1) << "a sub-texture keeps its root alive";
  sub.reset();
  EXPECT_EQ(Texture::LiveRootCount(), before);
}

TEST(TextureTest, DisposeOfARootIsIdempotentAndEmptiesItsRegions) {
  auto root = Texture::FromImage(Quadrants());
  auto sub = Texture::FromTexture(root, {0, 0, 2, 2});
  // Disposal goes one way: a region leaves its root usable, but a disposed root takes its regions
  // with it.
  sub->Dispose();
  EXPECT_FALSE(root->IsDisposed());
  root->Dispose();
  root->Dispose();
  EXPECT_TRUE(sub->IsDisposed());
  EXPECT_EQ(root->RootPixels(), nullptr);
  EXPECT_EQ(root->Width(), 4) << "the size stays readable";
}

// Writes a 20-byte header and then the zlib stream. Magic is at byte 0, version at 4, format at 5,
// width at 8, height at 12 and compressed length at 16, the last three as little-endian 32-bit
// values. The fault tests patch and expect these offsets, so a change of layout here changes them
// too.
std::vector<std::uint8_t> Atf(std::uint8_t format, std::uint32_t w, std::uint32_t h,
                              const std::vector<std::uint8_t>& pixels) {
  // compressBound gives the worst-case size; compress then overwrites len with the real one, and
  // the buffer is cut to it so that no spare bytes follow the stream.
  uLongf len = compressBound(static_cast<uLong>(pixels.size()));
  std::vector<std::uint8_t> z(len);
  compress(z.data(), &len, pixels.data(), static_cast<uLong>(pixels.size()));
  z.resize(len);
  std::vector<std::uint8_t> out{'H', 'W', 'T', 'X', 1, format, 0, 0};
  for (std::uint32_t v : {w, h, static_cast<std::uint32_t>(len)})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  out.insert(out.end(), z.begin(), z.end());
  return out;
}

TEST(TextureTest, AtfContainerReadsBothFormats) {
  auto rgba = Atf(0, 2, 1, {255, 0, 0, 255, 0, 255, 0, 128});
  TextureOptions o;
  o.scale = 2;
  auto t = Texture::FromAtf(rgba, o);
  ASSERT_TRUE(t) << t.Error().message;
  EXPECT_EQ(t.Value()->Width(), 1);
  // At scale 2, x = 0.75 points is 1.5 pixels, which falls in the second pixel.
  EXPECT_EQ(t.Value()->SamplePixel(0.75, 0), (image::Rgba{0, 255, 0, 128}));
  // 0xF00F: red, opaque; little-endian bytes.
  auto packed = Atf(1, 1, 1, {0x0F, 0xF0});
  auto p = Texture::FromAtf(packed);
  ASSERT_TRUE(p) << p.Error().message;
  EXPECT_EQ(p.Value()->Format(), TextureFormat::Rgba4444);
  EXPECT_EQ(p.Value()->SamplePixel(0, 0), (image::Rgba{255, 0, 0, 255}));
}

TEST(TextureTest, AtfFaultsAreReportedWithTheirOffset) {
  auto good = Atf(0, 2, 1, std::vector<std::uint8_t>(8, 7));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    std::size_t offset;
  };
  auto with = [&](std::size_t at, std::uint8_t v) {
    auto d = good;
    d[at] = v;
    return d;
  };
  auto truncated = good;
  truncated.resize(good.size() - 3);
  auto tooLong = Atf(0, 1, 1, std::vector<std::uint8_t>(8, 7));  // 8 bytes for a 1 x 1 image
  auto tooShort = Atf(0, 2, 2, std::vector<std::uint8_t>(8, 7));
  auto garbage = good;
  for (std::size_t i = 20; i < garbage.size(); ++i) garbage[i] = 0x55;
  // Every pixel is there, but the stream stops inside its checksum.
  auto noTrailer = good;
  noTrailer.resize(good.size() - 2);
  // The length field is lowered to match the shortened stream; otherwise the fault would be
  // "stream past the end" at 16 and the checksum would not be tested. Patching the low byte is
  // enough because this stream is far shorter than 256 bytes.
  noTrailer[16] = static_cast<std::uint8_t>(noTrailer.size() - 20);
  // A bad field is reported at its first byte, so changing byte 14 is expected at 12, where the
  // height starts. Faults inside the compressed data are all reported at 20, where the stream
  // begins.
  const Case cases[] = {
      {"short header", {'H', 'W'}, 2},
      {"magic", with(0, 'X'), 0},
      {"version", with(4, 2), 4},
      {"format", with(5, 9), 5},
      {"zero width", with(8, 0), 8},
      {"huge height", with(14, 0xFF), 12},
      {"stream past the end", truncated, 16},
      {"not zlib", garbage, 20},
      {"too many pixels", tooLong, 20},
      {"too few pixels", tooShort, 20},
      {"no checksum", noTrailer, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Texture::FromAtf(c.data);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Error().offset, c.offset) << r.Error().message;
  }
}

TEST(TextureTest, AtfPixelsInflateStraightIntoTheirOwnBuffer) {
  constexpr std::uint32_t side = 512;
  for (std::uint8_t format : {0, 1}) {
    SCOPED_TRACE(format == 0 ? "RGBA8" : "RGBA4444");
    const std::size_t pixelBytes = std::size_t{side} * side * (format == 0 ? 4 : 2);
    const auto data = Atf(format, side, side, std::vector<std::uint8_t>(pixelBytes, 0x5A));
    // The probe starts after the container is built, so that the compression buffers do not count
    // against the decoder.
    test_support::LargestAllocation probe;
    auto decoded = AtfImage::Decode(data);
    ASSERT_TRUE(decoded) << decoded.Error().message;
    // Packed pixels are counted in 16-bit units, hence the factor of 2 to compare bytes with
    // bytes.
    EXPECT_EQ(format == 0 ? decoded.Value()->pixels->Bytes().size() : decoded.Value()->packed.size() * 2, pixelBytes);
    if (test_support::LargestAllocation::Available()) {
      // The pixels once, and zlib's own state; a second buffer of pixels would double it.
      EXPECT_LT(probe.TotalBytes(), pixelBytes + pixelBytes / 4);
    }
  }
}

TEST(TextureTest, AtfHeadersAskingForMorePixelsThanTheirDataCanHoldAllocateNothing) {
  struct Case {
    const char* file;
    std::size_t offset;
  };
  const Case cases[] = {
      {"atf-8192x8192-header-only.atf", 8},  // 256 MiB of pixels, above the budget
      {"atf-8192x4096-packed.atf", 8},       // RGBA4444 of 8192 x 4096, above the budget too
      {"atf-4096x4096-ten-bytes.atf", 16},   // within the budget, but 10 bytes never inflate to 64 MiB
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto data = test_support::InputBytes(c.file);
    // The file is read before measuring starts, so only the decoder's allocations are held to the
    // 1 MiB limit below. Offset 8 blames the dimensions, 16 the compressed length.
    test_support::LargestAllocation largest;
    auto r = Texture::FromAtf(data);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.Error().offset, c.offset) << r.Error().message;
    if (test_support::LargestAllocation::Available()) {
      EXPECT_LT(largest.Bytes(), std::size_t{1} << 20);
    }
  }
}

}  // namespace
}  // namespace platform::display
