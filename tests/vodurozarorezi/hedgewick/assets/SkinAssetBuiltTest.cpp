// The twelve skins the build made: each loads through SkinAsset with the hero's animations and
// its thrown projectile, and all twelve heroes are drawn side by side (saved as skins.png).
#include <chrono>
#include <thread>

#include "BundleTestSupport.h"
#include "harness/Harness.h"
#include "platform/display/Image.h"
#include "platform/display/StageHost.h"
#include "vodurozarorezi/hedgewick/assets/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/assets/SkinAsset.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

namespace fs = std::filesystem;

TEST(SkinAssetBuiltTest, EverySkinHasTheHeroArmature) {
  if (!fs::exists(fs::path(HW_BUILT_ASSETS_ROOT) / "assets/brothers/Default/skeleton.json"))
    GTEST_SKIP() << "the skins are not built in this tree (assets-src/brothers/ has no build step yet)";
  const fs::path previous = fs::current_path();
  fs::current_path(HW_BUILT_ASSETS_ROOT);
  {
    harness::Harness harness;
    platform::display::StageHost host(harness.App(), 640, 360);
    std::vector<std::shared_ptr<SkinAsset>> skins;
    int completes = 0;
    for (std::int32_t id = 0; id <= static_cast<std::int32_t>(AssetTypeList::PLAYER_SANTA); ++id) {
      skins.push_back(std::make_shared<SkinAsset>(id));
      skins.back()->AddEventListener(BaseAsset::COMPLETE, [&](platform::core::Event&) { ++completes; });
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (completes < 12 && std::chrono::steady_clock::now() < limit) {
      harness.Step(1, 16);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(completes, 12);
    for (std::size_t i = 0; i < skins.size(); ++i) {
      const auto& skin = skins[i];
      SCOPED_TRACE(skin->Folder());
      ASSERT_TRUE(skin->playerArmature);
      ASSERT_TRUE(skin->playerTexture);
      EXPECT_NE(skin->playerTexture->GetTexture("Projectile/Projectile"), nullptr);
      auto names = skin->playerArmature->GetAnimation().AnimationNames();
      for (const std::string animation :
           {"Back", "BackLeft", "Left", "FrontLeft", "Front", "FrontLeftStill", "FrontLeftAttackRange",
            "FrontLeftAttackMelee", "FrontAttackRange", "FrontLeftDeath", "FrontLeftAddTrap"})
        EXPECT_NE(std::find(names.begin(), names.end(), animation), names.end()) << animation;
      for (const std::string& sound : {SkinAsset::BROTHER_FOOTSTEP_URL, SkinAsset::BROTHER_ATTACKRANGE_URL})
        EXPECT_TRUE(sounds::SoundManager::getInstance()->soundIsAdded(skin->Folder() + sound));
      auto display = skin->playerArmature->Display();
      display->x = 50 + 108.0 * static_cast<double>(i % 6);
      display->y = i < 6 ? 150 : 320;
      host.GetStage()->AddChild(display);
      skin->playerArmature->GetAnimation().GotoAndPlay(i % 3 == 0   ? "FrontLeftStill"
                                                       : i % 3 == 1 ? "Front"
                                                                    : "BackLeft");
      skin->playerArmature->AdvanceTime(0.1);
    }
    host.Render();
    EXPECT_TRUE(harness.SaveFramebuffer(std::string(HW_TEST_BINARY_DIR) + "/skins.png"));
    for (const auto& skin : skins) skin->Dispose();
    sounds::SoundManager::getInstance()->destroy();
  }
  fs::current_path(previous);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
