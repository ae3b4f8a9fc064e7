// The panel base: measuring the "Back" bone, the nine-slice back, page views, forced close and
// release.
#include "GlobalArt.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/BasePanel.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {
namespace {

// Exercises BasePanel on real armatures from the global bundle. Construction measures the "Back"
// bone, moves its corner to the origin and reports a page view; with the nine-slice option a
// stretchable copy takes the place of the picture. Closing and releasing are separate: ForceClose
// just sends an event to the owner, while Dispose takes the panel and its armature apart.
class BasePanelTest : public panels_test::PanelTest {};

// The smallest usable subclass. It adds the armature's display itself, since the base leaves that
// to its user, and checks for null first because a panel whose art is missing has no armature.
class PlainPanel : public BasePanel {
 public:
  explicit PlainPanel(std::shared_ptr<platform::skeleton::Armature> a) : BasePanel("PlainPanel", std::move(a)) {
    if (armature) AddChild(armature->Display());
  }
};

TEST_F(BasePanelTest, MeasuresItsBackAndPutsItsCornerAtTheOrigin) {
  auto armature = factory->BuildLightArmature("Panels/InfoPanel");
  // The pose must be up to date before the bone is measured, and the box is read before the panel
  // is built because the constructor moves the back.
  armature->UpdatePose();
  const auto box = utils::BoneTitle::BoxOfBone(*armature->GetBone("Back"));
  auto panel = std::make_shared<PlainPanel>(armature);
  EXPECT_DOUBLE_EQ(panel->BackWidth, box.width);
  EXPECT_DOUBLE_EQ(panel->BackHeight, box.height);
  EXPECT_GT(panel->BackWidth, 0);
  EXPECT_EQ(panel->Scale9Back(), nullptr);
  const auto bounds = armature->GetBone("Back")->Display()->GetBounds(panel.get());
  EXPECT_NEAR(bounds.x, 0, 1e-9);
  EXPECT_NEAR(bounds.y, 0, 1e-9);
  // Without a nine-slice the new size is simply taken over as the reported one.
  panel->SetBackSize(123, 45);
  EXPECT_EQ(panel->BackWidth, 123);
  EXPECT_EQ(panel->BackHeight, 45);
}

TEST_F(BasePanelTest, ANineSliceBackStretchesInPlaceOfThePicture) {
  auto armature = factory->BuildLightArmature("Panels/InfoPanel");
  auto panel = std::make_shared<BasePanel>("Framed", armature, true, 4, 0.8, 1);
  const auto& back = panel->Scale9Back();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(armature->Display()->GetChildIndex(back.get()), 1);
  EXPECT_DOUBLE_EQ(back->Width(), panel->BackWidth);
  EXPECT_DOUBLE_EQ(back->textureScale, 0.8);
  const auto& texture = back->GetTexture();
  // The split of 4 keeps a quarter of the texture on each side unstretched and leaves half for the
  // middle: a texture 100 wide gives x = 25 and width 50.
  EXPECT_DOUBLE_EQ(back->Grid().x, texture->Width() / 4);
  EXPECT_DOUBLE_EQ(back->Grid().width, texture->Width() / 2);
  EXPECT_EQ(armature->GetBone("Back")->Display()->alpha, 0) << "only the copy shows";
  panel->SetBackSize(300, 200);
  EXPECT_EQ(back->Width(), 300);
  EXPECT_EQ(back->Height(), 200);
  panel->SetColorTable({0.7, 0});
  ASSERT_NE(back->Filter(), nullptr);
}

TEST_F(BasePanelTest, EveryConstructionIsAPageView) {
  auto a = std::make_shared<PlainPanel>(factory->BuildLightArmature("Panels/InfoPanel"));
  auto b = std::make_shared<PlainPanel>(factory->BuildLightArmature("Panels/InfoPanel"));
  EXPECT_EQ(PageViews(), (std::vector<std::string>{"PlainPanel", "PlainPanel"}));
}

TEST_F(BasePanelTest, ForceCloseOnlyTellsTheOwner) {
  auto panel = std::make_shared<PlainPanel>(factory->BuildLightArmature("Panels/InfoPanel"));
  layer->AddChild(panel);
  std::vector<bool> heard;
  panel->AddEventListener(events::PopUpEvent::POPUP_CLOSE,
                          [&](platform::core::Event& e) { heard.push_back(events::PopUpEvent::ParamsTrue(e)); });
  panel->ForceClose();
  // The event carries true for a forced close. Removing and disposing the panel is left to whoever
  // listens, so it stays on its layer here.
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  EXPECT_FALSE(panel->IsDisposed());
  EXPECT_EQ(panel->Parent(), layer.get());
}

TEST_F(BasePanelTest, DisposeReleasesArmatureBackAndPanel) {
  auto armature = factory->BuildLightArmature("Panels/InfoPanel");
  auto panel = std::make_shared<BasePanel>("Framed", armature, true);
  panel->AddChild(armature->Display());
  layer->AddChild(panel);
  panel->Dispose();
  EXPECT_TRUE(armature->IsDisposed());
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_EQ(panel->NumChildren(), 0);
  EXPECT_EQ(panel->Scale9Back(), nullptr);
  // A second Dispose has to pass without effect, as the armature and the back are already gone.
  panel->Dispose();
}

TEST_F(BasePanelTest, APanelWithoutItsArtStaysEmpty) {
  auto panel = std::make_shared<PlainPanel>(factory->BuildLightArmature("Panels/NoSuchPanel"));
  // NaN marks a back that could not be measured. It needs isnan, since NaN compares unequal even
  // to itself. The colour and Dispose calls below must cope with the missing armature.
  EXPECT_TRUE(std::isnan(panel->BackWidth));
  panel->SetColor(0.5);
  panel->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
