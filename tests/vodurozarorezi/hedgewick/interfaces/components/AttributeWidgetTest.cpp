// The attribute rows: the value and gain texts (none, plain, cooldown in seconds, no gain), and
// one row of each kind as drawn.
#include "WidgetFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/AttributeWidget.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

using widgets_test::WidgetTest;

// Feeds AttributeWidget pairs of numbers and checks the two texts it makes of them, the release of
// its parts and the drawn rows. Row puts a fresh armature on the stage, hands it to a new widget
// together with an icon, and keeps both in the fixture so that a test can still question them
// after the widget is disposed. The two fields hold the latest row alone, so a test with several
// rows works through the widgets it gets back.
class AttributeWidgetTest : public WidgetTest {
 protected:
  std::shared_ptr<AttributeWidget> Row(double current, double gain, bool seconds, double y = 0) {
    auto armature = assets::GlobalAsset::GlobalFactory->BuildLightArmature("Widgets/Attribute");
    armature->Display()->x = 200;
    armature->Display()->y = y;
    env.GetStage().AddChild(armature->Display());
    auto icon = assets::GlobalAsset::GlobalFactory->GetTextureDisplay(seconds ? "Icons/Cooldown" : "Icons/Attack");
    lastArmature = armature;
    lastIcon = icon;
    return std::make_shared<AttributeWidget>(armature, icon, seconds ? "Cooldown" : "Damage", current, gain, seconds);
  }
  std::shared_ptr<platform::skeleton::Armature> lastArmature;
  std::shared_ptr<platform::display::Image> lastIcon;
};

TEST_F(AttributeWidgetTest, TextsOfTheValueAndTheGain) {
  struct Case {
    double current, gain;
    bool seconds;
    std::string currentText, gainText;  // the one-letter last word is bound by a no-break space; "": no gain
  };
  // Times go in as milliseconds and come out as seconds with at most one decimal: -250 is -0.25 s
  // and shows as "-0.3", while 2000 shows as "2" without ".0". The unit stands after the current
  // value and not after the gain. A current value of 0 reads "N/A".
  for (const Case& c : std::vector<Case>{{0, 5, false, "N/A", "+5"},
                                         {12, 3, false, "12", "+3"},
                                         {1500, -250, true, "1.5\u00A0s", "-0.3"},
                                         {2000, -1000, true, "2\u00A0s", "-1"},
                                         {40, 0, false, "40", ""},
                                         // a stat that falls, a cooldown that grows: their own signs
                                         {30, -4, false, "30", "-4"},
                                         {1000, 500, true, "1\u00A0s", "+0.5"}}) {
    auto row = Row(c.current, c.gain, c.seconds);
    EXPECT_EQ(row->CurrentPoints()->Text()->Text(), c.currentText);
    EXPECT_TRUE(row->CurrentPoints()->FakeShadow());
    // Without a gain there is no text field at all, so NewPoints() is null and must not be
    // dereferenced; the bone has to be hidden as well.
    if (c.gainText.empty()) {
      EXPECT_EQ(row->NewPoints(), nullptr);
      EXPECT_FALSE(buttons::ArmatureBones::IsShown(*lastArmature, "NewPoints"));
    } else {
      ASSERT_NE(row->NewPoints(), nullptr);
      EXPECT_EQ(row->NewPoints()->Text()->Text(), c.gainText);
    }
    row->Dispose();
    EXPECT_TRUE(lastIcon->IsDisposed()) << "the row owns its icon";
    EXPECT_TRUE(lastArmature->IsDisposed());
  }
}

TEST_F(AttributeWidgetTest, RowsMatchTheReference) {
  env.AddBackdrop();
  auto damage = Row(12, 3, false, 40);
  // The rows stand 60 points apart at x = 200, the middle of the 400 point wide crop.
  auto cooldown = Row(1500, -250, true, 100);
  auto none = Row(0, 0, false, 160);
  env.ExpectLooksLike("attribute_rows", 0, 0, 400, 200);
  damage->Dispose();
  cooldown->Dispose();
  none->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
