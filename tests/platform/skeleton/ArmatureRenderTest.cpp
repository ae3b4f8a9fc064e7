// Draws the fixture armature at three animation times and compares the pictures
// with the committed references in references/ (HW_UPDATE_REFERENCES=1 writes
// them anew). The pictures of each run are saved beside the test binary for a
// look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Fixture.h"
#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/image/OutsideImage.h"

namespace platform::skeleton {
namespace {

TEST(ArmatureRenderTest, ThreeTimesOfWalkMatchTheReferences) {
  harness::Harness harness;
  ASSERT_TRUE(harness.Ready());
  app::StageHost host(harness.App(), 320, 180);
  auto factory = skeleton_test::FixtureFactory();
  auto armature = factory->BuildArmature("Test/Body");
  armature->Display()->x = 40;
  armature->Display()->y = 40;
  host.GetStage()->AddChild(armature->Display());
  armature->GetAnimation().GotoAndPlay("walk");
  harness.Step(1, 16);

  const bool update = std::getenv("HW_UPDATE_REFERENCES") != nullptr;
  double last = 0;
  for (double time : {0.0, 0.4, 0.8}) {
    armature->AdvanceTime(time - last);
    last = time;
    host.Render();
    const image::PixelImage shot = host.Screenshot();
    ASSERT_FALSE(shot.Empty());
    const std::string name = "armature_walk_" + std::to_string(static_cast<int>(time * 10)) + ".png";
    shot.SavePng(std::string(HW_TEST_BINARY_DIR) + "/" + name);
    const std::string reference = std::string(HW_TEST_SOURCE_DIR) + "/references/" + name;
    if (update) {
      ASSERT_TRUE(shot.SavePng(reference));
      continue;
    }
    auto expected = image::OutsideImage::Load(reference);
    ASSERT_TRUE(expected.Ok()) << reference;
    EXPECT_LE(image::PixelImage::MaxChannelDifference(shot, *expected), 8) << name;
  }
}

}  // namespace
}  // namespace platform::skeleton
