// The real HUD built from the built HUD bundle on a 711 x 400 stage, every value pushed through
// its setters as the stage pushes them mid-wave, with a teammate, the spring minimap (heroes,
// minions, a warning pin and a help beacon), a banner and a cooldown under way, drawn and compared
// with references/hud_midwave.png (HW_UPDATE_REFERENCES=1 writes it anew; the picture is also
// saved beside the test binary).
#include <cstdlib>

#include "HudFixture.h"
#include "platform/display/Quad.h"
#include "platform/image/OutsideImage.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"

namespace vodurozarorezi::hedgewick::stages::hud {
namespace {

using hud_test::HudTest;
namespace fs = std::filesystem;
using Kind = MinimapObject::Kind;

// Share of pixels with a channel more than 24 apart (1 when the sizes differ).
double DifferentShare(const platform::image::PixelImage& a, const platform::image::PixelImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
  long different = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24) ++different;
    }
  return static_cast<double>(different) / (static_cast<double>(a.Width()) * a.Height());
}

// The map position of a tile's centre on map 1 (64-point tiles).
MinimapObject At(Kind kind, const std::string& id, double column, double row, std::uint32_t type = 0) {
  const double x = column * 64, y = row * 64;
  return {kind, id, x - y, (x + y) / 2, type};
}

class HudRenderTest : public HudTest {};

TEST_F(HudRenderTest, MidWaveLooksLikeTheReference) {
  auto& screen = world.GetStage();
  screen.AddChild(std::make_shared<platform::display::Quad>(711, 400, 0x6DB33F));
  for (int i = 0; i < 9; ++i) {
    auto patch = std::make_shared<platform::display::Quad>(120, 60, i % 2 ? 0x5E9F35 : 0xC9B07A);
    patch->x = 40 + 80.0 * i;
    patch->y = 120 + 30.0 * (i % 3);
    patch->rotation = 0.4;
    screen.AddChild(patch);
  }
  root->hero->TrapsLineUp = {501, 504, 505, 0, 0};
  root->shop->TotalCurrentCoins = 1250;
  stage->SetMap(76);
  for (const std::string id : {"local", "mate"}) {
    auto player = std::make_shared<info::PlayerInfo>();
    player->InfoUser = std::make_shared<users::UserInfo>();
    player->InfoUser->Id = id;
    stage->players.push_back(player);
  }
  stage->objects = {At(Kind::Hero, "local", 38.5, 50.5),      At(Kind::Hero, "mate", 41.5, 47.5),
                    At(Kind::Minion, "b1", 24.5, 58.5, 1000), At(Kind::Minion, "b2", 31.5, 58.5, 1000),
                    At(Kind::Minion, "r1", 48.5, 63.5, 1002), At(Kind::Minion, "f1", 39.5, 27.5, 1001),
                    At(Kind::Other, "trap", 40, 46)};
  auto location = std::make_shared<spawns::SpawnSpotInfo>("LeftTop");
  location->AddPath({{3, 20}, {4, 20}});
  auto spot = std::make_shared<spawns::SpawnSpot>(location, 0);
  spot->AddSpotWave(std::make_shared<spawns::SpawnSpotWave>(6000, 4, 1000));
  stage->spots.push_back(spot);
  stage->hero = std::make_shared<info::PlayerInfo>();
  stage->hero->CurrentAttackProperties->Cooldown = 1000;

  MakeHud();
  hud->Minimap()->UpdateScaleRatio();
  auto mate = std::make_shared<info::PlayerInfo>();
  mate->InfoUser = std::make_shared<users::UserInfo>();
  mate->InfoUser->Name = "Mara";
  mate->InfoUser->Lvl = 5;
  mate->Health = 55;
  mate->MaxHealth = 100;
  hud->SetAvatar(mate);

  hud->UpdatePlayerHealth(72, 100, false);
  hud->UpdateXpLvl(7, false);
  hud->UpdateXp(1000, 1048, 1120);
  hud->UpdateCoins(1250, false);
  hud->UpdateDiamonds(36, false);
  hud->UpdateWaves(4, 9, false);
  hud->UpdateWaveBar(3, 5);
  hud->UpdateHouseHealth(8, 10, false);
  hud->UpdateEnergy(14, 50, false);
  hud->UpdateAvatars();
  hud->AttackButton()->SetEnabled(true);
  hud->AttackButton()->SetCooldown();
  hud->ShowMessage("Wave 4 cleared!");
  for (int frame = 0; frame < 4; ++frame) hud->Update(150);  // the fill at 40 %
  Step(20, 25);
  hud->Minimap()->AddBeacon({41, 47});
  Step(30, 25);
  ASSERT_TRUE(hud->WaveFinishArmature()->Display()->Parent()) << "the banner still shows";

  for (int i = 0; i < 3; ++i) world.Host().Render();
  const platform::image::PixelImage shot = world.Host().Screenshot();
  ASSERT_FALSE(shot.Empty());
  shot.SavePng(std::string(HW_TEST_BINARY_DIR) + "/hud_midwave.png");
  const std::string reference = std::string(HW_TEST_SOURCE_DIR) + "/references/hud_midwave.png";
  if (std::getenv("HW_UPDATE_REFERENCES") != nullptr) {
    fs::create_directories(std::string(HW_TEST_SOURCE_DIR) + "/references");
    ASSERT_TRUE(shot.SavePng(reference));
    return;
  }
  auto expected = platform::image::OutsideImage::Load(reference);
  ASSERT_TRUE(expected.Ok()) << reference;
  // Atlas packing moves edge pixels by a shade; a change of the art or the layout moves many a lot.
  EXPECT_LE(DifferentShare(shot, *expected), 0.005);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::hud
