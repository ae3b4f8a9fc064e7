// Reading map files: what a good file gives, every way a bad one fails (with a trace naming the
// file, never a crash), and completing a decoded map for play.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "platform/codec/Amf3.h"
#include "platform/codec/Zlib.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoMapLoader.h"
#include "vodurozarorezi/utils/AmfPoint.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::codec::AmfValue;
using platform::codec::ByteArray;

// Catches trace lines in a list, so that tests can check what is reported about a file as well as
// the result, and keeps the class registry that decoding needs.
class IsoMapLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    registry = std::make_unique<platform::codec::ClassRegistry>(IsoMapInfo::FileRegistry());
  }
  // The sink captures this fixture, so it has to be removed before the fixture is destroyed, or a
  // later trace would write into a dead object.
  void TearDown() override { platform::core::SetTraceSink({}); }

  // A small valid map that tests spoil one property at a time. Column and Row are set before the
  // layers are created because a created layer is filled to the map's size; the cells written
  // below exist only for that reason.
  static std::shared_ptr<IsoMapInfo> Good() {
    auto map = std::make_shared<IsoMapInfo>();
    map->TileWidth = 64, map->TileHeight = 64, map->TileAngle = 2, map->Column = 3, map->Row = 2, map->Border = 1;
    auto ground = map->CreateLayerInfo(IsoLayerName::LAYER_BACKGROUND);
    ground->LayerData[0][2][1]->TextureName = "A";
    auto walls = map->CreateLayerInfo(IsoLayerName::LAYER_COLLISION, IsoLayerType::LAYERTYPE_COLLISION, true);
    walls->LayerData[0][0][1]->TextureName = "Block";
    map->ObjectToAlpha = {4};
    map->AllTexturePath = {"Maps/Tiles"};
    return map;
  }
  // Encodes first and compresses second; decoding undoes the two in reverse, which is why a
  // damaged file can fail at either stage.
  static ByteArray File(const AmfValue& value) {
    return platform::codec::Zlib::Compress(platform::codec::EncodeAmf3(value));
  }
  // The path serves to name the file in traces; the bytes come from memory and no such file is
  // opened.
  platform::core::Result<std::shared_ptr<IsoMapInfo>> Decode(const ByteArray& bytes) {
    return IsoMapLoader::Decode(bytes, "maps/test/map.bin", *registry);
  }

  std::vector<std::string> traces;
  std::unique_ptr<platform::codec::ClassRegistry> registry;
};

TEST_F(IsoMapLoaderTest, AGoodFileGivesEveryStoredField) {
  auto result = Decode(File(AmfValue(Good())));
  ASSERT_TRUE(result) << result.Error().message;
  const auto& map = *result.Value();
  EXPECT_EQ(map.TileWidth, 64);
  EXPECT_EQ(map.TileHeight, 64);
  EXPECT_EQ(map.TileAngle, 2);
  EXPECT_EQ(map.Column, 3);
  EXPECT_EQ(map.Row, 2);
  EXPECT_EQ(map.Border, 1);
  EXPECT_EQ(map.CurrentZHeight, 0);
  EXPECT_EQ(map.ObjectToAlpha, (std::vector<std::int32_t>{4}));
  EXPECT_EQ(map.AllTexturePath, (std::vector<std::string>{"Maps/Tiles"}));
  ASSERT_EQ(map.AllLayerInfo.size(), 2u);
  const auto& walls = *map.AllLayerInfo[1];
  EXPECT_EQ(walls.LayerName, "collision");
  EXPECT_EQ(walls.LayerType, "collision");
  EXPECT_TRUE(walls.LayerTouchable);
  const auto& cell = *walls.LayerData[0][0][1];
  EXPECT_EQ(cell.TextureName, "Block");
  EXPECT_EQ(cell.Column, 0);
  EXPECT_EQ(cell.Row, 1);
  // The stored place of cell (0, 1) is x = 64 * (0 - 1) = -64 and y = 32 * (0 + 1) = 32, which
  // shows that positions survive the round trip.
  EXPECT_EQ(cell.TileX, -64);
  EXPECT_EQ(cell.TileY, 32);
  EXPECT_EQ(map.AllLayerInfo[0]->LayerData[0][2][1]->TextureName, "A");
  EXPECT_TRUE(traces.empty());
}

// An "IsoMapInfo" written member by member, as another writer might: missing members keep
// their defaults.
std::shared_ptr<platform::codec::AmfObject> RawMap(std::vector<platform::codec::AmfMember> members) {
  auto o = std::make_shared<platform::codec::AmfObject>();
  o->className = "IsoMapInfo";
  o->dynamic = false;
  // Must be read before the move on the next line, which leaves the parameter without its members.
  // All members count as sealed, matching an object that is not dynamic.
  o->sealedCount = members.size();
  o->members = std::move(members);
  return o;
}

// The layer has a name and a type but no cells, and the vector carries the class name of its
// items.
std::shared_ptr<platform::codec::AmfObjectVector> OneLayer() {
  auto layers = std::make_shared<platform::codec::AmfObjectVector>();
  layers->typeName = "IsoLayerInfo";
  auto layer = std::make_shared<IsoLayerInfo>();
  layer->LayerName = "background";
  layer->LayerType = "standard";
  layers->items.push_back(AmfValue(layer));
  return layers;
}

TEST_F(IsoMapLoaderTest, MissingMembersKeepTheirDefaults) {
  // Column is written as a double and Row as an integer on purpose, and Border, CurrentZHeight and
  // ObjectToAlpha are left out.
  const auto raw = RawMap({{"TileWidth", 64},
                           {"TileHeight", 64},
                           {"TileAngle", 2.0},
                           {"Column", 2.0},
                           {"Row", 2},
                           {"AllLayerInfo", OneLayer()}});
  auto result = Decode(File(AmfValue(raw)));
  ASSERT_TRUE(result) << result.Error().message;
  EXPECT_EQ(result.Value()->CurrentZHeight, 0);
  EXPECT_EQ(result.Value()->Column, 2) << "an integer member accepts a double";
  EXPECT_TRUE(result.Value()->ObjectToAlpha.empty());
}

// Every case changes one thing about an otherwise good file, so the reason in the error tells
// which check stopped it.
TEST_F(IsoMapLoaderTest, BadFilesFailWithATraceNamingTheFile) {
  // Besides 4, this is used with NaN, for which every ordered comparison is false: a check written
  // as "too small or too large" would let it pass.
  const auto angled = [](double angle) {
    auto m = Good();
    m->TileAngle = angle;
    return AmfValue(m);
  };
  // The size is changed after the layers were made, so it no longer fits their cells. With 100000
  // by 100000 the product is 10000000000, beyond 32 bits, so a cell count kept in an int would
  // overflow. A border of 6 on a 10 by 10 map exceeds the half of 5.
  const auto sized = [](int columns, int rows, int border = 0) {
    auto m = Good();
    m->Column = columns, m->Row = rows, m->Border = border;
    return AmfValue(m);
  };
  auto noLayers = Good();
  noLayers->AllLayerInfo.clear();
  auto manyLayers = Good();
  // The loop runs until the count is MAX_LAYERS + 1, the smallest number that must be refused.
  while (manyLayers->AllLayerInfo.size() <= IsoMapLoader::MAX_LAYERS)
    manyLayers->AllLayerInfo.push_back(std::make_shared<IsoLayerInfo>());
  auto nullLayer = Good();
  nullLayer->AllLayerInfo.push_back(nullptr);
  // A point where a tile belongs: "bb" is no alias of map files.
  auto foreign = RawMap({{"TileWidth", 64},
                         {"TileHeight", 64},
                         {"TileAngle", 2.0},
                         {"Column", 2},
                         {"Row", 2},
                         {"AllTexturePath", AmfValue(std::make_shared<utils::AmfPoint>(1, 2))}});
  const ByteArray amf = platform::codec::EncodeAmf3(AmfValue(Good()));
  // The AMF bytes are cut before they are compressed, so the stream inflates without error and it
  // is the decoder that has to notice the missing half.
  const ByteArray truncated(amf.begin(), amf.begin() + static_cast<std::ptrdiff_t>(amf.size() / 2));
  // One byte past the cap is enough to be refused. Zeros compress well, so the file itself stays
  // small and its compressed size gives no hint.
  const ByteArray bomb = platform::codec::Zlib::Compress(ByteArray(IsoMapLoader::MAX_MAP_BYTES + 1, 0));

  // The reason is a part of the expected message, not the whole of it.
  const struct {
    const char* what;
    ByteArray bytes;
    const char* reason;
  } cases[] = {
      {"not a zlib stream", ByteArray{'m', 'a', 'p'}, "does not inflate"},
      {"nothing at all", ByteArray{}, "does not inflate"},
      {"inflates past the cap", bomb, "does not inflate"},
      {"AMF cut in the middle", platform::codec::Zlib::Compress(truncated), "does not decode"},
      {"another record", File(AmfValue(std::make_shared<IsoLayerInfo>())), "does not decode"},
      {"an alias map files never carry", File(AmfValue(foreign)), "does not decode"},
      {"angle 4", File(angled(4)), "tile angle"},
      {"no angle", File(angled(std::nan(""))), "tile angle"},
      {"no tile size", File([] {
         auto m = Good();
         m->TileWidth = 0;
         return AmfValue(m);
       }()),
       "no size"},
      {"no cells", File(sized(0, 5)), "out of bounds"},
      {"too many cells", File(sized(100000, 100000)), "out of bounds"},
      {"negative rows", File(sized(5, -3)), "out of bounds"},
      {"a border wider than half the map", File(sized(10, 10, 6)), "border"},
      {"no layers", File(AmfValue(noLayers)), "layers"},
      {"too many layers", File(AmfValue(manyLayers)), "layers"},
      {"a null layer", File(AmfValue(nullLayer)), "null"},
  };
  for (const auto& c : cases) {
    // Emptied per case, because the checks below demand exactly one trace for each failure.
    traces.clear();
    auto result = Decode(c.bytes);
    ASSERT_FALSE(result) << c.what;
    EXPECT_NE(result.Error().message.find(c.reason), std::string::npos) << c.what << ": " << result.Error().message;
    ASSERT_EQ(traces.size(), 1u) << c.what;
    EXPECT_NE(traces[0].find("maps/test/map.bin"), std::string::npos) << c.what;
  }
}

TEST_F(IsoMapLoaderTest, BuildCompletesTheMapForPlay) {
  auto result = Decode(File(AmfValue(Good())));
  ASSERT_TRUE(result);
  auto& map = *result.Value();
  // Cutting the layer to one column throws away column 2 with its tile A.
  map.AllLayerInfo[0]->LayerData[0].resize(1);  // a short layer, completed by Build
  const auto factory = fixture::MapFactory();
  IsoMapLoader::Build(map, factory, {"B", "House", "A"});

  // The file's 4 stays in front, then each name given to Build adds its texture index: B is 2,
  // House is not in the factory and gives -1, A is 1.
  EXPECT_EQ(map.ObjectToAlpha, (std::vector<std::int32_t>{4, 2, -1, 1})) << "appended to what the file held";
  ASSERT_TRUE(map.MapBackground);
  const auto ground = std::dynamic_pointer_cast<platform::display::Image>(map.MapBackground);
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->GetTexture(), factory->GetTextureAtlas("texture")->GetTexture("Maps/GrassGround01"));
  EXPECT_EQ(map.MapBackgroundStyle, "repeat");
  EXPECT_EQ(map.TextureList()->TexturesList().size(), 5u);
  const auto ground0 = map.GetLayerInfoByName("background");
  ASSERT_EQ(ground0->LayerDataInt[0].size(), 3u);
  EXPECT_EQ(ground0->LayerDataInt[0][2][1], 0) << "the cell of A was cut off and completed empty";
  const auto walls = map.GetLayerInfoByName("collision");
  EXPECT_EQ(walls->LayerDataInt[0][0][1], 1);
  EXPECT_TRUE(walls->PathFinder()->HasMap());
  // The goal (0, 1) holds the block, so the route ends at its neighbour (1, 1) instead.
  EXPECT_EQ(walls->GetPath({2, 1}, {0, 1}, true), (std::vector<platform::display::Point>{{1, 1}}))
      << "a blocked end moves toward the start";
}

// The factory is empty, so the ground picture cannot be found. Build carries on without a
// background and still adds -1 for House, a name it cannot resolve.
TEST_F(IsoMapLoaderTest, ASeasonAtlasWithoutTheGroundIsTraced) {
  auto result = Decode(File(AmfValue(Good())));
  ASSERT_TRUE(result);
  IsoMapLoader::Build(*result.Value(), std::make_shared<platform::skeleton::SkeletonFactory>(), {"House"});
  EXPECT_EQ(result.Value()->MapBackground, nullptr);
  EXPECT_EQ(result.Value()->ObjectToAlpha, (std::vector<std::int32_t>{4, -1}));
  // Looks for one line that names the picture instead of counting, so other traces do not disturb
  // the test.
  bool traced = false;
  for (const auto& t : traces) traced = traced || t.find("Maps/GrassGround01") != std::string::npos;
  EXPECT_TRUE(traced);
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
