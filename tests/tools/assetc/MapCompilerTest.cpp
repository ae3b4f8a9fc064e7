// Map sources compiled into map files and read back by the game's own map loader.
#include <gtest/gtest.h>

#include "tools/assetc/Files.h"
#include "tools/assetc/MapCompiler.h"
#include "vodurozarorezi/isoengine/IsoMapLoader.h"

namespace tools::assetc {
namespace {

using vodurozarorezi::isoengine::IsoMapInfo;
using vodurozarorezi::isoengine::IsoMapLoader;

// Feeds text maps to the compiler and checks what comes out. The first test turns this source into
// bytes, decodes them with IsoMapLoader, compares the fields, and then calls CreateEmptyData and
// Init to look at the finished collision grid. The second hands faulty sources to CompileMap and
// searches the AssetError for the expected words. In a layer each character is one cell, a dot is
// an empty one, and the rows and their lengths must match the size line.
const char* const SOURCE = R"(# a 4 x 3 map
tile 64 64 2
size 4 3
border 1
path Maps
texture H House
texture # Block
texture = Road01

layer background standard
====
.=..
.=..
layer foreground standard touchable
....
..H.
....
layer collision collision
####
#..#
####
)";

TEST(MapCompilerTest, TheGameReadsBackEveryField) {
  const auto bytes = MapFileBytes(SOURCE);
  auto result = IsoMapLoader::Decode(bytes, "test map", IsoMapInfo::FileRegistry());
  ASSERT_TRUE(result) << result.Error().message;
  // map refers to the object that result holds, so result must stay alive for the rest of the
  // test.
  IsoMapInfo& map = *result.Value();
  EXPECT_EQ(map.TileWidth, 64);
  EXPECT_EQ(map.TileHeight, 64);
  EXPECT_EQ(map.TileAngle, 2);
  EXPECT_EQ(map.Column, 4);
  EXPECT_EQ(map.Row, 3);
  EXPECT_EQ(map.Border, 1);
  // The source has no line for this height, the alpha list below or the background style; they
  // must read back as zero or empty.
  EXPECT_EQ(map.CurrentZHeight, 0);
  EXPECT_TRUE(map.ObjectToAlpha.empty());
  EXPECT_EQ(map.AllTexturePath, (std::vector<std::string>{"Maps"}));
  EXPECT_EQ(map.MapBackgroundStyle, "");
  ASSERT_EQ(map.AllLayerInfo.size(), 3u);
  const struct {
    const char* name;
    const char* type;
    bool touchable;
  } layers[] = {{"background", "standard", false}, {"foreground", "standard", true}, {"collision", "collision", false}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(map.AllLayerInfo[i]->LayerName, layers[i].name);
    EXPECT_EQ(map.AllLayerInfo[i]->LayerType, layers[i].type);
    EXPECT_EQ(map.AllLayerInfo[i]->LayerTouchable, layers[i].touchable);
    EXPECT_TRUE(map.AllLayerInfo[i]->LayerDataCopy.empty());
  }
  // The indices after the first are column and then row, the reverse of how the text reads: the H
  // is the third cell of the second row, so at(2).at(1).
  const auto& house = map.GetLayerInfoByName("foreground")->LayerData.at(0).at(2).at(1);
  ASSERT_TRUE(house);
  EXPECT_EQ(house->TextureName, "House");
  EXPECT_EQ(house->Column, 2);
  EXPECT_EQ(house->Row, 1);
  // Both cells checked in this test fit x = (column - row) * 64 and y = (column + row) * 32; here
  // (2 - 1) * 64 = 64 and (2 + 1) * 32 = 96.
  EXPECT_EQ(house->TileX, 64);
  EXPECT_EQ(house->TileY, 96);
  EXPECT_EQ(map.GetLayerInfoByName("foreground")->LayerData[0][0][0], nullptr) << "empty cells are written as null";

  // Completed and initialised as the stage does it, with no textures: every cell has its record
  // and the collision grid reads the drawn walls.
  map.CreateEmptyData();
  map.Init();
  const auto& walls = *map.GetLayerInfoByName("collision");
  // Listed by column, so the drawing appears turned: four columns of three rows. The second column
  // reads #.# from top to bottom and becomes {1, 0, 1}.
  const std::vector<std::vector<std::int32_t>> expected = {{1, 1, 1}, {1, 0, 1}, {1, 0, 1}, {1, 1, 1}};
  EXPECT_EQ(walls.LayerDataInt[0], expected);
  // This cell is a dot in the drawing, yet after the two calls it has a record with its position
  // worked out: (1 - 1) * 64 = 0 and (1 + 1) * 32 = 64.
  EXPECT_EQ(walls.LayerData[0][1][1]->TextureName, "*");
  EXPECT_EQ(walls.LayerData[0][1][1]->TileX, 0);
  EXPECT_EQ(walls.LayerData[0][1][1]->TileY, 64);
}

TEST(MapCompilerTest, MistakesInTheSourceNameTheirLine) {
  const std::string head = "tile 64 64 2\nsize 2 2\n";
  const std::string layers = "layer background standard\n..\n..\nlayer foreground standard\n..\n..\n";
  // message is only a part of the expected text, so the wording around it may change.
  const struct {
    const char* what;
    std::string source;
    const char* message;
  } cases[] = {
      {"another angle", "tile 64 64 4\nsize 2 2\n" + layers, "line 1: the tile angle must be 2"},
      {"a short row", head + "layer background standard\n..\n.\n", "line 5: a row of 1 cells"},
      {"too few rows", head + "layer background standard\n..\n", "fewer than 2 rows"},
      {"an unknown cell", head + "layer background standard\n.x\n..\n", "no texture line for 'x'"},
      {"a misspelt layer", head + "layer fourground standard\n..\n..\n", "unknown layer name"},
      {"an unknown type", head + "layer background drawn\n..\n..\n", "unknown layer type"},
      {"a layer twice", head + layers + "layer background standard\n..\n..\n", "twice"},
      {"no foreground", head + "layer background standard\n..\n..\n", "no standard layer 'foreground'"},
      {"layers before the size", "tile 64 64 2\n" + layers, "'size' comes before"},
      {"a wide border", head + "border 2\n" + layers, "border"},
      {"a word for a number", "tile 64 wide 2\n", "'wide' is not a whole number"},
      {"an unknown line", head + "colour red\n", "unknown line 'colour'"},
      {"no tile line", "size 2 2\n" + layers, "no 'tile' line"},
      // The layers above were read with 2 x 2 rows: a larger size after them must not be the
      // one the cells are written with.
      {"a second size after the layers", head + layers + "size 6 6\n", "line 9: a second 'size' line"},
      {"a second tile line", head + "tile 32 32 2\n" + layers, "line 3: a second 'tile' line"},
      {"a second border", head + "border 0\nborder 1\n" + layers, "line 4: a second 'border' line"},
  };
  for (const auto& c : cases) {
    try {
      CompileMap(c.source);
      // Reached only when CompileMap returns normally. The failure does not end the test, so the
      // remaining cases still run.
      ADD_FAILURE() << c.what << ": compiled";
    } catch (const AssetError& e) {
      // Only an AssetError is examined here; an exception of an unrelated type would leave the
      // loop and fail the whole test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace tools::assetc
