// Every image the program reads: PNG and JPEG through the checked decoders, with the pixel budget
// read from the header before anything is allocated.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/image/OutsideImage.h"
#include "tests/support/InputFile.h"
#include "tests/support/LargestAllocation.h"

namespace platform::image {
namespace {

// Runs image bytes through OutsideImage and checks the pixels or the error that comes out. Valid
// input is made by saving a PixelImage and reading the file back, or taken from stored test files.
// Damaged and oversized files must fail with a telling message and without a large allocation, and
// load errors must name the path.
std::vector<std::uint8_t> SavedPng(const PixelImage& image) {
  const auto path = std::filesystem::path(HW_TEST_BINARY_DIR) / "outside.png";
  EXPECT_TRUE(image.SavePng(path.string()));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(path);
  return bytes;
}

TEST(OutsideImageTest, DecodesPngAndJpegToStraightRgba) {
  PixelImage saved(3, 2, {10, 20, 30, 255});
  // The half-transparent pixel matters: colours multiplied by alpha on the way would not come back
  // as 200, 100, 50.
  saved.Set(2, 1, {200, 100, 50, 128});
  const auto png = OutsideImage::Decode(SavedPng(saved));
  ASSERT_TRUE(png) << png.Error().message;
  EXPECT_EQ(PixelImage::MaxChannelDifference(saved, *png), 0);
  const auto jpeg = OutsideImage::Decode(test_support::InputBytes("red-8x4.jpg"));
  ASSERT_TRUE(jpeg) << jpeg.Error().message;
  ASSERT_EQ(jpeg->Width(), 8);
  ASSERT_EQ(jpeg->Height(), 4);
  const Rgba c = jpeg->At(5, 3);
  // JPEG is lossy, so the red is checked against bounds; it has no alpha, so 255 is expected.
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.g, 16);
  EXPECT_EQ(c.a, 255);
}

TEST(OutsideImageTest, HostileOrOversizedDataIsAnErrorWithoutLargeAllocations) {
  struct Case {
    const char* file;
    const char* says;
  };
  // A side of 16000 passes the limit of 16384, so the third file must fail on its 256,000,000
  // pixels instead.
  const Case cases[] = {
      {"jpeg-huffman-overrun.jpg", "jpeg: "},  // a Huffman table of more codes than it may hold
      {"jpeg-18000x18000.jpg", "above 16384"},
      {"png-16000x16000.png", "budget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto bytes = test_support::InputBytes(c.file);
    // Created after the file is read, so the input buffer does not belong to what is measured.
    test_support::LargestAllocation largest;
    const auto decoded = OutsideImage::Decode(bytes);
    EXPECT_FALSE(decoded);
    EXPECT_NE(decoded.Error().message.find(c.says), std::string::npos) << decoded.Error().message;
    if (test_support::LargestAllocation::Available()) {
      // The limit is 1 MiB, while 16000 x 16000 pixels at four bytes each would need 1,024,000,000
      // bytes.
      EXPECT_LT(largest.Bytes(), std::size_t{1} << 20);
    }
  }
  const auto text = std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(OutsideImage::Decode(text));
  EXPECT_FALSE(OutsideImage::Decode({}));
}

TEST(OutsideImageTest, AFileThatDoesNotLoadIsNamedInTheError) {
  // The first path exists but is refused by its size, the second cannot be opened; both errors
  // must carry the path.
  for (const std::string& path : {test_support::InputPath("png-16000x16000.png"), std::string("/nowhere/at/all.png")}) {
    const auto loaded = OutsideImage::Load(path);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().message.find(path), std::string::npos) << loaded.Error().message;
  }
  const auto red = OutsideImage::Load(test_support::InputPath("red-8x4.jpg"));
  ASSERT_TRUE(red) << red.Error().message;
  EXPECT_EQ(red->Width(), 8);
}

}  // namespace
}  // namespace platform::image
