// The loader queue over a fixture folder: every kind of file, atlases and fonts joined with their
// textures, progress, failures, names, purging and the hooks that subclasses use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "LoaderFixtures.h"
#include "harness/Harness.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/loader/AssetManager.h"

namespace platform::loader {
namespace {

namespace fs = std::filesystem;
using image::Rgba;

// Drives AssetManager over a folder of generated files and checks what can be fetched afterwards.
// The suite writes the folder once; each test enqueues paths, starts the load and pumps it until
// Pump returns false, while the fixture collects progress ratios and trace lines. Assets are then
// looked up by name, and the atlas and font cases check that the XML has found its texture. Later
// tests cover purging, ownership of textures, the overridable hooks and a load driven by the frame
// loop.
class AssetManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::path d = Dir();
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(d);
    fixtures::WritePng(d / "images/hero.png", 64, 32, Rgba{255, 0, 0, 255});
    fixtures::WriteBytes(d / "images/ground.atf", fixtures::Atf(32, 16, 1, Rgba{0, 255, 0, 255}));
    fixtures::WriteBytes(d / "images/sky.atf", fixtures::Atf(8, 8, 0, Rgba{0, 0, 255, 255}));
    fixtures::WritePng(d / "atlas/ui.png", 64, 16, Rgba{255, 255, 255, 255});
    fixtures::WriteText(d / "atlas/ui.xml", fixtures::AtlasXml("ui.png", 4));
    fixtures::WritePng(d / "fonts/Plain.png", 32, 32, Rgba{255, 255, 255, 255});
    fixtures::WriteText(d / "fonts/Plain.xml", fixtures::FontXml("LoaderTestFont", "Plain.png"));
    fixtures::WriteText(d / "data/levels.json", R"({"levels": [1, 2, 3], "name": "spring"})");
    fixtures::WriteText(d / "data/config.xml", "<config><value key=\"a\">1</value></config>");
    fixtures::WriteBytes(d / "sounds/click.mp3", fixtures::SilentMp3(20));
    fixtures::WriteBytes(d / "data/map.bin", {1, 2, 3, 250});
    fixtures::WriteText(d / "broken/bad.png", "this is no image");
    fixtures::WriteText(d / "broken/bad.json", "{ unclosed");
    auto atf = fixtures::Atf(8, 8, 0, Rgba{1, 2, 3, 4});
    atf.resize(atf.size() - 3);  // the stream runs past the end
    fixtures::WriteBytes(d / "broken/cut.atf", atf);
    // A damaged bundled image: JPEG bytes whose Huffman table claims more codes than it holds.
    fixtures::WriteBytes(d / "broken/overrun.png", {0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x00, 0x00, 0xB5, 0xFF});
  }
  static void TearDownTestSuite() { fs::remove_all(Dir()); }
  // One folder per test process: CTest runs the cases side by side.
  static fs::path Dir() { return fs::path(HW_TEST_BINARY_DIR) / ("loader-fixtures-" + std::to_string(::getpid())); }
  static std::string P(const std::string& rel) { return (Dir() / rel).string(); }

  void SetUp() override {
    core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    core::SetTraceSink({});
    // The registry is shared by the whole process, and a font left in it would be visible to the
    // next test.
    display::BitmapFontRegistry::Clear();
  }

  // Pumps like the frame loop until the load ends; returns the number of pumps.
  int Run(AssetManager& manager) {
    manager.LoadQueue([this](double r) { ratios.push_back(r); });
    int pumps = 0;
    // The bound turns a load that does not end into a failed expectation instead of a hanging
    // test.
    while (manager.Pump() && pumps < 1000000) {
      ++pumps;
      // Gives the worker thread a chance to run, since this loop would otherwise spin.
      std::this_thread::yield();
    }
    // The last call, which returned false, is not counted inside the loop.
    return pumps + 1;
  }
  bool Traced(const std::string& part) const {
    for (const auto& t : traces)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  // Progress must not go backwards and must reach 1.0 once, as the last report. The ratios
  // accumulate over a test, so a second load needs them cleared first. The ASSERT leaves only this
  // helper, not the test that calls it.
  void ExpectOneFinalOne() const {
    ASSERT_FALSE(ratios.empty());
    EXPECT_EQ(ratios.back(), 1.0);
    EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(ratios.begin(), ratios.end()));
  }

  std::vector<std::string> traces;
  std::vector<double> ratios;
};

TEST_F(AssetManagerTest, LoadsEveryKindOfFile) {
  AssetManager manager;
  manager.verbose = false;
  manager.Enqueue(P("images/hero.png"), display::TextureOptions{2, display::TextureFormat::Rgba8, false, false});
  manager.Enqueue(P("images/ground.atf"));
  manager.Enqueue(P("images/sky.atf"));
  manager.Enqueue(P("data/levels.json"));
  manager.Enqueue(P("data/config.xml"));
  manager.Enqueue(P("sounds/click.mp3"));
  manager.EnqueueWithName(P("data/map.bin"), "theMap");
  EXPECT_EQ(manager.NumQueuedAssets(), 7);
  Run(manager);
  EXPECT_EQ(manager.NumQueuedAssets(), 0);
  EXPECT_FALSE(manager.IsLoading());
  ExpectOneFinalOne();

  auto hero = manager.GetTexture("hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_DOUBLE_EQ(hero->Width(), 32);  // 64 pixels at a scale of 2
  EXPECT_DOUBLE_EQ(hero->Height(), 16);
  EXPECT_EQ(hero->SamplePixel(1, 1), (Rgba{255, 0, 0, 255}));
  auto ground = manager.GetTexture("ground");
  ASSERT_NE(ground, nullptr);
  // The fixture wrote this file with format 1, two bytes per pixel, while sky uses format 0 with
  // four.
  EXPECT_EQ(ground->Format(), display::TextureFormat::Rgba4444);
  EXPECT_DOUBLE_EQ(ground->Width(), 32);
  auto sky = manager.GetTexture("sky");
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->SamplePixel(2, 2), (Rgba{0, 0, 255, 255}));

  auto levels = manager.GetObject("levels");
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ((*levels)["name"].String(), "spring");
  EXPECT_EQ((*levels)["levels"].Size(), 3u);
  EXPECT_EQ(manager.GetObjectNames(), std::vector<std::string>{"levels"});
  auto config = manager.GetXml("config");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->Root().Child("value").Attribute("key"), "a");
  auto click = manager.GetSound("click");
  ASSERT_NE(click, nullptr);
  EXPECT_GT(click->FrameCount(), 0u);
  auto bytes = manager.GetByteArray("theMap");
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(*bytes, (ByteArray{1, 2, 3, 250}));
  // A name given at enqueue replaces the one from the file name, so "map" finds nothing.
  EXPECT_EQ(manager.GetByteArray("map"), nullptr);
}

TEST_F(AssetManagerTest, AtlasAndFontXmlJoinTheirTextures) {
  AssetManager manager;
  // The XML is queued before its image here, so joining them cannot rely on the texture being
  // there first.
  manager.Enqueue(P("atlas/ui.xml"));
  manager.Enqueue(P("atlas/ui.png"));
  manager.Enqueue(P("fonts/Plain.xml"));
  // The packed format is in force only while the font page is enqueued and is replaced before the
  // load runs. The page still ends up as Rgba4444 because its options were fixed at enqueue time.
  manager.SetDefaultTextureFormat("bgraPacked4444");
  manager.Enqueue(P("fonts/Plain.png"));
  manager.SetDefaultTextureFormat("bgra");
  Run(manager);
  ExpectOneFinalOne();

  auto atlas = manager.GetTextureAtlas("ui");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->Size(), 4u);
  // A texture lookup also searches the atlases, and it returns the same object as the atlas
  // itself.
  EXPECT_EQ(manager.GetTexture("region2"), atlas->GetTexture("region2"));
  EXPECT_EQ(manager.GetTextureNames("region").size(), 4u);
  EXPECT_EQ(manager.GetXml("ui"), nullptr);      // the atlas XML is not kept
  EXPECT_EQ(manager.GetTexture("ui"), nullptr);  // the texture now belongs to the atlas
  EXPECT_DOUBLE_EQ(atlas->GetAtlasTexture()->Width(), 64);
  auto font = display::BitmapFontRegistry::Get("LoaderTestFont");
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->Pages().size(), 1u);
  EXPECT_EQ(font->Pages()[0]->Format(), display::TextureFormat::Rgba4444);
  // 65 is the one character that the font fixture defines.
  EXPECT_NE(font->GetChar(65), nullptr);
  EXPECT_EQ(manager.GetXml("Plain"), nullptr);
}

TEST_F(AssetManagerTest, MissingAndBrokenFilesAreTracedAndTheLoadStillEnds) {
  AssetManager manager;
  manager.Enqueue(P("images/hero.png"));
  manager.Enqueue(P("nowhere/ghost.png"));
  manager.Enqueue(P("broken/bad.png"));
  manager.Enqueue(P("broken/bad.json"));
  manager.Enqueue(P("broken/cut.atf"));
  manager.Enqueue(P("broken/overrun.png"));
  Run(manager);
  // Failed files still count towards progress, so five failures out of six do not keep the ratio
  // below 1.0.
  ExpectOneFinalOne();
  EXPECT_NE(manager.GetTexture("hero"), nullptr);
  // "bad" stands for two files, the PNG and the JSON, which is why both lookups are made for each
  // name.
  for (const char* name : {"ghost", "bad", "cut", "overrun"}) {
    EXPECT_EQ(manager.GetTexture(name), nullptr) << name;
    EXPECT_EQ(manager.GetObject(name), nullptr) << name;
  }
  // Each trace says why the file does not load.
  EXPECT_TRUE(Traced("loader: cannot load '" + P("nowhere/ghost.png") + "': cannot open"));
  EXPECT_TRUE(Traced(P("broken/bad.png") + "': not an image that decodes (image: neither PNG nor JPEG"));
  EXPECT_TRUE(Traced(P("broken/overrun.png") + "': not an image that decodes (jpeg: "));
  EXPECT_TRUE(Traced(P("broken/bad.json") + "': not valid JSON: json: "));
  EXPECT_TRUE(Traced(P("broken/cut.atf") + "': atf: "));
}

TEST_F(AssetManagerTest, WorkIsSpreadOverPumpsWithoutTheWorkerThread) {
  AssetManager manager;
  // With the worker off, the steps run inside Pump, so the number of pumps can be predicted.
  manager.useWorkerThread = false;
  for (int i = 0; i < 5; ++i) manager.EnqueueWithName(P("images/hero.png"), "hero" + std::to_string(i));
  int pumps = Run(manager);
  EXPECT_GE(pumps, 10);  // a read and a decode per file, one per pump
  ExpectOneFinalOne();
  // More reports than files means that progress also moves between the steps of a single file.
  EXPECT_GT(ratios.size(), 5u);
  EXPECT_EQ(manager.GetTextureNames("hero").size(), 5u);
}

TEST_F(AssetManagerTest, AnEmptyQueueAndASecondLoadBothEndWithOne) {
  AssetManager manager;
  Run(manager);
  // With nothing to load, the callback still gets a single 1.0, so a caller waiting for the end is
  // not left hanging.
  EXPECT_EQ(ratios, std::vector<double>{1.0});
  // Without this the 1.0 of the first load would be counted along with that of the second.
  ratios.clear();
  manager.Enqueue(P("data/levels.json"));
  Run(manager);
  ExpectOneFinalOne();
  EXPECT_NE(manager.GetObject("levels"), nullptr);
  // Even an empty load stays open until it is pumped, so starting another one straight away is a
  // logic error.
  manager.LoadQueue({});
  EXPECT_THROW(manager.LoadQueue({}), std::logic_error);
}

TEST_F(AssetManagerTest, PurgeQueueStopsALoad) {
  AssetManager manager;
  manager.useWorkerThread = false;
  manager.Enqueue(P("images/hero.png"));
  manager.Enqueue(P("data/levels.json"));
  manager.LoadQueue([this](double r) { ratios.push_back(r); });
  // One pump does a single step, which leaves the load unfinished when the queue is purged.
  manager.Pump();
  manager.PurgeQueue();
  EXPECT_FALSE(manager.IsLoading());
  EXPECT_FALSE(manager.Pump());
  // A purged load is not a completed one: the callback must not have seen 1.0.
  EXPECT_EQ(std::count(ratios.begin(), ratios.end(), 1.0), 0);
}

TEST_F(AssetManagerTest, NamesComeFromTheFileName) {
  AssetManager manager;
  // Folders and only the last extension are cut off, so "plain.tar.gz" keeps ".tar", and %20
  // becomes a space.
  const std::pair<const char*, const char*> cases[] = {
      {"assets/fonts/Vuzazero/high/Vuzazero.png", "Vuzazero"},
      {"a/b/My%20Song.mp3", "My Song"},
      {"plain.tar.gz", "plain.tar"},
      {"folder/noextension", "noextension"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(manager.GetName(path), name) << path;
  // Cutting the extension leaves no name at all, which is refused with an exception.
  EXPECT_THROW(manager.GetName("folder/.png"), std::invalid_argument);
  EXPECT_THROW(manager.GetName(""), std::invalid_argument);
}

TEST_F(AssetManagerTest, TextureOptionsAreCopiedAtEnqueueTime) {
  AssetManager manager(0.5);
  manager.SetDefaultTextureFormat("bgraPacked4444");
  manager.EnqueueWithName(P("images/hero.png"), "packed");
  // An unknown format name is reported by the return value, not by an exception.
  EXPECT_FALSE(manager.SetDefaultTextureFormat("rgb565"));
  manager.SetDefaultTextureFormat("bgra");
  manager.scaleFactor = 4;
  manager.EnqueueWithName(P("images/hero.png"), "full");
  Run(manager);
  EXPECT_EQ(manager.GetTexture("packed")->Format(), display::TextureFormat::Rgba4444);
  // Sizes are pixels divided by the scale at enqueue time: 64 / 0.5 = 128 here and 64 / 4 = 16 for
  // the second copy.
  EXPECT_DOUBLE_EQ(manager.GetTexture("packed")->Width(), 128);
  EXPECT_EQ(manager.GetTexture("full")->Format(), display::TextureFormat::Rgba8);
  EXPECT_DOUBLE_EQ(manager.GetTexture("full")->Width(), 16);
}

TEST_F(AssetManagerTest, PurgeReleasesEveryTextureItHolds) {
  // The count covers the whole process, so the test compares differences rather than absolute
  // numbers.
  int before = display::Texture::LiveRootCount();
  std::shared_ptr<display::TextureAtlas> kept;
  {
    AssetManager manager;
    manager.Enqueue(P("images/hero.png"));
    manager.Enqueue(P("images/ground.atf"));
    manager.Enqueue(P("images/sky.atf"));
    manager.Enqueue(P("atlas/ui.xml"));
    manager.Enqueue(P("atlas/ui.png"));
    manager.Enqueue(P("sounds/click.mp3"));
    Run(manager);
    // Hero, ground, sky and the atlas page make four; the atlas regions add nothing, being parts
    // of the page.
    EXPECT_EQ(display::Texture::LiveRootCount(), before + 4);
    kept = manager.GetTextureAtlas("ui");
    auto sound = manager.GetSound("click");
    manager.Purge();
    EXPECT_EQ(manager.GetTexture("hero"), nullptr);
    EXPECT_EQ(manager.GetSound("click"), nullptr);
    EXPECT_EQ(display::Texture::LiveRootCount(), before + 1);  // the atlas someone else holds
    EXPECT_GT(sound->FrameCount(), 0u);                        // still playable
    // A second purge finds nothing left and must do no harm, just like the destructor that follows
    // it.
    manager.Purge();
  }
  EXPECT_FALSE(kept->GetAtlasTexture()->IsDisposed());
  // Releasing the last holder of the atlas frees its page as well, which brings the count back to
  // the start.
  kept.reset();
  EXPECT_EQ(display::Texture::LiveRootCount(), before);
}

TEST_F(AssetManagerTest, RemovingWithAndWithoutDisposing) {
  AssetManager manager;
  manager.Enqueue(P("images/hero.png"));
  manager.Enqueue(P("images/sky.atf"));
  Run(manager);
  auto hero = manager.GetTexture("hero");
  auto sky = manager.GetTexture("sky");
  // Passing false only forgets the texture. The default also disposes it, even though this test
  // still holds a pointer to sky.
  manager.RemoveTexture("hero", false);
  manager.RemoveTexture("sky");
  EXPECT_EQ(manager.GetTexture("hero"), nullptr);
  EXPECT_FALSE(hero->IsDisposed());
  EXPECT_TRUE(sky->IsDisposed());
  manager.AddByteArray("b", std::make_shared<ByteArray>(ByteArray{9}));
  EXPECT_EQ(manager.GetByteArray("b")->at(0), 9);
  manager.RemoveByteArray("b");
  EXPECT_EQ(manager.GetByteArray("b"), nullptr);
}

// The hooks a game's manager uses: names that keep folders, raw handling of some files, and
// atlas references resolved against the XML's own folder.
class FolderNamingManager : public AssetManager {
 public:
  // Only the extension is cut, so equal file names in different folders stay apart: "a/ui.png"
  // becomes "a/ui".
  std::string GetName(const std::string& path) const override {
    std::size_t dot = path.rfind('.');
    return path.substr(0, dot);
  }
  // Returning true claims the file and ends its normal handling; false lets the manager decode it
  // as usual.
  bool OnRawAsset(const std::string& name, const std::string& path, std::shared_ptr<ByteArray>& bytes) override {
    if (path.find("_cube") == std::string::npos) return false;
    AddByteArray(name, bytes);
    return true;
  }
  // The file is placed in the XML's folder and then named like an enqueued path: "x/atlas/ui" with
  // "ui.png" gives "x/atlas/ui", the name the PNG was stored under. Without a slash, npos + 1
  // wraps to 0 and the prefix is empty.
  std::string TextureNameFor(const std::string& xmlName, const std::string& file) const override {
    std::size_t slash = xmlName.rfind('/');
    return GetName(xmlName.substr(0, slash + 1) + file);
  }
};

TEST_F(AssetManagerTest, SubclassHooksNameHandleAndResolve) {
  // The file is a well-formed texture, so a missing texture later shows that the hook took it, not
  // that decoding failed.
  fixtures::WriteBytes(Dir() / "cube/sky_cube.atf", fixtures::Atf(4, 4, 0, Rgba{}));
  FolderNamingManager manager;
  manager.Enqueue(P("cube/sky_cube.atf"));
  manager.Enqueue(P("atlas/ui.xml"));
  manager.Enqueue(P("atlas/ui.png"));
  Run(manager);
  ExpectOneFinalOne();
  EXPECT_EQ(manager.GetTexture(P("cube/sky_cube")), nullptr);
  EXPECT_NE(manager.GetByteArray(P("cube/sky_cube")), nullptr);
  EXPECT_NE(manager.GetTextureAtlas(P("atlas/ui")), nullptr);
}

TEST_F(AssetManagerTest, TheFrameLoopDrivesTheLoadOnTheMainThread) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  AssetManager manager;
  manager.Enqueue(P("images/hero.png"));
  manager.Enqueue(P("data/levels.json"));
  std::thread::id main = std::this_thread::get_id();
  bool offThread = false;
  manager.LoadQueue([&](double r) {
    ratios.push_back(r);
    // The flag sticks: one callback on another thread is enough to fail the test.
    offThread = offThread || std::this_thread::get_id() != main;
  });
  // Nothing here calls Pump; the harness steps alone must carry the load to its end.
  for (int i = 0; i < 100000 && manager.IsLoading(); ++i) {
    h.Step(1, 16);
    std::this_thread::yield();
  }
  EXPECT_FALSE(manager.IsLoading());
  EXPECT_FALSE(offThread);
  ExpectOneFinalOne();
  EXPECT_NE(manager.GetTexture("hero"), nullptr);
  h.Step(2, 16);  // the hook is gone
}

}  // namespace
}  // namespace platform::loader
