// Nine-slice images: which parts stretch, and copied settings.
#include <gtest/gtest.h>

#include "platform/display/NineSliceImage.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"

namespace platform::display {
namespace {

// Checks that a nine-slice image changes size by laying out its parts anew while its scale stays
// 1, and that its settings can be copied onto an image of another size. The first test also paints
// one frame and counts the quads, which shows when parts collapse to nothing.
TEST(NineSliceImageTest, ResizesWithoutScalingAndDrawsNineParts) {
  auto parent = std::make_shared<Sprite>();
  auto img = std::make_shared<NineSliceImage>(Texture::FromImage(image::PixelImage(30, 30)), Rectangle{10, 10, 10, 10});
  parent->AddChild(img);
  EXPECT_EQ(img->Width(), 30);
  img->SetWidth(100);
  img->SetHeight(15);  // below the two fixed rows: they shrink, the centre row vanishes
  EXPECT_EQ(img->scaleX, 1);
  EXPECT_EQ(img->GetBounds(parent.get()), (Rectangle{0, 0, 100, 15}));
  Painter painter(false);
  painter.BeginFrame({0, 0, 200, 200}, 200, 200, 200, 200, 0);
  painter.RenderObject(*img);
  painter.EndFrame();
  // The empty centre row leaves two rows of three columns, 2 * 3 = 6 quads, all from one texture
  // and so one call.
  EXPECT_EQ(painter.Stats().quads, 6);
  EXPECT_EQ(painter.Stats().drawCalls, 1);
}

TEST(NineSliceImageTest, CopySettingsTakesEverythingButTheSize) {
  auto a = NineSliceImage(Texture::FromImage(image::PixelImage(30, 30)), Rectangle{10, 10, 10, 10}, 2);
  a.color = 0x123456;
  a.smoothing = TextureSmoothing::None;
  NineSliceImage b(Texture::FromImage(image::PixelImage(8, 8)), Rectangle{1, 1, 60, 60});
  // From 1 to the edge of the 8 pixel texture leaves 8 - 1 = 7, in place of the 60 asked for.
  EXPECT_EQ(b.Grid(), (Rectangle{1, 1, 7, 7})) << "the grid is clamped into the texture";
  b.SetSize(5, 5);
  b.CopySettings(a);
  EXPECT_EQ(b.GetTexture(), a.GetTexture());
  EXPECT_EQ(b.Grid(), a.Grid());
  EXPECT_EQ(b.textureScale, 2);
  EXPECT_EQ(b.color, 0x123456u);
  EXPECT_EQ(b.smoothing, TextureSmoothing::None);
  EXPECT_EQ(b.Width(), 5);
}

}  // namespace
}  // namespace platform::display
