// The titled frame: its size around the content, the title and the star badge.
#include "GlobalArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {
namespace {

class UpgradePanelTest : public panels_test::PanelTest {};

TEST_F(UpgradePanelTest, TheFrameIsSixtyThreeWiderAndOneHundredFortyHigher) {
  auto panel = std::make_shared<UpgradePanel>("Upgrades");
  // SetSize takes the content's size, not the frame's: 300 + 63 gives 363 and 200 + 140 gives 340.
  panel->SetSize(300, 200);
  EXPECT_EQ(panel->BackWidth, 363);
  EXPECT_EQ(panel->BackHeight, 340);
  ASSERT_NE(panel->Title(), nullptr);
  EXPECT_EQ(panel->Title()->Text()->Text(), "Upgrades");
  EXPECT_EQ(panel->Title()->Text()->FontName(), "VuzazeroShadow");
  // The title keeps the same margin on both sides. The bone's x is relative to the armature's
  // display, so the display's own x is added: a margin of 50 would leave a field 263 wide.
  EXPECT_DOUBLE_EQ(panel->Title()->Text()->Width(),
                   363 - 2 * (panel->Title()->BoneRect().x + panel->PanelArmature()->Display()->x));
  EXPECT_LE(panel->Title()->Text()->ChosenSize(), 200);
  EXPECT_EQ(PageViews(), (std::vector<std::string>{"UpgradePanel"}));
}

TEST_F(UpgradePanelTest, TheStarIsBuiltOnceAndFollowsTheTitle) {
  auto panel = std::make_shared<UpgradePanel>("Hero");
  panel->HideStar();  // before any SetStar: nothing
  EXPECT_EQ(panel->StarText(), nullptr);
  EXPECT_FALSE(panel->StarShown());
  panel->SetStar("3");
  // Kept to prove below that a second SetStar changes this text and doesn't build another.
  auto* first = panel->StarText();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Text()->Text(), "3");
  ASSERT_NE(first->FakeShadow(), nullptr);
  EXPECT_EQ(first->FakeShadow()->Color(), 0xFAE900u);
  EXPECT_EQ(first->FakeShadow()->x, 2);
  EXPECT_TRUE(panel->StarShown());
  auto* badge = panel->PanelArmature()->GetBone("Star")->ChildArmature();
  ASSERT_NE(badge, nullptr);
  // The badge is animated by the clock, so Dispose has to take it off again, as the last check
  // confirms.
  EXPECT_TRUE(armature::AnimationClock::Current().Contains(badge));
  EXPECT_EQ(badge->GetAnimation().LastAnimationState()->Name(), "Star");
  panel->SetStar("12");
  EXPECT_EQ(panel->StarText(), first) << "one star text";
  EXPECT_EQ(first->Text()->Text(), "12");

  // With a star shown, SetSize moves the title left by the star's width and puts the star after
  // the text.
  panel->SetSize(300, 200);
  const auto& sprite = panel->Title()->TextSprite();
  auto star = panel->PanelArmature()->GetBone("Star")->Display();
  EXPECT_DOUBLE_EQ(sprite->x, panel->Title()->BoneRect().x - star->Width());
  const auto bounds = panel->Title()->Text()->TextBounds();
  // The star's x is its centre, so half its width is taken off to get the left edge, 25 beyond the
  // text. A star 40 wide after a text ending at 200 stands at 245.
  EXPECT_DOUBLE_EQ(star->x - star->Width() / 2, sprite->x + bounds.x + bounds.width + 25);

  panel->HideStar();
  EXPECT_FALSE(panel->StarShown());
  // With the star hidden, arranging again undoes the title's shift.
  panel->SetStarPosition();
  EXPECT_DOUBLE_EQ(sprite->x, panel->Title()->BoneRect().x) << "the title goes back in place";
  panel->Dispose();
  EXPECT_FALSE(armature::AnimationClock::Current().Contains(badge));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
