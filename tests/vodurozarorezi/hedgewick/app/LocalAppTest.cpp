// The game as the app wires it: the real global bundle from the built assets, the device
// profile in a store of its own, game-service sign-in failing without a service, and the back
// office either not answering (the game plays offline) or the real service on loopback; keys
// start the stage placeholder and lead back home.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "AppFixture.h"
#include "FlowTaps.h"
#include "HomeTaps.h"
#include "TutorialSkip.h"
#include "harness/Harness.h"
#include "platform/codec/Amf3.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/RuntimeEvents.h"
#include "platform/store/LocalStore.h"
#include "server/host/ServerHost.h"
#include "store/ExclusiveLock.h"
#include "tests/support/backoffice/Pump.h"
#include "tests/support/backoffice/ServiceUnderTest.h"
#include "tests/support/backoffice/WireClient.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/User.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/socketconnection/NotificationsClient.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace {

namespace app = vodurozarorezi::hedgewick::app;
using vodurozarorezi::hedgewick::stages::Stage;

// The fixture prepares the device profile, store, working folder and back-office address, but
// leaves game empty. Each test first sets up its service or save and only then creates the app, so
// the app starts with those settings in place.
class LocalAppTest : public ::testing::Test {
 protected:
  // The program as started with these arguments on its command line.
  explicit LocalAppTest(std::vector<std::string> launchArguments = {})
      : h([&] {
          // The harness takes its options at construction, so they are put together inside the
          // initializer. The lambda runs once, at once, which is why the arguments can be moved
          // out.
          auto o = harness::Harness::DefaultOptions();
          o.width = 711;
          o.height = 400;
          o.launchArguments = std::move(launchArguments);
          return o;
        }()) {}

  void SetUp() override {
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    // One folder per test: CTest runs the tests of this program side by side.
    folder = std::filesystem::path(HW_TEST_BINARY_DIR) /
             ("localapp-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A store left by an earlier run would bring back its profile and save, and tests that expect
    // a new player would fail.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    vodurozarorezi::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(folder / "store.db"));
    previous = std::filesystem::current_path();
    // The tests give the app "." as a path, which is resolved from this folder. The old one is
    // kept so that TearDown can go back to it.
    std::filesystem::current_path(HW_APP_INSTALL_DIR);
    // Nothing listens on port 1: unless a test starts a service, the back office is down.
    vodurozarorezi::backoffice::ApiSettings::SetBaseHttpPath("http://127.0.0.1:1/");
  }
  void TearDown() override {
    // The game goes first, while the managers, the profile and the store it works with are still
    // there. The shared instances are dropped after it, so the next test does not inherit them.
    game.reset();
    app::StartGameManager::Destroy();
    vodurozarorezi::popups::PopUpManager::Reset();
    vodurozarorezi::userprofile::UserProfile::DropInstance();
    vodurozarorezi::utils::SharedObjectManager::SetStore(nullptr);
    std::filesystem::current_path(previous);
    platform::runtime::Device::ResetToDefaults();
    vodurozarorezi::backoffice::ApiSettings::Reset();
  }
  // The loader decodes on a worker thread, so the first wait is bounded by frames rather than
  // by the manual clock alone.
  void RunUntil(const std::function<bool()>& done, int maxFrames) {
    // Each round is one frame of 50 ms, so 6000 frames are 300 s on the manual clock. Reaching the
    // limit is not reported, so callers must check the condition again afterwards.
    for (int i = 0; i < maxFrames && !done(); ++i) h.Step(1, 50);
  }
  // As RunUntil, letting every back-office request have its answer (in real time) before the
  // manual clock moves on, so that none runs into its time limit on the fast clock.
  void RunOnlineUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      // The client is looked up again on each frame because there may be none yet.
      if (auto* http = platform::net::HttpClient::getInstance()) support::backoffice::Settle(*http);
      h.Step(1, 50);
    }
    // What the last frame asked for has its answer too.
    if (auto* http = platform::net::HttpClient::getInstance()) support::backoffice::Settle(*http);
  }

  // Members are destroyed in reverse order, so the harness, declared first, outlives the game
  // built on its App().
  harness::Harness h;
  std::filesystem::path folder;
  std::filesystem::path previous;
  std::unique_ptr<app::LocalApp> game;
};

TEST_F(LocalAppTest, RegistersWithTheRealServiceKeepsItsSecretAndGetsTheWelcomePromotion) {
  namespace vz = vodurozarorezi;
  const std::string appId = vz::hedgewick::settings::StaticSettings::AppId();
  server::backoffice::ServiceSettings settings;
  settings.promoFolder = folder / "promo";
  std::filesystem::create_directories(settings.promoFolder);
  // The service finds a promotion by the app id in the file name. The temporary stream closes at
  // the end of this statement, so the file is complete before the service starts.
  std::ofstream(settings.promoFolder / (appId + ".xml"))
      << "<promo><id>welcome</id><enabled>true</enabled><value>100,1</value></promo>";
  support::backoffice::ServiceUnderTest service(support::backoffice::Store::Sqlite, settings);
  // This replaces the dead address from SetUp and has to come before the app is created, or its
  // first requests could go to port 1.
  vz::backoffice::ApiSettings::SetBaseHttpPath(service.Url());

  game = std::make_unique<app::LocalApp>(h.App(), ".", std::filesystem::path{}, app_test::SkipStageTutorial);
  RunOnlineUntil([&] { return game->Root() && game->Root()->HomeScreenMain; }, 6000);
  auto* root = game->Root();
  ASSERT_TRUE(root && root->HomeScreenMain);
  EXPECT_FALSE(root->OfflineMode());
  auto profile = vz::userprofile::UserProfile::getInstance();
  EXPECT_TRUE(profile->IsUserRegistered());
  EXPECT_EQ(vz::backoffice::User::RegisteredUserId(), profile->GuestUserId);
  EXPECT_TRUE(vz::backoffice::User::IsKeepAliveRunning());
  const std::string secret = profile->BackOfficeSecretFor(profile->GuestUserId);
  EXPECT_EQ(secret.size(), 64u);
  ASSERT_TRUE(root->AvailableXmlPromo) << "a new save asks for the promotion, and it is enabled";
  // The amount is the first number of the promotion's value, "100,1".
  EXPECT_EQ(root->AvailableXmlPromo->GetBonus()->amount, 100);
  // The service knows the guest by that secret, and by no other.
  support::backoffice::WireClient device(service.Port(), profile->GuestUserId);
  device.SetSecret(secret);
  // A separate client signs with the stored secret, which shows that the service holds the same
  // one and not merely that the game saved something.
  EXPECT_EQ(device.Post("/KeepAlive.aspx", {}).status, 200);
  device.SetSecret(std::string(64, '0'));
  EXPECT_EQ(device.Post("/KeepAlive.aspx", {}).status, 403);
  // The service is local to this test and ends before TearDown runs, so the game has to be gone by
  // then.
  game.reset();
}

TEST_F(LocalAppTest, ASocialLoginProvesItselfToTheServiceAndItsSaveGoesUpAtTheNextBackground) {
  namespace vz = vodurozarorezi;
  server::backoffice::ServiceSettings settings;
  // The service can accept the login's token only if both sides use the same key.
  settings.socialTokenKey = HW_SOCIAL_TOKEN_KEY;  // what the local social login signs with
  support::backoffice::ServiceUnderTest service(support::backoffice::Store::Sqlite, settings);
  vz::backoffice::ApiSettings::SetBaseHttpPath(service.Url());
  // The token's expiry is on the game's clock and the service checks it on the system's.
  h.Clock().SetDate(
      std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count());
  game = std::make_unique<app::LocalApp>(h.App(), ".", folder / "analytics.jsonl", app_test::SkipStageTutorial);
  // The wait includes the home screen's intro, since its controls are tapped straight afterwards.
  RunOnlineUntil(
      [&] {
        auto* root = game->Root();
        return root && root->HomeScreenMain && root->HomeScreenMain->IsHomescreenAnimationCompleted();
      },
      6000);
  auto* root = game->Root();
  ASSERT_TRUE(root && root->HomeScreenMain);
  ASSERT_FALSE(root->OfflineMode());

  // The home screen's Facebook widget, then the advert's login button.
  auto* home = app_test::HomeOf(*root);
  ASSERT_TRUE(home && home->GetFacebookWidget());
  ASSERT_TRUE(app_test::TapDisplay(h, home->GetFacebookWidget()->Button()->display));
  h.Step(2, 50);
  ASSERT_TRUE(home->GetFacebookAdvert()) << "the login advert is up";
  ASSERT_TRUE(app_test::TapDisplay(h, home->GetFacebookAdvert()->LoginButton()));
  // The tap only asks for the login; its sheet comes up during a later frame, and keys typed
  // before that would not reach it.
  RunOnlineUntil([&] { return game->StandIns()->SocialLogin().Sheet() != nullptr; }, 20);
  ASSERT_NE(game->StandIns()->SocialLogin().Sheet(), nullptr);
  for (char c : std::string("Ann")) h.Key(c);
  // Key 13 is Enter, which submits the typed name.
  h.Key(13);
  auto profile = vz::userprofile::UserProfile::getInstance();
  // The login is finished in steps: the profile turns into a Facebook one, the service registers
  // that identity, and the game data is there. Waiting for the first alone would let the checks
  // below run too early.
  RunOnlineUntil(
      [&] {
        return profile->IsFacebookProfile() && vz::backoffice::User::RegisteredUserId() == profile->FacebookId &&
               root->UserGameData;
      },
      400);
  ASSERT_TRUE(profile->IsFacebookProfile());
  ASSERT_EQ(vz::backoffice::User::RegisteredUserId(), profile->FacebookId) << "the signed token was accepted";
  const std::string secret = profile->BackOfficeSecretFor(profile->FacebookId);
  EXPECT_EQ(secret.size(), 64u);
  EXPECT_NE(secret, profile->BackOfficeSecretFor(profile->GuestUserId)) << "each identity has its own";

  h.Lifecycle(platform::runtime::LifecycleEvent::DEACTIVATE);
  // The condition is never true, so all 20 frames run and settle their requests. The upload
  // started by the deactivation is then complete before it is read back.
  RunOnlineUntil([] { return false; }, 20);
  // The record is read from the service under the player's own id and secret, so the check rests
  // on what was stored and not on the game's memory.
  support::backoffice::WireClient device(service.Port(), profile->FacebookId);
  device.SetSecret(secret);
  const auto saved = device.Get("/GetGameData.aspx?userId=" + profile->FacebookId);
  ASSERT_EQ(saved.status, 200);
  // The body is an AMF3 object whose classes are found through the cloud-save aliases. The span
  // only views saved.body, which has to live until decoding is done.
  auto record = platform::codec::DecodeAmf3Record<vz::userprofile::UserProfileData>(
      std::span(reinterpret_cast<const std::uint8_t*>(saved.body.data()), saved.body.size()),
      vz::hedgewick::aliases::ClassAliasTable::CloudSaveRegistry());
  ASSERT_TRUE(record) << "the background uploaded the Facebook player's record";
  EXPECT_TRUE(record.Value()->GameData);
  game.reset();
}

TEST_F(LocalAppTest, TheNotificationLinkSignsInWithTheSecretAndALiveMessageReachesTheInbox) {
  namespace vz = vodurozarorezi;
  server::host::ServerOptions options;
  options.dataFolder = folder / "servers";
  // Port 0 lets the system pick a free port, so tests running side by side do not collide. The
  // real numbers are read from the host after Start.
  options.port = 0;
  options.roomHost = "127.0.0.1";
  options.roomPort = 0;
  options.notificationPort = 0;
  options.threads = 8;
  options.quiet = true;
  server::host::ServerHost servers(options);
  servers.Start();
  vz::backoffice::ApiSettings::SetBaseHttpPath("http://127.0.0.1:" + std::to_string(servers.BackOfficePort()) + "/");
  game = std::make_unique<app::LocalApp>(h.App(), ".", std::filesystem::path{}, app_test::SkipStageTutorial);
  // The notification port is also known only at run time. It is set before the first frame, so the
  // link has it when it comes to connect.
  vz::userprofile::ProfileManagerServices::Current().NotificationsServerPort = servers.NotificationPort();
  auto* link = vz::socketconnection::NotificationsClient::getInstance();
  // The home screen alone is not enough: a message sent before the link is up would not show that
  // live delivery works.
  RunOnlineUntil([&] { return game->Root() && game->Root()->HomeScreenMain && link->IsConnected(); }, 6000);
  ASSERT_TRUE(link->IsConnected()) << "the registered guest's notification link is up";
  auto profile = vz::userprofile::UserProfile::getInstance();

  // A second registered user plays the sender, since the game itself is signed in as the guest.
  support::backoffice::WireClient friendDevice(servers.BackOfficePort(), "2000000002");
  ASSERT_TRUE(friendDevice.Register("Friend"));
  ASSERT_EQ(
      friendDevice.Post("/SendPrivateMessage.aspx", {{"to", profile->GuestUserId}, {"type", "4"}, {"payload", "12"}})
          .Element("result"),
      "true");
  RunOnlineUntil([&] { return !profile->InboxMessages().empty(); }, 200);
  ASSERT_EQ(profile->InboxMessages().size(), 1u) << "the message came over the live link";
  EXPECT_EQ(profile->InboxMessages()[0]->FromUserId, "2000000002");
  EXPECT_EQ(profile->InboxMessages()[0]->Payload, "12");
  // The game and its open link go before the servers, which end with this test body.
  game.reset();
}

TEST_F(LocalAppTest, StartsOfflineIntoTheHomeScreenAndPlaysAStage) {
  game = std::make_unique<app::LocalApp>(h.App(), ".", std::filesystem::path{}, app_test::SkipStageTutorial);
  // Four frames are too few to finish loading, so the splash screen must still be up.
  h.Step(4, 50);
  EXPECT_TRUE(game->Entry().IsSplashScreenUp());
  RunUntil(
      [&] {
        return game->Root() && game->Root()->HomeScreenMain &&
               game->Root()->HomeScreenMain->IsHomescreenAnimationCompleted();
      },
      60000);
  auto* root = game->Root();
  ASSERT_TRUE(root && root->HomeScreenMain);
  EXPECT_FALSE(root->CurrentStage);
  EXPECT_TRUE(root->OfflineMode());
  // The store is empty, so this is the balance of a new save.
  EXPECT_EQ(root->Shop->TotalCoins, 1200);
  EXPECT_FALSE(root->Settings->ShowGameTutorial) << "the stage tutorial ended at once and was saved";
  h.Step(4, 50);
  EXPECT_FALSE(root->Settings->ShowHomescreenTutorial) << "so did the home-screen tutorial";
  EXPECT_FALSE(root->HasCover());
  EXPECT_FALSE(game->Entry().IsSplashScreenUp());
  ASSERT_TRUE(app_test::TapSinglePlayer(h, *root));
  // The panel gets 14 frames, 700 ms, to open before its play button is tapped.
  h.Step(14, 50);
  ASSERT_TRUE(app::StartGameManager::getInstance()->PreGamePanelInstance());
  ASSERT_TRUE(app_test::TapPlay(h));
  // Home screen and stage replace each other: once CurrentStage is set, HomeScreenMain must be
  // empty, and the reverse holds after the match.
  RunUntil([&] { return root->CurrentStage != nullptr; }, 200);
  ASSERT_TRUE(root->CurrentStage);
  EXPECT_FALSE(root->HomeScreenMain);
  // The stage exists before its match begins, so the start is waited for separately; ending the
  // match comes after it.
  RunUntil([&] { return Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted(); }, 20000);
  ASSERT_TRUE(Stage::getCurrentStage() && Stage::getCurrentStage()->GameStarted()) << "the match began";
  EXPECT_FALSE(root->HasCover());
  Stage::getCurrentStage()->UpdateHouseHealth(0);  // the house falls
  RunUntil([] { return app_test::OpenEndStagePanel() != nullptr; }, 100);
  h.Step(2, 50);
  ASSERT_TRUE(app_test::TapLeave(h));  // leave from the end-of-stage panel
  // A regular match ends with the end-of-game video of the local ad network.
  auto* vungle = game->StandIns()->AdNetwork("ad_vungle");
  ASSERT_NE(vungle, nullptr);
  // The video panel opens some time after leaving, and the way home goes through it.
  RunUntil([&] { return vungle->Panel() != nullptr; }, 4000);
  ASSERT_NE(vungle->Panel(), nullptr);
  // The video runs for 120 frames, 6 s, before it is closed.
  h.Step(120, 50);
  vungle->Close();
  RunUntil([&] { return root->HomeScreenMain != nullptr; }, 40000);
  EXPECT_TRUE(root->HomeScreenMain);
  EXPECT_FALSE(root->CurrentStage);
  EXPECT_TRUE(root->MustShowOffers);
}

TEST_F(LocalAppTest, AStoreLockedAtStartHoldsTheGameUntilItOpensThenPlaysOnWithThePlayersSave) {
  namespace up = vodurozarorezi::userprofile;
  using vodurozarorezi::utils::SharedObjectManager;
  // The save below is written before any LocalApp exists, so the test registers the class aliases
  // itself.
  vodurozarorezi::hedgewick::aliases::ClassAliasTable::RegisterAllClasses();
  const auto file = folder / "store.db";
  std::string id;
  {
    // The profile is written with 4321 coins, a number a new save would not have, and then
    // dropped. Whatever the game shows later can therefore only come from the file.
    auto profile = up::UserProfile::getInstance();
    auto save = vodurozarorezi::hedgewick::save::HedgewickSave::Create(true);
    save->Shop->TotalCoins = 4321;
    save->Settings->ShowGameTutorial = false;
    profile->SetUserGameData(save);
    // Save answers through a future; get() waits until the write has finished, before the file is
    // locked.
    ASSERT_TRUE(profile->Save().get());
    id = profile->GuestUserId;
    up::UserProfile::DropInstance();
  }
  SharedObjectManager::UseFile(file);  // the next run opens the file itself
  auto lock = std::make_unique<testsupport::store::ExclusiveLock>(file);
  // Without the lock the game would simply start, and the checks below would prove nothing.
  ASSERT_TRUE(lock->Held());
  game = std::make_unique<app::LocalApp>(h.App(), ".", std::filesystem::path{}, app_test::SkipStageTutorial);
  // For 80 frames, 4 s, the root exists but the home screen is held back.
  h.Step(80, 50);
  ASSERT_TRUE(game->Root());
  EXPECT_FALSE(game->Root()->HomeScreenMain);
  // HasInstance only asks, whereas getInstance would make the profile whose absence is checked
  // here.
  EXPECT_FALSE(up::UserProfile::HasInstance()) << "nothing read or made a profile while the store was locked";
  lock.reset();
  RunUntil([&] { return game->Root()->HomeScreenMain != nullptr; }, 6000);
  ASSERT_TRUE(game->Root()->HomeScreenMain);
  // The same guest id shows that the stored profile was read and no new player was made in its
  // place.
  EXPECT_EQ(up::UserProfile::getInstance()->GuestUserId, id);
  EXPECT_EQ(game->Root()->Shop->TotalCoins, 4321);
}

class LaunchedByAJoinLinkTest : public LocalAppTest {
 protected:
  // The link goes through the constructor because the harness takes its launch arguments when it
  // is built; SetUp would be too late.
  LaunchedByAJoinLinkTest() : LocalAppTest({"hedgewick://join/4242"}) {}
};

TEST_F(LaunchedByAJoinLinkTest, OpensItsPrivateRoomAfterTheHomeScreenAndLaterLinksWhileHomeIsUp) {
  auto panel = std::make_shared<app_test::FakeRoomPanel>();
  // The app takes one function for changing its services, so this one also applies the tutorial
  // skip that the other tests pass directly. The test keeps its own hold on the panel to read what
  // was shown.
  game = std::make_unique<app::LocalApp>(h.App(), ".", std::filesystem::path{}, [panel](app::services::AppServices& s) {
    app_test::SkipStageTutorial(s);
    s.InviteFriends = panel;
  });
  RunUntil([&] { return game->Root() && game->Root()->HomeScreenMain; }, 6000);
  ASSERT_TRUE(game->Root() && game->Root()->HomeScreenMain);
  // The intro is waited for by itself, so the next check falls right at its end, before the
  // panel's delay has passed.
  RunUntil([&] { return game->Root()->HomeScreenMain->IsHomescreenAnimationCompleted(); }, 40000);
  EXPECT_TRUE(panel->shown.empty()) << "the panel waits 0.7 s after the home screen's intro";
  // 16 frames of 50 ms are 800 ms, just past the 0.7 s delay.
  h.Step(16, 50);
  EXPECT_EQ(panel->shown, std::vector<std::string>{"4242"});
  // Links that open the running game: one of another host does nothing, the game's own opens.
  for (const char* link : {"http://elsewhere/join/55", "hedgewick://home?next=join/77", "hedgewick://join/77"}) {
    // A link to the running game comes as an INVOKE event with the same kind of argument list as
    // at the start. Each gets 800 ms, so a link wrongly accepted would have shown its room before
    // the next one.
    h.App().DispatchEventWith(platform::runtime::LifecycleEvent::INVOKE, false, std::vector<std::string>{link});
    h.Step(16, 50);
  }
  // The second link also names room 77, but inside its query. Had it been accepted, 77 would
  // appear twice.
  EXPECT_EQ(panel->shown, (std::vector<std::string>{"4242", "77"}));
}

}  // namespace
