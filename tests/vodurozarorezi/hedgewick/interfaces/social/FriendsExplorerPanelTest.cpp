// The friends explorer: its three tabs and their lists or status texts, the nearby search (no
// geolocation, a refusal before, a position, a refusal now, no registration, the results), the
// waits it drops when the tab or the panel goes, and leaving by an invite, the share advert or
// the close button.
#include "SocialFixture.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/social/FriendsExplorerPanel.h"
#include "vodurozarorezi/userprofile/UserProfileType.h"

namespace social_test {
namespace {

using hw::interfaces::social::FriendsExplorerPanel;
using Tab = FriendsExplorerPanel::Tab;
using vz::events::BackOfficeEvent;

// Adds helpers that turn the panel's state into plain strings and id lists, so that a test can
// compare a whole tab with one equality.
class FriendsExplorerPanelTest : public SocialTest {
 protected:
  // The panel is built directly and put on the pop-up manager, then twelve 50 ms frames run before
  // the test uses it.
  std::shared_ptr<FriendsExplorerPanel> Open() {
    auto panel = std::make_shared<FriendsExplorerPanel>();
    vz::popups::PopUpManager::AddPopUp(panel);
    Seconds(0.6);
    return panel;
  }
  // A missing status text reads as "(none)", which keeps it distinct from a text that is present
  // but empty.
  static std::string Status(const FriendsExplorerPanel& panel) {
    return panel.StatusText() ? panel.StatusText()->Text() : std::string("(none)");
  }
  // No list and a list without rows both give an empty vector; a test that cares about the
  // difference asks CurrentList itself.
  static std::vector<std::string> Listed(const FriendsExplorerPanel& panel) {
    std::vector<std::string> ids;
    if (panel.CurrentList())
      for (const auto& row : panel.CurrentList()->Rows()) ids.push_back(row->User()->Id);
    return ids;
  }
  // The event is dispatched on the Friends class, not on a panel, so it reaches whichever panel is
  // listening, even one that did not search. The late-result checks depend on that.
  static void Answer(std::vector<std::shared_ptr<vz::users::UserInfo>> users) {
    vz::backoffice::Friends::dispatchEventWith(BackOfficeEvent::GET_CLOSEST_PLAYERS_SUCCESS, std::move(users));
  }
  // What sits in the content: one list's container or one status text.
  static int ContentItems(const FriendsExplorerPanel& panel) {
    return panel.Content() ? panel.Content()->NumChildren() : 0;
  }
};

// Runs first with an empty profile and then with a filled one. The first panel is closed before
// the entries are added, so the second one builds its tabs from the new data.
TEST_F(FriendsExplorerPanelTest, FriendsAndRecentGamesListTheProfileOrSayTheyAreEmpty) {
  auto empty = Open();
  EXPECT_EQ(empty->CurrentTab(), Tab::Friends);
  EXPECT_EQ(Status(*empty), "You have no friends in the game yet. Invite someone!");
  EXPECT_FALSE(empty->CurrentList());
  empty->SelectTab(Tab::RecentGames);
  EXPECT_EQ(Status(*empty), "You have not played online yet.");
  empty->Close();
  Seconds(1);

  profile->AddFriend(User("11", "Ann"));
  profile->AddFriend(User("12", "Bo"));
  profile->AddPlayerToRecentPlayers(User("21", "Cy"));
  profile->AddPlayerToRecentPlayers(User("22", "Di"));
  auto panel = Open();
  EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"11", "12"})) << "friends in stored order";
  EXPECT_EQ(Status(*panel), "(none)");
  panel->SelectTab(Tab::RecentGames);
  // "22" was added last and is listed first, the reverse of the order in which friends are shown.
  EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"22", "21"})) << "most recent first";
}

TEST_F(FriendsExplorerPanelTest, SwitchingTabsLeavesOneListAndTheTappedTabActive) {
  profile->AddFriend(User("11", "Ann"));
  // Without a position source the Nearby tab searches at once, which keeps permission waits out of
  // a test about switching.
  offersGeolocation = false;
  auto panel = Open();
  Tap(panel->TabButton(Tab::Nearby)->display);
  EXPECT_EQ(panel->CurrentTab(), Tab::Nearby);
  EXPECT_TRUE(panel->TabButton(Tab::Nearby)->Active());
  EXPECT_FALSE(panel->TabButton(Tab::Friends)->Active());
  Tap(panel->TabButton(Tab::Friends)->display);
  EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"11"}));
  // Exactly one item shows that the texts and lists of the tabs left behind were taken out, not
  // merely covered.
  EXPECT_EQ(ContentItems(*panel), 1);
  EXPECT_TRUE(panel->TabButton(Tab::Friends)->Active());
  EXPECT_FALSE(panel->TabButton(Tab::Nearby)->Active());
  EXPECT_FALSE(panel->TabButton(Tab::RecentGames)->Active());
  // The current tab's button changes nothing.
  auto* list = panel->CurrentList();
  Tap(panel->TabButton(Tab::Friends)->display);
  // The list is compared by pointer: tapping the active tab must not rebuild it, even with equal
  // rows.
  EXPECT_EQ(panel->CurrentList(), list);
  EXPECT_TRUE(panel->TabButton(Tab::Friends)->Active());
}

// Two ways to the same result: no source at all, or a source that is denied while the profile
// already remembers the refusal. Neither has an answer to wait for, so the search goes out at 0, 0
// inside SelectTab, before any frame runs.
TEST_F(FriendsExplorerPanelTest, NearbyWithoutGeolocationOrRefusedBeforeSearchesAtZeroAtOnce) {
  const struct {
    const char* what;
    bool offers;
    bool denied;
    std::int32_t geoStatus;
  } cases[] = {
      {"no geolocation", false, false, 0},
      {"refused before", true, true, vz::userprofile::GeolocationStatus::DENIED},
  };
  for (const auto& c : cases) {
    offersGeolocation = c.offers;
    geolocationDenied = c.denied;
    profile->GeoStatus = c.geoStatus;
    // The records belong to the fixture and would otherwise carry the first case's search into the
    // second.
    searches.clear();
    cycleFlags.clear();
    auto panel = Open();
    panel->SelectTab(Tab::Nearby);
    EXPECT_EQ(searches, (std::vector<std::pair<double, double>>{{0, 0}})) << c.what;
    EXPECT_FALSE(panel->WaitingForPosition()) << c.what;
    EXPECT_EQ(cycleFlags.back(), true) << c.what;
    EXPECT_EQ(Status(*panel), "Looking for players near you...") << c.what;
    Answer({User("31", "Eve"), User("32", "Fay")});
    EXPECT_EQ(Listed(*panel), (std::vector<std::string>{"31", "32"})) << c.what;
    panel->Close();
    Seconds(1);
  }
}

// Traces the wait for a position. Selecting the tab clears the flag, the updates are requested
// only after a delay, the first position triggers the search, and the flag returns later on a
// timer of its own.
TEST_F(FriendsExplorerPanelTest, TheFirstPositionIsSearchedOnceAndRemembered) {
  auto panel = Open();
  panel->SelectTab(Tab::Nearby);
  ASSERT_TRUE(geolocation);
  EXPECT_EQ(cycleFlags, (std::vector<bool>{false})) << "a prompt must not tear the panel down";
  // No updates are requested in the call that selects the tab; the request with its 1000 ms
  // interval comes from a delayed call within the next 0.6 s.
  EXPECT_TRUE(geolocation->requests.empty());
  Seconds(0.6);
  EXPECT_EQ(geolocation->requests, (std::vector<double>{1000}));
  auto source = geolocation;
  source->Position(2.35, 48.85);
  // A second position sent straight after the first must find nobody acting on it, so only 2.35,
  // 48.85 is searched.
  source->Position(2.36, 48.86);
  EXPECT_EQ(searches, (std::vector<std::pair<double, double>>{{2.35, 48.85}}));
  EXPECT_EQ(source->requests.back(), 0) << "the source is stopped";
  EXPECT_EQ(profile->GeoStatus, vz::userprofile::GeolocationStatus::ACCEPTED);
  // 2.5 s after the position the flag is still false; one more second brings the total to 3.5 s
  // and passes the 3 s mark.
  Seconds(2.5);
  EXPECT_EQ(cycleFlags, (std::vector<bool>{false}));
  Seconds(1);
  EXPECT_EQ(cycleFlags, (std::vector<bool>{false, true})) << "3 s after the position";
  Answer({});
  EXPECT_EQ(Status(*panel), "Nobody is playing near you right now.");
}

// The source is denied, but the profile holds no earlier refusal, so the panel waits for the
// player's answer. That is the difference from the refused-before case, which searches at once.
TEST_F(FriendsExplorerPanelTest, ARefusalNowSearchesAtZeroAndIsRemembered) {
  geolocationDenied = true;
  auto panel = Open();
  panel->SelectTab(Tab::Nearby);
  ASSERT_TRUE(geolocation);
  EXPECT_TRUE(searches.empty()) << "it waits for the answer";
  geolocation->Answer(true);
  EXPECT_EQ(searches, (std::vector<std::pair<double, double>>{{0, 0}}));
  EXPECT_EQ(profile->GeoStatus, vz::userprofile::GeolocationStatus::DENIED);
  // A failed search shows the same text as a search that found nobody.
  vz::backoffice::Friends::dispatchEventWith(BackOfficeEvent::GET_CLOSEST_PLAYERS_FAILED);
  EXPECT_EQ(Status(*panel), "Nobody is playing near you right now.");
  Seconds(3.1);
  EXPECT_EQ(cycleFlags.back(), true);
}

// An unregistered player starts no search, and the answer dispatched here by hand is not listed
// either, so the text does not change.
TEST_F(FriendsExplorerPanelTest, WithoutARegistrationTheFindingTextStays) {
  registered = false;
  offersGeolocation = false;
  auto panel = Open();
  panel->SelectTab(Tab::Nearby);
  EXPECT_TRUE(searches.empty());
  Answer({User("31", "Eve")});
  EXPECT_EQ(Status(*panel), "Looking for players near you...");
}

// Runs once for a tab change and once for a close, since each must cancel the same delayed calls.
// Each pass gets a new source from the service.
TEST_F(FriendsExplorerPanelTest, LeavingTheTabOrThePanelStopsTheSourceAndItsDelayedCalls) {
  for (const bool closeIt : {false, true}) {
    cycleFlags.clear();
    searches.clear();
    auto panel = Open();
    panel->SelectTab(Tab::Nearby);
    auto source = geolocation;
    ASSERT_TRUE(source);
    if (closeIt) {
      panel->Close();
    } else {
      panel->SelectTab(Tab::RecentGames);
    }
    // One second is longer than the delay before updates are requested, so a record holding only
    // the 0 shows that the pending request was cancelled, not just late.
    Seconds(1);
    EXPECT_EQ(source->requests, (std::vector<double>{0})) << "stopped, and never asked for updates";
    // A position that arrives after the stop must start no search, in either case.
    source->Position(1, 1);
    EXPECT_TRUE(searches.empty());
    EXPECT_EQ(cycleFlags.back(), true) << (closeIt ? "closed" : "tab changed");
    if (!closeIt) {
      Answer({User("31", "Eve")});
      EXPECT_EQ(Status(*panel), "You have not played online yet.") << "a late result does not replace the tab";
      panel->Close();
      Seconds(1);
    }
  }
}

TEST_F(FriendsExplorerPanelTest, AnInviteOrTheShareAdvertLeavesForARoomWithoutTheFlag) {
  profile->AddFriend(User("11", "Ann"));
  auto panel = Open();
  // The flags are cleared once here and then gather over all three panels below: the invite and
  // the share advert must add none, and the close button exactly one.
  cycleFlags.clear();
  auto row = panel->CurrentList()->Rows()[0];
  Tap(row->InviteButton()->display ? row->InviteButton()->display : row->InviteButton());
  EXPECT_TRUE(panel->LeavingToCreateRoom());
  EXPECT_TRUE(rooms.empty()) << "not before the panel has gone";
  Seconds(1);
  EXPECT_TRUE(panel->IsDisposed());
  // The room id is empty and the invited friend's id goes along, so the room is made for that
  // friend.
  EXPECT_EQ(rooms, (std::vector<std::pair<std::string, std::string>>{{"", "11"}}));
  EXPECT_TRUE(cycleFlags.empty()) << "a room's panel sets the flag itself";

  auto shared = Open();
  Tap(shared->ShareButton()->display);
  Seconds(1);
  // The share advert also asks for a new room but passes no user, which the fixture records as
  // "(none)".
  EXPECT_EQ(rooms.back(), (std::pair<std::string, std::string>{"", "(none)"}));
  EXPECT_TRUE(cycleFlags.empty());

  auto closed = Open();
  Tap(closed->CloseButton()->display ? closed->CloseButton()->display : closed->CloseButton());
  Seconds(1);
  EXPECT_TRUE(closed->IsDisposed());
  EXPECT_EQ(cycleFlags, (std::vector<bool>{true})) << "its close button sets the flag again";
  // The count is still the two from the invite and the advert: the close button asks for no room.
  EXPECT_EQ(rooms.size(), 2u);
}

}  // namespace
}  // namespace social_test
