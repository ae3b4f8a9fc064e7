// The real program under the harness: the app as ./run starts it (phone profile, the local
// stand-ins, the real global bundle), with a scripted back office and the manual clock, checked
// through the root from start-up to the home screen and along the paths a player takes there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FlowTaps.h"
#include "GameFixture.h"
#include "HomeTaps.h"
#include "Pictures.h"
#include "harness/Harness.h"
#include "platform/codec/Amf3.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/RuntimeEvents.h"
#include "platform/store/LocalStore.h"
#include "support/backoffice/FakeBackOffice.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/assets/HomescreenAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/RewardsDealsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/SettingsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradePlayerPanel.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/VellObjectType.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKinds.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/tickers/Tickers.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"
#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace app_test {

namespace {

namespace app = vodurozarorezi::hedgewick::app;
using platform::display::Point;
using vodurozarorezi::hedgewick::stages::Stage;
namespace up = vodurozarorezi::userprofile;
using vodurozarorezi::themes::HedgewickTheme;

// Adds to the shared fixture the one longer path that several tests need: a whole match, ended by
// force and then replayed.
class GameTest : public GameFixture {
 protected:
  // From the home screen: a single-player match, the house falling, and R's replay in play.
  void PlayToTheEndAndReplay(Stage*& stage) {
    // A failed ASSERT leaves this helper alone and not the test that called it, which is why the
    // callers wrap it in ASSERT_NO_FATAL_FAILURE. The caller's stage pointer is set only once the
    // match has started.
    ASSERT_TRUE(TapSinglePlayer(h, Root()));
    ASSERT_TRUE(RunUntil([] { return app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 100));
    ASSERT_TRUE(TapPlay(h));  // play
    // 40,000 frames of 5 ms allow 200 s of game time; many short frames give the loader's thread
    // real time to finish while little game time goes by.
    ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted(); }, 40000, 5));
    stage = Stage::getCurrentStage();
    // A house without health ends the match, which spares the test from playing the waves.
    stage->UpdateHouseHealth(0);
    ASSERT_TRUE(RunUntil([] { return OpenEndStagePanel() != nullptr; }, 100));
    Run(100);
    ASSERT_TRUE(TapReplay(h));  // replay
    // The replay runs in the same stage object, so the pointer stays good. IsEndStage is checked
    // as well, because GameStarted alone could still tell of the match that has just ended.
    ASSERT_TRUE(RunUntil([&] { return stage->GameStarted() && !stage->IsEndStage(); }, 40000, 5));
  }
};

TEST_F(GameTest, ANewPlayerReachesTheHomeScreenWithTablesAndASaveOfHisOwn) {
  BootToHome();
  auto& root = Root();
  EXPECT_FALSE(root.OfflineMode());
  // The tables answer the hero's stats from the configuration (level 2 of its rows).
  ASSERT_TRUE(root.DefaultInfoManager);
  // Rows are stored from level 1 upwards, so index 1 is level 2 and the table needs at least two
  // rows before it is read.
  ASSERT_GE(root.DefaultInfoManager->AllPlayerLevelInfo.size(), 2u);
  const auto& row = *root.DefaultInfoManager->AllPlayerLevelInfo[1];
  EXPECT_EQ(row.Health, 111);
  // Only the level is set, so the health that comes back must have been looked up in the table row
  // and not carried by the attributes.
  auto strongerHero = std::make_shared<vodurozarorezi::hedgewick::attributes::PlayerAttributes>();
  strongerHero->Level = 2;
  auto stats = vodurozarorezi::hedgewick::upgrades::UpgradeManager::GetPlayerInfoForAttributes(strongerHero);
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->Health, row.Health);
  EXPECT_TRUE(root.Theme);
  // A new save: its wallet, a hero that owns the first trap, both tutorials done by the stand-in.
  ASSERT_TRUE(root.UserGameData);
  EXPECT_EQ(root.Shop->TotalCoins, 1200);
  EXPECT_EQ(root.Shop->TotalDiamonds, 80);
  ASSERT_EQ(root.BrotherUpgrade->Traps.size(), 1u);
  EXPECT_EQ(root.BrotherUpgrade->Traps[0]->TrapId, 501u);
  EXPECT_EQ(root.BrotherUpgrade->Traps[0]->TrapLvl, 1u);
  EXPECT_EQ(root.BrotherUpgrade->TrapsLineUp[0], 501);
  // The player card is the profile's (a guest signed in to the game service goes by its player
  // name), with the tables' level and the app's version, and no wallet.
  auto card = root.CurrentUserInfo();
  EXPECT_EQ(card->Id, up::UserProfile::getInstance()->GuestUserId);
  EXPECT_EQ(card->Name, StandIns().GameService().PlayerName());
  EXPECT_EQ(card->Currency, 0);
  EXPECT_EQ(card->Lvl, 1);
  EXPECT_DOUBLE_EQ(card->Version, 1.55);
  EXPECT_TRUE(root.ShopTimeBasedUpgradeManager && root.ShopTimeBasedUpgradeManager->IsChecking());
  ASSERT_NE(HomeOf(root), nullptr);
  EXPECT_TRUE(RunUntil(
      [] {
        return vodurozarorezi::sounds::SoundManager::getInstance()->soundIsPlaying(
            vodurozarorezi::hedgewick::assets::HomescreenAsset::MUSIC);
      },
      200000, 5))
      << "the home music plays through the mixer";
  // Analytics went to its file: the home page view and the registration event.
  std::ifstream lines(folder / "analytics.jsonl");
  std::stringstream text;
  text << lines.rdbuf();
  EXPECT_NE(text.str().find("Homescreen"), std::string::npos);
  EXPECT_NE(text.str().find("RegisterUserSuccess"), std::string::npos);

  // A toast over the home screen, in the root's style.
  vodurozarorezi::tickers::Tickers::getInstance()->ShowTicker("Sis invited you to play!",
                                                              HedgewickTheme::TICKER_HOMESCREEN);
  // Long enough for the toast to be in place for the picture and short enough for it still to be
  // up, as the two counts below confirm.
  Run(1500);
  ASSERT_EQ(vodurozarorezi::tickers::Tickers::getInstance()->GetTickersFromDirection("top_center").size(), 1u);
  EXPECT_EQ(app::Hedgewick::TickerSprite->NumChildren(), 1);
  ExpectLooksLike(h.ReadFramebuffer(), "home_toast");
}

// The first home screen of the run as a new player sees it after the long intro (the home
// tutorial stand-in ended at once), the free-coins panel with the daily wheel over it, and the
// login advert, compared with the committed references.
TEST_F(GameTest, TheHomeScreenPlaysItsIntroAndItsPanelsAndTheWheelLookAsExpected) {
  namespace hs = vodurozarorezi::hedgewick::interfaces::homescreen;
  BootToHome();
  auto* home = HomeOf(Root());
  ASSERT_TRUE(home);
  // The armature's last animation tells the two ways in apart: "Sky" is the long intro of a run's
  // first home screen, "Homescreen" the short return after a match.
  EXPECT_EQ(home->HomeScreenArmature()->GetAnimation().LastAnimationName(), "Sky") << "the long intro played";
  EXPECT_FALSE(hs::Homescreen::FirstTimePlay());
  Run(1000);
  EXPECT_FALSE(home->Frozen()) << "the tutorial's home screen opens nothing by itself";
  ExpectLooksLike(h.ReadFramebuffer(), "home");
  // Each step taps what is drawn, then runs a second so that the panel's opening movement is over
  // before the picture is compared.
  ASSERT_TRUE(TapDisplay(h, home->GetFreeCoinsWidget()->Button()->display));
  Run(1000);
  auto panel = home->GetFreeCoinsPanel();
  ASSERT_TRUE(panel);
  ExpectLooksLike(h.ReadFramebuffer(), "free_coins");
  ASSERT_FALSE(panel->WheelCoolingDown()) << "a new player's gift is due";
  ASSERT_TRUE(TapDisplay(h, panel->WheelRow()->display));
  Run(1000);
  ASSERT_TRUE(home->SpinMyWheel());
  ExpectLooksLike(h.ReadFramebuffer(), "spin_wheel");
  // The wheel lies over the free-coins panel, so it has to be closed before a tap can reach the
  // shade behind the panel.
  ASSERT_TRUE(TapDisplay(h, home->SpinMyWheel()->CloseButton()->display));
  Run(1000);
  // On the 711 by 400 screen this point is 4 from the left edge and 4 from the bottom, clear of
  // the panel.
  h.Tap(4, 396);  // the shade closes the panel
  Run(1500);
  ASSERT_FALSE(home->GetFreeCoinsPanel());
  // The Facebook widget is tapped next, and a home screen still frozen by a panel would not be
  // ready for that.
  ASSERT_FALSE(home->Frozen());
  ASSERT_TRUE(TapDisplay(h, home->GetFacebookWidget()->Button()->display));
  Run(1000);
  ASSERT_TRUE(home->GetFacebookAdvert());
  ExpectLooksLike(h.ReadFramebuffer(), "login_advert");
}

TEST_F(GameTest, OnTheDesktopProfileTheOutsideServicesAreUnsupported) {
  // SetUp has chosen the Android profile, so the switch has to come before the boot, during which
  // sign-in runs. TearDown puts the device's defaults back.
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  BootToHome();
  auto& root = Root();
  EXPECT_FALSE(StandIns().GameService().IsSupported());
  EXPECT_FALSE(StandIns().GameService().IsSigned()) << "sign-in failed at once";
  EXPECT_FALSE(StandIns().SocialLogin().IsSupported());
  EXPECT_FALSE(StandIns().Notifications().IsSupported());
  // Without a game service there is no player name to show, so the card falls back to "Guest"
  // followed by the guest's id.
  EXPECT_EQ(root.CurrentUserInfo()->Name, "Guest" + up::UserProfile::getInstance()->GuestUserId);
  up::UserProfileManager::getInstance()->LoginToFacebook();
  Run(100);
  EXPECT_EQ(StandIns().SocialLogin().Sheet(), nullptr) << "no login sheet off a phone";
  // The file must not exist at all; an empty one would fail this check too.
  EXPECT_FALSE(std::filesystem::exists(folder / "analytics.jsonl")) << "nothing is reported";
}

TEST_F(GameTest, ATimedUpgradeFinishesOnTheClockAndIsNotified) {
  BootToHome();
  auto& root = Root();
  auto hero = root.BrotherUpgrade;
  // The home screen's quick-upgrade icon opens the hero panel, whose upgrade starts the timer.
  ASSERT_TRUE(HomeOf(root) && HomeOf(root)->PlayerQuickUpgrade());
  ASSERT_TRUE(TapDisplay(h, HomeOf(root)->PlayerQuickUpgrade()->Button()->display));
  ASSERT_TRUE(
      RunUntil([] { return vodurozarorezi::hedgewick::shop::ShopManager::Panel_UpgradePlayer() != nullptr; }, 40));
  Run(600);
  auto panel = std::dynamic_pointer_cast<vodurozarorezi::hedgewick::interfaces::panels::upgrades::UpgradePlayerPanel>(
      vodurozarorezi::hedgewick::shop::ShopManager::Panel_UpgradePlayer());
  ASSERT_TRUE(panel && panel->ButtonUpgrade());
  ASSERT_TRUE(TapOn(h, panel->ButtonUpgrade()->display));
  Run(100);
  // The cost and the duration of reaching level 2 stand in the level 2 row, index 1, and a new
  // player's wallet starts at 1,200 coins.
  EXPECT_EQ(root.Shop->TotalCoins, 1200 - root.DefaultInfoManager->AllPlayerLevelInfo[1]->UpgradeCost);
  auto item = root.ShopTimeBasedUpgradeManager->PlayerUpgradeInfo;
  ASSERT_TRUE(item);
  const double length = root.DefaultInfoManager->AllPlayerLevelInfo[1]->UpgradeTime;
  EXPECT_EQ(item->UpgradeTime, static_cast<std::int32_t>(length));
  auto scheduled = StandIns().Notifications().Scheduled();
  ASSERT_EQ(scheduled.count(item->UniqueId()), 1u) << "its local notification is posted";
  // The manager keeps the ready time in milliseconds and the notification its fire time in
  // seconds, hence the division.
  EXPECT_DOUBLE_EQ(scheduled[item->UniqueId()].fireTimeSeconds, item->ReadyTime / 1000);
  // The timer started up to 100 ms before this wait, so the hero is checked at most at length -
  // 900 ms and must still be level 1. The next 2,100 ms end at least 1,100 ms past the due time,
  // when the level must have risen.
  Run(length - 1000);
  EXPECT_EQ(hero->Level, 1u);
  Run(2100);
  EXPECT_EQ(hero->Level, 2u) << "that save's hero is raised";
  EXPECT_EQ(root.ShopTimeBasedUpgradeManager->PlayerUpgradeInfo, nullptr);
}

TEST_F(GameTest, ABackgroundAndReturnRebuildTheHomeScreenThroughARegistration) {
  BootToHome();
  auto& root = Root();
  // Holding both pointers keeps the objects alive after the root drops them. The manager can then
  // be asked whether it stopped, and a new home screen cannot get the old one's address, which
  // would spoil the comparison further down.
  auto manager = root.ShopTimeBasedUpgradeManager;
  auto home = root.HomeScreenMain;
  h.Lifecycle(platform::runtime::LifecycleEvent::DEACTIVATE);
  Run(100);
  EXPECT_TRUE(root.IsAppInBackground());
  EXPECT_EQ(root.ShopTimeBasedUpgradeManager, nullptr) << "dropped in a regular move from the home screen";
  EXPECT_FALSE(manager->IsChecking()) << "and disposed";
  EXPECT_EQ(root.HomeScreenMain, home);
  h.Lifecycle(platform::runtime::LifecycleEvent::ACTIVATE);
  // Past the half second after which the root handles a return.
  Run(600);
  EXPECT_FALSE(root.IsAppInBackground());
  EXPECT_EQ(root.HomeScreenMain, nullptr);
  EXPECT_TRUE(game->Entry().IsSplashScreenUp());
  // The boot made the first registration and the return the second. It is an ASSERT because the
  // next line answers that second one.
  ASSERT_EQ(backOffice.registrations.size(), 2u) << "a new registration";
  backOffice.AnswerRegistration(true);
  ASSERT_TRUE(RunUntil([&] { return HomeReady(); }, 400));
  EXPECT_NE(root.HomeScreenMain, home);
  ASSERT_TRUE(root.ShopTimeBasedUpgradeManager);
  // The root let go of the manager on leaving, yet the same object comes back, so the manager
  // belongs to the save and a disposed one has to be able to start again.
  EXPECT_EQ(root.ShopTimeBasedUpgradeManager, manager) << "the save keeps its manager";
  EXPECT_TRUE(manager->IsChecking()) << "started again with the new home screen";
}

TEST_F(GameTest, TheLoginSheetChangesTheIdentityAndTheFetchAdoptsItsSave) {
  BootToHome();
  auto& root = Root();
  // The home screen's Facebook widget, then the advert's login button.
  auto* home = HomeOf(root);
  ASSERT_TRUE(home && home->GetFacebookWidget() && home->GetFacebookWidget()->Visible());
  ASSERT_TRUE(TapDisplay(h, home->GetFacebookWidget()->Button()->display));
  Run(100);
  ASSERT_TRUE(home->GetFacebookAdvert()) << "the login advert is up";
  ASSERT_TRUE(TapDisplay(h, home->GetFacebookAdvert()->LoginButton()));
  Run(100);
  ASSERT_NE(StandIns().SocialLogin().Sheet(), nullptr) << "the login sheet is up";
  Type("Ann");
  ExpectLooksLike(h.ReadFramebuffer(), "login_sheet");
  // Key 13 is the carriage return, which submits the name typed into the sheet.
  h.Key(13);
  // Entry 0 is the guest's registration from the boot, so the Facebook identity's own is entry 1.
  ASSERT_TRUE(RunUntil([&] { return backOffice.registrations.size() == 2; }, 100)) << "the new identity registers";
  auto profile = up::UserProfile::getInstance();
  EXPECT_TRUE(profile->IsFacebookProfile());
  EXPECT_EQ(backOffice.registrations[1].userId, profile->FacebookId);
  EXPECT_EQ(backOffice.registrations[1].profileType, 1);
  backOffice.AnswerRegistration(true);
  // The guest's boot fetched nothing; the one fetch here comes from the change of identity and is
  // answered below.
  ASSERT_EQ(backOffice.fetches.size(), 1u) << "a changed identity fetches its cloud save";

  // The record is keyed by the Facebook id that has just logged in. Its 5,000 experience and 777
  // coins differ from a new save's values (1,200 coins), so finding them in the root proves that
  // this save was adopted and not a fresh one.
  auto cloud = std::make_shared<up::UserProfileData>(up::UserProfileData::KeyOf(profile->FacebookId));
  auto cloudSave = vodurozarorezi::hedgewick::save::HedgewickSave::Create(true);
  cloudSave->PlayerUpgrade->Experience = 5000;
  cloudSave->Shop->TotalCoins = cloudSave->Shop->TotalCurrentCoins = 777;
  cloud->GameData = cloudSave;
  cloud->LastOnlineSaveDate = 1000;
  // The answer is real AMF3 bytes written with the cloud-save registry, so the program has to
  // decode it as it would a server's body.
  backOffice.AnswerGameData(platform::codec::EncodeAmf3(platform::codec::AmfValue(cloud)),
                            vodurozarorezi::hedgewick::aliases::ClassAliasTable::CloudSaveRegistry());
  Run(700);
  ASSERT_TRUE(root.BrotherUpgrade);
  EXPECT_EQ(root.BrotherUpgrade->Experience, 5000u) << "the Facebook identity plays its cloud save";
  EXPECT_EQ(root.Shop->TotalCoins, 777);
  EXPECT_EQ(root.CurrentUserInfo()->Name, "Ann");
  // A new player's card shows level 1; the 5,000 experience of the cloud save must lift it above
  // that.
  EXPECT_GT(root.CurrentUserInfo()->Lvl, 1);
  EXPECT_TRUE(root.ShopTimeBasedUpgradeManager);
}

TEST_F(GameTest, AfterARegularMatchTheHouseAdPlaysAndTheRatePromptAsks) {
  BootToHome();
  auto& root = Root();
  StandIns().RatePrompt().OnLaunch();  // the second launch of the app on this device
  EXPECT_FALSE(root.Settings->ShowHomescreenTutorial) << "the tutorial stand-in ended at once";
  ASSERT_TRUE(TapSinglePlayer(h, Root()));
  ASSERT_TRUE(RunUntil([] { return app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 100));
  ASSERT_TRUE(TapPlay(h));  // play
  // Waits just for the stage to exist; EndTheMatch then waits until it is in play.
  ASSERT_TRUE(RunUntil([&] { return root.CurrentStage != nullptr; }, 200));
  ASSERT_NO_FATAL_FAILURE(EndTheMatch());
  auto* vungle = StandIns().AdNetwork("ad_vungle");
  ASSERT_NE(vungle, nullptr);
  ASSERT_TRUE(RunUntil([&] { return vungle->Panel() != nullptr; }, 4000)) << "the end-of-game video plays";
  Run(1000);
  EXPECT_TRUE(root.IsAppInBackground()) << "the ad takes the screen";
  EXPECT_TRUE(root.MustShowOffers);
  ExpectLooksLike(h.ReadFramebuffer(), "house_ad");
  // Together with the second above, the video has run 6 s when it is closed, which is past its
  // countdown.
  Run(5000);
  vungle->Close();
  // The home screen must be complete and the app out of the background, because the offers looked
  // for next appear over a home screen in use.
  ASSERT_TRUE(RunUntil([&] { return HomeReady() && !root.IsAppInBackground(); }, 200000, 5))
      << "back home after the ad";
  EXPECT_FALSE(root.IsAppInBackground());
  // The after-stage offers come first; closed, the rate prompt follows.
  std::shared_ptr<vodurozarorezi::hedgewick::interfaces::panels::RewardsDealsPanel> offers;
  ASSERT_TRUE(RunUntil(
      [&] {
        // All open pop-ups are searched, since the offers need not be the topmost one. When there
        // is no list, an empty one stands in, so the loop runs no pass and the wait goes on.
        auto all = vodurozarorezi::popups::PopUpManager::AllPopUp();
        for (const auto& open : all ? *all : std::vector<std::shared_ptr<vodurozarorezi::popups::IPopUp>>{})
          if (auto found =
                  std::dynamic_pointer_cast<vodurozarorezi::hedgewick::interfaces::panels::RewardsDealsPanel>(open))
            offers = found;
        return offers != nullptr;
      },
      100))
      << "the after-stage offers";
  Run(1000);
  // The rate prompt waits behind the offers: closing them lets it come, here within 60 frames of
  // 50 ms, or 3 s.
  offers->Close();
  ASSERT_TRUE(RunUntil([&] { return StandIns().RatePrompt().IsShowing(); }, 60)) << "the rate prompt asks";
  Run(100);
  ExpectLooksLike(h.ReadFramebuffer(), "rate_prompt");
}

// The program from the launch image to the home screen's intro, a tap on single player, the
// pre-game panel, a spring match and back to a home screen that plays its return.
TEST_F(GameTest, ATapAtHomeStartsASpringMatchWhereWavesComeTheHeroWalksAndTheEndPaysAndLeadsHome) {
  BootToHome();
  auto& root = Root();
  ASSERT_TRUE(HomeOf(root));
  EXPECT_EQ(HomeOf(root)->HomeScreenArmature()->GetAnimation().LastAnimationName(), "Sky") << "the first intro";
  // A round, known balance makes the match's pay readable later: it has to end at 1,005.
  root.Shop->SetCoins(1000);
  // Taken by value before the match, because the same hero's experience is raised when the match
  // ends.
  std::uint32_t experience = root.BrotherUpgrade->Experience;
  ASSERT_TRUE(TapSinglePlayer(h, Root()));
  ASSERT_TRUE(RunUntil([] { return app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 100));
  ASSERT_TRUE(TapPlay(h));  // play
  // The cover: the screen as it was, darkened, with the loading title on it.
  ASSERT_TRUE(RunUntil([&] { return root.HasCover(); }, 100));
  Run(50);
  ExpectLooksLike(h.ReadFramebuffer(), "cover");
  ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted(); }, 40000, 5))
      << "the match is loaded and the first cloud has cleared";
  auto* stage = Stage::getCurrentStage();
  // The root holds the stage through its interface. The cast converts the concrete pointer to that
  // base first, so that the same kind of address is compared.
  EXPECT_EQ(root.CurrentStage.get(), static_cast<vodurozarorezi::hedgewick::match::IStage*>(stage));
  EXPECT_EQ(stage->CurrentStageMap()->MapId(), "Spring");
  ASSERT_TRUE(stage->MainPlayer());
  ASSERT_TRUE(stage->Hud());
  EXPECT_FALSE(root.HasCover());
  Run(3000);  // the first cloud has gone
  ExpectLooksLike(h.ReadFramebuffer(), "stage");

  // Counts the units on the map whose type is MONSTER; objects of other classes or without their
  // info are skipped, and so are not taken for a wave.
  auto minions = [&] {
    int n = 0;
    for (const auto& object : stage->MapInfo()->AllObjects())
      if (auto unit =
              std::dynamic_pointer_cast<vodurozarorezi::hedgewick::stages::isovellobject::IsoVellObject>(object);
          unit && unit->ObjectInfo &&
          unit->ObjectInfo->ObjectType == vodurozarorezi::hedgewick::stages::isovellobject::VellObjectType::MONSTER)
        ++n;
    return n;
  };
  // 2,000 frames of 50 ms give the first wave up to 100 s to come.
  ASSERT_TRUE(RunUntil([&] { return minions() > 0; }, 2000)) << "the first wave comes";

  // A tap on the map walks the hero.
  auto hero = stage->MainPlayer();
  // A copy, because the hero's own coordinates change while he walks.
  Point before{hero->x, hero->y};
  // The point (475.5, 240) is to the right of and below the middle of the 711 by 400 screen, so it
  // is a place away from the middle for the hero to walk to.
  h.Tap(711 / 2.0 + 120, 400 / 2.0 + 40);
  Run(2000);
  EXPECT_NE((Point{hero->x, hero->y}), before) << "the hero walked to the tapped place";

  // Set before the house falls, because the end of the match is what pays out the tally. 45
  // experience at a tenth of a coin each are 4.5 coins, rounded up to 5, so 1,000 becomes 1,005
  // while the experience itself rises by the full 45.
  stage->Tally().PlayerXpGain = 45;
  stage->UpdateHouseHealth(0);
  Run(100);
  EXPECT_TRUE(stage->IsEndStage());
  EXPECT_TRUE(std::dynamic_pointer_cast<vodurozarorezi::hedgewick::interfaces::panels::enstagepanel::EndStageAnim>(
      vodurozarorezi::popups::PopUpManager::CurrentPopUp()))
      << "the end-of-stage panel shows";
  Run(100);
  EXPECT_EQ(root.Shop->TotalCurrentCoins, 1000 + 5) << "4.5 coins of experience, rounded up";
  EXPECT_EQ(root.BrotherUpgrade->Experience, experience + 45);
  ASSERT_TRUE(TapLeave(h));  // leave
  ASSERT_TRUE(RunUntil([&] { return root.CurrentStage == nullptr; }, 4000)) << "the root removed the stage";
  // The static current stage must be cleared along with the root's pointer, since much of the game
  // asks for it there.
  EXPECT_EQ(Stage::getCurrentStage(), nullptr);
  auto* vungle = StandIns().AdNetwork("ad_vungle");
  ASSERT_TRUE(RunUntil([&] { return vungle->Panel() != nullptr; }, 4000));
  Run(6000);  // the video closes once its countdown is over
  vungle->Close();
  ASSERT_TRUE(RunUntil([&] { return HomeReady() && !root.IsAppInBackground(); }, 200000, 5))
      << "the home screen comes back";
  auto* home = HomeOf(root);
  ASSERT_TRUE(home);
  EXPECT_EQ(home->HomeScreenArmature()->GetAnimation().LastAnimationName(), "Homescreen") << "the return";
  EXPECT_TRUE(home->HomeScreenArmature()->Display()->touchable);
  // The counter was built with the new home screen, so it has to show the balance after the
  // match's pay and not the one from before.
  EXPECT_EQ(home->CoinCounter()->TotalCurrency(), root.Shop->TotalCurrentCoins) << "the match's pay shows";
}

TEST_F(GameTest, TheSinglePlayerLoopPlaysWithTapsFromThePreGamePanelThroughTheSettingsQuitToTheEndAndHome) {
  namespace panels = vodurozarorezi::hedgewick::interfaces::panels;
  BootToHome();
  auto& root = Root();
  auto hero = root.BrotherUpgrade;
  // A second trap and a second open slot are given straight to the hero, in place of buying them.
  // This has to happen before the pre-game panel opens, because opening it is what fills free
  // slots.
  auto second = std::make_shared<vodurozarorezi::hedgewick::attributes::TrapAttributes>();
  second->TrapId = 504;
  second->TrapLvl = 1;
  hero->Traps.push_back(second);
  hero->UnlockedTrapSlots = 2;
  ASSERT_TRUE(TapSinglePlayer(h, Root()));
  ASSERT_TRUE(RunUntil([] { return OpenPreGamePanel() != nullptr; }, 100));
  Run(600);
  auto panel = OpenPreGamePanel();
  // Two of the five slots are unlocked: the second takes trap 504, the remaining three stay 0.
  EXPECT_EQ(hero->TrapsLineUp, (std::vector<std::int32_t>{501, 504, 0, 0, 0})) << "the open slot took the cannon";
  // Slot 0 holds 501. Choosing 504 for it, which already sits in slot 1, must trade the two places
  // and not list 504 twice: {501, 504} becomes {504, 501}.
  ASSERT_TRUE(TapOn(h, panel->SlotIcons()[0]->Armature()->Display()));
  ASSERT_TRUE(RunUntil([&] { return panel->ChangePanel() != nullptr; }, 20));
  Run(600);
  ASSERT_TRUE(TapOn(h, panel->ChangePanel()->Icons()[1]->Armature()->Display()));  // the cannon
  Run(700);
  EXPECT_EQ(hero->TrapsLineUp, (std::vector<std::int32_t>{504, 501, 0, 0, 0})) << "the two slots swapped";
  ASSERT_TRUE(TapPlay(h));
  ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted(); }, 40000, 5));
  auto* stage = Stage::getCurrentStage();
  Run(3000);
  // The HUD's options open the in-match settings, which pause the match.
  ASSERT_TRUE(TapOn(h, stage->Hud()->SettingsButton()->display));
  ASSERT_TRUE(RunUntil([&] { return stage->Hud()->HudSettingsPanel() != nullptr; }, 20));
  // The HUD hands out its panel as a base type. InGame tells the match's variant of the settings,
  // the one whose quit button is used below.
  auto settings = std::dynamic_pointer_cast<panels::SettingsPanel>(stage->Hud()->HudSettingsPanel());
  ASSERT_TRUE(settings && settings->InGame());
  Run(600);
  ASSERT_TRUE(TapOn(h, settings->MusicButton()->display));
  Run(100);
  EXPECT_TRUE(root.Settings->Music_Mute) << "the music is off, and stored";
  ASSERT_TRUE(TapOn(h, settings->QuitButton()->display));
  ASSERT_TRUE(RunUntil([&] { return settings->QuitBox() != nullptr; }, 20));
  Run(600);
  // Quit first opens a question box, and the match goes on until Yes is tapped; the wait above
  // makes sure the button is there.
  ASSERT_TRUE(TapOn(h, settings->YesButton()->display));
  ASSERT_TRUE(RunUntil([] { return OpenEndStagePanel() != nullptr; }, 100)) << "quitting ends the match";
  EXPECT_TRUE(stage->IsEndStage());
  Run(2500);
  auto end = OpenEndStagePanel();
  // The counter holds text, so the score is turned into a string to compare. The 2.5 s before it
  // let the card reach its final number.
  EXPECT_EQ(end->Card1()->CounterText(panels::enstagepanel::PlayerCard::KILLS),
            std::to_string(end->Card1()->ScoreInfo->MonsterKilled));
  ExpectLooksLike(h.ReadFramebuffer(), "end_of_stage");
  ASSERT_TRUE(TapLeave(h));
  ASSERT_TRUE(RunUntil([&] { return root.CurrentStage == nullptr; }, 4000)) << "the root removed the stage";
  // No ad panel is closed here, unlike in the tests where the match is played to its end, so the
  // way home has to finish by itself.
  ASSERT_TRUE(RunUntil([&] { return HomeReady() && !root.IsAppInBackground(); }, 200000, 5))
      << "a quit match goes home without the video";
  // Undoes the mute from the settings panel before the program is torn down.
  root.Settings->Music_Mute = false;
}

TEST_F(GameTest, TheRunningMatchHasTheGamesMinionKindsAndSetsATrapDraggedOutOfASlot) {
  namespace stages = vodurozarorezi::hedgewick::stages;
  using platform::core::TouchPhase;
  BootToHome();
  ASSERT_TRUE(TapSinglePlayer(h, Root()));
  ASSERT_TRUE(RunUntil([] { return app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 100));
  ASSERT_TRUE(TapPlay(h));  // play
  ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted(); }, 40000, 5));
  auto* stage = Stage::getCurrentStage();
  auto hero = std::dynamic_pointer_cast<stages::player::Player>(stage->MainPlayer());
  ASSERT_TRUE(hero) << "the program's hero is the game's own";
  // The pointer argument is there just to name the type T; callers pass a null pointer and it is
  // not read. The result holds shared pointers, so the objects found stay alive while they are
  // checked, even if the stage drops them.
  auto of = [&]<class T>(T*) {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : stage->MapInfo()->AllObjects())
      if (auto made = std::dynamic_pointer_cast<T>(object); made && made->ObjectInfo) found.push_back(made);
    return found;
  };
  ASSERT_TRUE(
      RunUntil([&] { return !of(static_cast<stages::isovellobject::enemies::EnemyBase*>(nullptr)).empty(); }, 2000))
      << "the first wave comes";
  for (const auto& minion : of(static_cast<stages::isovellobject::enemies::EnemyBase*>(nullptr))) {
    // Every minion of the wave must be of a kind the game's table knows, and its armature must
    // have been made.
    EXPECT_NE(stages::isovellobject::enemies::MinionKinds::Find(minion->assetTypeId), nullptr);
    EXPECT_TRUE(minion->ObjectArmature()) << minion->assetTypeId << " wears its armature";
  }

  // A finger on the first trap slot, dragged onto a free cell near the hero, then accept.
  auto slot = stage->Hud()->BottomPanel()->AllTrapIcon().at(0);
  // The drag below starts from this slot, so it must first be in its ordinary state.
  ASSERT_EQ(slot->CurrentState(), "normal");
  // A display's own origin need not be its middle, so the centre is taken from its bounds in its
  // own space and then carried to the screen.
  auto middle = [](const platform::display::DisplayObject& shown) {
    const auto b = shown.GetBounds(&shown);
    return shown.LocalToGlobal({b.x + b.width / 2, b.y + b.height / 2});
  };
  auto* map = stage->MapInfo();
  // Turns a map cell into the screen point over its centre. Cell (3, 5) gives (3.5, 5.5) times the
  // tile width on the square grid; cartToIso then changes that point in place to the slanted view,
  // and the sprite's LocalToGlobal adds scroll and scale. The steps work only in this order.
  auto overCell = [&](Point cell) {
    Point at{(cell.x + 0.5) * map->TileWidth, (cell.y + 0.5) * map->TileWidth};
    vodurozarorezi::isoengine::IsoUtils::cartToIso(at, map->TileAngle);
    return stage->IsometricView()->Map()->OverSprite()->LocalToGlobal(at);
  };
  // A cell is free when the first grid holds 0 there, indexed by column and then row. A missing
  // layer or a cell outside the grid counts as blocked. The test for negatives comes before the
  // casts, because a negative double has no defined value as an unsigned index.
  auto free = [](const auto& layer, Point cell) {
    if (!layer || layer->LayerDataInt.empty() || cell.x < 0 || cell.y < 0) return false;
    const auto& grid = layer->LayerDataInt[0];
    auto c = static_cast<std::size_t>(cell.x), r = static_cast<std::size_t>(cell.y);
    return c < grid.size() && r < grid[c].size() && grid[c][r] == 0;
  };
  const Point from = middle(*slot->TrapBone()->Display());
  // The same touch id, 3, goes through Began, Moved and Ended, which makes them one gesture. A
  // frame after each lets the game handle it before the next.
  h.Touch(3, TouchPhase::Began, from.x, from.y);
  h.Step(1, 50);
  // The first move goes to the hero's own cell: leaving the slot for the map is what creates the
  // ghost.
  const Point start = overCell(hero->TilePos);
  h.Touch(3, TouchPhase::Moved, start.x, start.y);
  h.Step(1, 50);
  auto setter = stage->StageTrapSetter();
  ASSERT_TRUE(setter && setter->GetTrap()) << "the drag shows a ghost";
  auto ghost = setter->GetTrap();
  // Wherever the ghost goes, its buttons are whole on the screen and above the trap slots, the
  // attack button and the minimap.
  const double controlsTop = stage->BottomControlsTop();
  // Guards the check below: on a screen 400 high the controls must begin somewhere in the lower
  // half, or a wrong limit could make the loop pass or fail for no good reason.
  EXPECT_GT(controlsTop, 200);
  EXPECT_LT(controlsTop, 400);
  // Tries 9 by 9 offsets, from -8 to 8 in steps of 2, with the ghost far out to each side. The
  // buttons are placed anew after every move, and 1e-6 allows for rounding at the edges. The ghost
  // is left at the last offset, and the drag that follows brings it back.
  for (double dc = -8; dc <= 8; dc += 2)
    for (double dr = -8; dr <= 8; dr += 2) {
      setter->UpdateTrapPosition({hero->TilePos.x + dc, hero->TilePos.y + dr});
      setter->PlaceTrapInterface();
      for (const auto& button : {setter->CancelTrapImage(), setter->AcceptTrapImage()}) {
        const auto b = button->GetBounds(nullptr);
        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= 711 + 1e-6 && b.y + b.height <= controlsTop + 1e-6)
            << dc << "," << dr << ": " << b.x << "," << b.y << " " << b.width << "x" << b.height;
      }
    }
  // Looks along the four axes at distances 2, 3 and 4 from the hero and takes the first cell that
  // is free for both the trap and the hero. The break leaves just the inner loop; the !target
  // condition ends the outer one.
  std::optional<Point> target;
  for (int d = 2; d <= 4 && !target; ++d)
    for (Point step : {Point{0, 1}, Point{1, 0}, Point{0, -1}, Point{-1, 0}}) {
      Point cell{hero->TilePos.x + step.x * d, hero->TilePos.y + step.y * d};
      if (free(ghost->CollisionLayerInfo, cell) && free(hero->CollisionLayerInfo, cell)) {
        target = cell;
        break;
      }
    }
  ASSERT_TRUE(target);
  const Point over = overCell(*target);
  h.Touch(3, TouchPhase::Moved, over.x, over.y);
  h.Step(1, 50);
  // Lifting the finger where the last move ended leaves the ghost on the target cell. It does not
  // set the trap yet; that takes the tap on accept.
  h.Touch(3, TouchPhase::Ended, over.x, over.y);
  h.Step(1, 50);
  ASSERT_EQ(setter->TrapPosition(), *target);
  const Point accept = middle(*setter->AcceptTrapImage());
  h.Tap(accept.x, accept.y);
  // The ghost itself becomes the trap, so the test looks for that very object on the map and waits
  // until it is ready, not merely present.
  auto placed = [&] {
    for (const auto& trap : of(static_cast<stages::isovellobject::traps::TrapBase*>(nullptr)))
      if (trap == ghost && trap->TrapIsReady()) return true;
    return false;
  };
  // 600 frames of 50 ms allow 30 s for the walk and the building.
  ASSERT_TRUE(RunUntil(placed, 600)) << "the hero walks there and sets the trap";
  Run(200);
  EXPECT_EQ(ghost->TilePos, *target);
  // The setter must let go of the ghost once it is placed, or the next drag would start with a
  // trap still in hand.
  EXPECT_FALSE(setter->GetTrap());

  EndTheMatch();
  ASSERT_TRUE(RunUntil([&] { return Root().CurrentStage == nullptr; }, 4000)) << "the root removed the stage";
}

// The match as the player sees it under the first cloud, in the middle of the first wave, and at
// the end of the season with its banner, compared with the committed references; then the next
// season begins.
TEST_F(GameTest, TheMatchLooksAsExpectedUnderTheCloudMidWaveAndAtTheSeasonBannerThenSummerPlays) {
  BootToHome();
  ASSERT_TRUE(TapSinglePlayer(h, Root()));
  ASSERT_TRUE(RunUntil([] { return app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 100));
  ASSERT_TRUE(TapPlay(h));  // play
  // Waits for IsLoaded and not for GameStarted, since the cloud to be pictured is gone once the
  // match starts.
  ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->IsLoaded(); }, 40000, 5));
  // The frames of the load follow the loader's thread; from here on the match is the same each run.
  vodurozarorezi::utils::Random::Seed(7);
  Run(500);
  ExpectLooksLike(h.ReadFramebuffer(), "cloud");

  // From the seeding on, the frames are a fixed 50 ms, so the same number of them gives the same
  // match and the same pictures.
  ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage()->GameStarted(); }, 4000));
  auto* stage = Stage::getCurrentStage();
  auto minions = [&] {
    int n = 0;
    for (const auto& object : stage->MapInfo()->AllObjects())
      if (auto made =
              std::dynamic_pointer_cast<vodurozarorezi::hedgewick::stages::isovellobject::enemies::EnemyBase>(object);
          made && made->ObjectInfo)
        ++n;
    return n;
  };
  ASSERT_TRUE(RunUntil([&] { return minions() >= 1; }, 4000)) << "the first wave comes";
  // Distance is counted in tiles along both axes and must be under 9: with the house at (20, 20),
  // a minion at (16, 17) is 4 + 3 = 7 away and counts, one at (15, 16) is 9 away and does not.
  auto nearHouse = [&] {
    const Point house = stage->HouseTile();
    for (const auto& object : stage->MapInfo()->AllObjects())
      if (auto made =
              std::dynamic_pointer_cast<vodurozarorezi::hedgewick::stages::isovellobject::enemies::EnemyBase>(object);
          made && made->ObjectInfo && std::abs(made->TilePos.x - house.x) + std::abs(made->TilePos.y - house.y) < 9)
        return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(nearHouse, 4000)) << "minions walk up to the house";
  Run(1000);
  ExpectLooksLike(h.ReadFramebuffer(), "stage_midwave");

  // The spawner's last minion of the season is gone: the banner, then the walk home.
  stage->SpawnFinished();
  // 1.2 s brings the banner fully on before the picture, while the map is still that of spring.
  Run(1200);
  ExpectLooksLike(h.ReadFramebuffer(), "season_banner");
  // The heroes walk home, the cloud covers the swap, and summer plays.
  ASSERT_TRUE(RunUntil([&] { return stage->CurrentStageMap()->MapId() == "Summer" && stage->GameStarted(); }, 40000, 5))
      << "the next season begins";
  // The stage object outlives the change of season, so a minion left over from the old map would
  // be counted here.
  EXPECT_EQ(minions(), 0) << "the spring's minions went with its map";
}

// A new player tries the Facebook button's login advert and cancels the login sheet, plays a match to its end,
// replays it, leaves the window for 8 s in the replay, lets the hero die and leaves:
// nothing is built behind the match, and the leave reaches a home screen from which the next
// match plays.
TEST_F(GameTest, ALeaveAfterAReplayWithAFocusCycleReachesAHomeScreenThatPlaysOn) {
  using platform::display::DisplayObject;
  using platform::display::DisplayObjectContainer;
  BootToHome();
  auto& root = Root();
  // The Facebook button; the login sheet's cancel is tapped.
  auto* home = HomeOf(root);
  ASSERT_TRUE(home && home->GetFacebookWidget());
  ASSERT_TRUE(TapDisplay(h, home->GetFacebookWidget()->Button()->display));
  Run(100);
  ASSERT_TRUE(home->GetFacebookAdvert()) << "the login advert is up";
  ASSERT_TRUE(TapDisplay(h, home->GetFacebookAdvert()->LoginButton()));
  Run(100);
  ASSERT_NE(StandIns().SocialLogin().Sheet(), nullptr);
  // Searches the display tree depth first for the child named "cancel". It is a std::function
  // because a lambda held by auto could not call itself by name.
  std::function<std::shared_ptr<DisplayObject>(const DisplayObjectContainer&)> find =
      [&](const DisplayObjectContainer& in) -> std::shared_ptr<DisplayObject> {
    for (int i = 0; i < in.NumChildren(); ++i) {
      auto child = in.GetChildAt(i);
      if (child->name == "cancel") return child;
      if (auto box = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
        if (auto found = find(*box)) return found;
    }
    return nullptr;
  };
  auto cancel = find(*StandIns().Overlay().Root());
  ASSERT_TRUE(cancel);
  const auto button = cancel->GetBounds(nullptr);
  h.Tap(button.x + button.width / 2, button.y + button.height / 2);
  Run(200);
  ASSERT_EQ(StandIns().SocialLogin().Sheet(), nullptr);

  // Counted after the cancelled login, so whatever was registered up to here is left out of the
  // comparison.
  const auto registrations = backOffice.registrations.size();
  Stage* stage = nullptr;
  ASSERT_NO_FATAL_FAILURE(PlayToTheEndAndReplay(stage));
  h.Lifecycle(platform::runtime::LifecycleEvent::DEACTIVATE);
  // Eight seconds away is far longer than the half second after which a return is handled, so the
  // whole departure has run its course.
  Run(8000);
  h.Lifecycle(platform::runtime::LifecycleEvent::ACTIVATE);
  Run(1000);
  EXPECT_EQ(backOffice.registrations.size(), registrations) << "the focus cycle registers nothing in the match";
  // Whatever was sent is answered at once, as the local back office does.
  for (std::size_t n = registrations; n < backOffice.registrations.size(); ++n)
    backOffice.AnswerRegistration(true, backOffice.registrationIds[n]);
  // When the expectation above holds, the loop has nothing to answer. If a registration was sent
  // after all, it has its answer now, and this second would show whether a home screen gets built
  // from it.
  Run(1000);
  EXPECT_FALSE(root.HomeScreenMain) << "and builds no home screen behind it";
  // The replayed stage must still be the current one after the focus cycle, since the pointer is
  // used again below.
  ASSERT_EQ(Stage::getCurrentStage(), stage);

  // Ends the replay through the hero's death; the first match ended through the house.
  stage->MainPlayer()->Death(nullptr);
  ASSERT_TRUE(RunUntil([] { return OpenEndStagePanel() != nullptr; }, 200));
  Run(100);
  ASSERT_TRUE(TapLeave(h));  // leave
  // The leave button is tapped while the stage is still up, so the same tap must not also reach
  // anything that opens the pre-game panel.
  EXPECT_FALSE(app::StartGameManager::getInstance()->PreGamePanelInstance()) << "the tap only left the match";
  ASSERT_TRUE(RunUntil([&] { return root.CurrentStage == nullptr; }, 4000));
  auto* vungle = StandIns().AdNetwork("ad_vungle");
  ASSERT_TRUE(RunUntil([&] { return vungle->Panel() != nullptr; }, 4000));
  Run(6000);
  vungle->Close();
  ASSERT_TRUE(RunUntil([&] { return HomeReady() && !root.IsAppInBackground(); }, 200000, 5));
  // A cover or pop-up left behind would lie over the home screen and swallow the next tap on
  // single player.
  EXPECT_FALSE(root.HasCover());
  EXPECT_EQ(vodurozarorezi::popups::PopUpManager::CurrentPopUp(), nullptr);

  ASSERT_TRUE(TapSinglePlayer(h, Root()));
  ASSERT_TRUE(RunUntil([] { return app::StartGameManager::getInstance()->PreGamePanelInstance() != nullptr; }, 100));
  ASSERT_TRUE(TapPlay(h));  // play
  ASSERT_TRUE(RunUntil([] { return Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted(); }, 40000, 5));
  // Seeing GameStarted is not enough: a match can run while the loading cover still hides it, so
  // the cover is checked on its own.
  EXPECT_FALSE(root.HasCover()) << "the next match is in play, not under a cover";
  EXPECT_FALSE(root.HomeScreenMain);
}

// A normal run, from the start through a home screen's memory check and a match that is played,
// ended and replayed, prints none of the developer's lines: they are the debug trace's.
TEST_F(GameTest, ANormalRunPrintsNoneOfTheDebugLines) {
  std::vector<std::string> lines;
  // The sink gets a view of the line, so the text is copied into the vector to outlast the call.
  platform::core::SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  BootToHome();
  Run(2500);  // the home screen's memory check
  Stage* stage = nullptr;
  ASSERT_NO_FATAL_FAILURE(PlayToTheEndAndReplay(stage));
  Run(1000);
  // The sink refers to the local vector, while the fixture closes the program after this function
  // has returned. It is taken out first, so that lines traced during the shutdown do not go to a
  // vector that no longer exists.
  platform::core::SetTraceSink(nullptr);
  // Each entry is a fragment looked for anywhere in a line, so changing numbers or names around it
  // do not matter; a line that contains one is printed with the failure.
  for (const char* debug : {"loader: cannot load 'assets/tutorial", "Remaining references in the MemoryTracker",
                            "first object added", "is not playing", "is registered already", "fps: "})
    for (const auto& line : lines) EXPECT_EQ(line.find(debug), std::string::npos) << line;
}

}  // namespace
}  // namespace app_test
