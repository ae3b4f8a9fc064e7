// The twelve skins the build made, loaded through SkinAsset: each has the hero's armature and
// its thrown projectile's picture, and a contact sheet draws every skin in its facings and key
// poses over grass (saved as skins-1.png and skins-2.png beside the test binary, six skins each)
// so a person can look them over; the sheet is checked for what a player would notice: a
// figure in every cell standing on its spot, facings that differ, outfits that differ from
// each other, and a fallen hero lying down.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "BundleTestSupport.h"
#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/display/Quad.h"
#include "vodurozarorezi/hedgewick/assets/SkinAsset.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"

namespace vodurozarorezi::hedgewick::assets {

using info::AssetTypeList;
namespace {

namespace fs = std::filesystem;
using platform::image::PixelImage;
using platform::image::Rgba;

constexpr int SKINS = 12;

// A pose of the sheet: the animation, the frame it stops at, whether the figure is mirrored
// (the game mirrors the left-hand facings to get the right-hand ones) and whether it stands
// on its feet (attacks reach below them, a fallen hero lies).
struct Pose {
  const char* animation;
  int frame;
  bool mirrored;
  bool standing;
};
const Pose POSES[] = {{"FrontLeftStill", 0, false, true},
                      {"FrontLeftStill", 0, true, true},
                      {"Front", 3, false, true},
                      {"Left", 3, false, true},
                      {"BackLeft", 3, false, true},
                      {"Back", 3, false, true},
                      {"FrontLeftAttackMelee", 5, false, false},
                      {"FrontLeftAttackRange", 1, false, false},
                      {"FrontLeftAddTrap", 12, false, true},
                      {"FrontLeftDeath", 14, false, false}};
constexpr int COLUMNS = sizeof(POSES) / sizeof(POSES[0]);
constexpr int CELL_W = 160, CELL_H = 190, PER_SHEET = 6;
constexpr double SCALE = 1.25;          // the figure at about the size it has on a phone's map, a little larger
constexpr double FOOT_Y = CELL_H - 40;  // where each figure stands in its cell
const Rgba GRASS_A{118, 178, 82, 255}, GRASS_B{106, 166, 74, 255};

class SkinsOnStage {
 public:
  SkinsOnStage() : previous(fs::current_path()) { fs::current_path(HW_BUILT_ASSETS_ROOT); }
  ~SkinsOnStage() {
    for (const auto& skin : skins) skin->Dispose();
    sounds::SoundManager::getInstance()->destroy();
    fs::current_path(previous);
  }
  // Loads the twelve skins, each on its own manager, pumping frames of the harness.
  bool Load(harness::Harness& harness) {
    int completes = 0;
    for (std::int32_t id = 0; id < SKINS; ++id) {
      skins.push_back(std::make_shared<SkinAsset>(id));
      skins.back()->AddEventListener(BaseAsset::COMPLETE, [&](platform::core::Event&) { ++completes; });
    }
    return harness.StepUntil([&] { return completes == SKINS; });
  }
  std::vector<std::shared_ptr<SkinAsset>> skins;

 private:
  fs::path previous;
};

bool Built() { return fs::exists(fs::path(HW_BUILT_ASSETS_ROOT) / "assets/brothers/Default/skeleton.json"); }

TEST(SkinAssetBuiltTest, EverySkinHasTheHeroArmatureItsShotAndItsSounds) {
  if (!Built()) GTEST_SKIP() << "the skins are not built in this tree";
  harness::Harness harness;
  SkinsOnStage stage;
  ASSERT_TRUE(stage.Load(harness));
  for (const auto& skin : stage.skins) {
    SCOPED_TRACE(skin->Folder());
    ASSERT_TRUE(skin->playerArmature);
    EXPECT_EQ(skin->playerArmature->Name(), "Bro");
    ASSERT_TRUE(skin->playerTexture);
    EXPECT_NE(skin->playerTexture->GetTexture("Projectile/Projectile"), nullptr);
    for (const std::string& sound : {SkinAsset::BROTHER_FOOTSTEP_URL, SkinAsset::BROTHER_ATTACKRANGE_URL,
                                     SkinAsset::BROTHER_ATTACKMELEE_HIT_URL, SkinAsset::BROTHER_ATTACKMELEE_MISS_URL})
      EXPECT_TRUE(sounds::SoundManager::getInstance()->soundIsAdded(skin->Folder() + sound)) << sound;
  }
}

// Pixels of a cell that are not grass: the figure and its shadow.
struct Cell {
  int count = 0, left = CELL_W, right = -1, top = CELL_H, bottom = -1;
  std::vector<Rgba> pixels;
};

bool IsGrass(Rgba c) {
  auto near = [](Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 6; };
  return near(c, GRASS_A) || near(c, GRASS_B);
}

Cell ReadCell(const PixelImage& image, int column, int row) {
  Cell cell;
  for (int y = 0; y < CELL_H; ++y) {
    for (int x = 0; x < CELL_W; ++x) {
      const Rgba c = image.At(column * CELL_W + x, row * CELL_H + y);
      cell.pixels.push_back(c);
      if (IsGrass(c)) continue;
      ++cell.count;
      cell.left = std::min(cell.left, x);
      cell.right = std::max(cell.right, x);
      cell.top = std::min(cell.top, y);
      cell.bottom = std::max(cell.bottom, y);
    }
  }
  return cell;
}

// The share of pixels that differ clearly between two cells.
double Difference(const Cell& a, const Cell& b) {
  int differ = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const Rgba p = a.pixels[i], q = b.pixels[i];
    if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++differ;
  }
  return static_cast<double>(differ) / static_cast<double>(a.pixels.size());
}

TEST(SkinAssetBuiltTest, ContactSheetShowsEverySkinInItsFacingsAndPoses) {
  if (!Built()) GTEST_SKIP() << "the skins are not built in this tree";
  auto options = harness::Harness::DefaultOptions();
  options.width = COLUMNS * CELL_W;
  options.height = PER_SHEET * CELL_H;
  harness::Harness harness(options);
  SkinsOnStage stage;
  ASSERT_TRUE(stage.Load(harness));
  platform::app::StageHost host(harness.App(), options.width, options.height);
  std::vector<std::vector<Cell>> cells(SKINS);
  for (int sheet = 0; sheet < SKINS / PER_SHEET; ++sheet) {
    host.GetStage()->RemoveChildren();
    std::vector<std::shared_ptr<platform::skeleton::Armature>> figures;
    for (int row = 0; row < PER_SHEET; ++row) {
      const auto& skin = stage.skins[sheet * PER_SHEET + row];
      for (int column = 0; column < COLUMNS; ++column) {
        auto tile = std::make_shared<platform::display::Quad>(CELL_W, CELL_H, (row + column) % 2 ? 0x6AA64A : 0x76B252);
        tile->x = column * CELL_W;
        tile->y = row * CELL_H;
        host.GetStage()->AddChild(tile);
        const Pose& pose = POSES[column];
        auto figure = skin->playerFactory->BuildLightArmature("Bro", "skeleton", "texture");
        ASSERT_TRUE(figure);
        figure->GetAnimation().GotoAndStop(pose.animation, pose.frame / 24.0);
        figure->UpdatePose();
        auto display = figure->Display();
        display->x = column * CELL_W + CELL_W / 2.0;
        display->y = row * CELL_H + FOOT_Y;
        display->scaleX = pose.mirrored ? -SCALE : SCALE;
        display->scaleY = SCALE;
        host.GetStage()->AddChild(display);
        figures.push_back(figure);
      }
    }
    host.Render();
    const auto image = harness.ReadFramebuffer();
    EXPECT_TRUE(image.SavePng(std::string(HW_TEST_BINARY_DIR) + "/skins-" + std::to_string(sheet + 1) + ".png"));
    for (int row = 0; row < PER_SHEET; ++row)
      for (int column = 0; column < COLUMNS; ++column)
        cells[sheet * PER_SHEET + row].push_back(ReadCell(image, column, row));
    for (const auto& figure : figures) figure->Dispose();
  }

  for (int skin = 0; skin < SKINS; ++skin) {
    SCOPED_TRACE(stage.skins[skin]->Folder());
    for (int column = 0; column < COLUMNS; ++column) {
      SCOPED_TRACE(POSES[column].animation);
      const Cell& c = cells[skin][column];
      ASSERT_GT(c.count, 1500) << "no figure drawn";
      EXPECT_GT(c.left, 0);  // the figure fits its cell
      EXPECT_LT(c.right, CELL_W - 1);
      EXPECT_GT(c.top, 0);
      if (POSES[column].standing) {
        EXPECT_NEAR(c.bottom, FOOT_Y, 12) << "the figure does not stand on its spot";
      }
    }
    const Cell& standing = cells[skin][0];
    EXPECT_GT(standing.bottom - standing.top, 85 * SCALE) << "too small to read";
    EXPECT_LT(standing.bottom - standing.top, 128 * SCALE);
    // Front, side and back show different pictures, not the same one moved.
    for (const auto& [a, b] : {std::pair{2, 3}, std::pair{2, 5}, std::pair{3, 5}})
      EXPECT_GT(Difference(cells[skin][a], cells[skin][b]), 0.03) << POSES[a].animation << " " << POSES[b].animation;
    const Cell& fallen = cells[skin][COLUMNS - 1];
    EXPECT_GT(fallen.right - fallen.left, 1.3 * (fallen.bottom - fallen.top)) << "the fallen hero is not lying down";
    // Each outfit tells itself apart from every other one at a glance.
    for (int other = 0; other < skin; ++other)
      EXPECT_GT(Difference(cells[skin][0], cells[other][0]), 0.04) << stage.skins[other]->Folder();
  }
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
