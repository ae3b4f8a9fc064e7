// The skin bundle over fixture skins: scales by id at both resolutions, the armature "Bro", the
// four sounds, riding on another bundle's manager, and what disposal leaves behind.
#include "BundleFixtures.h"
#include "BundleTestSupport.h"
#include "vodurozarorezi/hedgewick/assets/SkinAsset.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

namespace vodurozarorezi::hedgewick::assets {

using info::AssetTypeList;
namespace {

namespace fx = bundles::fixtures;

// The footstep comes first; the test of the four sounds relies on this, as it expects a different
// play count at index 0 than at the other three.
std::vector<std::string> SoundsOf(const std::string& skin) {
  const std::string f = "assets/brothers/" + skin;
  return {f + SkinAsset::BROTHER_FOOTSTEP_URL, f + SkinAsset::BROTHER_ATTACKRANGE_URL,
          f + SkinAsset::BROTHER_ATTACKMELEE_HIT_URL, f + SkinAsset::BROTHER_ATTACKMELEE_MISS_URL};
}

class SkinAssetTest : public bundles::BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    // The loop includes PLAYER_SANTA itself. The looked-up name is dereferenced unchecked, so each
    // id up to it must have one.
    for (std::uint32_t id = 0; id <= AssetTypeList::PLAYER_SANTA; ++id)
      fx::SkinTree(*AssetTypeList::GetAssetByName(id));
  }
  // A skin on its own manager, loaded to its end.
  std::shared_ptr<SkinAsset> Own(std::int32_t id) {
    // Completes are added to the shared counter and not reset here, so a test that builds several
    // skins clears the counter itself. The listener goes on before the manager is pumped, or the
    // event could be missed.
    auto skin = std::make_shared<SkinAsset>(id);
    skin->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { ++completes; });
    Pump(*skin);
    return skin;
  }
  // Its manager is protected; the test reaches it the way a subclass would.
  struct Access : SkinAsset {
    // C++ lets a derived class name a protected member only through itself, hence
    // &Access::assetManager. The resulting pointer has the type of the class that declares the
    // member, so it applies to a plain SkinAsset without a cast. The manager is returned as an
    // owning copy.
    static std::shared_ptr<utils::QuillonAssetManager> Manager(SkinAsset& skin) {
      return skin.*(&Access::assetManager);
    }
  };
  static void Pump(SkinAsset& skin) { bundles::Settle(Access::Manager(skin)); }

  fx::WorkDir dir{"skins"};
  int completes = 0;
};

TEST_F(SkinAssetTest, ScaleDependsOnTheIdNotOnTheResolution) {
  struct Case {
    std::int32_t id;
    std::string resolution;
    double scale;
  };
  const std::vector<Case> cases = {{0, "low", 0.83},  {0, "high", 0.83}, {9, "low", 0.77},
                                   {9, "high", 0.77}, {11, "low", 0.77}, {1, "high", 0.77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " at " + c.resolution);
    // Set before the skin is made, so that the whole load runs at this case's resolution.
    bundles::SetResolution(c.resolution);
    completes = 0;
    auto skin = Own(c.id);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(skin->Folder(), "assets/brothers/" + *AssetTypeList::GetAssetByName(c.id));
    ASSERT_TRUE(skin->playerTexture);
    // Only id 0 expects 0.83; ids 1, 9 and 11 expect 0.77 whatever the resolution.
    EXPECT_DOUBLE_EQ(skin->playerTexture->GetAtlasTexture()->Scale(), c.scale);
    EXPECT_EQ(skin->playerTexture->GetAtlasTexture()->Format(), platform::display::TextureFormat::Rgba4444);
    EXPECT_NE(skin->playerTexture->GetTexture("Projectile/Projectile"), nullptr);
    ASSERT_TRUE(skin->playerArmature);
    EXPECT_NE(skin->playerSkeleton, nullptr);
    EXPECT_EQ(skin->playerFactory->GetTextureAtlas("texture"), skin->playerTexture);
    skin->Dispose();
  }
}

TEST_F(SkinAssetTest, FourSoundsAtAQuarterVolumeAndTheFootstepEndless) {
  auto skin = Own(AssetTypeList::PLAYER_PIRATE);
  const auto paths = SoundsOf("Pirate");
  auto* registry = sounds::SoundManager::getInstance();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    auto sound = registry->getSound(paths[i]);
    ASSERT_TRUE(sound) << paths[i];
    EXPECT_EQ(sound->volume(), 0.25);
    EXPECT_EQ(sound->group()->groupID(), "SFX");
    // A play count of 0 means endless, which only the footstep at index 0 has.
    EXPECT_EQ(sound->timesToPlay(), i == 0 ? 0u : 1u) << paths[i];
  }
  skin->Dispose();
  // The second call checks that disposal can be repeated.
  skin->Dispose();
  EXPECT_EQ(skin->playerArmature, nullptr);
  // The sounds outlive the bundle and still play.
  for (const std::string& path : paths) EXPECT_TRUE(Registered(path)) << path;
  registry->playSound(paths[1]);
  EXPECT_TRUE(registry->soundIsPlaying(paths[1]));
}

TEST_F(SkinAssetTest, SkinsOnASharedManagerWaitForTheirOwner) {
  auto shared = std::make_shared<utils::QuillonAssetManager>();
  shared->verbose = false;
  fx::Sound("assets/sounds/StageOnly.mp3");
  // Enqueued with its path as its name, so the later GetSound calls find it under the full path.
  shared->EnqueueWithName("assets/sounds/StageOnly.mp3", "assets/sounds/StageOnly.mp3");
  auto first = std::make_shared<SkinAsset>(AssetTypeList::PLAYER_COWBOY, shared);
  auto second = std::make_shared<SkinAsset>(AssetTypeList::PLAYER_COWBOY, shared);
  auto other = std::make_shared<SkinAsset>(AssetTypeList::PLAYER_SANTA, shared);
  for (auto* skin : {first.get(), second.get(), other.get()})
    skin->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { ++completes; });
  // A skin on a borrowed manager only enqueues its files; starting the queue is left to the owner.
  EXPECT_FALSE(shared->IsLoading());
  bool ownerDone = false;
  // Each progress call overwrites the flag, so it ends true only if the last ratio reported was 1.
  shared->loadQueue([&](double ratio) { ownerDone = ratio == 1; });
  bundles::Settle(shared);
  ASSERT_TRUE(ownerDone);
  EXPECT_EQ(completes, 0);
  // The end of the shared queue completes no skin. The owner passes the final ratio on to each
  // one, and each then sends one event, three in all.
  for (auto* skin : {first.get(), second.get(), other.get()}) skin->SkinLoaded(1);
  EXPECT_EQ(completes, 3);
  ASSERT_TRUE(first->playerArmature && second->playerArmature);
  // Skins of the same id have separate armatures but share one texture atlas, so disposing one
  // must not dispose the atlas under the other.
  EXPECT_NE(first->playerArmature, second->playerArmature);
  EXPECT_EQ(first->playerTexture, second->playerTexture);

  first->Dispose();
  // The other skin of that id, the owner's files and the sounds are untouched.
  ASSERT_TRUE(second->playerTexture);
  EXPECT_FALSE(second->playerTexture->GetAtlasTexture()->IsDisposed());
  EXPECT_NE(shared->GetTextureAtlas("assets/brothers/Cowboy/texture"), nullptr);
  EXPECT_NE(shared->GetSound("assets/sounds/StageOnly.mp3"), nullptr);
  for (const std::string& path : SoundsOf("Cowboy")) EXPECT_TRUE(Registered(path)) << path;
  other->Dispose();
  second->Dispose();
  // Even with no skin left on the manager, the owner's own sound has to remain.
  EXPECT_NE(shared->GetSound("assets/sounds/StageOnly.mp3"), nullptr);
}

TEST_F(SkinAssetTest, IdsWithoutASkinReadNoFiles) {
  // One id just past the last skin, one negative and one far out of range.
  for (std::int32_t id : {12, -1, 500}) {
    SCOPED_TRACE(id);
    traces.clear();
    completes = 0;
    auto skin = Own(id);
    // An unknown id still completes, so whoever waits for the skin is not left waiting.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(skin->playerArmature, nullptr);
    EXPECT_EQ(skin->Folder(), "");
    EXPECT_TRUE(Traced("assets: no skin has the id " + std::to_string(id)));
    // A load tried for such an id would leave traces naming paths in this folder.
    EXPECT_FALSE(Traced("assets/brothers/"));
  }
}

TEST_F(SkinAssetTest, DisposeBeforeTheLoadEndsSendsNothing) {
  auto skin = std::make_shared<SkinAsset>(AssetTypeList::PLAYER_POLICE);
  skin->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { ++completes; });
  // Taken before Dispose, so the test can still run the manager to its end afterwards.
  auto manager = Access::Manager(*skin);
  skin->Dispose();
  bundles::Settle(manager);
  EXPECT_EQ(completes, 0);
  // A late progress call, as an owner might still make, must not send the event after disposal.
  skin->SkinLoaded(1);
  EXPECT_EQ(completes, 0);
}

TEST_F(SkinAssetTest, MissingSkinFilesAreTraced) {
  std::filesystem::remove("assets/brothers/Beach/skeleton.json");
  auto skin = Own(AssetTypeList::PLAYER_BEACH);
  // A missing file does not hold back the event; the null armature and the trace are what tell a
  // failed skin from a good one.
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(skin->playerArmature, nullptr);
  EXPECT_TRUE(Traced("assets: missing assets/brothers/Beach/skeleton.json"));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
