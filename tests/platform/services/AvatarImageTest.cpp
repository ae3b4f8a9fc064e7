// Avatars are the same for one id and differ between ids.
#include <gtest/gtest.h>

#include "platform/services/local/detail/AvatarImage.h"

using platform::image::PixelImage;
using platform::services::local::AvatarImage;

TEST(AvatarImage, StableAndMirroredPerId) {
  auto a = AvatarImage::Generate("100001", 125);
  EXPECT_EQ(a.Width(), 125);
  EXPECT_EQ(PixelImage::MaxChannelDifference(a, AvatarImage::Generate("100001", 125)), 0);
  EXPECT_GT(PixelImage::MaxChannelDifference(a, AvatarImage::Generate("100002", 125)), 0);
  for (int y = 0; y < 125; y += 7) {
    EXPECT_EQ(a.At(0, y), a.At(124, y));  // mirrored about the middle
  }
  EXPECT_EQ(AvatarImage::Generate("x", 1).Width(), 5);
}
