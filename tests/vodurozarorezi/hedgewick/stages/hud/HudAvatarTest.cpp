// The teammate's card: the shown name, the health fill and the death and link marks, and the
// Help button's ping, at most one every 2 s.
#include "HudFixture.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudAvatar.h"

namespace vodurozarorezi::hedgewick::stages::hud {
namespace {

using hud_test::HudTest;

// Checks the teammate's card in two ways: the name rule as a plain static call, and the drawn card
// inside a whole HUD. In the second, the shared player record is the input: a test changes the
// mate's health, calls UpdateAvatars and reads the card's marks and fill. A tap on Help enters as
// a touch and comes out twice, as a ping recorded by the stage and as a beacon on the minimap.
TEST(HudAvatarNameTest, GuestsShowAsGuest) {
  struct Case {
    std::string name, shown;
  };
  // The first five letters decide, whatever their case, so "guesthouse" is hidden too. Four
  // letters, or the word further in, do not match, and neither does an accented letter, which is
  // two bytes in UTF-8.
  for (const auto& c : std::vector<Case>{{"guest123", "Guest"},
                                         {"GUEST", "Guest"},
                                         {"GuEsTs are here", "Guest"},
                                         {"guesthouse", "Guest"},
                                         {"gues", "gues"},
                                         {"a guest", "a guest"},
                                         {"Mara", "Mara"},
                                         {"", ""},
                                         {"gu\xC3\xA9st", "gu\xC3\xA9st"}})
    EXPECT_EQ(HudAvatar::ShownName(c.name), c.shown) << c.name;
}

class HudAvatarTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop as well.
    if (IsSkipped()) return;
    MakeHud();
    stage->SetMap(76);
    hud->Minimap()->UpdateScaleRatio();
    stage->heroTile = {41, 47};
    mate = std::make_shared<info::PlayerInfo>();
    mate->InfoUser = std::make_shared<users::UserInfo>();
    mate->InfoUser->Name = "guest4711";
    mate->InfoUser->Lvl = 5;
    mate->Health = mate->MaxHealth = 80;
    hud->SetAvatar(mate);
  }
  // Valid only while a card is set: after SetAvatar(nullptr) there is nothing to dereference.
  const HudAvatar& Card() const { return *hud->PlayerAvatar(); }
  // Aims at the middle of the button as it lies on the stage, then runs a frame so that the touch
  // is handled.
  void TapHelp() {
    const auto b = Card().HelpMeButton()->display->GetBounds(&world.GetStage());
    world.H().Tap(b.x + b.width / 2, b.y + b.height / 2);
    Step();
  }
  std::shared_ptr<info::PlayerInfo> mate;
};

TEST_F(HudAvatarTest, TheCardShowsTheTeammatesNameLevelAndHealth) {
  ASSERT_TRUE(hud->PlayerAvatar());
  EXPECT_TRUE(hud->TopRightPanel()->GetBone("Avatar")->visible);
  EXPECT_EQ(Card().PlayerName()->Text()->Text(), "Guest");
  EXPECT_EQ(Card().PlayerLvl()->Text()->Text(), "5");
  EXPECT_EQ(Card().PlayerName()->TextSprite()->Parent(), hud->HudText().get()) << "drawn in the text layer";
  EXPECT_FALSE(Card().DeathBone()->visible);
  EXPECT_FALSE(Card().DisconnectedBone()->visible);
  EXPECT_EQ(Card().HelpMeButton()->Text(), "Help!!");

  struct Case {
    double health;
    double fill;
    bool dead;
  };
  // The width at full health is the measure for the cases: 40 of 80 must give half of it.
  const double full = Card().HealthWidth();
  EXPECT_GT(full, 0);
  for (const auto& c : std::vector<Case>{{80, 1, false}, {40, 0.5, false}, {0, 0, true}, {20, 0.25, false}}) {
    SCOPED_TRACE(c.health);
    mate->Health = c.health;
    hud->UpdateAvatars();
    EXPECT_NEAR(Card().HealthFillWidth(), c.fill * full, 1e-6);
    EXPECT_EQ(Card().DeathBone()->visible, c.dead) << "the mark goes when he is revived";
  }
  hud->PlayerAvatar()->ShowDisconnect(true);
  EXPECT_TRUE(Card().DisconnectedBone()->visible);
  hud->PlayerAvatar()->ShowDisconnect(false);
  EXPECT_FALSE(Card().DisconnectedBone()->visible);

  hud->SetAvatar(nullptr);  // one hero: no card, and the bone hidden
  EXPECT_FALSE(hud->PlayerAvatar());
  EXPECT_FALSE(hud->TopRightPanel()->GetBone("Avatar")->visible);
}

TEST_F(HudAvatarTest, HelpPingsTheHerosTileAtMostOnceEveryTwoSeconds) {
  TapHelp();
  EXPECT_EQ(stage->pings, (std::vector<spawns::TilePoint>{{41, 47}}));
  ASSERT_EQ(hud->Minimap()->Beacons().size(), 1u);
  const auto at = hud->Minimap()->ProjectTile({41, 47});
  EXPECT_NEAR(hud->Minimap()->Beacons()[0]->PanelArmature()->Display()->x, at.x, 1e-9);
  EXPECT_FALSE(Card().HelpMeButton()->Active()) << "red while it waits";

  Step(62, 16);  // about 1 s later
  TapHelp();
  EXPECT_EQ(stage->pings.size(), 1u) << "nothing sent, nothing drawn";
  // The first beacon may have gone by now, so the check is only that no second one joined it.
  EXPECT_LE(hud->Minimap()->Beacons().size(), 1u);

  // The waits add up to 62 * 16 + 70 * 16 = 2112 ms, just past the two seconds.
  Step(70, 16);  // 2 s after the first
  EXPECT_TRUE(Card().HelpMeButton()->Active());
  TapHelp();
  EXPECT_EQ(stage->pings.size(), 2u);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::hud
