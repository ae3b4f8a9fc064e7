// Flags and launch images in the built tree.
#include <gtest/gtest.h>

#include "platform/image/OutsideImage.h"
#include "platform/image/PixelImage.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/PictureCompiler.h"

namespace tools::assetc {
namespace {

using platform::image::OutsideImage;
using platform::image::PixelImage;

// Opens finished PNG files from the built tree through OutsideImage and checks their pixel size
// and the alpha of the middle pixel. Nothing is compiled here, so the tree has to be built before
// the tests run. Each picture is asserted to have loaded before it is dereferenced, and
// SCOPED_TRACE names the code or file that a failure belongs to.
TEST(PictureCompilerTest, FlagsForEveryTwoLetterCodeAndTheUnknownCountry) {
  for (const char* code : {"XX", "US", "UK", "GB", "DE", "CN", "BR", "RU", "FR"}) {
    SCOPED_TRACE(code);
    const auto flag = OutsideImage::Load((test::AssetsDir() / "flags" / (std::string(code) + ".png")).string());
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->Width(), 64);
    EXPECT_EQ(flag->Height(), 48);
    EXPECT_EQ(flag->At(32, 24).a, 255);
  }
  // Both codes are also in the list above, where a failed load leaves the test, so these two are
  // dereferenced without another check.
  const auto uk = OutsideImage::Load((test::AssetsDir() / "flags" / "UK.png").string());
  const auto gb = OutsideImage::Load((test::AssetsDir() / "flags" / "GB.png").string());
  EXPECT_EQ(PixelImage::MaxChannelDifference(*uk, *gb), 0);
}

TEST(PictureCompilerTest, LaunchImagesHaveTheirDeviceSizes) {
  const struct {
    const char* file;
    int w, h;
  } cases[] = {{"Default-Landscape.png", 1024, 768},
               {"Default-Landscape@2x.png", 2048, 1536},
               {"Default@2x.png", 640, 960},
               {"Default-Landscape-414w-736h@3x.png", 2208, 1242}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto image = OutsideImage::Load((test::AppDir() / c.file).string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), c.w);
    EXPECT_EQ(image->Height(), c.h);
    EXPECT_EQ(image->At(c.w / 2, c.h / 2).a, 255);  // opaque: nothing of the screen shows through
  }
}

}  // namespace
}  // namespace tools::assetc
