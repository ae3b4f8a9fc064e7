// Draws a red-and-blue object fitted with both mask modes onto a placeholder and checks, in the
// real renderer, that exactly the placeholder's area shows, centred on the object.
#include <gtest/gtest.h>

#include "ArmatureFixture.h"
#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"

namespace vodurozarorezi::armature {
namespace {

using platform::image::PixelImage;
using platform::image::Rgba;

std::shared_ptr<platform::skeleton::SkeletonFactory> PixelFactory() {
  PixelImage pixels(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) pixels.Set(x, y, {120, 120, 120, 255});
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::FromImage(pixels));
  atlas->AddRegion("back", {0, 0, 100, 40});
  atlas->AddRegion("place", {0, 64, 200, 200});
  atlas->AddRegion("dot", {256, 0, 10, 10});
  atlas->AddRegion("box", {256, 16, 20, 20});
  atlas->AddRegion("text", {300, 0, 80, 20});
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(TestSkeleton(), "skeleton");
  factory->AddTextureAtlas(atlas, "texture");
  return factory;
}

// 100 x 50: a red left half and a blue right half.
std::shared_ptr<platform::display::Sprite> TwoColours() {
  auto s = std::make_shared<platform::display::Sprite>();
  auto red = std::make_shared<platform::display::Quad>(50, 50, 0xDD2222);
  auto blue = std::make_shared<platform::display::Quad>(50, 50, 0x2244DD);
  blue->x = 50;
  s->AddChild(red);
  s->AddChild(blue);
  return s;
}

bool Near(const Rgba& p, int r, int g, int b) {
  return std::abs(p.r - r) < 16 && std::abs(p.g - g) < 16 && std::abs(p.b - b) < 16;
}

TEST(ArmatureUtilsRenderTest, MaskedObjectsShowThePlaceholdersAreaCentred) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  platform::app::StageHost host(h.App(), 640, 360);
  host.GetStage()->color = 0x101010;
  auto factory = PixelFactory();
  const std::string fits[] = {ArmatureUtils::FIT_CENTER_MAX_MASK, ArmatureUtils::FIT_CENTER_MASK};
  for (int i = 0; i < 2; ++i) {
    auto panel = factory->BuildArmature("Test/Panel");
    panel->Display()->x = 20 + 320 * i;
    panel->Display()->y = 60;
    host.GetStage()->AddChild(panel->Display());
    ArmatureUtils::AddObjectAtPlaceHolder(TwoColours(), *panel->GetBone("Place"), fits[i]);
  }
  h.Step(1, 16);
  host.Render();
  const PixelImage shot = host.Screenshot();
  ASSERT_FALSE(shot.Empty());
  shot.SavePng(std::string(HW_TEST_BINARY_DIR) + "/placeholder_masks.png");
  const double scale = shot.Width() / 640.0;
  auto at = [&](double x, double y) { return shot.At(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
  // The placeholders cover 30..230 and 350..550 across, 80..280 down.
  // Covering: the middle of the 400 x 200 object shows, red left of the centre, blue right.
  EXPECT_TRUE(Near(at(40, 180), 0xDD, 0x22, 0x22));
  EXPECT_TRUE(Near(at(220, 180), 0x22, 0x44, 0xDD));
  EXPECT_TRUE(Near(at(25, 180), 0x10, 0x10, 0x10));  // clipped left of the placeholder
  EXPECT_TRUE(Near(at(235, 180), 0x10, 0x10, 0x10));
  // Fitting: the 200 x 100 object sits in the middle of the placeholder, nothing clipped.
  EXPECT_TRUE(Near(at(360, 180), 0xDD, 0x22, 0x22));
  EXPECT_TRUE(Near(at(540, 180), 0x22, 0x44, 0xDD));
  EXPECT_TRUE(Near(at(450, 120), 0x10, 0x10, 0x10));  // above the centred object
  EXPECT_TRUE(Near(at(450, 250), 0x10, 0x10, 0x10));
}

}  // namespace
}  // namespace vodurozarorezi::armature
