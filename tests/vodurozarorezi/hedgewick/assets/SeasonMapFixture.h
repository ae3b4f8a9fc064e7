// What the tests of the built season maps share: the headless application at 1280 x 720 with a
// stage host, the global bundle loaded, and a season map loaded the way the stage bundle loads
// it (its atlas at the season's scale, its skeleton and map file through the asset manager,
// decoded with the game's map registry and completed with the season factory and the season's
// see-through names). The working folder is the built assets' root while a test runs.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "BundleTestSupport.h"
#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Info.h"
#include "vodurozarorezi/isoengine/IsoMapLoader.h"

namespace vodurozarorezi::hedgewick::assets {

class SeasonMapFixture : public bundles::BundleTest {
 protected:
  // A decoded and completed season map with the files it was made from.
  struct LoadedSeason {
    std::shared_ptr<utils::QuillonAssetManager> manager;
    std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
    std::shared_ptr<isoengine::IsoMapInfo> map;
  };

  void SetUp() override {
    BundleTest::SetUp();
    previous = std::filesystem::current_path();
    std::filesystem::current_path(HW_BUILT_ASSETS_ROOT);
    host = std::make_unique<platform::app::StageHost>(harness.App(), StageWidth(), StageHeight());
    aliases::ClassAliasTable::RegisterAllClasses();
    global->Load();
    ASSERT_TRUE(StepUntil([&] { return globalLoaded; }));
  }
  void TearDown() override {
    global->Dispose();
    host.reset();
    std::filesystem::current_path(previous);
    BundleTest::TearDown();
  }

  // The stage's logical size; the window is 1280 x 720 pixels.
  virtual double StageWidth() const { return 1280; }
  virtual double StageHeight() const { return 720; }

  // Steps 16 ms frames until done, for the loader's thread.
  bool StepUntil(const std::function<bool()>& done) { return harness.StepUntil(done); }

  // The four season maps of map 1 as the stage builds them, in season order.
  static std::vector<std::shared_ptr<stages::stagemap::StageMapBase>> Seasons() {
    const stages::stagemap::map1::Map1Info info;
    std::vector<std::shared_ptr<stages::stagemap::StageMapBase>> seasons;
    for (std::int32_t season = 0; season < 4; ++season) seasons.push_back(info.CreateStageMap(season, 1));
    return seasons;
  }

  // The season's files on a manager of their own, as the stage bundle enqueues them.
  std::shared_ptr<utils::QuillonAssetManager> LoadSeasonFiles(const stages::stagemap::StageMapBase& season) {
    auto manager = std::make_shared<utils::QuillonAssetManager>();
    const std::string& folder = season.MapPath();
    const std::string atlas = folder + BaseAsset::Resolution() + "/texture";
    platform::display::TextureOptions options = manager->DefaultOptions();
    options.scale = BaseAsset::ByResolution(season.LowScale, season.HighScale);
    manager->EnqueueWithName(atlas + ".atf", atlas, options);
    manager->EnqueueWithName(atlas + ".json", atlas, options);
    manager->EnqueueWithName(folder + "skeleton.json", folder + "skeleton");
    manager->EnqueueWithName(folder + "map.bin", "map");
    bool loaded = false;
    manager->loadQueue([&](double ratio) { loaded = loaded || ratio == 1; });
    EXPECT_TRUE(StepUntil([&] { return loaded; }));
    return manager;
  }

  std::shared_ptr<platform::skeleton::SkeletonFactory> SeasonFactory(utils::QuillonAssetManager& manager,
                                                                     const std::string& folder) {
    auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
    auto json = manager.GetObject(folder + "skeleton");
    auto data = json ? platform::skeleton::SkeletonData::Parse(*json)
                     : decltype(platform::skeleton::SkeletonData::Parse(""))::Fail("no " + folder + "skeleton");
    EXPECT_TRUE(data) << data.Error().message;
    if (data) factory->AddSkeletonData(data.Value(), "skeleton");
    auto atlas = manager.GetTextureAtlas(folder + BaseAsset::Resolution() + "/texture");
    EXPECT_TRUE(atlas);
    if (atlas) factory->AddTextureAtlas(atlas, "texture");
    return factory;
  }

  // Loads, decodes and completes one season map; its map is null when the file did not decode.
  LoadedSeason LoadSeason(const stages::stagemap::StageMapBase& season) {
    LoadedSeason loaded;
    loaded.manager = LoadSeasonFiles(season);
    const auto bytes = loaded.manager->GetByteArray("map");
    EXPECT_TRUE(bytes);
    if (!bytes) return loaded;
    auto decoded = isoengine::IsoMapLoader::Decode(*bytes, season.MapPath() + "map.bin",
                                                   aliases::ClassAliasTable::MapFileRegistry());
    EXPECT_TRUE(decoded) << decoded.Error().message;
    if (!decoded) return loaded;
    loaded.map = decoded.Value();
    loaded.factory = SeasonFactory(*loaded.manager, season.MapPath());
    isoengine::IsoMapLoader::Build(*loaded.map, loaded.factory, season.ObjectToAlpha);
    return loaded;
  }

  std::filesystem::path previous;
  harness::Harness harness{[] {
    auto options = harness::Harness::DefaultOptions();
    options.width = 1280;
    options.height = 720;
    return options;
  }()};
  std::unique_ptr<platform::app::StageHost> host;
  std::shared_ptr<GlobalAsset> global = [this] {
    auto g = std::make_shared<GlobalAsset>();
    g->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { globalLoaded = true; });
    return g;
  }();
  bool globalLoaded = false;
};

}  // namespace vodurozarorezi::hedgewick::assets
