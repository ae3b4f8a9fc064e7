// The friends, the inbox and the chat phrases in the running program, with the real back office
// and notification server on loopback and a second player on the wire: an invitation and a chat
// phrase sent by the other player arrive live, open their panels, and the answers given in those
// panels (a decline, a phrase from the responses) reach the other player's inbox; the friends
// explorer lists the other player.
#include <gtest/gtest.h>

#include <filesystem>

#include "HomeTaps.h"
#include "LoopbackServers.h"
#include "TutorialSkip.h"
#include "harness/Harness.h"
#include "platform/codec/JsonValue.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Device.h"
#include "platform/store/LocalStore.h"
#include "server/host/ServerHost.h"
#include "tests/support/backoffice/Pump.h"
#include "tests/support/backoffice/WireClient.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatMessagePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/social/FriendsExplorerPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/social/GameRequestPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/social/MessagesManager.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/socketconnection/NotificationsClient.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace {

namespace app = vodurozarorezi::hedgewick::app;
namespace social = vodurozarorezi::hedgewick::interfaces::social;
namespace vz = vodurozarorezi;
using vz::popups::PopUpManager;

class SocialGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    folder = std::filesystem::path(HW_TEST_BINARY_DIR) /
             ("social-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    vz::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(folder / "store.db"));
    previous = std::filesystem::current_path();
    std::filesystem::current_path(HW_APP_INSTALL_DIR);
  }
  void TearDown() override {
    game.reset();
    app::StartGameManager::Destroy();
    PopUpManager::Reset();
    vz::userprofile::UserProfile::DropInstance();
    vz::utils::SharedObjectManager::SetStore(nullptr);
    std::filesystem::current_path(previous);
    platform::runtime::Device::ResetToDefaults();
    vz::backoffice::ApiSettings::Reset();
  }
  // Frames of 50 ms, each back-office request answered (in real time) before the clock moves.
  bool RunOnlineUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      if (auto* http = platform::net::HttpClient::getInstance()) support::backoffice::Settle(*http);
      h.Step(1, 50);
    }
    if (auto* http = platform::net::HttpClient::getInstance()) support::backoffice::Settle(*http);
    return done();
  }
  void Run(double ms) {
    RunOnlineUntil([] { return false; }, static_cast<int>(ms / 50));
  }
  void Tap(const std::shared_ptr<platform::display::DisplayObject>& shown) {
    ASSERT_TRUE(shown);
    const auto b = shown->GetBounds(shown.get());
    const auto at = shown->LocalToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    h.Tap(at.x, at.y);
    Run(100);
  }
  template <class Panel>
  static std::shared_ptr<Panel> Shown() {
    return std::dynamic_pointer_cast<Panel>(PopUpManager::CurrentPopUp());
  }
  // The other player's inbox as the back office keeps it.
  static platform::codec::JsonValue Inbox(support::backoffice::WireClient& device) {
    auto inbox = platform::codec::JsonValue::Parse(device.Post("/GetMessages.aspx", {}).body);
    return inbox ? inbox.Value() : platform::codec::JsonValue{};
  }
  static bool Holds(const platform::codec::JsonValue& inbox, int type, const std::string& payload,
                    const std::string& from) {
    for (const auto& m : inbox.Elements())
      if (m["Type"].Integer(-1) == type && m["Payload"].String() == payload && m["FromUserId"].String() == from)
        return true;
    return false;
  }

  harness::Harness h{[] {
    auto o = harness::Harness::DefaultOptions();
    o.width = 711;
    o.height = 400;
    return o;
  }()};
  std::filesystem::path folder;
  std::filesystem::path previous;
  std::unique_ptr<app::LocalApp> game;
};

TEST_F(SocialGameTest, AnInvitationAndAChatPhraseArriveLiveAndTheirAnswersReachTheSender) {
  server::host::ServerHost servers(app_test::LoopbackServerOptions(folder));
  servers.Start();
  vz::backoffice::ApiSettings::SetBaseHttpPath("http://127.0.0.1:" + std::to_string(servers.BackOfficePort()) + "/");
  game = std::make_unique<app::LocalApp>(h.App(), ".", std::filesystem::path{}, app_test::SkipStageTutorial);
  vz::userprofile::ProfileManagerServices::Current().NotificationsServerPort = servers.NotificationPort();
  auto* link = vz::socketconnection::NotificationsClient::getInstance();
  ASSERT_TRUE(RunOnlineUntil(
      [&] {
        auto* root = game->Root();
        return root && root->HomeScreenMain && root->HomeScreenMain->IsHomescreenAnimationCompleted() &&
               link->IsConnected();
      },
      6000));
  Run(500);
  auto profile = vz::userprofile::UserProfile::getInstance();
  const std::string me = profile->GuestUserId;
  support::backoffice::WireClient other(servers.BackOfficePort(), "2000000002");
  ASSERT_TRUE(other.Register("Friend"));

  // An invitation: its panel opens as it arrives; the decline goes back to the inviter.
  ASSERT_EQ(other.Post("/SendPrivateMessage.aspx", {{"to", me}, {"type", "1"}, {"payload", "hedgewick://join/abc123"}})
                .Element("result"),
            "true");
  ASSERT_TRUE(RunOnlineUntil([] { return Shown<social::GameRequestPanel>() != nullptr; }, 200));
  auto request = Shown<social::GameRequestPanel>();
  EXPECT_EQ(request->FromText()->Text()->Text(), "Friend");
  Run(600);
  Tap(request->CancelButton()->display);
  EXPECT_TRUE(request->Message()->Read);
  ASSERT_TRUE(RunOnlineUntil([&] { return Holds(Inbox(other), 100, "", me); }, 100)) << "the decline arrived";

  // A chat phrase: shown in the player's language; the reply offers the responses, and the
  // phrase picked there reaches the sender.
  ASSERT_EQ(other.Post("/SendPrivateMessage.aspx", {{"to", me}, {"type", "4"}, {"payload", "4"}}).Element("result"),
            "true");
  ASSERT_TRUE(RunOnlineUntil([] { return Shown<social::ChatMessagePanel>() != nullptr; }, 200));
  auto chat = Shown<social::ChatMessagePanel>();
  EXPECT_EQ(chat->MessageText()->Text()->Text(), "Do you want to play now?");
  EXPECT_EQ(chat->FromText()->Text()->Text(), "Friend says:");
  Run(600);
  Tap(chat->AcceptButton()->display);
  ASSERT_TRUE(RunOnlineUntil([] { return social::MessagesManager::OpenChatOptionsPanel() != nullptr; }, 40));
  auto phrases = social::MessagesManager::OpenChatOptionsPanel();
  EXPECT_EQ(phrases->ChatToPlayerId(), "2000000002");
  Run(600);
  Tap(phrases->List()->Rows()[0]->SendButton()->display);  // "Yes"
  ASSERT_TRUE(RunOnlineUntil([&] { return Holds(Inbox(other), 4, "0", me); }, 100)) << "the phrase arrived";
  EXPECT_EQ(social::MessagesManager::GetUnreadMessagesCount(), 0);
  Run(600);

  // The friends explorer (the home screen's play with friends) lists the other player once a friend.
  auto friendCard = std::make_shared<vz::users::UserInfo>();
  friendCard->Id = "2000000002";
  friendCard->Name = "Friend";
  profile->AddFriend(friendCard);
  auto* home = app_test::HomeOf(*game->Root());
  ASSERT_TRUE(home && home->PlayWithFriendsButton());
  ASSERT_TRUE(app_test::TapDisplay(h, home->PlayWithFriendsButton()->display));
  ASSERT_TRUE(RunOnlineUntil([] { return Shown<social::FriendsExplorerPanel>() != nullptr; }, 20));
  auto explorer = Shown<social::FriendsExplorerPanel>();
  ASSERT_TRUE(explorer->CurrentList());
  ASSERT_EQ(explorer->CurrentList()->Rows().size(), 1u);
  EXPECT_EQ(explorer->CurrentList()->Rows()[0]->User()->Id, "2000000002");
  game.reset();
}

}  // namespace
