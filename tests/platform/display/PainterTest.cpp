// The batching contract: what breaks a batch and what does not, counted without GL.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"

namespace platform::display {
namespace {

// Draws small scenes for one frame and compares the painter's counters with the number of batches
// the scene should need. Each call here makes a new texture with two regions, so images from one
// atlas can share a batch and images from two cannot. The tests build a stage, pass it to Draw and
// read the returned counts, changing one thing among otherwise equal neighbours to see what it
// costs.
std::shared_ptr<TextureAtlas> Atlas() {
  auto atlas = std::make_shared<TextureAtlas>(Texture::FromImage(image::PixelImage(64, 64, {255, 255, 255, 255})));
  atlas->AddRegion("a", {0, 0, 16, 16});
  atlas->AddRegion("b", {16, 0, 16, 16});
  return atlas;
}

// A new painter for each call starts the counters afresh, so they cover this frame alone. They are
// read after EndFrame, once the frame is complete.
RenderStats Draw(DisplayObject& root) {
  Painter painter(false);
  painter.BeginFrame({0, 0, 800, 600}, 800, 600, 800, 600, 0);
  painter.RenderObject(root);
  painter.EndFrame();
  return painter.Stats();
}

TEST(PainterTest, ThousandImagesOfOneAtlasUnderNestedSpritesAreOneDrawCall) {
  auto atlas = Atlas();
  auto stage = std::make_shared<Stage>(800, 600);
  for (int g = 0; g < 10; ++g) {
    auto outer = std::make_shared<Sprite>();
    // Starting at 300 leaves room for the turn, since a culled image would lower the count of
    // 1000. At g = 9 the leftmost corner is near 390 - 196 * sin(0.9), about 236.
    outer->x = 300 + g * 10;
    outer->y = 100;
    outer->rotation = 0.1 * g;
    stage->AddChild(outer);
    for (int h = 0; h < 10; ++h) {
      auto inner = std::make_shared<Sprite>();
      inner->scaleX = 0.5 + h * 0.1;
      outer->AddChild(inner);
      for (int i = 0; i < 10; ++i) {
        // Both regions lie in one texture, so switching between them changes only texture
        // coordinates.
        auto img = std::make_shared<Image>(atlas->GetTexture(i % 2 ? "a" : "b"));
        img->x = i * 20;
        img->y = h * 20;
        img->alpha = 0.5;
        img->SetColor(0xFF0000);
        inner->AddChild(img);
      }
    }
  }
  RenderStats s = Draw(*stage);
  EXPECT_EQ(s.quads, 1000);
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.textureSwitches, 1);
}

// Images are drawn in child order, so those of one atlas cannot be gathered across the other's.
// The first texture counts as a switch too, which makes ten switches for ten images.
TEST(PainterTest, AlternatingTwoAtlasesCostsOneCallPerSwitch) {
  auto a = Atlas(), b = Atlas();
  auto stage = std::make_shared<Stage>(800, 600);
  for (int i = 0; i < 10; ++i) stage->AddChild(std::make_shared<Image>((i % 2 ? a : b)->GetTexture("a")));
  RenderStats s = Draw(*stage);
  EXPECT_EQ(s.drawCalls, 10);
  EXPECT_EQ(s.textureSwitches, 10);
}

TEST(PainterTest, StateChangesBreakBatches) {
  auto atlas = Atlas();
  struct Case {
    const char* name;
    std::function<void(Image&)> change;  // applied to the middle one of three images
    // 1 means the middle image joined its neighbours, 3 that it drew alone between them, and 5
    // that it took three draws between theirs: 1 + 3 + 1.
    int drawCalls;
  };
  const Case cases[] = {
      {"nothing", [](Image&) {}, 1},
      {"blend mode", [](Image& i) { i.blendMode = BlendMode::Add; }, 3},
      {"same blend mode spelled out", [](Image& i) { i.blendMode = BlendMode::Normal; }, 1},
      {"smoothing", [](Image& i) { i.smoothing = TextureSmoothing::None; }, 3},
      {"tint and alpha",
       [](Image& i) {
         i.SetColor(0x00FF00);
         i.alpha = 0.3;
       },
       1},
      // An upright rectangle mask cuts the image in the batch; other masks take three draws.
      {"rectangle mask", [](Image& i) { i.SetMask(std::make_shared<Quad>(8, 8)); }, 1},
      {"rectangle mask under a quarter turn",
       [](Image& i) {
         i.rotation = std::numbers::pi / 2;
         i.SetMask(std::make_shared<Quad>(8, 8));
       },
       1},
      {"turned rectangle mask",
       [](Image& i) {
         auto mask = std::make_shared<Quad>(8, 8);
         // The tilted sides no longer follow the stage's axes, so no upright rectangle describes
         // the cut.
         mask->rotation = 0.3;
         i.SetMask(mask);
       },
       5},
      {"inverted rectangle mask", [](Image& i) { i.SetMask(std::make_shared<Quad>(8, 8), true); }, 5},
      {"rectangle mask with a see-through corner",
       [](Image& i) {
         auto mask = std::make_shared<Quad>(8, 8);
         // One corner at 0.2 makes the mask fade across its surface, which a hard cut at its edges
         // cannot show.
         mask->SetVertexAlpha(3, 0.2);
         i.SetMask(mask);
       },
       5},
      {"image mask", [](Image& i) { i.SetMask(std::make_shared<Image>(i.GetTexture())); }, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stage for each case keeps one change from leaking into the next.
    auto stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<Image> imgs[3];
    for (auto& img : imgs)
      img = std::static_pointer_cast<Image>(stage->AddChild(std::make_shared<Image>(atlas->GetTexture("a"))));
    c.change(*imgs[1]);
    EXPECT_EQ(Draw(*stage).drawCalls, c.drawCalls);
  }
}

// Masks lie in the space of the object they mask, so outer's x of 100 shifts both of them and the
// three quads.
TEST(PainterTest, RectangleMasksCutWhatTheyMaskAndNest) {
  auto stage = std::make_shared<Stage>(800, 600);
  auto outer = std::make_shared<Sprite>();
  outer->x = 100;
  outer->SetMask(std::make_shared<Quad>(50, 50));  // 100..150 x 0..50 on the stage
  auto inner = std::make_shared<Sprite>();
  auto innerMask = std::make_shared<Quad>(100, 20);
  innerMask->x = 20;
  innerMask->y = 10;
  inner->SetMask(innerMask);  // 120..220 x 10..30: with the outer one, 120..150 x 10..30
  outer->AddChild(inner);
  stage->AddChild(outer);
  auto inside = std::make_shared<Quad>(10, 10);
  inside->x = 25;
  inside->y = 12;
  auto across = std::make_shared<Quad>(100, 100);  // cut to the whole overlap
  auto outside = std::make_shared<Quad>(10, 10);
  // On the stage this is 160..170 x 0..10: right of the outer mask, which ends at 150, and above
  // the inner one, which starts at y 10.
  outside->x = 60;
  for (const auto& q : {inside, across, outside}) inner->AddChild(q);
  const RenderStats s = Draw(*stage);
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.quads, 2) << "the quad outside both masks sends nothing";
}

// The two quads share a call despite their colours, the image needs its own, and the last quad
// cannot join the first two without being drawn out of order: 2 + 1 + 1 objects, three calls.
TEST(PainterTest, ColouredQuadsBatchApartFromTexturedOnes) {
  auto atlas = Atlas();
  auto stage = std::make_shared<Stage>(800, 600);
  stage->AddChild(std::make_shared<Quad>(10, 10));
  stage->AddChild(std::make_shared<Quad>(10, 10, 0xFF0000));
  stage->AddChild(std::make_shared<Image>(atlas->GetTexture("a")));
  stage->AddChild(std::make_shared<Quad>(10, 10));
  EXPECT_EQ(Draw(*stage).drawCalls, 3);
}

TEST(PainterTest, ObjectsOutsideTheViewportAreCulled) {
  auto stage = std::make_shared<Stage>(800, 600);
  auto inside = std::make_shared<Quad>(10, 10);
  auto outside = std::make_shared<Quad>(10, 10);
  outside->x = 900;
  auto hidden = std::make_shared<Quad>(10, 10);
  hidden->visible = false;
  auto faint = std::make_shared<Quad>(10, 10);
  faint->alpha = 0.00001;
  for (auto& q : {inside, outside, hidden, faint}) stage->AddChild(q);
  RenderStats s = Draw(*stage);
  // Only the quad at x 900, past the 800 wide viewport, counts as culled. The invisible one is
  // skipped without being counted.
  EXPECT_EQ(s.culled, 1);
  EXPECT_EQ(s.quads, 2) << "a tiny alpha still draws";
}

TEST(PainterTest, DisposedAndHeadlessTexturesDrawNothing) {
  auto stage = std::make_shared<Stage>(800, 600);
  auto disposed = Texture::FromImage(image::PixelImage(4, 4));
  // Disposed before the image is made, so both building and drawing an image must cope with such a
  // texture.
  disposed->Dispose();
  stage->AddChild(std::make_shared<Image>(disposed));
  stage->AddChild(std::make_shared<Image>(Texture::Headless(4, 4)));
  EXPECT_EQ(Draw(*stage).quads, 0);
}

}  // namespace
}  // namespace platform::display
