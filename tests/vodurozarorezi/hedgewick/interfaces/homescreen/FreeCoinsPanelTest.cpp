// The free-coins panel as the home screen's widget opens it: the wheel row with its 24-hour
// countdown, the rewarded video, the invitation with its 15-minute cooldown, and the mends: the
// wheel row follows any wheel that pays, a late ad or invitation answer never reaches a closed
// panel, and an invitation that reached nobody pays nothing.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FreeCoinsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheel.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheelEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"

namespace home_test {
namespace {

using hs::FreeCoinsPanel;
using vodurozarorezi::hedgewick::interfaces::panels::base::MessageBox;
constexpr double DAY_MS = 86400000;

class FreeCoinsTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    hs::Homescreen::SetFirstTimePlay(false);
  }
  // The home screen after its hand-over and its follow-ups (the gift was just taken, so no wheel
  // opens by itself); the test sets the gift and the invite times after it.
  void ReadyHome() {
    MakeHome();
    UntilHandOver();
    Frames(0.7);
    calls.clear();
  }
  // The panel the free-coins widget opens.
  std::shared_ptr<FreeCoinsPanel> OpenPanel() {
    if (!Tap(home->GetFreeCoinsWidget()->Button()->display)) return nullptr;
    Frames(0.5);
    return home->GetFreeCoinsPanel();
  }
  // A tap on the shade beside the panel closes it, as a player does.
  void TapShade() {
    h.Tap(5, 395);
    Frames(0.8);
  }
  // Closes the pop-up on top (a message over the panel) as its close button would.
  void CloseTop() {
    const auto* all = PopUpManager::AllPopUp();
    if (all && !all->empty()) PopUpManager::RemovePopUp(all->back(), nullptr);
    Frames(0.7);
  }
  std::string ShownMessage() const {
    auto box = Top<MessageBox>();
    return box ? box->MessageText()->Text()->Text() : "";
  }

  std::shared_ptr<FreeCoinsPanel> panel;
};

TEST_F(FreeCoinsTest, TheWheelRowCountsDownToTheNextGiftAndShowsItsButtonWhenTheDayIsOverWithoutReopening) {
  ReadyHome();
  shopServices->giftTime = Date() - (DAY_MS - 60000);  // 23 h 59 min ago
  panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Top<FreeCoinsPanel>(), panel);
  ASSERT_TRUE(panel->WheelCoolingDown());
  EXPECT_FALSE(panel->WheelButton()->visible);
  ASSERT_TRUE(Tap(panel->WheelRow()->display));
  EXPECT_EQ(home->SpinMyWheel(), nullptr) << "a tap does nothing while it counts down";
  Frames(59.5, 50);  // a minute after the panel opened, zero: its end comes a second later
  EXPECT_TRUE(panel->WheelCoolingDown());
  Frames(1.5, 50);
  EXPECT_FALSE(panel->WheelCoolingDown());
  EXPECT_TRUE(panel->WheelButton()->visible);
  // Now the row opens the wheel over the panel; closing it leaves the row available.
  ASSERT_TRUE(Tap(panel->WheelRow()->display));
  auto wheel = home->SpinMyWheel();
  ASSERT_TRUE(wheel);
  EXPECT_EQ(Top<hs::spinwheel::SpinWheel>(), wheel);
  Frames(0.2);
  ASSERT_TRUE(Tap(wheel->CloseButton()->display));
  Frames(0.7);
  EXPECT_EQ(Top<FreeCoinsPanel>(), panel);
  EXPECT_FALSE(panel->WheelCoolingDown());
  EXPECT_TRUE(panel->WheelButton()->visible);
}

// Any wheel that pays turns the row to its countdown a tenth later, also one the panel did not
// open (the home screen's own), so that the row can never offer the same day's gift again.
TEST_F(FreeCoinsTest, AnyWheelThatPaysTurnsTheRowToItsCountdown) {
  ReadyHome();
  shopServices->giftTime = 0;
  panel = OpenPanel();
  ASSERT_TRUE(panel);
  ASSERT_FALSE(panel->WheelCoolingDown());
  auto wheel = home->ShowSpinWheel();  // not through the row
  ASSERT_TRUE(wheel);
  // Its payout sends "spinwheel_complete", then redeems the gift.
  hs::spinwheel::SpinWheelEvent complete(hs::spinwheel::SpinWheelEvent::SPINWHEEL_COMPLETE);
  wheel->DispatchEvent(complete);
  shopServices->giftTime = Date();
  EXPECT_FALSE(panel->WheelCoolingDown());
  Frames(0.15);
  EXPECT_TRUE(panel->WheelCoolingDown());
  EXPECT_FALSE(panel->WheelButton()->visible);
}

TEST_F(FreeCoinsTest, EachVideoWatchedToItsEndPaysTwentyFiveCoinsAndAnUnshownOrLeftOneNothing) {
  ReadyHome();
  panel = OpenPanel();
  ASSERT_TRUE(panel);
  const auto coins = save->Shop->TotalCurrentCoins;
  ASSERT_TRUE(Tap(panel->VideoRow()->display));
  EXPECT_EQ(ads->shown, std::vector<std::string>{"video HedgewickFreeCoins"});
  EXPECT_FALSE(regularCycle) << "the ad's trip to the background is the game's own";
  EXPECT_FALSE(panel->VideoRow()->display->touchable);
  ads->Started();
  EXPECT_EQ(Count("AppInBackground"), 1);
  ads->Finished(FakeAds::Outcome::Unshown);
  EXPECT_EQ(save->Shop->TotalCurrentCoins, coins) << "no ad was shown";
  EXPECT_TRUE(regularCycle);
  EXPECT_TRUE(panel->VideoRow()->display->touchable);
  EXPECT_EQ(Count("AppInFront"), 1);

  // An ad closed before its end pays nothing and shows no message; the row works again.
  ASSERT_TRUE(Tap(panel->VideoRow()->display));
  ads->Started();
  ads->Finished(FakeAds::Outcome::LeftEarly);
  EXPECT_EQ(save->Shop->TotalCurrentCoins, coins) << "the video was left before its end";
  EXPECT_EQ(Top<FreeCoinsPanel>(), panel) << "no message over the panel";
  EXPECT_TRUE(panel->VideoRow()->display->touchable);
  EXPECT_FALSE(regularCycle) << "the return from the ad is still to come";
  Frames(0.75);
  EXPECT_TRUE(regularCycle);

  for (int watched = 1; watched <= 2; ++watched) {
    SCOPED_TRACE(watched);
    ASSERT_TRUE(Tap(panel->VideoRow()->display));
    ads->Started();
    ads->Finished(FakeAds::Outcome::WatchedToEnd);
    EXPECT_EQ(save->Shop->TotalCurrentCoins, coins + 25 * watched);
    EXPECT_EQ(ShownMessage(), "Shop.CoinsReceived");
    EXPECT_FALSE(regularCycle);
    Frames(0.75);
    EXPECT_TRUE(regularCycle) << "0.7 s after a paid video";
    CloseTop();
    ASSERT_EQ(Top<FreeCoinsPanel>(), panel);
  }
  EXPECT_GE(profileSaves, 2);
}

TEST_F(FreeCoinsTest, OffAPhoneTheVideoAndTheInvitationDoNothing) {
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  ReadyHome();
  panel = OpenPanel();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(Tap(panel->VideoRow()->display));
  ASSERT_TRUE(Tap(panel->InviteRow()->display));
  EXPECT_TRUE(ads->shown.empty());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Top<FreeCoinsPanel>(), panel);
}

TEST_F(FreeCoinsTest, ALateAdOrInvitationAnswerNeverReachesAClosedPanel) {
  ReadyHome();
  facebook = true;
  panel = OpenPanel();
  ASSERT_TRUE(panel);
  const auto coins = save->Shop->TotalCurrentCoins;
  ASSERT_TRUE(Tap(panel->VideoRow()->display));
  ASSERT_TRUE(Tap(panel->InviteRow()->display));
  ASSERT_TRUE(inviteSent);
  // The shade closes the panel while the video and the dialog are up.
  TapShade();
  EXPECT_EQ(home->GetFreeCoinsPanel(), nullptr);
  EXPECT_TRUE(panel->IsDisposed());
  EXPECT_TRUE(regularCycle) << "set back when the panel went";
  EXPECT_EQ(ads->cancelled, std::vector<std::uint64_t>{1}) << "the video that had not started is given up";
  ads->Started();
  ads->Finished(FakeAds::Outcome::WatchedToEnd);
  inviteSent(3);
  Frames(1);
  EXPECT_EQ(save->Shop->TotalCurrentCoins, coins);
  EXPECT_EQ(OpenPopUps(), 0) << "no message";
  EXPECT_EQ(Count("AppInBackground"), 0);
  EXPECT_DOUBLE_EQ(save->NextFacebookInviteRedeemTime, 0);
}

TEST_F(FreeCoinsTest, AnInvitationPaysTwentyCoinsAFriendWithAQuarterHourCooldownAndToNobodyNothing) {
  ReadyHome();
  panel = OpenPanel();
  ASSERT_TRUE(panel);
  const auto coins = save->Shop->TotalCurrentCoins;
  // Not logged in: the login, which comes back to this row.
  ASSERT_TRUE(Tap(panel->InviteRow()->display));
  EXPECT_EQ(calls, std::vector<std::string>{"LoginToFacebook(free coins)"});
  facebook = true;
  calls.clear();

  // Nobody chosen, or the dialog cancelled: nothing at all.
  ASSERT_TRUE(Tap(panel->InviteRow()->display));
  ASSERT_EQ(calls, std::vector<std::string>{"InviteFriends FreeCoins.Panel.InviteFriends.Facebook.Message"});
  inviteSent(0);
  ASSERT_TRUE(Tap(panel->InviteRow()->display));
  inviteCancelled();
  EXPECT_EQ(save->Shop->TotalCurrentCoins, coins);
  EXPECT_EQ(Top<FreeCoinsPanel>(), panel) << "no success shown";
  EXPECT_FALSE(panel->InviteCoolingDown());

  calls.clear();
  ASSERT_TRUE(Tap(panel->InviteRow()->display));
  inviteSent(3);
  EXPECT_EQ(save->Shop->TotalCurrentCoins, coins + 60);
  EXPECT_EQ(ShownMessage(), "Shop.CoinsReceived");
  EXPECT_DOUBLE_EQ(save->NextFacebookInviteRedeemTime, Date() + 15 * 60 * 1000);
  EXPECT_TRUE(panel->InviteCoolingDown());
  EXPECT_FALSE(panel->InviteButton()->visible);
  CloseTop();
  calls.clear();
  ASSERT_TRUE(Tap(panel->InviteRow()->display));
  panel->ShowInviteFriendsPanel();
  EXPECT_TRUE(calls.empty()) << "no invitation while it cools down";

  // The cooldown is a date of the save: a panel opened later still counts it down.
  TapShade();
  ASSERT_EQ(home->GetFreeCoinsPanel(), nullptr);
  panel = OpenPanel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->InviteCoolingDown());
  Frames(15 * 60 + 2.5, 250);
  EXPECT_FALSE(panel->InviteCoolingDown());
  EXPECT_TRUE(panel->InviteButton()->visible);
}

TEST_F(FreeCoinsTest, OfflineTheInviteRowSaysSo) {
  facebook = true;
  offline = true;
  ReadyHome();
  panel = OpenPanel();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(Tap(panel->InviteRow()->display));
  EXPECT_EQ(ShownMessage(), "Warning.InternetRequired");
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace home_test
