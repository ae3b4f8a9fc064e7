// Pixels written as PNG files, and the pixel budget every decoder checks before any pixel is
// allocated.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image/OutsideImage.h"
#include "platform/image/PixelBudget.h"
#include "platform/image/PixelImage.h"

namespace platform::image {
namespace {

// Checks the pixel budget at its edges and the round trip of an image through a PNG file. Refusal
// answers with a text, and an empty text means the size is allowed.
TEST(PixelBudgetTest, RefusesEmptyLongAndOversizedImages) {
  struct Case {
    std::uint64_t width, height;
    bool allowed;
  };
  // Both limits are inclusive: 4096 x 4096 is exactly the budget, and one more column is too much.
  // In the last case the product is 2^64, which wraps to 0 in 64 bits, so a test of the product
  // alone would let it pass.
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

TEST(PixelImageTest, ASavedPngLoadsBackUnchanged) {
  PixelImage image(3, 2, {10, 20, 30, 255});
  image.Set(2, 1, {200, 100, 50, 128});
  const auto path = std::filesystem::path(HW_TEST_BINARY_DIR) / "within-budget.png";
  ASSERT_TRUE(image.SavePng(path.string()));
  auto back = OutsideImage::Load(path.string());
  ASSERT_TRUE(back);
  EXPECT_EQ(PixelImage::MaxChannelDifference(image, *back), 0);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace platform::image
