/*
 * Drives the app's entry object through its first second and checks the launch picture, its
 * caption and the stage's size. The profile and screen are set before Start(), then Run() moves
 * the clock: the splash is still up at 100 ms, and by 1100 ms the renderer exists. A game or entry
 * built in a loop is dropped at the end of its round, so the next one starts from nothing.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "vodurozarorezi/resources/HardcodedResources.h"

namespace app_test {

TEST_F(AppTest, LaunchImageCoversEveryScreen) {
  struct Case {
    int w, h;
    platform::runtime::DeviceProfile profile;
  };
  // Three shapes, 16:9, 4:3 and 3:2, so the picture has to cover the screen both when the width
  // and when the height is the tighter side.
  for (auto c : {Case{711, 400, platform::runtime::DeviceProfile::Android},
                 Case{1024, 768, platform::runtime::DeviceProfile::Android},
                 Case{960, 640, platform::runtime::DeviceProfile::IOS}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform::runtime::Device::SetProfile(c.profile);
    h.App().SetScreen({c.w, c.h, 160});
    Start();
    Run(100);
    ASSERT_TRUE(entry->IsSplashScreenUp());
    auto bounds = entry->LoadingSprite->GetBounds(entry->Layer().Root().get());
    EXPECT_LE(bounds.x, 0.5);
    EXPECT_LE(bounds.y, 0.5);
    EXPECT_GE(bounds.x + bounds.width, c.w - 0.5);
    EXPECT_GE(bounds.y + bounds.height, c.h - 0.5);
    // A second request while it is up changes nothing.
    auto shown = entry->LoadingSprite;
    entry->LoadSplashScreen();
    EXPECT_EQ(entry->LoadingSprite, shown);
    game.reset();
  }
}

TEST_F(AppTest, LaunchCaptionFollowsTheCultureAndOnlyPhonesShowIt) {
  for (std::string culture : {"ru", "zh", "fr"}) {
    SCOPED_TRACE(culture);
    app::Main::Options options;
    options.installFolder = HW_APP_INSTALL_DIR;
    // The culture is captured by value because the function moves into the entry with the options.
    options.captionCulture = [culture] { return culture; };
    entry = std::make_unique<app::Main>(h.App(), std::move(options));
    Run(100);
    ASSERT_TRUE(entry->LoadingText) << "the caption font of that character set is built";
    EXPECT_EQ(entry->LoadingText->Text(), vodurozarorezi::resources::HardcodedResources::GetConnectingString(culture));
    EXPECT_TRUE(entry->LoadingBackgroundSquare);
    entry.reset();
  }
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  Start();
  Run(1100);
  EXPECT_FALSE(entry->IsSplashScreenUp());
  EXPECT_TRUE(entry->RendererInstance()) << "the framework starts all the same";
}

TEST(MainTest, LogicalStageIs400PointsHigh) {
  // The width is 400 * w / h: 1920 * 400 / 1080 = 711.1 and 1024 * 400 / 768 = 533.3.
  EXPECT_NEAR(app::Main::LogicalWidth(1920, 1080), 711.1, 0.05);
  EXPECT_NEAR(app::Main::LogicalWidth(1024, 768), 533.3, 0.05);
  EXPECT_DOUBLE_EQ(app::Main::LogicalWidth(800, 400), 800);
}

TEST_F(AppTest, LaterResizesUpdateTheStageHalfASecondAfterEach) {
  Start();
  Run(1100);
  ASSERT_TRUE(entry->RendererInstance());
  h.App().SetScreen({1024, 768, 160});
  Run(400);
  // At 400 ms the stage still has its old width; at 600 ms the half second is over.
  EXPECT_DOUBLE_EQ(entry->RendererInstance()->GetStage()->StageWidth(), 711);
  Run(200);
  EXPECT_NEAR(entry->RendererInstance()->GetStage()->StageWidth(), 533.3, 0.1);
  EXPECT_DOUBLE_EQ(entry->RendererInstance()->GetStage()->StageHeight(), 400);
}

}  // namespace app_test
