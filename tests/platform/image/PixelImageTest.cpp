// Decoding PNG and JPEG data into pixels, and the pixel budget checked before any pixel is
// allocated.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/image/PixelBudget.h"
#include "platform/image/PixelImage.h"
#include "tests/support/InputFile.h"
#include "tests/support/LargestAllocation.h"

namespace platform::image {
namespace {

TEST(PixelBudgetTest, RefusesEmptyLongAndOversizedImages) {
  struct Case {
    std::uint64_t width, height;
    bool allowed;
  };
  const Case cases[] = {
      {1, 1, true},          {4096, 4096, true},
      {16384, 1, true},      {0, 10, false},
      {10, 0, false},        {16385, 1, false},
      {1, 16385, false},     {4097, 4096, false},
      {16000, 16000, false}, {1ull << 32, 1ull << 32, false},
  };
  EXPECT_EQ(PixelBudget::MaxPixels(), 4096u * 4096u);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(PixelBudget::Refusal(c.width, c.height).empty(), c.allowed);
  }
}

TEST(PixelImageTest, HeadersAboveTheBudgetAreRefusedBeforeAnyPixelIsAllocated) {
  // Each file is a valid header that asks for a gigabyte or more of pixels; the error says so.
  const struct {
    const char* file;
    const char* says;
  } cases[] = {{"png-16000x16000.png", "budget"}, {"jpeg-18000x18000.jpg", "above 16384"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto bytes = test_support::InputBytes(c.file);
    test_support::LargestAllocation largest;
    const auto decoded = PixelImage::DecodePng(bytes);
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.Error().message.find(c.says), std::string::npos) << decoded.Error().message;
    const auto loaded = PixelImage::LoadPng(test_support::InputPath(c.file));
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().message.find(c.file), std::string::npos) << loaded.Error().message;
    if (test_support::LargestAllocation::Available()) {
      EXPECT_LT(largest.Bytes(), std::size_t{1} << 20);
    }
  }
}

TEST(PixelImageTest, AnImageWithinTheBudgetDecodesAsSaved) {
  PixelImage image(3, 2, {10, 20, 30, 255});
  image.Set(2, 1, {200, 100, 50, 128});
  const auto path = std::filesystem::path(HW_TEST_BINARY_DIR) / "within-budget.png";
  ASSERT_TRUE(image.SavePng(path.string()));
  auto back = PixelImage::LoadPng(path.string());
  ASSERT_TRUE(back);
  EXPECT_EQ(PixelImage::MaxChannelDifference(image, *back), 0);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::image
