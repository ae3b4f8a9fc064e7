// The four season maps the build made, loaded the way the stage loads them: the global bundle
// first, then, for each season map of map 1, its atlas (at the season's scale), skeleton and map
// file from its folder through the asset manager, decoded by the map loader with the game's map
// registry and completed with the season factory and the season's see-through names. Each map
// is then checked against its season (no compiler code): the house, a blocked border in every
// collision layer, every path of the season's fifteen spawn locations free and connected to the
// house for walking minions, the heroes' tiles; and drawn by the map view, whole and around the
// house (saved as map-<season>.png and map-<season>-house.png).
#include <deque>
#include <set>

#include "SeasonMapFixture.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

using isoengine::IsoLayerInfo;
using isoengine::IsoLayerName;
using isoengine::IsoMapInfo;
using Cell = std::pair<int, int>;

using stages::spawns::TilePoint;

Cell Of(const TilePoint& p) { return {p.x, p.y}; }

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

class SeasonMapBuiltTest : public SeasonMapFixture {
 protected:
  // Draws the whole map through the map view (every tile attached), at a scale and position.
  void Render(isoengine::IsoView& view, double scale, double x, double y, const std::string& file) {
    view.Map()->scaleX = view.Map()->scaleY = scale;
    view.Map()->x = x;
    view.Map()->y = y;
    for (const std::string& layer : {IsoLayerName::LAYER_BACKGROUND, IsoLayerName::LAYER_FOREGROUND}) {
      view.UpdateView(layer);
      view.Map()->OrderChild(layer);
    }
    host->Render();
    EXPECT_TRUE(harness.SaveFramebuffer(std::string(HW_TEST_BINARY_DIR) + "/" + file));
  }
};

TEST_F(SeasonMapBuiltTest, EverySeasonLoadsWithItsHouseBorderAndConnectedPaths) {
  bundles::SetResolution("high");
  for (const auto& seasonMap : Seasons()) {
    ASSERT_TRUE(seasonMap);
    const stages::stagemap::StageMapBase& season = *seasonMap;
    const std::string name = season.MapId();
    SCOPED_TRACE(name);
    const auto loaded = LoadSeason(season);
    ASSERT_TRUE(loaded.map);
    IsoMapInfo& map = *loaded.map;

    EXPECT_GE(map.Column, 74);
    EXPECT_GE(map.Row, 72);
    ASSERT_TRUE(map.MapBackground) << "the ground picture";
    ASSERT_EQ(map.ObjectToAlpha.size(), season.ObjectToAlpha.size());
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
    ASSERT_EQ(season.AvailableSpawnInfo().size(), 15u);
    for (const auto& location : season.AvailableSpawnInfo()) {
      for (const auto& tiles : location->SpawnSpotPoints) {
        ++paths;
        std::vector<Cell> path;
        for (const TilePoint& t : tiles) path.push_back(Of(t));
        SCOPED_TRACE(location->Name + " path from " + std::to_string(path[0].first) + "," +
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
    ASSERT_EQ(season.PlayerStartPosition.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const Cell start = Of(season.PlayerStartPosition[i]), end = Of(season.PlayerEndPosition[i]);
      ASSERT_EQ(At(*heroes, start), 0);
      ASSERT_EQ(At(*heroes, end), 0);
      EXPECT_TRUE(Reachable(*heroes, end, map.Column, map.Row).count(start));
    }

    auto view = std::make_shared<isoengine::IsoView>(1280, 720, isoengine::IsoView::RENDER_ALL);
    host->GetStage()->AddChild(view);
    view->SetMapInfo(loaded.map);
    view->Map()->UseObjectAlpha(false);                    // the whole map's centre is no player's place
    armature::AnimationClock::Current().AdvanceTime(0.4);  // the mill's sails somewhere
    Render(*view, 1280.0 / (map.TileWidth * (map.Column + map.Row)), 1280.0 * map.Row / (map.Column + map.Row), 40,
           "map-" + name + ".png");
    // Around the house at the game's zoom on a 1280 x 720 screen: 20 cell widths across.
    platform::display::Point houseTop{double(house.first * map.TileWidth), double(house.second * map.TileWidth)};
    isoengine::IsoUtils::cartToIso(houseTop, map.TileAngle);
    const double zoom = 1280.0 / (20 * map.TileWidth) * 1.0;
    Render(*view, zoom, 640 - houseTop.x * zoom, 420 - houseTop.y * zoom, "map-" + name + "-house.png");
    view->Dispose();
    EXPECT_TRUE(map.IsDisposed()) << "the view disposes the map it shows";
    loaded.factory->Dispose();
    loaded.manager->dispose();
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
