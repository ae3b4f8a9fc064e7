// A bundle gathers its art, armatures and sounds from its own folder and its parts' folders:
// every region, armature and sound of each lands in the one atlas, skeleton or sound folder,
// and a name that two folders both give is a build error naming both files.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/skeleton/SkeletonData.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/AtlasCompiler.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/NamedFiles.h"
#include "tools/assetc/SkeletonCompiler.h"
#include "tools/assetc/SoundSynth.h"

namespace tools::assetc {
namespace {

using nlohmann::json;

// One folder per test: ctest runs the tests of this file in parallel processes.
fs::path Fixture() {
  // The running test's name makes the folder its own, so a test must not call this twice and
  // expect to keep its first files.
  const fs::path dir = test::OutputDir() / (std::string("parts-fixture-") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an earlier run left, since old outputs could satisfy the checks for files that
  // exist.
  fs::remove_all(dir);
  return dir;
}

// Writes a picture whose single rectangle fills it to the edges, so it has no clear border to
// trim.
void Svg(const fs::path& file, int w, int h) {
  WriteText(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                      std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
                      "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                      "\" fill=\"#c33\"/></svg>");
}

// Gives the text of the AssetError that f throws, or an empty string if it throws nothing; the
// searches for names in it then fail, so a missing error is noticed. Exceptions of other types
// pass through and fail the test.
std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const AssetError& e) {
    return e.what();
  }
  return "";
}

TEST(BundlePartsTest, NamesComeFromEveryFolderAndNoNameTwice) {
  const fs::path dir = Fixture();
  Svg(dir / "own/art/Maps/Tree.svg", 10, 10);
  Svg(dir / "traps/art/Traps/Spike/Base.svg", 10, 10);
  Svg(dir / "drops/art/Drops/Coin.svg", 10, 10);
  const auto files =
      CollectNamedFiles({dir / "own/art", dir / "traps/art", dir / "drops/art"}, ".svg", "atlas: region");
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.name);
  // A name is the path below its art folder without the extension, and the list is sorted by name:
  // "Drops/Coin" comes first although its folder was given last.
  EXPECT_EQ(names, (std::vector<std::string>{"Drops/Coin", "Maps/Tree", "Traps/Spike/Base"}));

  // The same name under another folder, with a picture of another size: the clash is about names,
  // not contents.
  Svg(dir / "other/art/Traps/Spike/Base.svg", 12, 12);
  const std::string twice = Message([&] {
    CollectNamedFiles({dir / "traps/art", dir / "other/art"}, ".svg", "atlas: region");
  });
  EXPECT_NE(twice.find("Traps/Spike/Base"), std::string::npos) << twice;
  EXPECT_NE(twice.find((dir / "traps/art").string()), std::string::npos) << twice;
  EXPECT_NE(twice.find((dir / "other/art").string()), std::string::npos) << twice;
  // A folder that does not exist is an error and not an empty list, so a mistyped part cannot
  // silently drop its art.
  EXPECT_THROW(CollectNamedFiles({dir / "missing"}, ".svg", "atlas: region"), AssetError);
}

TEST(BundlePartsTest, AtlasPacksOwnAndPartArt) {
  const fs::path dir = Fixture();
  Svg(dir / "own/art/Maps/Tree.svg", 20, 30);
  Svg(dir / "part/art/HealthBar.svg", 40, 8);
  // The resolution's name becomes the subfolder of the output, which is why the atlas is read from
  // "out/high".
  CompileAtlas({{dir / "own/art", dir / "part/art"}, dir / "out", ParseResolutions("high=1"), TextureKind::Png});
  const json atlas = json::parse(ReadText(dir / "out/high/texture.json"));
  // Collected in a set, as the order of the regions in the atlas does not matter here.
  std::set<std::string> regions;
  for (const auto& f : atlas.at("frames")) regions.insert(f.at("filename").get<std::string>());
  EXPECT_EQ(regions, (std::set<std::string>{"Maps/Tree", "HealthBar"}));
}

TEST(BundlePartsTest, SkeletonHoldsOwnAndPartArmaturesOverAllTheArt) {
  const fs::path dir = Fixture();
  Svg(dir / "own/art/Maps/Tree.svg", 20, 30);
  Svg(dir / "part/art/Monsters/Blob/Body.svg", 40, 30);
  // This file gives no frame rate, so its armature gets 24, while the part's file below says 30.
  // The rate therefore has to be kept per armature in the joined skeleton.
  WriteText(dir / "own/armatures.json",
            R"({"armatures":[{"name":"MapAsset","bones":[{"name":"Tree","image":"Maps/Tree"}]}]})");
  // A part written at another frame rate keeps its own.
  WriteText(
      dir / "part/armatures.json",
      R"({"frameRate":30,"armatures":[{"name":"Monsters/Blob","bones":[{"name":"Body","image":"Monsters/Blob/Body"},
              {"name":"Tree","image":"Maps/Tree"}]}]})");
  // The part's armature also uses "Maps/Tree", which only the bundle's own folder holds, so images
  // must be looked up in all the art folders together and not just in the one beside the
  // description.
  CompileSkeletonFiles({dir / "own/armatures.json", dir / "part/armatures.json"}, {dir / "own/art", dir / "part/art"},
                       dir / "out/skeleton.json");
  auto loaded = platform::skeleton::SkeletonData::Parse(ReadText(dir / "out/skeleton.json"));
  ASSERT_TRUE(loaded) << loaded.Error().message;
  EXPECT_EQ(loaded.Value()->ArmatureNames(), (std::vector<std::string>{"MapAsset", "Monsters/Blob"}));
  EXPECT_EQ(loaded.Value()->Armature("MapAsset")->frameRate, 24);
  EXPECT_EQ(loaded.Value()->Armature("Monsters/Blob")->frameRate, 30);

  // Only the art: a skeleton over regions that its parts bring.
  WriteText(dir / "traps/armatures.json",
            R"({"armatures":[{"name":"Drops/Coin","bones":[{"name":"Coin","image":"Monsters/Blob/Body"}]}]})");
  // The armature file and the art come from different folders here, and the folder with the
  // armatures has no art at all.
  CompileSkeletonFiles({dir / "traps/armatures.json"}, {dir / "part/art"}, dir / "out/traps.json");
  EXPECT_TRUE(platform::skeleton::SkeletonData::Parse(ReadText(dir / "out/traps.json")));

  // The same part file that compiled above, now without the bundle's own art: "Maps/Tree" is no
  // longer found, and the message must say which region is missing and who wanted it.
  const std::string noArt =
      Message([&] { CompileSkeletonFiles({dir / "part/armatures.json"}, {dir / "part/art"}, dir / "out/bad.json"); });
  EXPECT_NE(noArt.find("Maps/Tree"), std::string::npos) << noArt;
  EXPECT_NE(noArt.find("Monsters/Blob"), std::string::npos) << noArt;  // the armature that asks for it
}

TEST(BundlePartsTest, AnArmatureInTwoFilesIsAnErrorNamingBoth) {
  const fs::path dir = Fixture();
  Svg(dir / "art/A.svg", 10, 10);
  // Both files get this same text, so even identical armatures count as a clash.
  const char* desc = R"({"armatures":[{"name":"Monsters/Blob","bones":[{"name":"Body","image":"A"}]}]})";
  WriteText(dir / "spring/armatures.json", desc);
  WriteText(dir / "blob/armatures.json", desc);
  const std::string message = Message([&] {
    CompileSkeletonFiles({dir / "spring/armatures.json", dir / "blob/armatures.json"}, {dir / "art"},
                         dir / "out/skeleton.json");
  });
  EXPECT_NE(message.find("Monsters/Blob"), std::string::npos) << message;
  EXPECT_NE(message.find((dir / "spring/armatures.json").string()), std::string::npos) << message;
  EXPECT_NE(message.find((dir / "blob/armatures.json").string()), std::string::npos) << message;
  // The error must come before anything is written, so no half-joined skeleton is left for a later
  // step to pick up.
  EXPECT_FALSE(fs::exists(dir / "out/skeleton.json"));
}

TEST(BundlePartsTest, SoundsOfEveryFolderKeepTheirSubfolders) {
  const fs::path dir = Fixture();
  // A twentieth of a second of one tone, which keeps the encoding quick.
  const char* recipe = R"({"notes":[{"wave":"sine","length":0.05,"freq":440}]})";
  WriteText(dir / "own/Jump_Slow.json", recipe);
  WriteText(dir / "part/monsters/Blob/voice01.json", recipe);
  // Each recipe becomes an .mp3 at the same path below the output as it had below its own folder,
  // so "monsters/Blob" survives while "own" and "part" do not.
  CompileSounds({dir / "own", dir / "part"}, dir / "out");
  EXPECT_TRUE(fs::exists(dir / "out/Jump_Slow.mp3"));
  EXPECT_TRUE(fs::exists(dir / "out/monsters/Blob/voice01.mp3"));
  // A second "Jump_Slow" in another folder would land on the same output file, so it is refused.
  WriteText(dir / "again/Jump_Slow.json", recipe);
  EXPECT_THROW(CompileSounds({dir / "own", dir / "again"}, dir / "out"), AssetError);
}

}  // namespace
}  // namespace tools::assetc
