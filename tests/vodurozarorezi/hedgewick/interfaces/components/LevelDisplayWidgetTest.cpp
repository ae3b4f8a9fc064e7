// The level line: locked, level 0 and another level, and its release.
#include "WidgetFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/LevelDisplayWidget.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

using buttons::ArmatureBones;
using widgets_test::WidgetTest;

using LevelDisplayWidgetTest = WidgetTest;

// Takes one widget from the locked state through two levels and checks that the text and the two
// icons change together, then that disposing the widget also disposes the armature it was given.
TEST_F(LevelDisplayWidgetTest, LockAndLevelTexts) {
  auto armature = assets::GlobalAsset::GlobalFactory->BuildLightArmature("Widgets/LevelDisplay");
  LevelDisplayWidget widget(armature, LevelDisplayWidget::LOCKED);
  EXPECT_EQ(widget.Title()->Text()->Text(), "Locked");
  EXPECT_TRUE(ArmatureBones::IsShown(*armature, "IconLocked"));
  EXPECT_FALSE(ArmatureBones::IsShown(*armature, "IconLvl"));
  // Level 0 is an ordinary level and must not be taken for the locked state: it reads "Lvl 0",
  // with a no-break space, and shows the level icon.
  for (int level : {0, 7}) {
    widget.UpdateLvl(level);
    EXPECT_EQ(widget.Title()->Text()->Text(), "Lvl\u00A0" + std::to_string(level));
    EXPECT_FALSE(ArmatureBones::IsShown(*armature, "IconLocked"));
    EXPECT_TRUE(ArmatureBones::IsShown(*armature, "IconLvl"));
  }
  widget.Dispose();
  EXPECT_TRUE(armature->IsDisposed());
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
