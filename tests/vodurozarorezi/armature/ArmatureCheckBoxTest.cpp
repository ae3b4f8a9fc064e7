// The check box: its initial look, the order of "item_tapped" and Checked, and the alignment of
// its box bones with the text.
#include "ArmatureFixture.h"
#include "vodurozarorezi/armature/ArmatureCheckBox.h"
#include "vodurozarorezi/events/GenericEvent.h"

namespace vodurozarorezi::armature {
namespace {

using ArmatureCheckBoxTest = ArmatureFixture;

class InspectedBox : public ArmatureCheckBox {
 public:
  using ArmatureCheckBox::ArmatureCheckBox;
  const std::shared_ptr<utils::BoneTitle>& Title() const { return buttonBoneTitle; }
};

class Box {
 public:
  explicit Box(platform::skeleton::SkeletonFactory& f) : panel(f.BuildLightArmature("Test/Panel")) {}
  std::shared_ptr<platform::skeleton::Bone> bone() const { return panel->GetBone("Box"); }
  platform::skeleton::Armature& child() const { return *bone()->GetSlot()->ChildArmature(); }
  std::shared_ptr<platform::display::DisplayObject> display(const char* name) const {
    return child().GetBone(name)->Display();
  }
  std::shared_ptr<platform::skeleton::Armature> panel;
};

TEST_F(ArmatureCheckBoxTest, TapsReportTheStateBeforeTheTapAndThenFlipIt) {
  Box box(*factory);
  stage->AddChild(box.panel->Display());
  auto check = std::make_shared<InspectedBox>(box.bone(), "Flexible", "Text", Format("left"), true);
  EXPECT_TRUE(check->Checked);
  EXPECT_TRUE(box.display("Checked")->visible);
  EXPECT_FALSE(box.display("Back")->visible);
  EXPECT_TRUE(box.display("Unchecked")->visible);
  ASSERT_NE(check->Title(), nullptr);
  EXPECT_TRUE(check->Title()->Text()->touchable);

  std::vector<bool> seen;
  check->AddEventListener(events::GenericEvent::OBJECT_TAPPED,
                          [&](platform::core::Event&) { seen.push_back(check->Checked); });
  // The box's display lies at 50, 300 in the panel.
  Tap(60, 310);
  EXPECT_EQ(seen, std::vector<bool>{true});
  EXPECT_FALSE(check->Checked);
  EXPECT_FALSE(box.display("Checked")->visible);
  Tap(60, 310);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(check->Checked);
  EXPECT_TRUE(box.display("Checked")->visible);

  check->Dispose();
  EXPECT_FALSE(box.child().Display()->IsDisposed());  // the panel's armature owns it
  Tap(60, 310);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ArmatureCheckBoxTest, BoxBonesTakeTheirBoneScalesAndMoveToCentredText) {
  for (const std::string alignment : {"left", "center"}) {
    SCOPED_TRACE(alignment);
    Box box(*factory);
    const double editorX = box.display("Border")->x;
    auto check = std::make_shared<InspectedBox>(box.bone(), "Flexible", "Text", Format(alignment));
    EXPECT_FALSE(check->Checked);
    EXPECT_FALSE(box.display("Checked")->visible);
    auto border = box.display("Border");
    EXPECT_EQ(border->scaleX, 1.5);
    EXPECT_EQ(border->scaleY, 0.5);
    EXPECT_EQ(border->y, 6);
    EXPECT_EQ(box.display("Unchecked")->y, 7);
    EXPECT_EQ(box.display("Checked")->y, 8);
    // The title's box is 80 x 20 at x 30: "Flexible" (55 points wide at size 10) is centred in it.
    // (The text field may snap its glyphs to whole points.)
    const double expectedX = alignment == "center" ? 30 + (80 - 55) / 2.0 : editorX;
    for (const char* name : {"Border", "Checked", "Unchecked"})
      EXPECT_NEAR(box.display(name)->x, expectedX, 0.5) << name;
    check->Dispose();
  }
}

TEST_F(ArmatureCheckBoxTest, ABoneWithoutChildArmatureIsRefused) {
  auto panel = factory->BuildLightArmature("Test/Panel");
  EXPECT_THROW(ArmatureCheckBox(panel->GetBone("Place")), std::invalid_argument);
  EXPECT_THROW(ArmatureCheckBox(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace vodurozarorezi::armature
