// The ".atf" container written by the compiler: header fields and the pixel stream.
#include <gtest/gtest.h>
#include <zlib.h>

#include "tools/assetc/AtfWriter.h"

namespace tools::assetc {
namespace {

// Reads four bytes, lowest first. The top byte is made unsigned before the shift, since as a plain
// int a value of 128 or more would run into the sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(AtfWriterTest, HeaderAndInflatedPixels) {
  // Width and height differ, and so does the last pixel, so swapped sizes or a wrong row order
  // cannot pass.
  platform::image::PixelImage image(3, 2, {10, 20, 30, 40});
  image.Set(2, 1, {250, 1, 2, 3});
  const auto atf = EncodeAtf(image);
  ASSERT_GE(atf.size(), 20u);
  EXPECT_EQ(std::string(atf.begin(), atf.begin() + 4), "HWTX");
  EXPECT_EQ(atf[4], 1);  // version
  EXPECT_EQ(atf[5], 0);  // RGBA8
  EXPECT_EQ(U32(atf, 8), 3u);
  EXPECT_EQ(U32(atf, 12), 2u);
  // The header takes 20 bytes, and its last field is the length of the zlib stream that fills the
  // rest.
  ASSERT_EQ(U32(atf, 16), atf.size() - 20);
  std::vector<std::uint8_t> pixels(3 * 2 * 4);
  uLongf size = pixels.size();
  ASSERT_EQ(uncompress(pixels.data(), &size, atf.data() + 20, static_cast<uLong>(atf.size() - 20)), Z_OK);
  EXPECT_EQ(size, pixels.size());
  EXPECT_EQ(pixels, image.Bytes());
}

TEST(AtfWriterTest, EmptyImageIsAnError) { EXPECT_THROW(EncodeAtf(platform::image::PixelImage()), std::runtime_error); }

}  // namespace
}  // namespace tools::assetc
