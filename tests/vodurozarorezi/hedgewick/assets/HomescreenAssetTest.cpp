// The home-screen bundle over a fixture tree, on the headless application: its atlas at both
// resolutions and scales, its armatures and sounds, "complete" only after the frame rate has
// settled, and disposal during the load and during that wait.
#include <chrono>
#include <thread>

#include "BundleFixtures.h"
#include "BundleTestSupport.h"
#include "harness/Harness.h"
#include "vodurozarorezi/hedgewick/assets/HomescreenAsset.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

namespace fx = bundles::fixtures;

// Pointers are stored because this table is built during static initialisation, when strings
// defined in another source file may not be constructed yet. Their addresses are already valid,
// and the tests read through them later.
const std::vector<std::pair<const std::string*, std::string>> SOUNDS = {
    {&HomescreenAsset::TRANSITION_UP, "SFX"}, {&HomescreenAsset::BOOM_01, "SFX"},
    {&HomescreenAsset::BOOM_02, "SFX"},       {&HomescreenAsset::BRO_SOUND_01, "SFX"},
    {&HomescreenAsset::BRO_SOUND_02, "SFX"},  {&HomescreenAsset::MUSIC, "Music"}};

class HomescreenAssetTest : public bundles::BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    fx::HomescreenTree();
    // The listener is attached here, before a test calls Load. A test that makes its own bundle
    // has to attach it again if it counts events.
    asset = std::make_shared<HomescreenAsset>();
    asset->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { ++completes; });
  }
  void TearDown() override {
    asset->Dispose();
    BundleTest::TearDown();
  }
  // Frames until the factory is set (the files are in, read by the loader's worker thread).
  bool StepUntilLoaded() {
    // The factory appears before COMPLETE is sent, so this stops in between, with the files in and
    // the frame-rate wait still running.
    return harness.StepUntil([&] { return asset->HomeScreenFactory() != nullptr; });
  }

  fx::WorkDir dir{"homescreen"};
  harness::Harness harness;
  std::shared_ptr<HomescreenAsset> asset;
  int completes = 0;
};

TEST_F(HomescreenAssetTest, AtlasFolderAndScaleFollowTheResolution) {
  for (const auto& [resolution, scale] : {std::pair<std::string, double>{"low", 0.49}, {"high", 1.42}}) {
    SCOPED_TRACE(resolution);
    // On the first pass this disposes the bundle from SetUp, which was never loaded; on the
    // second, the one loaded at "low". The resolution is set before Load because it decides the
    // folder and the scale.
    asset->Dispose();
    asset = std::make_shared<HomescreenAsset>();
    bundles::SetResolution(resolution);
    asset->Load();
    ASSERT_TRUE(StepUntilLoaded());
    auto atlas = asset->HomeScreenFactory()->GetTextureAtlas("texture");
    ASSERT_TRUE(atlas);
    // With the scale 0.49 a 16-pixel region is about 32.65 points wide, and with 1.42 about 11.27.
    EXPECT_DOUBLE_EQ(atlas->GetAtlasTexture()->Scale(), scale);
    // A 16-pixel region is 16 / scale points.
    EXPECT_DOUBLE_EQ(atlas->GetRegion("SpinWheel Files/SpinWheelGem")->width, 16 / scale);
    for (const std::string name : {"Homescreen", "FreeCoinsOptions", "SpinWheel"})
      EXPECT_NE(asset->HomeScreenFactory()->BuildArmature(name, "skeleton", "texture"), nullptr) << name;
  }
}

TEST_F(HomescreenAssetTest, CompleteWaitsForASteadyFrameRateWithTheSoundsRegistered) {
  asset->Load();
  ASSERT_TRUE(StepUntilLoaded());
  // The files are in and the sounds are registered, yet COMPLETE has not been sent: it still waits
  // for the frame rate.
  EXPECT_EQ(completes, 0);
  for (const auto& [path, group] : SOUNDS) {
    auto sound = sounds::SoundManager::getInstance()->getSound(*path);
    ASSERT_TRUE(sound && sound->group()) << *path;
    EXPECT_EQ(sound->group()->groupID(), group);
    EXPECT_EQ(sound->volume(), 1);
  }
  // Seventy even frames are enough to end the wait. The 400 that follow show that the event is not
  // sent again.
  harness.Step(70, 16);
  EXPECT_EQ(completes, 1);
  harness.Step(400, 16);
  EXPECT_EQ(completes, 1);
}

TEST_F(HomescreenAssetTest, DisposeRemovesTheSoundsSoTheStageCanRegisterThemAgain) {
  asset->Load();
  ASSERT_TRUE(StepUntilLoaded());
  harness.Step(70, 16);
  asset->Dispose();
  // A second call must change nothing, since TearDown disposes the bundle once more as well.
  asset->Dispose();
  for (const auto& [path, group] : SOUNDS) EXPECT_FALSE(Registered(*path)) << *path;
  EXPECT_EQ(asset->HomeScreenFactory(), nullptr);
  // A silent sound of 200 zero samples takes the id that was just freed, as another owner of the
  // same sound would.
  auto again = std::make_shared<const platform::sound::Sound>(std::vector<std::int16_t>(200, 0));
  sounds::SoundManager::getInstance()->addSound(HomescreenAsset::TRANSITION_UP, {{"sound", again}});
  EXPECT_TRUE(Registered(HomescreenAsset::TRANSITION_UP));
}

TEST_F(HomescreenAssetTest, DisposeDuringTheLoadOrTheWaitSendsNothing) {
  asset->Load();
  // One frame lets the load get under way without waiting for the factory. The 500 frames after
  // the disposal are far more than the 70 that otherwise bring COMPLETE.
  harness.Step(1, 16);
  asset->Dispose();
  harness.Step(500, 16);
  EXPECT_EQ(completes, 0);

  asset = std::make_shared<HomescreenAsset>();
  asset->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { ++completes; });
  asset->Load();
  ASSERT_TRUE(StepUntilLoaded());
  // Ten frames are too few to end the wait, so this disposal falls between the loaded files and
  // COMPLETE.
  harness.Step(10, 16);
  asset->Dispose();
  harness.Step(500, 16);
  EXPECT_EQ(completes, 0);
}

TEST_F(HomescreenAssetTest, MissingFilesAreTracedAndTheScreenStillGetsComplete) {
  std::filesystem::remove("assets/homescreen/skeleton.json");
  std::filesystem::remove("assets/sounds/Boom02.mp3");
  asset->Load();
  ASSERT_TRUE(StepUntilLoaded());
  // Missing files do not hold back COMPLETE, so a screen waiting for it still goes on. It has to
  // cope with null armatures and with sounds that are not registered.
  harness.Step(400, 16);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(Traced("assets: missing assets/homescreen/skeleton.json"));
  EXPECT_TRUE(Traced("assets: missing assets/sounds/Boom02.mp3"));
  // The factory is there although its skeleton file is gone, so the loss shows only when an
  // armature is built.
  EXPECT_EQ(asset->HomeScreenFactory()->BuildArmature("Homescreen"), nullptr);
  EXPECT_FALSE(Registered(HomescreenAsset::BOOM_02));
  EXPECT_TRUE(Registered(HomescreenAsset::BOOM_01));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
