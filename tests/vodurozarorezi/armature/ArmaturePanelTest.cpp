// The light-armature holder frees what it owns and leaves pooled armatures to the pool.
#include "ArmatureFixture.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmaturePanel.h"

namespace vodurozarorezi::armature {
namespace {

using ArmaturePanelTest = ArmatureFixture;

// Checks that a panel's Dispose() takes the display off its parent in either case, but disposes
// the armature only when the pool does not hold it. The panel's own pointer is emptied, so a
// second call or a panel made with null has nothing to do.
TEST_F(ArmaturePanelTest, DisposeFreesItsOwnArmatureOnce) {
  auto armature = factory->BuildLightArmature("Test/Button");
  auto parent = std::make_shared<platform::display::Sprite>();
  parent->AddChild(armature->Display());
  ArmaturePanel panel(armature);
  EXPECT_EQ(panel.PanelArmature(), armature);
  panel.Dispose();
  EXPECT_TRUE(armature->IsDisposed());
  EXPECT_EQ(parent->NumChildren(), 0);
  EXPECT_EQ(panel.PanelArmature(), nullptr);
  panel.Dispose();  // nothing held: nothing happens

  ArmaturePanel empty(nullptr);
  empty.Dispose();
}

TEST_F(ArmaturePanelTest, APooledArmatureIsOnlyTakenOff) {
  auto* pool = ArmaturePooler::getInstance();
  auto armature = pool->GetLightArmature(factory, "Test/Button", "MinimapPin");
  auto parent = std::make_shared<platform::display::Sprite>();
  parent->AddChild(armature->Display());
  ArmaturePanel panel(armature);
  panel.Dispose();
  EXPECT_FALSE(armature->IsDisposed());
  EXPECT_EQ(parent->NumChildren(), 0);
  ASSERT_TRUE(pool->SetLightArmature(armature));
  // Getting the same armature back shows that the entry stayed whole. The request names no type,
  // yet it is served by the entry first made as "MinimapPin".
  EXPECT_EQ(pool->GetLightArmature(factory, "Test/Button"), armature);
}

}  // namespace
}  // namespace vodurozarorezi::armature
