// Rendering through GLES2 offscreen: a fixed scene against a reference picture, and pixel checks
// of blend modes, masks, filters, render textures and context loss.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SceneFixtures.h"
#include "TestFonts.h"
#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/CustomDisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TiledImage.h"

namespace platform::display {
namespace {
using image::Rgba;

class RenderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!harness.Ready()) GTEST_SKIP() << "no GL context";
    host = std::make_unique<app::StageHost>(harness.App(), 320, 180);
    BitmapFontRegistry::Register(display_test::BlockFont());
  }
  void TearDown() override {
    host.reset();
    BitmapFontRegistry::Clear();
  }
  Stage& S() { return *host->GetStage(); }
  image::PixelImage Frame() {
    host->Render();
    return host->Screenshot();
  }
  // A pixel of the last frame at stage coordinates (the viewport is twice the stage).
  static Rgba At(const image::PixelImage& img, double sx, double sy) {
    return img.At(static_cast<int>(sx * 2), static_cast<int>(sy * 2));
  }
  static void ExpectNear(Rgba got, Rgba want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
  }

  harness::Harness harness;
  std::unique_ptr<app::StageHost> host;
};

void BuildScene(Stage& stage, const std::shared_ptr<TextureAtlas>& atlas) {
  stage.color = 0x202830;
  // Images of one atlas, one of them trimmed and one stored rotated.
  const char* names[] = {"red", "green", "blue", "trimmed", "rotated"};
  for (int i = 0; i < 5; ++i) {
    auto img = std::make_shared<Image>(atlas->GetTexture(names[i]));
    img->x = 10 + i * 44;
    img->y = 10;
    stage.AddChild(img);
  }
  // A nine-slice panel.
  auto panel = std::make_shared<NineSliceImage>(atlas->GetTexture("white"), Rectangle{4, 4, 24, 24});
  panel->SetSize(90, 40);
  panel->x = 10;
  panel->y = 60;
  stage.AddChild(panel);
  // A tinted, rotated and mirrored image.
  auto tinted = std::make_shared<Image>(atlas->GetTexture("white"));
  tinted->SetColor(0xFF9900);
  tinted->pivotX = tinted->pivotY = 16;
  tinted->x = 130;
  tinted->y = 80;
  tinted->rotation = std::numbers::pi / 8;
  tinted->scaleX = -1;
  stage.AddChild(tinted);
  // Text.
  auto text = std::make_shared<TextField>(120, 24, "HELLO 123", "Block", 10, 0xFFFF00);
  text->x = 170;
  text->y = 60;
  stage.AddChild(text);
  // A greyed sprite (colour matrix).
  auto grey = std::make_shared<Sprite>();
  grey->AddChild(std::make_shared<Image>(atlas->GetTexture("red")));
  auto matrix = std::make_shared<ColorMatrixFilter>();
  matrix->AdjustSaturation(-1);
  grey->SetFilter(matrix);
  grey->x = 10;
  grey->y = 120;
  stage.AddChild(grey);
  // A sprite masked by a circle.
  auto masked = std::make_shared<Sprite>();
  masked->AddChild(std::make_shared<Image>(atlas->GetTexture("blue")));
  auto circle = std::make_shared<Shape>();
  circle->DrawEllipse(16, 16, 14, 14, 0xFFFFFF);
  masked->SetMask(circle);
  masked->x = 60;
  masked->y = 120;
  stage.AddChild(masked);
  // A render texture of two images, shown twice.
  auto rt = std::make_shared<RenderTexture>(48, 32);
  auto pair = std::make_shared<Sprite>();
  auto a = std::make_shared<Image>(atlas->GetTexture("green"));
  auto b = std::make_shared<Image>(atlas->GetTexture("blue"));
  b->x = 16;
  pair->AddChild(a);
  pair->AddChild(b);
  rt->Draw(*pair);
  auto shown = std::make_shared<Image>(rt->GetTexture());
  shown->x = 110;
  shown->y = 120;
  stage.AddChild(shown);
  auto shadowed = std::make_shared<TextField>(100, 20, "SHADOW", "Block", 10, 0xFFFFFF);
  shadowed->SetFilter(BlurFilter::CreateDropShadow(3, 0.785, 0x000000, 1, 1, 1));
  shadowed->x = 170;
  shadowed->y = 120;
  stage.AddChild(shadowed);
}

TEST_F(RenderingTest, SceneMatchesTheReferencePicture) {
  auto atlas = display_test::TestAtlas();
  BuildScene(S(), atlas);
  image::PixelImage actual = Frame();
  std::string referencePath = std::string(HW_TEST_SOURCE_DIR) + "/reference/scene.png";
  std::string actualPath = std::string(HW_TEST_BINARY_DIR) + "/scene_actual.png";
  auto reference = image::PixelImage::LoadPng(referencePath);
  int diff = reference ? image::PixelImage::MaxChannelDifference(*reference, actual) : 255;
  if (diff > 8) actual.SavePng(actualPath);
  EXPECT_LE(diff, 8) << "the picture differs from " << referencePath << "; the actual one is " << actualPath;
}

TEST_F(RenderingTest, ImagesShowTheirRegionsUpright) {
  auto atlas = display_test::TestAtlas();
  auto rotated = std::make_shared<Image>(atlas->GetTexture("rotated"));  // 16 x 32 upright
  rotated->x = 10;
  rotated->y = 10;
  S().AddChild(rotated);
  auto trimmed = std::make_shared<Image>(atlas->GetTexture("trimmed"));
  trimmed->x = 100;
  trimmed->y = 10;
  S().AddChild(trimmed);
  auto img = Frame();
  // The region's top left (the yellow marker) is the upright picture's bottom left.
  ExpectNear(At(img, 10 + 4, 10 + 32 - 4), {250, 220, 0, 255});
  ExpectNear(At(img, 10 + 12, 10 + 4), {30, 200, 60, 255});
  // The trimmed picture sits 4 points into its frame.
  ExpectNear(At(img, 100 + 2, 10 + 20), {0, 0, 0, 255});
  ExpectNear(At(img, 100 + 4 + 16, 10 + 4 + 16), {230, 30, 30, 255});
}

TEST_F(RenderingTest, TexturesUploadOnFirstDrawAndFreeWithTheirLastHolder) {
  int before = Texture::UploadedCount();
  auto img = std::make_shared<Image>(Texture::FromImage(image::PixelImage(8, 8, {255, 255, 255, 255})));
  EXPECT_EQ(Texture::UploadedCount(), before);
  S().AddChild(img);
  Frame();
  EXPECT_EQ(Texture::UploadedCount(), before + 1);
  Frame();
  EXPECT_EQ(Texture::UploadedCount(), before + 1) << "uploaded once";
  img->RemoveFromParent();
  img.reset();
  EXPECT_EQ(Texture::UploadedCount(), before);
}

TEST_F(RenderingTest, BlendModesCombineWithWhatIsBelow) {
  struct Case {
    BlendMode mode;
    Rgba expected;  // a half-transparent 0x4080FF quad over 0x808080
  };
  const Case cases[] = {
      {BlendMode::Normal, {96, 128, 192, 255}},  {BlendMode::Add, {160, 192, 255, 255}},
      {BlendMode::Multiply, {80, 96, 128, 255}}, {BlendMode::Screen, {144, 160, 192, 255}},
      {BlendMode::None, {32, 64, 128, 128}},     {BlendMode::Erase, {64, 64, 64, 128}},
  };
  S().color = 0x808080;
  auto top = std::make_shared<Quad>(50, 50, 0x4080FF);
  top->alpha = 0.5;
  S().AddChild(top);
  for (const auto& c : cases) {
    SCOPED_TRACE(BlendModeName(c.mode));
    top->blendMode = c.mode;
    ExpectNear(At(Frame(), 25, 25), c.expected, 4);
  }
}

TEST_F(RenderingTest, MasksShowInsideOrOutside) {
  auto quad = std::make_shared<Quad>(100, 100, 0xFF0000);
  quad->x = 10;
  quad->y = 10;
  auto mask = std::make_shared<Quad>(20, 20);
  mask->x = 40;
  mask->y = 40;
  quad->SetMask(mask);
  S().AddChild(quad);
  auto img = Frame();
  ExpectNear(At(img, 60, 60), {255, 0, 0, 255});
  ExpectNear(At(img, 20, 20), {0, 0, 0, 255});
  quad->SetMask(mask, true);
  img = Frame();
  ExpectNear(At(img, 60, 60), {0, 0, 0, 255});
  ExpectNear(At(img, 20, 20), {255, 0, 0, 255});
  // A texture's alpha as the mask: only its opaque half lets the quad through.
  image::PixelImage half(2, 1);
  half.Set(0, 0, {255, 255, 255, 255});
  half.Set(1, 0, {255, 255, 255, 0});
  auto textureMask = std::make_shared<Image>(Texture::FromImage(half));
  textureMask->scaleX = textureMask->scaleY = 50;
  quad->SetMask(textureMask);
  img = Frame();
  ExpectNear(At(img, 10 + 25, 15), {255, 0, 0, 255});
  ExpectNear(At(img, 10 + 75, 15), {0, 0, 0, 255});
}

TEST_F(RenderingTest, ARectangleMaskCutsLikeTheStencilOfTheSameRectangle) {
  // Turned, with a colour per corner, under a mask at fractional points; once masked by a quad
  // (cut on the CPU) and once by an opaque image of the same rectangle (the stencil).
  auto quad = std::make_shared<Quad>(90, 70);
  for (int corner = 0; corner < 4; ++corner) quad->SetVertexColor(corner, 0x3060C0u + 0x401000u * corner);
  quad->x = 60;
  quad->y = 10;
  quad->rotation = 0.4;
  S().AddChild(quad);
  const Rectangle r{30.25, 35.5, 50.5, 30.75};
  auto byQuad = std::make_shared<Quad>(r.width, r.height);
  byQuad->x = r.x;
  byQuad->y = r.y;
  image::PixelImage opaque(4, 4, {255, 255, 255, 255});
  auto byImage = std::make_shared<Image>(Texture::FromImage(opaque));
  byImage->x = r.x;
  byImage->y = r.y;
  byImage->scaleX = r.width / 4;
  byImage->scaleY = r.height / 4;
  quad->SetMask(byQuad);
  const auto cut = Frame();
  quad->SetMask(byImage);
  const auto stencilled = Frame();
  EXPECT_LE(image::PixelImage::MaxChannelDifference(cut, stencilled), 2);
  ExpectNear(At(cut, 55, 50), At(stencilled, 55, 50));
  ExpectNear(At(cut, 100, 50), {0, 0, 0, 255});  // beside the mask, inside the quad
}

TEST_F(RenderingTest, ColorMatrixFilterAndItsCache) {
  auto quad = std::make_shared<Quad>(40, 40, 0xFF0000);
  auto filter = std::make_shared<ColorMatrixFilter>();
  filter->Tint(0x00FF00, 1);
  quad->SetFilter(filter);
  S().AddChild(quad);
  Rgba tinted = At(Frame(), 20, 20);
  EXPECT_LT(tinted.r, 10);
  EXPECT_NEAR(tinted.g, 76, 3);  // the tint keeps the luminance of red
  filter->Cache();
  Frame();
  filter->Reset();  // the cached picture stays until Cache() again
  quad->x = 100;    // and follows the object
  auto img = Frame();
  ExpectNear(At(img, 120, 20), tinted);
  filter->Cache();
  ExpectNear(At(Frame(), 120, 20), {255, 0, 0, 255});
}

// A cached filter follows its object when it moves; when the object grows (a button that pops
// in from a hundredth of its size), the picture is filtered again at the new size instead of the
// tiny one being stretched a hundred times over the screen. While the object keeps changing
// size the picture may be drawn stretched up to twice; once the size holds it is filtered again.
TEST_F(RenderingTest, ACachedFilterIsRedrawnWhenItsObjectIsScaledNotStretched) {
  auto holder = std::make_shared<Sprite>();
  auto quad = std::make_shared<Quad>(20, 20, 0xFFFFFF);
  auto shadow = BlurFilter::CreateDropShadow(0, 0, 0xFF0000, 1, 1, 1);
  quad->SetFilter(shadow);
  shadow->Cache();
  holder->AddChild(quad);
  holder->x = 100;
  holder->y = 60;
  holder->scaleX = holder->scaleY = 0.01;
  S().AddChild(holder);
  Frame();
  holder->scaleX = holder->scaleY = 1;
  auto grown = Frame();
  ExpectNear(At(grown, 110, 70), {255, 255, 255, 255});
  ExpectNear(At(grown, 20, 20), {0, 0, 0, 255});  // nothing far from the quad
  ExpectNear(At(grown, 200, 150), {0, 0, 0, 255});
  holder->x = 200;  // a move keeps the cached picture, which follows
  auto moved = Frame();
  ExpectNear(At(moved, 210, 70), {255, 255, 255, 255});
  ExpectNear(At(moved, 110, 70), {0, 0, 0, 255});
  EXPECT_EQ(host->LastFrameStats().filterPasses, 0);

  holder->scaleX = holder->scaleY = 1.5;  // growing: the picture is stretched
  Frame();
  EXPECT_EQ(host->LastFrameStats().filterPasses, 0);
  auto rested = Frame();  // the same size again: filtered at it
  EXPECT_GT(host->LastFrameStats().filterPasses, 0);
  ExpectNear(At(rested, 214, 74), {255, 255, 255, 255});
  Frame();
  EXPECT_EQ(host->LastFrameStats().filterPasses, 0) << "and kept";
}

TEST_F(RenderingTest, DropShadowLiesBelowAndOffset) {
  auto quad = std::make_shared<Quad>(20, 20, 0xFFFFFF);
  quad->x = 50;
  quad->y = 50;
  quad->SetFilter(BlurFilter::CreateDropShadow(10, 0, 0xFF0000, 1, 0.5, 1));
  S().AddChild(quad);
  auto img = Frame();
  ExpectNear(At(img, 60, 60), {255, 255, 255, 255});
  Rgba shadow = At(img, 75, 60);  // right of the quad, inside the shadow
  EXPECT_GT(shadow.r, 150);
  EXPECT_LT(shadow.g, 20);
  ExpectNear(At(img, 45, 60), {0, 0, 0, 255});
}

TEST_F(RenderingTest, RenderTextureKeepsWhatWasDrawn) {
  auto rt = std::make_shared<RenderTexture>(20, 20);
  auto red = std::make_shared<Quad>(10, 20, 0xFF0000);
  rt->Draw(*red);
  Matrix m;
  m.Translate(10, 0);
  rt->Draw(*red, &m, 0.5);
  auto img = std::make_shared<Image>(rt->GetTexture());
  img->x = 100;
  S().AddChild(img);
  auto frame = Frame();
  ExpectNear(At(frame, 105, 10), {255, 0, 0, 255});
  ExpectNear(At(frame, 115, 10), {128, 0, 0, 255});
  rt->Draw(*red, &m, 1, true);  // cleared first: the left half is empty again
  frame = Frame();
  ExpectNear(At(frame, 105, 10), {0, 0, 0, 255});
  ExpectNear(At(frame, 115, 10), {255, 0, 0, 255});
  rt->Clear();
  ExpectNear(At(Frame(), 115, 10), {0, 0, 0, 255});
  rt->Dispose();
  rt->Dispose();
  EXPECT_EQ(Frame().Width(), 640);
}

TEST_F(RenderingTest, CustomDrawHookAndShapes) {
  int calls = 0;
  auto custom = std::make_shared<CustomDisplayObject>(Rectangle{0, 0, 10, 10}, [&](Painter& p, CustomDisplayObject&) {
    ++calls;
    const Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
    const std::uint16_t idx[] = {0, 1, 2};
    p.DrawTriangles(tri, idx, 0x00FF00, 1);
  });
  custom->x = 10;
  custom->y = 10;
  S().AddChild(custom);
  auto ring = std::make_shared<Shape>();
  ring->DrawArc(50, 50, 30, 20, 0, 2 * std::numbers::pi, 0x0000FF);
  ring->DrawLine(100, 10, 150, 10, 4, 0xFFFFFF);
  S().AddChild(ring);
  auto img = Frame();
  EXPECT_EQ(calls, 1);
  ExpectNear(At(img, 12, 12), {0, 255, 0, 255});
  ExpectNear(At(img, 50 + 25, 50), {0, 0, 255, 255});
  ExpectNear(At(img, 50, 50), {0, 0, 0, 255});  // the ring is hollow
  ExpectNear(At(img, 120, 10), {255, 255, 255, 255});
  custom->enabled = false;
  img = Frame();
  EXPECT_EQ(calls, 1);
  ExpectNear(At(img, 12, 12), {0, 0, 0, 255});
}

TEST_F(RenderingTest, TiledImageRepeatsAnAtlasRegion) {
  auto atlas = display_test::TestAtlas();
  auto tiled = std::make_shared<TiledImage>(atlas->GetTexture("red"), 80, 40, 0.5);
  S().AddChild(tiled);
  auto img = Frame();
  EXPECT_EQ(host->LastFrameStats().quads, 15) << "5 x 3 tiles of 16 points, the last row cut";
  EXPECT_EQ(host->LastFrameStats().drawCalls, 1);
  ExpectNear(At(img, 8, 8), {230, 30, 30, 255});
  ExpectNear(At(img, 16.25, 8), {0, 0, 0, 255});  // the border of the second tile
}

// A painter that goes while another draws into the same context (the launch screen's, once the
// stage is up) leaves the textures in it: what was drawn into a render texture is still there.
TEST_F(RenderingTest, TexturesOutliveAPainterThatGoesBeforeTheLast) {
  auto rt = std::make_shared<RenderTexture>(20, 20);
  auto red = std::make_shared<Quad>(20, 20, 0xFF0000);
  rt->Draw(*red);
  auto img = std::make_shared<Image>(rt->GetTexture());
  img->x = 100;
  {
    Painter other(true);
    other.BeginFrame({0, 0, 640, 360}, 640, 360, 320, 180, 0x000000);
    other.RenderObject(*img);
    other.EndFrame();
  }
  S().AddChild(img);
  ExpectNear(At(Frame(), 110, 10), {255, 0, 0, 255});
}

TEST_F(RenderingTest, ContextLossIsRestoredFromKeptPixels) {
  auto atlas = display_test::TestAtlas();
  BuildScene(S(), atlas);
  S().RemoveChildAt(S().NumChildren() - 2);  // the render texture's content is not restorable
  auto before = Frame();
  host->ContextLost();
  auto after = Frame();
  EXPECT_LE(image::PixelImage::MaxChannelDifference(before, after), 2);
}

TEST_F(RenderingTest, OneAtlasThousandImagesIsOneDrawCallOnTheGpu) {
  auto atlas = display_test::TestAtlas();
  auto group = std::make_shared<Sprite>();
  S().AddChild(group);
  for (int i = 0; i < 1000; ++i) {
    auto inner = std::make_shared<Sprite>();
    auto img = std::make_shared<Image>(atlas->GetTexture(i % 2 ? "red" : "blue"));
    img->x = (i % 40) * 8;
    img->y = (i / 40) * 7;
    img->scaleX = img->scaleY = 0.25;
    inner->AddChild(img);
    group->AddChild(inner);
  }
  harness.Step(1, 16);
  EXPECT_EQ(host->LastFrameStats().drawCalls, 1);
  EXPECT_EQ(host->LastFrameStats().quads, 1000);
}

}  // namespace
}  // namespace platform::display
