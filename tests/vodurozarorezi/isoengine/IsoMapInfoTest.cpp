// The map model: completing the grids, the integer grids of both layer types, layer lookup, the
// path finders over the shared grids, and disposal.
#include <gtest/gtest.h>

#include <algorithm>

#include "MapFixture.h"
#include "platform/display/Quad.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::display::Point;

std::shared_ptr<IsoTileInfo> Tile(int c, int r, const std::string& texture) {
  auto t = std::make_shared<IsoTileInfo>();
  t->Column = c, t->Row = r, t->TextureName = texture;
  return t;
}

// The map starts without layers, and the size must be set before layers are added, since
// completing a layer fills it to Column by Row cells.
std::shared_ptr<IsoMapInfo> SmallMap(int columns, int rows) {
  auto map = std::make_shared<IsoMapInfo>();
  map->TileWidth = 64, map->TileHeight = 64, map->TileAngle = 2, map->Column = columns, map->Row = rows;
  return map;
}

// A layer whose file held fewer cells than the map has.
std::shared_ptr<IsoLayerInfo> PartialLayer(const std::string& name, const std::string& type) {
  auto layer = std::make_shared<IsoLayerInfo>();
  layer->LayerName = name, layer->LayerType = type;
  // The indices run grid, column, row. Column 0 is too short for a map of three or more rows, and
  // column 1 has a null gap, an empty cell marked by an asterisk being something else than a
  // missing record.
  layer->LayerData = {{{Tile(0, 0, "A"), Tile(0, 1, "*")}, {Tile(1, 0, "B"), nullptr, Tile(1, 2, "Unknown")}}};
  return layer;
}

// Covers the ways a grid can be incomplete: short columns, a null cell, columns with no cells at
// all, and a column past the map's width.
TEST(IsoMapInfoTest, CreateEmptyDataCompletesTheGridsAtTheirProjectedPlaces) {
  auto map = SmallMap(4, 6);
  auto layer = PartialLayer("background", IsoLayerType::LAYERTYPE_STANDARD);
  const auto kept = layer->LayerData[0][1][0];
  // Columns 2 and 3 come out of this as empty vectors, so they must be filled from nothing.
  layer->LayerData[0].resize(5);
  layer->LayerData[0][4] = {Tile(4, 0, "A")};  // beyond the map's size: left as it is
  map->AllLayerInfo.push_back(layer);
  map->CreateEmptyData();

  ASSERT_EQ(layer->LayerData.size(), 1u);
  const auto& data = layer->LayerData[0];
  ASSERT_GE(data.size(), 4u);
  for (int c = 0; c < 4; ++c) {
    ASSERT_EQ(data[c].size(), 6u);
    ASSERT_EQ(layer->LayerDataInt[0][c].size(), 6u);
    for (int r = 0; r < 6; ++r) {
      // After completion no cell within the map's size is null, but the integer grid is still all
      // zeros: texture names are turned into numbers by Init, not here.
      ASSERT_TRUE(data[c][r]);
      EXPECT_EQ(layer->LayerDataInt[0][c][r], 0);
      EXPECT_EQ(layer->LayerDataCopy[0][c][r], nullptr);
    }
  }
  EXPECT_EQ(data[1][0], kept) << "a stored record stays";
  // The place follows from the cell: x is 64 * (2 - 5) = -192 and y is 32 * (2 + 5) = 224.
  const auto& made = *data[2][5];
  EXPECT_EQ(made.Column, 2);
  EXPECT_EQ(made.Row, 5);
  EXPECT_EQ(made.TextureName, "*");
  EXPECT_EQ(made.TileX, -192);
  EXPECT_EQ(made.TileY, 224);
  EXPECT_EQ(data[4].size(), 1u);
  EXPECT_EQ(data[4][0]->TextureName, "A");
}

TEST(IsoMapInfoTest, IntegerGridsHoldTextureIndicesOrBlocks) {
  auto map = SmallMap(2, 3);
  map->TextureList()->AddTextures(fixture::MapFactory());  // root 0, A 1, B 2
  auto standard = PartialLayer("background", IsoLayerType::LAYERTYPE_STANDARD);
  auto collision = PartialLayer("collision", IsoLayerType::LAYERTYPE_COLLISION);
  auto other = PartialLayer("other", "neither");
  map->AllLayerInfo = {standard, collision, other};
  map->CreateEmptyData();
  map->Init();
  using Ints = std::vector<std::vector<std::int32_t>>;
  // A has index 1 and is stored as 2, B has index 2 and is stored as 3. The added one keeps 0 free
  // to mean an empty cell, since the root's own index is 0.
  EXPECT_EQ(standard->LayerDataInt[0], (Ints{{2, 0, 0}, {3, 0, 0}})) << "index + 1; empty and unknown give 0";
  // The cell (1, 2) named Unknown is 1 here and 0 in the standard layer above, because a collision
  // layer does not look the name up. The asterisk still counts as free.
  EXPECT_EQ(collision->LayerDataInt[0], (Ints{{1, 0, 0}, {1, 0, 1}})) << "any name blocks";
  EXPECT_EQ(other->LayerDataInt[0], (Ints{{0, 0, 0}, {0, 0, 0}}));

  // The tile's own Column and Row choose the cell that is rewritten; the tile need not be the
  // record stored in the layer.
  standard->UpdateIntDataForTile(*map, *Tile(1, 1, "B"));
  EXPECT_EQ(standard->LayerDataInt[0][1][1], 3);
  standard->UpdateIntDataForTile(*map, *Tile(7, -1, "B"));  // outside the grid: nothing
  collision->UpdateIntDataForTile(*map, *Tile(0, 2, "Fence01"));
  EXPECT_EQ(collision->LayerDataInt[0][0][2], 1);
}

TEST(IsoMapInfoTest, LayersAreFoundByNameFirstFirst) {
  auto map = SmallMap(2, 2);
  auto first = map->CreateLayerInfo(IsoLayerName::LAYER_COLLISION, IsoLayerType::LAYERTYPE_COLLISION);
  auto second = map->CreateLayerInfo(IsoLayerName::LAYER_COLLISION, IsoLayerType::LAYERTYPE_STANDARD, true);
  // The last argument keeps the layer out of AllLayerInfo, so a lookup by name cannot find it even
  // though it was made by the map.
  auto loose = map->CreateLayerInfo("loose", IsoLayerType::LAYERTYPE_STANDARD, false, false);
  EXPECT_EQ(map->AllLayerInfo.size(), 2u);
  EXPECT_EQ(map->GetLayerInfoByName(IsoLayerName::LAYER_COLLISION), first);
  EXPECT_EQ(map->GetLayerInfoByName("loose"), nullptr);
  EXPECT_EQ(map->GetLayerInfoByName(IsoLayerName::LAYER_FOREGROUND), nullptr);
  EXPECT_TRUE(second->LayerTouchable);
  EXPECT_EQ(loose->LayerData[0][1][1]->TextureName, "*") << "made layers are complete";
}

TEST(IsoMapInfoTest, CollisionLayersRouteOverTheSharedGrid) {
  auto map = SmallMap(6, 6);
  auto walls = map->CreateLayerInfo(IsoLayerName::LAYER_COLLISION_MONSTER, IsoLayerType::LAYERTYPE_COLLISION);
  auto ground = map->CreateLayerInfo(IsoLayerName::LAYER_BACKGROUND);
  // Init must come after this change, as it is what turns the record's name into a blocked cell
  // the path finder can see.
  walls->LayerData[0][2][1] = Tile(2, 1, "Rock");
  map->Init();
  ASSERT_TRUE(walls->PathFinder()->HasMap());
  EXPECT_FALSE(ground->PathFinder()->HasMap()) << "only collision layers load a grid";
  // A route leaves out the cell it starts from and ends with the goal.
  EXPECT_EQ(walls->GetPath({0, 0}, {3, 0}, true), (std::vector<Point>{{2, 0}, {3, 0}}));
  // The finder reads this very grid, so a direct write takes effect without another Init: with (1,
  // 0) blocked the route goes round by (1, 1).
  walls->LayerDataInt[0][1][0] = 1;  // an object blocks its cell
  EXPECT_EQ(walls->GetPath({0, 0}, {3, 0}, true), (std::vector<Point>{{1, 1}, {2, 0}, {3, 0}}));
  EXPECT_EQ(ground->GetPath({0, 0}, {3, 0}, true), (std::vector<Point>{{3, 0}}));

  // The record of (1, 0) is still empty, so rebuilding from the records wipes the block written
  // straight into the grid. If the finder still held the old grid, it would keep going round.
  map->Init();  // grids rebuilt: the finder follows them
  EXPECT_EQ(walls->GetPath({0, 0}, {3, 0}, true), (std::vector<Point>{{2, 0}, {3, 0}}));
  // Clearing drops both the records of empty cells and the finder's grid, so routes asked for
  // afterwards ignore the rock at (2, 1).
  map->ClearUnusedInformations();
  EXPECT_EQ(walls->LayerData[0][0][0], nullptr) << "empty cells are dropped";
  EXPECT_NE(walls->LayerData[0][2][1], nullptr);
  EXPECT_EQ(walls->GetPath({0, 0}, {3, 0}, true), (std::vector<Point>{{3, 0}})) << "no grid left: straight on";
}

TEST(IsoMapInfoTest, DisposeReleasesEverythingOnce) {
  auto map = SmallMap(3, 3);
  auto layer = map->CreateLayerInfo(IsoLayerName::LAYER_COLLISION, IsoLayerType::LAYERTYPE_COLLISION);
  map->Init();
  // Local pointers to the factory, the background and the objects keep them alive after the map
  // lets go, so their disposed state can still be read.
  const auto factory = fixture::MapFactory();
  map->TextureList()->AddTextures(factory);
  auto background = std::make_shared<platform::display::Quad>(4, 4);
  map->MapBackground = background;
  std::vector<std::shared_ptr<IsoObject>> objects{std::make_shared<IsoObject>("a", 0),
                                                  std::make_shared<IsoObject>("b", 0)};
  for (const auto& o : objects) map->AllObjects().push_back(o);
  map->ObjectToAlpha = {1, -1};

  map->Dispose();
  EXPECT_TRUE(map->IsDisposed());
  EXPECT_TRUE(layer->IsDisposed());
  EXPECT_TRUE(layer->GetPath({0, 0}, {2, 2}, true).empty()) << "a disposed layer finds no route";
  EXPECT_TRUE(map->AllLayerInfo.empty());
  EXPECT_EQ(map->TextureList(), nullptr);
  EXPECT_TRUE(factory->IsDisposed());
  EXPECT_TRUE(background->IsDisposed());
  EXPECT_EQ(map->MapBackground, nullptr);
  EXPECT_TRUE(map->ObjectToAlpha.empty());
  EXPECT_TRUE(map->AllObjects().empty());
  for (const auto& o : objects) EXPECT_TRUE(o->IsDisposed());
  // A second call must do no harm, although the texture list is already null and the lists are
  // empty.
  map->Dispose();
  EXPECT_TRUE(map->IsDisposed());
}

}  // namespace
}  // namespace vodurozarorezi::isoengine

namespace vodurozarorezi::isoengine {
namespace {

// A cell reads 1 while the map blocks it or at least one holder is on it. Holds are counted per
// cell, apart from the map's own block, so neither wipes out the other.
TEST(IsoLayerInfoTest, HeldCellsStayBlockedUntilTheirLastHolderLeaves) {
  auto map = SmallMap(3, 3);
  auto layer = map->CreateLayerInfo(IsoLayerName::LAYER_COLLISION, IsoLayerType::LAYERTYPE_COLLISION);
  // Named before Init, so this cell is blocked by the map itself and not by a hold.
  layer->LayerData[0][2][2]->TextureName = "Rock";
  map->Init();
  const auto value = [&](int c, int r) { return layer->LayerDataInt[0][c][r]; };

  // Two objects on one free cell: the first to leave does not free it.
  EXPECT_TRUE(layer->HoldCell(1, 0));
  EXPECT_TRUE(layer->HoldCell(1, 0));
  EXPECT_EQ(value(1, 0), 1);
  // The straight way from (0, 0) to (2, 0) leads through the held cell, so a route of more than
  // one step that avoids it shows the detour.
  const auto around = layer->GetPath({0, 0}, {2, 0}, false);
  EXPECT_EQ(around.back(), (Point{2, 0}));
  EXPECT_EQ(std::count(around.begin(), around.end(), Point{1, 0}), 0) << "the path finder sees the held cell";
  EXPECT_GT(around.size(), 1u);
  layer->ReleaseCell(1, 0);
  EXPECT_EQ(value(1, 0), 1) << "one holder is left";
  layer->ReleaseCell(1, 0);
  EXPECT_EQ(value(1, 0), 0);
  // The count must not go below zero, or the next hold would merely bring it back to zero and
  // leave the cell open.
  layer->ReleaseCell(1, 0);
  EXPECT_EQ(layer->HoldCount(1, 0), 0) << "an extra release changes nothing";

  // An object crossing a cell the map blocks leaves it blocked.
  EXPECT_TRUE(layer->HoldCell(2, 2));
  layer->ReleaseCell(2, 2);
  EXPECT_EQ(value(2, 2), 1);

  // A rebuilt grid keeps the holds; cells outside the grid cannot be held.
  EXPECT_TRUE(layer->HoldCell(0, 1));
  map->Init();
  EXPECT_EQ(value(0, 1), 1);
  // This record is empty and would by itself write 0 into the grid; the hold from before the
  // rebuild has to win.
  layer->UpdateIntDataForTile(*map, *layer->LayerData[0][0][1]);
  EXPECT_EQ(value(0, 1), 1) << "rewriting the record keeps the hold";
  layer->ReleaseCell(0, 1);
  EXPECT_EQ(value(0, 1), 0);
  // One cell left of the grid, one past its last column and one past its last row. Releasing them
  // must be harmless too, since a caller may release without having checked the result of the
  // hold.
  for (const auto& [c, r] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, 3}}) {
    EXPECT_FALSE(layer->HoldCell(c, r)) << c << "," << r;
    layer->ReleaseCell(c, r);
  }

  layer->Dispose();
  EXPECT_FALSE(layer->HoldCell(0, 0)) << "a disposed layer holds nothing";
  // The cell was held and released before disposal; releasing it now has no grid to work on and
  // must simply return.
  layer->ReleaseCell(0, 1);
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
