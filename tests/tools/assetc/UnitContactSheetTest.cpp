// Every minion and trap in its idle pose, built from the built season and trap skeletons over
// the season atlases and drawn by the real renderer on the ground of its season, one tile
// under each, with the projectiles, drops and effects beside them. The sheet is compared with
// the committed reference (a changed picture fails and leaves the new one in the build folder);
// a second sheet shows every minion, the dog and the ballista in their five facings for a
// person to look over (every animation it names must exist).
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/codec/JsonValue.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/image/OutsideImage.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "tests/tools/assetc/Paths.h"
#include "tests/tools/assetc/SheetLabel.h"
#include "tests/tools/assetc/UnitContract.h"
#include "tools/assetc/Files.h"
#include "vodurozarorezi/utils/JsonTextureAtlas.h"

namespace tools::assetc {
namespace {

using platform::image::OutsideImage;
using platform::image::PixelImage;
namespace display = platform::display;
namespace skeleton = platform::skeleton;

// The texture scale each season's class gives its atlas at the "high" resolution.
const std::map<std::string, double> HIGH_SCALE = {
    {"spring", 0.9}, {"summer", 0.855}, {"fall", 0.845}, {"winter", 0.842}};
const std::map<std::string, std::uint32_t> GROUND = {
    {"spring", 0x8CCB5E}, {"summer", 0xCFD36E}, {"fall", 0xD8A460}, {"winter", 0xE4EEF4}, {"traps", 0x9CCB6A}};

std::shared_ptr<display::TextureAtlas> SeasonAtlas(const std::string& season) {
  const fs::path dir = test::AssetsDir() / "maps" / "map1" / season / "high";
  if (!fs::exists(dir / "texture.atf")) return nullptr;
  const auto bytes = ReadBytes(dir / "texture.atf");
  auto texture = display::Texture::FromAtf(bytes, {HIGH_SCALE.at(season)});
  if (!texture) return nullptr;
  const auto json = platform::codec::JsonValue::Parse(ReadText(dir / "texture.json"));
  if (!json) return nullptr;
  return std::make_shared<vodurozarorezi::utils::JsonTextureAtlas>(texture.Value(), &json.Value());
}

std::shared_ptr<skeleton::SkeletonData> Skeleton(const fs::path& file) {
  if (!fs::exists(file)) {
    ADD_FAILURE() << "not built: " << file;
    return nullptr;
  }
  auto parsed = skeleton::SkeletonData::Parse(ReadText(file));
  EXPECT_TRUE(parsed) << file << ": " << parsed.Error().message;
  return parsed.Value();
}

// The stage's factories: one per season over its skeleton and atlas, and the trap factory over
// the trap skeleton and (as between two seasons of a match) the spring atlas.
struct Factories {
  std::map<std::string, std::shared_ptr<skeleton::SkeletonFactory>> bySeason;
  std::shared_ptr<skeleton::SkeletonFactory> traps;

  Factories() {
    for (const auto& season : test::Seasons()) {
      bySeason[season] = Make(test::AssetsDir() / "maps" / "map1" / season / "skeleton.json", season);
    }
    traps = Make(test::AssetsDir() / "traps" / "skeleton.json", "spring");
  }

  static std::shared_ptr<skeleton::SkeletonFactory> Make(const fs::path& skeletonFile, const std::string& season) {
    auto data = Skeleton(skeletonFile);
    auto atlas = SeasonAtlas(season);
    if (!data || !atlas) return nullptr;
    auto f = std::make_shared<skeleton::SkeletonFactory>();
    f->AddSkeletonData(data);
    f->AddTextureAtlas(atlas);
    return f;
  }
};

// A tile of the map: a diamond two tile widths across (64 points a tile width) and half as high.
std::shared_ptr<display::Texture> TileTexture() {
  PixelImage tile(128, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 128; ++x) {
      const double d = std::abs(x - 63.5) / 64 + std::abs(y - 31.5) / 32;
      const std::uint8_t a = d < 0.94 ? 255 : d < 1 ? 120 : 0;
      const std::uint8_t shade = d < 0.9 ? 235 : 190;
      tile.Set(x, y, {shade, shade, shade, a});
    }
  }
  return display::Texture::FromImage(tile);
}

struct Cell {
  std::string ground;
  std::shared_ptr<skeleton::SkeletonFactory> factory;
  std::string armature;
  std::string animation;
  double time;
  double scale;
  bool mirrored = false;
  std::string label;
};

constexpr int CELL_W = 170, CELL_H = 180, COLUMNS = 6;

// Draws the cells row by row, each figure standing on its tile, and returns the picture with
// the labels written under the tiles.
PixelImage DrawSheet(const std::vector<std::vector<Cell>>& rows, const test::SheetLabel& labels) {
  const int width = CELL_W * COLUMNS, height = CELL_H * static_cast<int>(rows.size());
  auto options = harness::Harness::DefaultOptions();
  options.width = width;
  options.height = height;
  harness::Harness h(options);
  EXPECT_TRUE(h.Ready());
  platform::app::StageHost host(h.App(), width, height);
  host.GetStage()->color = 0x404040;
  const auto tile = TileTexture();
  std::vector<std::shared_ptr<skeleton::Armature>> armatures;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const Cell& cell = rows[r][c];
      const double x = static_cast<double>(c) * CELL_W, y = static_cast<double>(r) * CELL_H;
      auto ground = std::make_shared<display::Quad>(CELL_W - 2, CELL_H - 2, GROUND.at(cell.ground));
      ground->x = x + 1;
      ground->y = y + 1;
      host.GetStage()->AddChild(ground);
      auto diamond = std::make_shared<display::Image>(tile);
      diamond->SetColor(GROUND.at(cell.ground));
      diamond->x = x + CELL_W / 2.0 - 64;
      diamond->y = y + CELL_H - 58 - 32;
      host.GetStage()->AddChild(diamond);
      auto armature = cell.factory ? cell.factory->BuildArmature(cell.armature) : nullptr;
      if (!armature) {
        ADD_FAILURE() << "no armature " << cell.armature;
        continue;
      }
      if (!armature->GetAnimation().GotoAndStop(cell.animation, cell.time))
        ADD_FAILURE() << cell.armature << " has no animation " << cell.animation;
      armature->AdvanceTime(0);
      auto figure = armature->Display();
      figure->x = x + CELL_W / 2.0;
      figure->y = y + CELL_H - 58;
      figure->scaleX = cell.scale * (cell.mirrored ? -1 : 1);
      figure->scaleY = cell.scale;
      host.GetStage()->AddChild(figure);
      armatures.push_back(armature);
    }
  }
  h.Step(1, 16);
  host.Render();
  PixelImage shot = host.Screenshot();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      labels.Draw(shot, static_cast<int>(c) * CELL_W + 8, static_cast<int>(r) * CELL_H + CELL_H - 22, rows[r][c].label);
    }
  }
  return shot;
}

// Share of pixels whose channels differ by more than 24.
double DifferentShare(const PixelImage& a, const PixelImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
  long different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24) ++different;
    }
  }
  return static_cast<double>(different) / (static_cast<double>(a.Width()) * a.Height());
}

std::vector<std::vector<Cell>> IdleRows(const Factories& f) {
  std::vector<std::vector<Cell>> rows;
  for (const auto& season : test::Seasons()) {
    std::vector<Cell> row;
    for (const auto& kind : test::MinionKinds()) {
      if (kind.season != season) continue;
      row.push_back(
          {season, f.bySeason.at(season), "Monsters/" + kind.name, "FrontLeftStill", 0, kind.scale, false, kind.name});
      if (!kind.projectile.empty()) {
        row.push_back(
            {season, f.bySeason.at(season), "Monsters/" + kind.projectile, "Still", 0, 1, false, kind.projectile});
      }
    }
    rows.push_back(row);
  }
  std::vector<Cell> traps;
  for (const auto& trap : test::TrapKinds()) {
    const std::string idle = trap.name == "Dog" ? "FrontLeftStill" : "Still";
    traps.push_back({"traps", f.traps, "Traps/" + trap.name, idle, 0, trap.name == "Dog" ? 1.2 : 1, false, trap.name});
  }
  traps.push_back({"traps", f.traps, "Traps/CannonProjectile", "Still", 0, 1, false, "CannonBall"});
  rows.emplace_back(traps.begin(), traps.begin() + 5);
  rows.emplace_back(traps.begin() + 5, traps.end());
  std::vector<Cell> extras;
  for (const auto& e : test::TrapSkeletonExtras()) {
    if (e.armature == "Traps/CannonProjectile") continue;
    const bool effect = e.armature.rfind("Effects/", 0) == 0;
    extras.push_back({"traps", f.traps, e.armature, e.animation, effect ? 0.12 : 0, 1, false,
                      e.armature.substr(e.armature.find('/') + 1)});
  }
  rows.push_back(extras);
  return rows;
}

TEST(UnitContactSheetTest, EveryMinionAndTrapInItsIdlePose) {
  const test::SheetLabel labels;
  ASSERT_TRUE(labels.Ready());
  const Factories factories;
  const PixelImage shot = DrawSheet(IdleRows(factories), labels);
  ASSERT_FALSE(shot.Empty());
  const std::string actual = (test::OutputDir() / "units-contact-sheet.png").string();
  ASSERT_TRUE(shot.SavePng(actual));
  const auto reference = OutsideImage::Load(std::string(HW_TEST_SOURCE_DIR) + "/references/units-contact-sheet.png");
  ASSERT_TRUE(reference) << "no reference picture; the actual one is " << actual;
  const double share = DifferentShare(shot, *reference);
  EXPECT_LT(share, 0.005) << "the sheet differs from its reference in " << share * 100 << "% of its pixels; see "
                          << actual;
}

TEST(UnitContactSheetTest, EveryMinionInItsFiveFacings) {
  const test::SheetLabel labels;
  ASSERT_TRUE(labels.Ready());
  const Factories factories;
  // The five stills (the game mirrors them for the other three facings), then a walk caught
  // in the air (mirrored, as walking front right) and an attack at its strike.
  const std::vector<std::tuple<std::string, double, bool>> poses = {
      {"FrontStill", 0, false},    {"FrontLeftStill", 0, false}, {"LeftStill", 0, false},
      {"BackLeftStill", 0, false}, {"BackStill", 0, false},      {"FrontLeft", 0.25, true}};
  std::vector<std::vector<Cell>> rows;
  for (const auto& kind : test::MinionKinds()) {
    std::vector<Cell> row;
    for (const auto& [animation, time, mirrored] : poses) {
      row.push_back({kind.season, factories.bySeason.at(kind.season), "Monsters/" + kind.name, animation, time,
                     kind.scale, mirrored, animation});
    }
    row.front().label = kind.name;
    rows.push_back(row);
  }
  // The two traps that turn: the dog walks like a minion, the ballista aims its shot.
  for (const auto& [trap, scale, suffix] :
       std::vector<std::tuple<std::string, double, std::string>>{{"Dog", 1.2, "Still"}, {"Ballista", 1, "Attack"}}) {
    std::vector<Cell> row;
    for (const auto& facing : test::Facings()) {
      row.push_back({"traps", factories.traps, "Traps/" + trap, facing + suffix, 0, scale, false, facing + suffix});
    }
    row.push_back({"traps", factories.traps, "Traps/" + trap, "FrontLeft" + suffix, 0, scale, true, "mirrored"});
    row.front().label = trap;
    rows.push_back(row);
  }
  const PixelImage shot = DrawSheet(rows, labels);
  ASSERT_FALSE(shot.Empty());
  EXPECT_TRUE(shot.SavePng((test::OutputDir() / "units-facings.png").string()));
}

}  // namespace
}  // namespace tools::assetc
