// The four season maps the build made, loaded the way the stage loads them: the global bundle
// first, then the season's atlas (at its season scale), skeleton and map file through the asset
// manager, decoded by the map loader with the game's map registry and completed with the season
// factory. Each map is then checked on its own terms (no compiler code): the house, a blocked
// border in every collision layer, the fifteen spawn locations' paths free and connected to the
// house for walking minions, the heroes' tiles; and drawn whole and around the house (saved as
// map-<season>.png and map-<season>-house.png).
#include <chrono>
#include <deque>
#include <set>
#include <thread>

#include "BundleTestSupport.h"
#include "MapPreview.h"
#include "harness/Harness.h"
#include "platform/display/StageHost.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoMapLoader.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

namespace fs = std::filesystem;
using isoengine::IsoLayerInfo;
using isoengine::IsoLayerName;
using isoengine::IsoMapInfo;
using Cell = std::pair<int, int>;

struct Season {
  const char* folder;
  double lowScale, highScale;
};
const Season SEASONS[] = {
    {"spring", 0.44, 0.9}, {"summer", 0.415, 0.855}, {"fall", 0.41, 0.845}, {"winter", 0.408, 0.842}};

// The see-through names every season map starts with.
const std::vector<std::string> SEE_THROUGH = {"House",  "Tree01", "Tree02",      "Tree03",      "Tree04",    "Tree05",
                                              "Tree06", "Tree07", "AppleTree01", "AppleTree02", "Pine01",    "Pine02",
                                              "Pine03", "Pine04", "Maps/Mill",   "PalmTree",    "PalmTree02"};

// The paths of the fifteen spawn locations, from the map's edge to the house.
const std::vector<std::vector<std::vector<Cell>>> SPAWN_PATHS = {
    {{{3, 20}, {23, 20}, {24, 19}, {27, 19}, {28, 20}, {33, 20}, {38, 20}, {38, 20}, {39, 22}, {39, 28}, {39, 37}},
     {{3, 21}, {23, 21}, {24, 20}, {27, 20}, {28, 21}, {33, 21}, {37, 21}, {38, 22}, {38, 28}, {38, 37}}},
    {{{4, 58}, {23, 58}, {24, 57}, {27, 57}, {28, 58}, {34, 58}, {39, 58}, {40, 57}, {40, 50}, {40, 42}},
     {{4, 59}, {23, 59}, {24, 58}, {27, 58}, {28, 59}, {34, 59}, {40, 59}, {41, 57}, {41, 50}, {41, 42}}},
    {{{34, 71}, {34, 59}, {35, 58}, {39, 58}, {40, 57}, {40, 51}, {40, 42}},
     {{35, 71}, {35, 60}, {35, 59}, {40, 59}, {41, 58}, {41, 51}, {41, 42}}},
    {{{48, 71}, {48, 60}, {47, 59}, {41, 59}, {40, 58}, {40, 51}, {40, 42}},
     {{49, 71}, {49, 59}, {48, 58}, {42, 58}, {41, 57}, {41, 51}, {41, 42}}},
    {{{42, 8}, {42, 19}, {41, 20}, {39, 20}, {38, 21}, {38, 27}, {38, 32}, {38, 37}},
     {{43, 8}, {43, 20}, {42, 21}, {40, 21}, {39, 22}, {39, 27}, {39, 32}, {39, 37}}},
    {{{3, 20}, {21, 20}, {22, 21}, {22, 37}, {23, 38}, {24, 37}, {27, 37}, {28, 38}, {37, 38}},
     {{3, 21}, {20, 21}, {22, 22}, {21, 37}, {23, 39}, {24, 38}, {26, 38}, {27, 39}, {37, 39}}},
    {{{4, 58}, {20, 58}, {21, 57}, {21, 40}, {23, 38}, {24, 37}, {27, 37}, {28, 38}, {37, 38}},
     {{4, 59}, {21, 59}, {22, 57}, {22, 40}, {23, 39}, {24, 38}, {26, 38}, {27, 39}, {37, 39}}},
    {{{73, 39}, {60, 39}, {55, 39}, {50, 39}, {44, 39}}, {{73, 40}, {60, 40}, {55, 40}, {50, 40}, {44, 40}}},
    {{{42, 8}, {42, 20}, {39, 20}, {38, 37}}},
    {{{56, 56}, {54, 58}, {48, 58}, {42, 58}, {41, 57}, {41, 51}, {41, 42}},
     {{57, 56}, {54, 59}, {48, 59}, {41, 59}, {40, 58}, {40, 51}, {40, 42}}},
    {{{58, 8}, {58, 15}, {58, 19}, {57, 20}, {51, 20}, {46, 20}, {39, 20}, {38, 21}, {38, 27}, {38, 37}},
     {{59, 8}, {59, 15}, {59, 19}, {57, 21}, {51, 21}, {46, 21}, {40, 21}, {39, 22}, {39, 27}, {39, 37}}},
    {{{7, 46}, {19, 46}, {23, 46}, {30, 46}, {33, 44}, {38, 42}},
     {{7, 47}, {19, 47}, {23, 47}, {30, 47}, {37, 46}, {39, 42}}},
    {{{9, 31}, {19, 31}, {23, 31}, {30, 33}, {37, 38}}, {{9, 32}, {19, 32}, {23, 32}, {30, 35}, {37, 39}}},
    {{{66, 23}, {58, 27}, {53, 30}, {46, 33}, {42, 37}}, {{66, 24}, {59, 30}, {53, 32}, {47, 37}, {44, 39}}},
    {{{53, 63}, {49, 53}, {49, 49}, {45, 45}, {42, 42}}, {{52, 63}, {50, 53}, {50, 48}, {49, 43}, {44, 41}}},
};
const std::vector<Cell> HERO_START = {{40, 44}, {41, 44}}, HERO_END = {{40, 55}, {41, 55}};

int At(const IsoLayerInfo& layer, Cell c) {
  return layer.LayerDataInt.at(0).at(static_cast<std::size_t>(c.first)).at(static_cast<std::size_t>(c.second));
}

// The cells reachable from `from` over free cells, straight and diagonal steps.
std::set<Cell> Reachable(const IsoLayerInfo& layer, Cell from, int columns, int rows) {
  std::set<Cell> seen{from};
  std::deque<Cell> queue{from};
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop_front();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const Cell n{c.first + dx, c.second + dy};
        if (n.first < 0 || n.second < 0 || n.first >= columns || n.second >= rows || seen.count(n) || At(layer, n) != 0)
          continue;
        seen.insert(n);
        queue.push_back(n);
      }
  }
  return seen;
}

class SeasonMapBuiltTest : public bundles::BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    previous = fs::current_path();
    fs::current_path(HW_BUILT_ASSETS_ROOT);
    host = std::make_unique<platform::display::StageHost>(harness.App(), 1280, 720);
    aliases::ClassAliasTable::RegisterAllClasses();
    global->Load();
    ASSERT_TRUE(StepUntil([&] { return globalLoaded; }));
  }
  void TearDown() override {
    global->Dispose();
    host.reset();
    fs::current_path(previous);
    BundleTest::TearDown();
  }
  bool StepUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      harness.Step(1, 16);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // The season's files on a manager of their own, as the stage bundle enqueues them.
  std::shared_ptr<utils::QuillonAssetManager> LoadSeason(const Season& season) {
    auto manager = std::make_shared<utils::QuillonAssetManager>();
    const std::string folder = std::string("assets/maps/map1/") + season.folder + "/";
    const std::string atlas = folder + BaseAsset::Resolution() + "/texture";
    platform::display::TextureOptions options = manager->DefaultOptions();
    options.scale = BaseAsset::ByResolution(season.lowScale, season.highScale);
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
    auto json = manager.GetObject("assets/maps/map1/" + folder + "/skeleton");
    auto data = json ? platform::skeleton::SkeletonData::Parse(json->dump())
                     : decltype(platform::skeleton::SkeletonData::Parse("")){};
    EXPECT_TRUE(data) << data.error;
    if (data) factory->AddSkeletonData(data.value, "skeleton");
    auto atlas = manager.GetTextureAtlas("assets/maps/map1/" + folder + "/" + BaseAsset::Resolution() + "/texture");
    EXPECT_TRUE(atlas);
    if (atlas) factory->AddTextureAtlas(atlas, "texture");
    return factory;
  }

  void Render(const bundles::MapPreview& preview, double scale, double x, double y, const std::string& file) {
    preview.root->scaleX = preview.root->scaleY = scale;
    preview.root->x = x;
    preview.root->y = y;
    host->GetStage()->AddChild(preview.root);
    host->Render();
    EXPECT_TRUE(harness.SaveFramebuffer(std::string(HW_TEST_BINARY_DIR) + "/" + file));
    host->GetStage()->RemoveChildren();
  }

  fs::path previous;
  harness::Harness harness{[] {
    auto options = harness::Harness::DefaultOptions();
    options.width = 1280;
    options.height = 720;
    return options;
  }()};
  std::unique_ptr<platform::display::StageHost> host;
  std::shared_ptr<GlobalAsset> global = [this] {
    auto g = std::make_shared<GlobalAsset>();
    g->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { globalLoaded = true; });
    return g;
  }();
  bool globalLoaded = false;
};

TEST_F(SeasonMapBuiltTest, EverySeasonLoadsWithItsHouseBorderAndConnectedPaths) {
  bundles::SetResolution("high");
  for (const Season& season : SEASONS) {
    SCOPED_TRACE(season.folder);
    const auto manager = LoadSeason(season);
    const auto bytes = manager->GetByteArray("map");
    ASSERT_TRUE(bytes);
    auto decoded = isoengine::IsoMapLoader::Decode(*bytes, std::string(season.folder) + "/map.bin",
                                                   aliases::ClassAliasTable::MapFileRegistry());
    ASSERT_TRUE(decoded) << decoded.Error().message;
    IsoMapInfo& map = *decoded.Value();
    const auto factory = SeasonFactory(*manager, season.folder);
    isoengine::IsoMapLoader::Build(map, factory, SEE_THROUGH);

    EXPECT_GE(map.Column, 74);
    EXPECT_GE(map.Row, 72);
    ASSERT_TRUE(map.MapBackground) << "the ground picture";
    ASSERT_EQ(map.ObjectToAlpha.size(), SEE_THROUGH.size());
    EXPECT_GE(map.ObjectToAlpha[0], 0) << "the House is a tile texture";
    EXPECT_GE(std::count_if(map.ObjectToAlpha.begin(), map.ObjectToAlpha.end(), [](int i) { return i >= 0; }), 8)
        << "the season has its trees among the see-through names";
    const auto mill = map.TextureList()->GetTextureByName("Maps/Mill");
    ASSERT_TRUE(mill);
    EXPECT_EQ(mill->TextureType, isoengine::IsoTexture::TEXTURE_ARMATURE);
    for (const std::string name : {"Fence01", "Fence02"})
      EXPECT_GE(map.TextureList()->GetTextureIndex(name), 0) << name;

    // Every drawn cell names a texture the season has.
    for (const std::string name : {"background", "foreground"}) {
      const auto layer = map.GetLayerInfoByName(name);
      ASSERT_TRUE(layer);
      for (int c = 0; c < map.Column; ++c)
        for (int r = 0; r < map.Row; ++r)
          if (layer->LayerData[0][c][r]->TextureName != "*") {
            ASSERT_GT(At(*layer, {c, r}), 0)
                << name << " " << c << "," << r << " " << layer->LayerData[0][c][r]->TextureName;
          }
    }
    // One house, on the foreground layer.
    const auto foreground = map.GetLayerInfoByName(IsoLayerName::LAYER_FOREGROUND);
    std::vector<Cell> houses;
    for (int c = 0; c < map.Column; ++c)
      for (int r = 0; r < map.Row; ++r)
        if (foreground->LayerData[0][c][r]->TextureName == "House") houses.push_back({c, r});
    ASSERT_EQ(houses.size(), 1u);

    // A blocked border, as wide as the camera's, in every collision layer.
    for (const std::string& name :
         {IsoLayerName::LAYER_COLLISION, IsoLayerName::LAYER_COLLISION_MONSTER, IsoLayerName::LAYER_COLLISION_OBJECT,
          IsoLayerName::LAYER_COLLISION_FLYING_MONSTER, IsoLayerName::LAYER_COLLISION_TRAP_NOROAD}) {
      const auto layer = map.GetLayerInfoByName(name);
      ASSERT_TRUE(layer) << name;
      ASSERT_TRUE(layer->PathFinder()->HasMap()) << name;
      EXPECT_GE(map.Border, 1);
      for (int c = 0; c < map.Column; ++c)
        for (int r = 0; r < map.Row; ++r) {
          const bool edge =
              c < map.Border || r < map.Border || c >= map.Column - map.Border || r >= map.Row - map.Border;
          if (edge) {
            ASSERT_EQ(At(*layer, {c, r}), 1) << name << " " << c << "," << r;
          }
        }
    }

    // Walking minions reach the house from every spawn location, along every path.
    const auto walk = map.GetLayerInfoByName(IsoLayerName::LAYER_COLLISION_MONSTER);
    const Cell house = houses[0];
    ASSERT_EQ(At(*walk, house), 1) << "the house blocks its cell";
    std::set<Cell> houseCells{house};
    for (std::deque<Cell> queue{house}; !queue.empty(); queue.pop_front())
      for (const Cell& d : std::vector<Cell>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const Cell n{queue.front().first + d.first, queue.front().second + d.second};
        if (At(*walk, n) == 1 && houseCells.insert(n).second && houseCells.size() < 64) queue.push_back(n);
      }
    int paths = 0;
    for (std::size_t location = 0; location < SPAWN_PATHS.size(); ++location) {
      for (const auto& path : SPAWN_PATHS[location]) {
        ++paths;
        SCOPED_TRACE("location " + std::to_string(location) + " path from " + std::to_string(path[0].first) + "," +
                     std::to_string(path[0].second));
        for (const Cell& tile : path) ASSERT_EQ(At(*walk, tile), 0) << tile.first << "," << tile.second;
        const auto reachable = Reachable(*walk, path[0], map.Column, map.Row);
        for (const Cell& tile : path) ASSERT_TRUE(reachable.count(tile)) << tile.first << "," << tile.second;
        const Cell last = path.back();
        bool atHouse = false;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) atHouse = atHouse || houseCells.count({last.first + dx, last.second + dy});
        EXPECT_TRUE(atHouse) << "the path ends beside the house";
        // The path finder agrees: a route to each next tile ends on it.
        for (std::size_t i = 1; i < path.size(); ++i) {
          const auto route = walk->GetPath({double(path[i - 1].first), double(path[i - 1].second)},
                                           {double(path[i].first), double(path[i].second)}, true);
          ASSERT_FALSE(route.empty());
          EXPECT_EQ(route.back(), (platform::display::Point{double(path[i].first), double(path[i].second)}));
        }
      }
    }
    EXPECT_EQ(paths, 29);
    // The heroes walk from their entry tiles to their start tiles.
    const auto heroes = map.GetLayerInfoByName(IsoLayerName::LAYER_COLLISION);
    for (std::size_t i = 0; i < 2; ++i) {
      ASSERT_EQ(At(*heroes, HERO_START[i]), 0);
      ASSERT_EQ(At(*heroes, HERO_END[i]), 0);
      EXPECT_TRUE(Reachable(*heroes, HERO_END[i], map.Column, map.Row).count(HERO_START[i]));
    }

    const auto preview = bundles::DrawMap(map);
    Render(preview, 1280.0 / (map.TileWidth * (map.Column + map.Row)), 1280.0 * map.Row / (map.Column + map.Row), 40,
           std::string("map-") + season.folder + ".png");
    // Around the house at the game's zoom on a 1280 x 720 screen: 20 cell widths across.
    platform::display::Point houseTop{double(house.first * map.TileWidth), double(house.second * map.TileWidth)};
    isoengine::IsoUtils::cartToIso(houseTop, map.TileAngle);
    const double zoom = 1280.0 / (20 * map.TileWidth) * 1.0;
    Render(preview, zoom, 640 - houseTop.x * zoom, 420 - houseTop.y * zoom,
           std::string("map-") + season.folder + "-house.png");
    for (const auto& a : preview.armatures) a->Dispose();
    map.Dispose();
    factory->Dispose();
    manager->dispose();
  }
}

TEST_F(SeasonMapBuiltTest, ADamagedMapFileFailsTheLoadWithItsName) {
  std::vector<std::string> seen;
  platform::core::SetTraceSink([&](std::string_view line) { seen.emplace_back(line); });
  platform::codec::ByteArray bytes = {0x78, 0x9c, 0x01, 0x02, 0x03};
  auto decoded = isoengine::IsoMapLoader::Decode(bytes, "assets/maps/map1/spring/map.bin",
                                                 aliases::ClassAliasTable::MapFileRegistry());
  EXPECT_FALSE(decoded);
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(seen.back().find("assets/maps/map1/spring/map.bin"), std::string::npos);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
