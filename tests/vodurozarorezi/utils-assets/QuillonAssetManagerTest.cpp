// The bundles' loader queue over a fixture folder: names that keep folders, image and JSON
// joined into one atlas at the end of each load, cube textures kept as bytes, fonts whose page
// is found through the folder of their description, missing files and disposal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "LoaderFixtures.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFontRegistry.h"
#include "vodurozarorezi/utils/QuillonAssetManager.h"

namespace vodurozarorezi::utils {
namespace {

namespace fs = std::filesystem;
namespace fx = platform::loader::fixtures;
using platform::image::Rgba;

// Two frames of 16 by 8 side by side fill the 32 by 8 picture that SetUp writes. One name carries
// ".png" and the other does not. Both atlas folders get this same text, so only the folder can
// tell their atlases apart.
const std::string ATLAS_JSON = R"({"frames": [
  {"filename": "Icons/Health.png", "frame": {"x": 0, "y": 0, "w": 16, "h": 8}},
  {"filename": "Icons/Coin", "frame": {"x": 16, "y": 0, "w": 16, "h": 8}}]})";

// Each test gets a fresh folder tree and runs with it as the working directory, so the relative
// "assets/..." paths serve both as file paths and, without their extension, as asset names. The
// working directory, the trace sink and the font registry outlive a test, so TearDown has to put
// all three back.
class QuillonAssetManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::path(HW_TEST_BINARY_DIR) / ("quillon-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fx::WritePng(dir / "assets/global/low/texture.png", 32, 8, Rgba{255, 0, 0, 255});
    fx::WriteText(dir / "assets/global/low/texture.json", ATLAS_JSON);
    fx::WritePng(dir / "assets/hud/low/texture.png", 32, 8, Rgba{0, 255, 0, 255});
    fx::WriteText(dir / "assets/hud/low/texture.json", ATLAS_JSON);
    fx::WriteText(dir / "assets/global/skeleton.json", R"({"format": "hw-skeleton"})");
    // Both texture files hold the same bytes and differ only in name, so a different treatment can
    // come only from "_cube" in the name.
    fx::WriteBytes(dir / "assets/maps/sky_cube.atf", fx::Atf(8, 8, 0, Rgba{0, 0, 255, 255}));
    fx::WriteBytes(dir / "assets/maps/ground.atf", fx::Atf(8, 8, 0, Rgba{0, 0, 255, 255}));
    fx::WriteBytes(dir / "assets/sounds/Boom01.mp3", fx::SilentMp3(4));
    fx::WritePng(dir / "assets/fonts/latin/Plain/low/Plain.png", 32, 32, Rgba{255, 255, 255, 255});
    // The description names its page by the bare file name, without a folder, while the manager
    // knows the texture under its full path.
    fx::WriteText(dir / "assets/fonts/latin/Plain/low/Plain.xml", fx::FontXml("QuillonTestFont", "Plain.png"));
    previous = fs::current_path();
    fs::current_path(dir);
    // The sink captures this fixture, so TearDown must clear it before the fixture is destroyed.
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }
  void TearDown() override {
    platform::core::SetTraceSink({});
    platform::display::BitmapFontRegistry::Clear();
    // The old working directory comes back before the folder is deleted, because some systems
    // refuse to remove a directory that is in use.
    fs::current_path(previous);
    fs::remove_all(dir);
  }

  // Pumps like the frame loop until the load ends.
  void Run(QuillonAssetManager& manager) {
    // loadQueue only starts the load; the ratios arrive while Pump is called.
    manager.loadQueue([this](double ratio) { ratios.push_back(ratio); });
    Pump(manager);
  }
  static void Pump(QuillonAssetManager& manager) {
    // The turn limit makes a load that never ends fail on the expectations after it instead of
    // hanging the test run. Yielding lets other threads get on between turns.
    for (int i = 0; i < 2000000 && manager.Pump(); ++i) std::this_thread::yield();
  }
  // Queues the picture and its JSON under one shared name, which is what lets the manager pair
  // them at the end of the load. The scale travels in the options of both entries.
  void EnqueueAtlas(QuillonAssetManager& manager, const std::string& name, double scale = 1) {
    platform::display::TextureOptions options = manager.DefaultOptions();
    options.scale = scale;
    manager.EnqueueWithName(name + ".png", name, options);
    manager.EnqueueWithName(name + ".json", name, options);
  }

  fs::path dir;
  fs::path previous;
  std::vector<double> ratios;
  std::vector<std::string> traces;
};

TEST_F(QuillonAssetManagerTest, NamesKeepTheirFolders) {
  QuillonAssetManager manager;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"assets/sounds/Boom01.mp3", "assets/sounds/Boom01"},
      {"assets/fonts/latin/Vuzazero/low/Vuzazero.png", "assets/fonts/latin/Vuzazero/low/Vuzazero"},
      {"assets/flags/My%20Flag%20Two.png", "assets/flags/My Flag Two"},
      {"assets/maps/map1/spring/map.bin", "assets/maps/map1/spring/map"},
      {"assets/a.b/c.json", "assets/a.b/c"},
  };
  // The cases show that only the last extension is cut, so the dot in the folder "a.b" survives,
  // and that "%20" turns into a space.
  for (const auto& [path, name] : cases) EXPECT_EQ(manager.getName(path), name) << path;
  // A name needs both an extension to cut and something in front of it: the first text has no
  // extension, the second nothing before the dot, the third nothing at all.
  for (const std::string bad : {"assets/config/README", ".png", ""}) {
    try {
      manager.getName(bad);
      ADD_FAILURE() << "no error for '" << bad << "'";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), "Could not extract name from String '" + bad + "'");
    }
  }
}

TEST_F(QuillonAssetManagerTest, ImageAndJsonOfOneNameBecomeOneAtlasInItsFolder) {
  QuillonAssetManager manager;
  EnqueueAtlas(manager, "assets/global/low/texture", 0.5);
  EnqueueAtlas(manager, "assets/hud/low/texture", 1);
  manager.Enqueue("assets/global/skeleton.json");
  Run(manager);
  ASSERT_FALSE(ratios.empty());
  EXPECT_EQ(ratios.back(), 1);
  // A ratio of 1 must come exactly once, since a caller takes it as the signal that the load has
  // ended.
  EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), 1);
  auto global = manager.GetTextureAtlas("assets/global/low/texture");
  auto hud = manager.GetTextureAtlas("assets/hud/low/texture");
  ASSERT_TRUE(global && hud);
  EXPECT_NE(global, hud);
  // At scale 0.5 pixel sizes are divided by the scale: the frame 16, 0, 16, 8 becomes the region
  // 32, 0, 32, 16.
  EXPECT_EQ(*global->GetRegion("Icons/Coin"), (platform::display::Rectangle{32, 0, 32, 16}));
  // Once joined, the picture and its JSON can no longer be fetched under the shared name; only the
  // atlas answers to it.
  EXPECT_EQ(manager.GetTexture("assets/global/low/texture"), nullptr);
  EXPECT_EQ(manager.GetObject("assets/global/low/texture"), nullptr);
  // JSON without a texture of its name is left alone.
  EXPECT_NE(manager.GetObject("assets/global/skeleton"), nullptr);
}

TEST_F(QuillonAssetManagerTest, AtlasesAreReadyWhenTheLastProgressArrives) {
  QuillonAssetManager manager;
  EnqueueAtlas(manager, "assets/global/low/texture");
  bool atlasAtOne = false;
  manager.loadQueue([&](double ratio) {
    // The lookup happens inside the callback, because after Pump has returned it could no longer
    // show whether the atlas was there before the final ratio was reported.
    if (ratio == 1) atlasAtOne = manager.GetTextureAtlas("assets/global/low/texture") != nullptr;
  });
  Pump(manager);
  EXPECT_TRUE(atlasAtOne);
}

TEST_F(QuillonAssetManagerTest, ASecondLoadDoesNotRebuildTheAtlasesOfTheFirst) {
  QuillonAssetManager manager;
  // Keeping the description leaves the JSON in the manager, so the second load meets it again.
  // That is the situation in which an atlas could be built twice.
  manager.keepAtlasXmls = true;
  EnqueueAtlas(manager, "assets/global/low/texture");
  Run(manager);
  auto first = manager.GetTextureAtlas("assets/global/low/texture");
  ASSERT_TRUE(first);
  EXPECT_NE(manager.GetObject("assets/global/low/texture"), nullptr);
  manager.Enqueue("assets/sounds/Boom01.mp3");
  Run(manager);
  // The same pointer must come back and its texture must still be alive, since sprites made after
  // the first load may hold on to either.
  EXPECT_EQ(manager.GetTextureAtlas("assets/global/low/texture"), first);
  EXPECT_FALSE(first->GetAtlasTexture()->IsDisposed());
  EXPECT_NE(manager.GetSound("assets/sounds/Boom01"), nullptr);
}

TEST_F(QuillonAssetManagerTest, CubeTexturesStayBytes) {
  QuillonAssetManager manager;
  manager.Enqueue("assets/maps/sky_cube.atf");
  manager.Enqueue("assets/maps/ground.atf");
  Run(manager);
  EXPECT_NE(manager.GetByteArray("assets/maps/sky_cube"), nullptr);
  EXPECT_EQ(manager.GetTexture("assets/maps/sky_cube"), nullptr);
  EXPECT_NE(manager.GetTexture("assets/maps/ground"), nullptr);
  EXPECT_EQ(manager.GetByteArray("assets/maps/ground"), nullptr);
}

TEST_F(QuillonAssetManagerTest, FontDescriptionFindsItsPageInItsOwnFolder) {
  QuillonAssetManager manager;
  // The page is queued before the description. Afterwards the font is registered under the face
  // name from the XML, and the page is no longer offered as a texture of its own.
  manager.Enqueue("assets/fonts/latin/Plain/low/Plain.png");
  manager.Enqueue("assets/fonts/latin/Plain/low/Plain.xml");
  Run(manager);
  EXPECT_NE(platform::display::BitmapFontRegistry::Get("QuillonTestFont"), nullptr);
  EXPECT_EQ(manager.GetTexture("assets/fonts/latin/Plain/low/Plain"), nullptr);
}

// The cases cover both attributes that get a prefix and the three ways nothing changes: a name
// without a folder, a root element of another kind, and an attribute that is absent, which stays
// absent and reads as empty.
TEST_F(QuillonAssetManagerTest, FixXmlNamePrefixesTheFolderOfTheName) {
  using platform::codec::XmlDocument;
  using platform::codec::XmlElement;
  struct Case {
    std::string xml;
    std::string name;
    // Elements are looked up anew from the document after the rewrite, so the check reads the
    // changed tree.
    std::function<XmlElement(const XmlDocument&)> holder;  // the element of the rewritten attribute
    std::string attribute;
    std::string expected;
  };
  const auto root = [](const XmlDocument& d) { return d.Root(); };
  const auto page = [](const XmlDocument& d) { return d.Root().Child("pages").Child("page"); };
  const std::vector<Case> cases = {
      {R"(<TextureAtlas imagePath="texture.png"/>)", "assets/hud/high/texture", root, "imagePath",
       "assets/hud/high/texture.png"},
      {R"(<font><pages><page id="0" file="Vuzazero.png"/></pages></font>)", "assets/fonts/latin/Vuzazero/low/Vuzazero",
       page, "file", "assets/fonts/latin/Vuzazero/low/Vuzazero.png"},
      {R"(<TextureAtlas imagePath="a.png"/>)", "noFolder", root, "imagePath", "a.png"},
      {R"(<lang imagePath="a.png"/>)", "assets/lang/en", root, "imagePath", "a.png"},
      {R"(<TextureAtlas/>)", "assets/hud/high/texture", root, "imagePath", ""},
  };
  for (const Case& c : cases) {
    auto doc = XmlDocument::Parse(c.xml);
    ASSERT_TRUE(doc) << doc.Error().message;
    // The document is changed in place, so the same object is read in the next line.
    QuillonAssetManager::FixXmlName(doc.Value(), c.name);
    EXPECT_EQ(c.holder(doc.Value()).Attribute(c.attribute), c.expected) << c.xml;
  }
}

TEST_F(QuillonAssetManagerTest, AMissingFileStillEndsTheLoadWithOne) {
  QuillonAssetManager manager;
  manager.Enqueue("assets/sounds/Nothing.mp3");
  // SetUp writes no such folder, so both halves of this atlas fail. The sound queued behind them
  // must load all the same.
  EnqueueAtlas(manager, "assets/missing/low/texture");
  manager.Enqueue("assets/sounds/Boom01.mp3");
  Run(manager);
  ASSERT_FALSE(ratios.empty());
  EXPECT_EQ(ratios.back(), 1);
  EXPECT_EQ(manager.GetSound("assets/sounds/Nothing"), nullptr);
  EXPECT_EQ(manager.GetTextureAtlas("assets/missing/low/texture"), nullptr);
  EXPECT_NE(manager.GetSound("assets/sounds/Boom01"), nullptr);
}

TEST_F(QuillonAssetManagerTest, DisposeStopsTheLoadAndIsHarmlessTwice) {
  QuillonAssetManager manager;
  EnqueueAtlas(manager, "assets/global/low/texture");
  // Nothing pumps between the start and dispose, so no progress may have been reported by the end,
  // and Pump must answer that no work is left.
  manager.loadQueue([this](double ratio) { ratios.push_back(ratio); });
  manager.dispose();
  manager.dispose();
  EXPECT_FALSE(manager.Pump());
  EXPECT_TRUE(ratios.empty());
  EXPECT_EQ(manager.GetTextureAtlas("assets/global/low/texture"), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::utils
