// The HUD's bar: where the fill stands for each kind and percentage, its quarter-second tween,
// and how it sits over its placeholder bone.
#include <cmath>

#include "HudFixture.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudBar.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {
namespace {

using hud_test::HudTest;

// Builds bars over bones of the top right panel and measures their pieces against the back picture
// or the bone's box. The kind given to the constructor sets which edge the fill holds on to.
// UpdateBar takes a percentage and a time in seconds: with 0 the fill moves at once, otherwise it
// needs stage frames to get there. Tests of placement therefore pass 0, and the tween test steps
// the clock.
class HudBarTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    if (IsSkipped()) return;
    factory = HudFactory();
    panel = factory->BuildLightArmature("TopRightPanel", "skeleton", "texture");
    // A failed assertion in SetUp keeps the test body from running, so the tests can use the panel
    // unchecked.
    ASSERT_TRUE(panel);
    world.GetStage().AddChild(panel->Display());
  }
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::shared_ptr<platform::skeleton::Armature> panel;
};

TEST_F(HudBarTest, TheFillCoversItsShareFromItsAnchoredEdge) {
  struct Case {
    std::string kind;
    double percent;
    double x;  // of the back's width, from the back's left edge
    double width;
  };
  // A right-anchored fill starts at 1 minus its share: 25 % begins at 0.75, 0 % at the right edge,
  // and 120 % at -0.2, beyond the left edge. NaN counts as 0.
  const std::vector<Case> cases = {
      {HudBar::BAR_FILL_LEFT, 25, 0, 0.25},     {HudBar::BAR_FILL_RIGHT, 25, 0.75, 0.25},
      {HudBar::BAR_FILL_FULL, 60, 0, 0.6},      {HudBar::BAR_FILL_RIGHT, 0, 1, 0},
      {HudBar::BAR_FILL_LEFT, 100, 0, 1},       {HudBar::BAR_FILL_LEFT, std::nan(""), 0, 0},
      {HudBar::BAR_FILL_RIGHT, 120, -0.2, 1.2},  // not clamped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind + " " + std::to_string(c.percent));
    HudBar bar(factory, panel->GetBone("GoldBar"), c.kind, 0x00AAE8);
    const auto& back = *bar.BarBack();
    ASSERT_TRUE(bar.BarInner());
    EXPECT_EQ(bar.BarInner()->color, 0x00AAE8u);
    EXPECT_EQ(bar.BarGlow()->color, 0xFFFFFFu) << "the glow is not tinted";
    bar.UpdateBar(c.percent, 0);
    EXPECT_NEAR(bar.BarInner()->x, back.x + c.x * back.Width(), 1e-9);
    EXPECT_NEAR(bar.BarInner()->Width(), c.width * back.Width(), 1e-9);
  }
}

TEST_F(HudBarTest, SitsOverItsBoneWhichItHides) {
  auto bone = panel->GetBone("WaveBar");
  const auto box = utils::BoneTitle::BoxOfBone(*bone);
  const auto container = panel->Display();
  // Read before the bar is built, because the bar adds its own sprite to this container.
  const int boneIndex = container->GetChildIndex(bone->Display().get());
  HudBar bar(factory, bone, HudBar::BAR_FILL_RIGHT, 0x6F3400);
  EXPECT_FALSE(bone->visible);
  EXPECT_EQ(container->GetChildIndex(bar.BarSprite().get()), boneIndex + 1) << "right above the bone's display";
  EXPECT_FALSE(bar.BarSprite()->touchable);
  ASSERT_EQ(bar.BarSprite()->NumChildren(), 3);
  EXPECT_EQ(bar.BarSprite()->GetChildAt(0), bar.BarBack());
  EXPECT_EQ(bar.BarSprite()->GetChildAt(1), bar.BarInner());
  EXPECT_EQ(bar.BarSprite()->GetChildAt(2), bar.BarGlow());
  for (const auto& part : {bar.BarBack(), bar.BarInner(), bar.BarGlow()}) {
    EXPECT_NEAR(part->x, box.x, 1e-9);
    EXPECT_NEAR(part->y, box.y, 1e-9);
    EXPECT_NEAR(part->Width(), box.width, 1e-9) << "full until the first update";
    EXPECT_NEAR(part->Height(), box.height, 1e-9);
  }
  // The grid of all three is the back picture's: a ninth of its width on every side.
  const auto& grid = bar.BarInner()->Grid();
  const double b = bar.BarBack()->GetTexture()->Width() / 9;
  EXPECT_NEAR(grid.x, b, 1e-9);
  // The top margin comes from the picture's width as well, not from its height.
  EXPECT_NEAR(grid.y, b, 1e-9);

  // Without a kind the bar has only its back, and an update must cope with the absent fill.
  HudBar plain(factory, panel->GetBone("GemBar"));
  EXPECT_EQ(plain.BarType(), HudBar::BAR_NOFILL);
  EXPECT_FALSE(plain.BarInner());
  EXPECT_EQ(plain.BarSprite()->NumChildren(), 1);
  plain.UpdateBar(50);  // nothing to fill

  // Holding the sprite here lets its state be checked after the bar has let go of it.
  const auto sprite = bar.BarSprite();
  bar.Dispose();
  EXPECT_FALSE(bar.BarSprite());
  EXPECT_FALSE(sprite->Parent());
  EXPECT_TRUE(sprite->IsDisposed());
  bar.Dispose();
}

TEST_F(HudBarTest, ChangesTweenInAQuarterSecondOrJumpWithNoTime) {
  HudBar bar(factory, panel->GetBone("GoldBar"), HudBar::BAR_FILL_LEFT);
  const double full = bar.BarBack()->Width();
  bar.UpdateBar(50);
  EXPECT_NEAR(bar.BarInner()->Width(), full, 1e-9) << "not before the next frame";
  // Half of the 250 ms. The fill is only bounded on both sides here, so the check does not depend
  // on the tween's curve.
  Step(1, 125);
  const double midway = bar.BarInner()->Width();
  EXPECT_LT(midway, full);
  EXPECT_GT(midway, full / 2);
  Step(1, 125);
  EXPECT_NEAR(bar.BarInner()->Width(), full / 2, 1e-6);
  bar.UpdateBar(10, 0);
  EXPECT_NEAR(bar.BarInner()->Width(), full / 10, 1e-9);
  // A change while one tweens replaces it.
  bar.UpdateBar(100, 1);
  Step(1, 100);
  bar.UpdateBar(20, 0);
  // The replaced tween had 900 ms left, and these 1000 ms outlast it: if it were still running,
  // the fill would end at full width instead of a fifth.
  Step(10, 100);
  EXPECT_NEAR(bar.BarInner()->Width(), full / 5, 1e-9);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::hud
