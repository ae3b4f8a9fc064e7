// The social panels as the player sees them, one picture a state: the friends explorer's lists
// and status texts, the chat phrases, the invitation and the chat message.
#include "SocialFixture.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptions.h"
#include "vodurozarorezi/hedgewick/interfaces/social/FriendsExplorerPanel.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace social_test {
namespace {

using hw::interfaces::social::FriendsExplorerPanel;
using Tab = FriendsExplorerPanel::Tab;

class SocialPicturesTest : public SocialTest {
 protected:
  // A skip raised in the base SetUp only returns from that function, so it is checked again here
  // before env is used.
  void SetUp() override {
    SocialTest::SetUp();
    if (IsSkipped()) return;
    env.AddBackdrop(0x6A8F4E);
  }
  // Opens a fresh explorer through the popup manager and hands it back, so a test can switch its
  // tabs while it is on the stage.
  std::shared_ptr<FriendsExplorerPanel> Explorer() {
    auto panel = std::make_shared<FriendsExplorerPanel>();
    vz::popups::PopUpManager::AddPopUp(panel, hw::settings::StaticSettings::GetStandardPopupOptions());
    return panel;
  }
  // Lets the opening animation end and the rows' flags load, then compares the whole stage.
  void Expect(const std::string& name) {
    Seconds(1.5);
    env.ExpectLooksLike(name, 0, 0, widgets_test::Widgets::WIDTH, widgets_test::Widgets::HEIGHT);
  }
};

TEST_F(SocialPicturesTest, FriendsExplorerStates) {
  const double now = env.Clock().DateMs();
  auto ann = User("11", "Ann", 12);
  // The cast drops the fraction: to_string on the double itself would add six decimals to the
  // milliseconds. Ann was last seen one hour before the test's clock, the guest below two days
  // before.
  ann->LastSeen = std::to_string(static_cast<long long>(now - 3600000));
  auto guest = User("12", "", 4);
  guest->LastSeen = std::to_string(static_cast<long long>(now - 2 * 86400000.0));
  offersGeolocation = false;
  {
    // This explorer opens while the profile has had no friend added by the test, which the first
    // picture needs.
    auto panel = Explorer();
    Expect("friends_empty");
    panel->SelectTab(Tab::Nearby);
    Expect("nearby_finding");
    vz::backoffice::Friends::dispatchEventWith(vz::events::BackOfficeEvent::GET_CLOSEST_PLAYERS_SUCCESS,
                                               std::vector<std::shared_ptr<vz::users::UserInfo>>{ann, guest});
    Expect("nearby_list");
    // The failure arrives once with the list showing and again after the tab is left and reopened;
    // only the state after the second one is pictured.
    vz::backoffice::Friends::dispatchEventWith(vz::events::BackOfficeEvent::GET_CLOSEST_PLAYERS_FAILED);
    panel->SelectTab(Tab::RecentGames);
    Expect("recent_empty");
    panel->SelectTab(Tab::Nearby);
    vz::backoffice::Friends::dispatchEventWith(vz::events::BackOfficeEvent::GET_CLOSEST_PLAYERS_FAILED);
    Expect("nearby_none");
    vz::popups::PopUpManager::RemoveAllPopUps();
  }
  // Friends are added after the first explorer is gone, and a second one is opened to show them.
  profile->AddFriend(ann);
  profile->AddFriend(guest);
  auto panel = Explorer();
  Expect("friends_list");
}

TEST_F(SocialPicturesTest, ChatAndMessagePanels) {
  MessagesManager::ShowNewMessagePanel("Chat with Zoe", hw::interfaces::social::ChatOptionsType::HOMESCREEN_INITIATE,
                                       "2000000002");
  Expect("chat_options");
  // Clears the stage, so the next picture does not hold this panel as well.
  vz::popups::PopUpManager::RemoveAllPopUps();
  MessagesManager::ShowMessage(Message("r", InboxMessage::TYPE_GAME_REQUEST, "https://play.test/join/abc12"));
  Expect("game_request");
  vz::popups::PopUpManager::RemoveAllPopUps();
  MessagesManager::ShowMessage(Message("c", InboxMessage::TYPE_CHAT_WITH_OPTION, "7"));
  Expect("chat_message");
}

}  // namespace
}  // namespace social_test
