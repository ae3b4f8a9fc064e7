// The home-screen bundle over the assets the build made: its armatures build with every bone
// the home screen reaches by name, and the scene is drawn (saved as homescreen.png).
#include <chrono>
#include <filesystem>
#include <thread>

#include "BundleTestSupport.h"
#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/hedgewick/assets/HomescreenAsset.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

namespace fs = std::filesystem;
using platform::skeleton::Armature;

// The child armature shown on a bone, or null.
Armature* Child(const Armature* armature, const std::string& bone) {
  // A null armature, a missing bone and a bone without a child armature all give null. Calls can
  // therefore be nested, and a gap at any level comes out as null at the end. The pointer is
  // borrowed, not owned.
  auto b = armature ? armature->GetBone(bone) : nullptr;
  return b ? b->ChildArmature() : nullptr;
}

// This is a plain TEST without the BundleTest fixture, so it sets the resolution, changes the
// directory and disposes the bundle itself.
TEST(HomescreenAssetBuiltTest, SceneHasItsBonesAndDraws) {
  const fs::path previous = fs::current_path();
  fs::current_path(HW_BUILT_ASSETS_ROOT);
  {
    // The block ends the host and then the harness before the working directory is put back.
    harness::Harness harness;
    platform::app::StageHost host(harness.App(), 711, 400);
    bundles::SetResolution("low");
    auto asset = std::make_shared<HomescreenAsset>();
    bool complete = false;
    asset->AddEventListener(BaseAsset::COMPLETE, [&](platform::core::Event&) { complete = true; });
    asset->Load();
    // COMPLETE needs frames to pass, so the harness steps until the listener has set the flag. The
    // factory is read only after that.
    ASSERT_TRUE(harness.StepUntil([&] { return complete; }));
    auto factory = asset->HomeScreenFactory();
    auto scene = factory->BuildArmature("Homescreen", "skeleton", "texture");
    // Asserted, not just expected, because the scene is dereferenced from here on. The same holds
    // for the child armatures below that are used as starting points.
    ASSERT_TRUE(scene);
    for (const std::string bone : {"Back", "SkyBack", "Interface", "Cloud1Double"})
      EXPECT_NE(scene->GetBone(bone), nullptr) << bone;
    ASSERT_TRUE(Child(scene.get(), "SkyBack"));
    EXPECT_NE(Child(scene.get(), "SkyBack")->GetBone("Back"), nullptr);
    ASSERT_TRUE(Child(scene.get(), "Cloud1Double"));
    EXPECT_NE(Child(scene.get(), "Cloud1Double")->GetBone("Cloud2"), nullptr);
    // The panels are not bones of the scene itself. They sit one level down, in the armature shown
    // on "Interface", and their buttons one level further.
    auto* ui = Child(scene.get(), "Interface");
    ASSERT_TRUE(ui);
    for (const std::string bone :
         {"CenterPanel", "TopLeftPanel", "BottomLeftPanel", "TopRightPanel", "BottomRightPanel",
          "QuickUpgradeBroButton", "QuickUpgradeTrapsButton", "UpgradingItems"})
      EXPECT_NE(ui->GetBone(bone), nullptr) << bone;
    auto* center = Child(ui, "CenterPanel");
    ASSERT_TRUE(center);
    // Walks CenterPanel, SinglePlayerButton, Icon and Bro. If, say, "Icon" were missing, the inner
    // call would give null and this would fail as one expectation without a crash.
    EXPECT_NE(Child(Child(Child(center, "SinglePlayerButton"), "Icon"), "Bro"), nullptr);
    for (const std::string boom : {"BoomMultiplayerButton", "BoomPlayWithFriends", "BoomSinglePlayer"})
      EXPECT_NE(Child(center, boom), nullptr) << boom;
    auto* topRight = Child(ui, "TopRightPanel");
    ASSERT_TRUE(topRight);
    for (const std::string bone : {"RankWidget", "GoldBar", "GoldIcon", "GoldText", "GoldOver", "GoldAddButton",
                                   "GemBar", "GemIcon", "GemText", "GemOver", "GemAddButton"})
      EXPECT_NE(topRight->GetBone(bone), nullptr) << bone;
    EXPECT_NE(factory->BuildArmature("FreeCoinsOptions", "skeleton", "texture"), nullptr);
    EXPECT_NE(factory->BuildArmature("SpinWheel", "skeleton", "texture"), nullptr);
    auto atlas = factory->GetTextureAtlas("texture");
    ASSERT_TRUE(atlas);
    // The region names carry their folder prefix, "SpinWheel Files/", which is part of the key in
    // the atlas.
    EXPECT_NE(atlas->GetTexture("SpinWheel Files/SpinWheelGold"), nullptr);
    EXPECT_NE(atlas->GetTexture("SpinWheel Files/SpinWheelGem"), nullptr);

    // Puts the scene's origin in the middle of the 711 x 400 stage, at 355.5, 200.
    scene->Display()->x = 711 / 2.0;
    scene->Display()->y = 200;
    host.GetStage()->AddChild(scene->Display());
    // An update with no time passing, made before the picture is rendered.
    scene->AdvanceTime(0);
    host.Render();
    EXPECT_TRUE(harness.SaveFramebuffer(std::string(HW_TEST_BINARY_DIR) + "/homescreen.png"));
    // The scene leaves the stage before the bundle is disposed, so the stage no longer shows
    // anything that draws with the bundle's textures.
    host.GetStage()->RemoveChildren();
    asset->Dispose();
  }
  fs::current_path(previous);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
