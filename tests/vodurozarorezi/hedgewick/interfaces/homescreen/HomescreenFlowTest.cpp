// What the home screen does by itself after its hand-over (the follow-ups, in their order and on
// their delays) and what its controls do when tapped, online and offline, with the row of
// running upgrades.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FacebookLoginAdvert.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FreeCoinsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"

namespace home_test {
namespace {

using vodurozarorezi::hedgewick::interfaces::panels::base::MessageBox;
using vodurozarorezi::hedgewick::shop::ShopPanelKind;
using vodurozarorezi::hedgewick::shop::ShopUpgradePanelManager;
using SpinWheel = hs::spinwheel::SpinWheel;

// Fixture for what follows the hand-over. A test sets up its conditions first (gift, offers,
// login), then ReadyHome builds the screen and waits, and the checks compare the recorded `calls`,
// the pop-ups on top and the time passed since `handOverAt`.
class HomeFlowTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    // The flag belongs to the class and not to one screen, so it outlives a test and is set again
    // here, after the base set-up.
    hs::Homescreen::SetFirstTimePlay(false);  // the short return: the hand-over within 0.5 s
  }
  // A home screen that has handed over, and the time of the hand-over.
  void ReadyHome() {
    // A fatal failure inside a helper only returns from that helper. The wrapper makes ReadyHome
    // return as well, so no time is noted for a screen that was not built or did not hand over.
    ASSERT_NO_FATAL_FAILURE(MakeHome());
    ASSERT_NO_FATAL_FAILURE(UntilHandOver());
    handOverAt = Now();
  }
  // Called before ReadyHome, so that the gift is already due when the follow-ups are chosen.
  void GiftDue() { shopServices->giftTime = 0; }
  // Frames until `done` or until `seconds` of the manual clock have passed from the hand-over.
  double UntilAfterHandOver(const std::function<bool()>& done, double seconds = 3) {
    while (!done() && Now() - handOverAt < seconds * 1000) h.Step(1, 16);
    // Running out of time is not a failure here: the result is then about `seconds` (3 by
    // default), which fails the caller's EXPECT_NEAR. Time moves in 16 ms frames, so an event can
    // be seen up to a frame late; the callers' tolerance of 0.05 s covers that.
    return (Now() - handOverAt) / 1000;
  }
  // The calls the follow-ups made, without the page views and widgets' own requests.
  std::vector<std::string> FollowUps() const {
    std::vector<std::string> out;
    // With a start position of 0, rfind can match only at the beginning, so this drops the strings
    // that start with "GetPlayerRank" whatever follows the prefix.
    for (const auto& c : calls)
      if (c.rfind("GetPlayerRank", 0) != 0) out.push_back(c);
    return out;
  }
  std::shared_ptr<MessageBox> ShownMessage() const { return Top<MessageBox>(); }

  // In milliseconds of the manual clock. ReadyHome writes it and UntilAfterHandOver measures from
  // it, so ReadyHome has to run first.
  double handOverAt = 0;
};

TEST_F(HomeFlowTest, WithTheGiftDueTheWheelOpensHalfASecondAfterTheHandOverAfterTheLaunchArgumentsAndTheInbox) {
  GiftDue();
  ReadyHome();
  // Read before a further frame is stepped: both calls belong to the hand-over itself, while the
  // wheel is still just scheduled.
  EXPECT_EQ(FollowUps(), (std::vector<std::string>{"CheckInvokeArgs", "UpdateMessages"}));
  EXPECT_TRUE(home->SpinWheelScheduled());
  const double at = UntilAfterHandOver([this] { return Top<SpinWheel>() != nullptr; });
  EXPECT_NEAR(at, 0.5, 0.05);
  ASSERT_EQ(home->SpinMyWheel(), Top<SpinWheel>());
  ASSERT_TRUE(home->Frozen()) << "the wheel freezes the scene like any pop-up";
  EXPECT_EQ(home->SpinMyWheel()->Parts().size(), 7u);
}

// The gift is due in each case, so the missing wheel can only come from the condition that the
// case arranges.
TEST_F(HomeFlowTest, TheWheelWaitsWhenTheLaunchNamedAMessageTheQueueOrTheOffersCameFirstOrATutorialIsPending) {
  struct Case {
    const char* name;
    // Runs before ReadyHome, because the follow-ups read this state at the hand-over.
    std::function<void()> arrange;
    // The full list in order; one call too many fails the case just as a missing one does.
    std::vector<std::string> followUps;
  };
  const Case cases[] = {
      {"a notification launch", [this] { invokeMessageId = "m1"; }, {"CheckInvokeArgs", "UpdateMessages"}},
      {"upgraded items queued",
       [] { ShopUpgradePanelManager::DisplayCurrencyWin(25, ShopUpgradePanelManager::CURRENCY_COINS); },
       {"CheckInvokeArgs", "UpdateMessages"}},
      {"after a regular stage",
       [this] { mustShowOffers = true; },
       {"CheckInvokeArgs", "UpdateMessages", "MakeOffersPanel"}},
      {"the home tutorial pending",
       [this] { save->Settings->ShowHomescreenTutorial = true; },
       {"CheckInvokeArgs", "UpdateMessages", "StartHomeScreenTutorial"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GiftDue();
    c.arrange();
    ReadyHome();
    // Three times the wheel's delay of 0.5 s, so a wheel that was merely late would be seen too.
    // The offers, which also come after half a second, are in the list by then.
    Frames(1.5);
    EXPECT_EQ(FollowUps(), c.followUps);
    EXPECT_EQ(Top<SpinWheel>(), nullptr);
    EXPECT_EQ(home->SpinMyWheel(), nullptr);
    EXPECT_FALSE(mustShowOffers) << "consumed by this home screen";
    // SetUp runs once per test and not once per case, so what a case changed is undone by hand
    // from here on. The upgrade queue is static and would otherwise survive the screen and show up
    // in the next case.
    PopUpManager::RemoveAllPopUps();
    home->Dispose();
    home.reset();
    calls.clear();
    invokeMessageId.clear();
    save->Settings->ShowHomescreenTutorial = false;
    ShopUpgradePanelManager::Reset();
    shopRoot.made.clear();
  }
}

TEST_F(HomeFlowTest, AfterARegularStageTheOffersComeThenTheQueueOrTheRatePrompt) {
  for (bool queued : {true, false}) {
    SCOPED_TRACE(queued ? "the queue" : "the rate prompt");
    mustShowOffers = true;
    ReadyHome();
    // Filled after the hand-over, while the offers are still pending. The hand-over itself saw an
    // empty queue, so the item has to be picked up once the offers have closed.
    if (queued) ShopUpgradePanelManager::DisplayCurrencyWin(5, ShopUpgradePanelManager::CURRENCY_DIAMONDS);
    EXPECT_NEAR(UntilAfterHandOver([this] { return offers != nullptr; }), 0.5, 0.05);
    ASSERT_TRUE(offers);
    EXPECT_EQ(Top<FakePopUp>(), offers);
    Frames(0.5);
    // Negative means not closed yet; the clock does not give such a value.
    double closedAt = -1;  // when the panel reports its close, after its close animation
    offers->AddEventListener(
        vodurozarorezi::events::PopUpEvent::POPUP_CLOSE, [&](platform::core::Event&) { closedAt = Now(); }, 1, this);
    offers->Close();
    ASSERT_TRUE(h.StepUntil([&] { return closedAt >= 0; }));
    // Either outcome ends the wait, so the wrong follow-up is caught by the checks below and does
    // not just run into the limit of two seconds.
    auto done = [&] { return Count("ShowRateApp") > 0 || !shopRoot.made.empty(); };
    while (!done() && Now() - closedAt < 2000) h.Step(1, 16);
    const double after = (Now() - closedAt) / 1000;
    if (queued) {
      ASSERT_EQ(shopRoot.made.size(), 1u);
      EXPECT_EQ(shopRoot.made[0]->kind, ShopPanelKind::ItemUpgraded);
      EXPECT_NEAR(after, 0.3, 0.05);
      // About 1.5 s after the close in all, well past the one second at which the prompt comes
      // when nothing is queued.
      Frames(1.2);
      EXPECT_EQ(Count("ShowRateApp"), 0) << "the rate prompt does not come";
    } else {
      EXPECT_EQ(Count("ShowRateApp"), 1);
      EXPECT_NEAR(after, 1, 0.05);
    }
    PopUpManager::RemoveAllPopUps();
    home->Dispose();
    home.reset();
    // Without this the second pass would find the old panel at once and measure a delay of about 0
    // s where 0.5 s is expected.
    offers.reset();
    calls.clear();
    ShopUpgradePanelManager::Reset();
    shopRoot.made.clear();
  }
}

TEST_F(HomeFlowTest, QueuedUpgradedItemsShowATenthAndAHalfAfterTheHandOverAndATapOnAMainButtonCancelsThem) {
  for (bool tapped : {false, true}) {
    SCOPED_TRACE(tapped ? "tapped" : "left alone");
    // Queued before the screen is built, unlike in the offers test, so here the hand-over itself
    // finds the item and schedules it.
    ShopUpgradePanelManager::DisplayCurrencyWin(25, ShopUpgradePanelManager::CURRENCY_COINS);
    ReadyHome();
    // Shows that there was something to cancel; otherwise the empty list after the tap would prove
    // nothing.
    EXPECT_TRUE(home->QueueScheduled());
    if (tapped) {
      ASSERT_TRUE(Tap(home->SinglePlayerButton()->display));
    }
    Frames(0.5);
    // Half a second is longer than the queue's delay: the untouched screen has made its one panel
    // by now, and the tapped one has made none.
    EXPECT_EQ(shopRoot.made.size(), tapped ? 0u : 1u);
    home->Dispose();
    home.reset();
    calls.clear();
    ShopUpgradePanelManager::Reset();
    shopRoot.made.clear();
  }
}

// The wheel scheduled by the follow-ups gives way to any pop-up that opens before it (a mend:
// otherwise a wheel could open over, or beside, another wheel the player opened himself).
TEST_F(HomeFlowTest, AScheduledWheelIsCancelledByAMainButtonAndByAnyPopUpThatOpensFirst) {
  struct Case {
    const char* name;
    // Returns nothing because the ASSERT macros can only be used in a void function. A failing one
    // leaves the lambda and still marks the test as failed.
    std::function<void()> act;
  };
  const Case cases[] = {
      {"a main button", [this] { ASSERT_TRUE(Tap(home->SinglePlayerButton()->display)); }},
      {"the free-coins panel", [this] { ASSERT_TRUE(Tap(home->GetFreeCoinsWidget()->Button()->display)); }},
      {"a message box", [] { MessageBox::Show("hello", MessageBox::ICON_TYPE_NULL); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GiftDue();
    ReadyHome();
    ASSERT_TRUE(home->SpinWheelScheduled());
    c.act();
    // The schedule has to be gone as soon as the action is done, not when the half second runs
    // out.
    EXPECT_FALSE(home->SpinWheelScheduled());
    // Twice the wheel's delay, so a timer that was still running would have opened it.
    Frames(1);
    EXPECT_EQ(home->SpinMyWheel(), nullptr) << "no wheel opened by itself";
    PopUpManager::RemoveAllPopUps();
    home->Dispose();
    home.reset();
    calls.clear();
  }
}

TEST_F(HomeFlowTest, ALoginStartedFromTheInviteRowReopensTheFreeCoinsPanelWithTheInvitation) {
  // Both are set before the screen is built: the wish to invite is left over from the login, and
  // the player now counts as logged in.
  inviteAfterLogin = true;
  facebook = true;
  ReadyHome();
  ASSERT_TRUE(home->GetFreeCoinsPanel());
  // The invitation comes before the other recorded calls, and the panel is already there at the
  // hand-over, without a wait.
  EXPECT_EQ(calls.front(), "InviteFriends FreeCoins.Panel.InviteFriends.Facebook.Message");
  EXPECT_FALSE(inviteAfterLogin) << "the wish is taken once";
}

TEST_F(HomeFlowTest, TheMainButtonsStartTheGameModesAndTheOnlineOnesSayWhenOffline) {
  struct Case {
    const char* name;
    bool offline;
    // A pointer to the getter, because the table is filled before a button is looked up; the loop
    // calls it on the current screen.
    hs::MainButton* (hs::Homescreen::*button)() const;
    // An empty list means that the tap was refused; IsHost is then expected to stay false as well.
    std::vector<std::string> calls;
    bool message;
  };
  const Case cases[] = {
      {"single player", false, &hs::Homescreen::SinglePlayerButton, {"InitMultiplayer", "StartNewGame 0"}, false},
      {"single player offline",
       true,
       &hs::Homescreen::SinglePlayerButton,
       {"InitMultiplayer", "StartNewGame 0"},
       false},
      {"multiplayer", false, &hs::Homescreen::MultiplayerButton, {"InitMultiplayer", "StartNewGame 1"}, false},
      {"multiplayer offline", true, &hs::Homescreen::MultiplayerButton, {}, true},
      {"play with friends offline", true, &hs::Homescreen::PlayWithFriendsButton, {}, true},
  };
  // One screen serves all the cases, so each pass clears the calls and the static IsHost, which an
  // earlier case may have left true.
  ReadyHome();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Changed while the screen is already up: the buttons have to look at the connection when
    // tapped, not when built.
    offline = c.offline;
    calls.clear();
    vodurozarorezi::hedgewick::multiplayer::MultiplayerSettings::IsHost = false;
    ASSERT_TRUE(Tap(((*home).*c.button)()->display));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(vodurozarorezi::hedgewick::multiplayer::MultiplayerSettings::IsHost, !c.calls.empty());
    if (c.message) {
      auto box = ShownMessage();
      ASSERT_TRUE(box);
      EXPECT_EQ(box->MessageText()->Text()->Text(), "Warning.InternetRequired");
    } else {
      EXPECT_EQ(ShownMessage(), nullptr);
    }
    // A message left open would keep the scene frozen under it for the next case's tap.
    CloseAllPopUps();
  }
}

TEST_F(HomeFlowTest, TheSceneAnswersNoTapUntilTheHandOver) {
  // Overrides the short return chosen in SetUp. In the long intro "complete" is sent as the sky
  // starts, well before the hand-over, which gives a moment to tap too early.
  hs::Homescreen::SetFirstTimePlay(true);  // the long intro
  MakeHome();
  ASSERT_TRUE(h.StepUntil([this] { return !completeAt.empty(); }));
  Frames(0.5);
  // Tap succeeds here although the button must not react, so the proof is the count below. The
  // same tap after the hand-over starts one game, which shows that the button itself works.
  ASSERT_TRUE(Tap(home->SinglePlayerButton()->display));
  EXPECT_EQ(Count("StartNewGame 0"), 0);
  UntilHandOver();
  ASSERT_TRUE(Tap(home->SinglePlayerButton()->display));
  EXPECT_EQ(Count("StartNewGame 0"), 1);
}

TEST_F(HomeFlowTest, TheSmallControlsOpenTheirPanelsAndTheMailOnlyWithUnreadMessages) {
  ReadyHome();
  // The hand-over has already recorded calls of its own, which would spoil the check for an empty
  // list.
  calls.clear();
  // Mail: nothing without unread messages, the newest one with, the offline message offline.
  ASSERT_TRUE(Tap(home->MailWidget()->MailArmature()->Display()));
  EXPECT_TRUE(calls.empty());
  unread = 2;
  ASSERT_TRUE(Tap(home->MailWidget()->MailArmature()->Display()));
  EXPECT_EQ(calls, std::vector<std::string>{"ShowNewestUnreadMessage"});
  // The two unread messages are still set, so this also shows that being offline is looked at
  // before the mail.
  offline = true;
  calls.clear();
  ASSERT_TRUE(Tap(home->MailWidget()->MailArmature()->Display()));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(ShownMessage());
  CloseAllPopUps();
  offline = false;

  // Options: the settings panel with the standard options.
  ASSERT_TRUE(Tap(home->OptionsButton()->display));
  EXPECT_EQ(calls, std::vector<std::string>{"MakeSettingsPanel"});
  EXPECT_TRUE(Top<FakePopUp>());
  CloseAllPopUps();

  // Shop and the quick upgrades: their shop panels; a tap clears only its own bubble.
  auto opened = [this](ShopPanelKind kind) {
    // The panel is kept in a local before the list is cleared, then told to report its close.
    // Clearing matters because UpgradeTraps is looked for twice, and the second check must not
    // find the first panel.
    auto panel = shopRoot.Last(kind);
    if (!panel) return false;
    shopRoot.made.clear();
    panel->ReportClose();
    return true;
  };
  ASSERT_TRUE(Tap(home->GetShopButton()->display));
  EXPECT_TRUE(opened(ShopPanelKind::MainShop));
  // Both bubbles are lit with different counts, so a tap that cleared the wrong one, or both,
  // would show.
  home->PlayerQuickUpgrade()->UpdateNotificationIndicator(1);
  home->TrapQuickUpgrade()->UpdateNotificationIndicator(3);
  ASSERT_TRUE(Tap(home->PlayerQuickUpgrade()->Button()->display));
  EXPECT_TRUE(opened(ShopPanelKind::UpgradePlayer));
  EXPECT_FALSE(home->PlayerQuickUpgrade()->IndicatorShown());
  EXPECT_TRUE(home->TrapQuickUpgrade()->IndicatorShown());
  // The tutorial sends the tap itself: the trap list opens, the bubble stays.
  vodurozarorezi::events::GenericEvent tapped(vodurozarorezi::events::GenericEvent::OBJECT_TAPPED);
  // Sent to the widget and not to its button, which is what tells it apart from the player's real
  // tap further down.
  home->TrapQuickUpgrade()->DispatchEvent(tapped);
  EXPECT_TRUE(opened(ShopPanelKind::UpgradeTraps));
  EXPECT_TRUE(home->TrapQuickUpgrade()->IndicatorShown());
  ASSERT_TRUE(Tap(home->TrapQuickUpgrade()->Button()->display));
  EXPECT_TRUE(opened(ShopPanelKind::UpgradeTraps));
  EXPECT_FALSE(home->TrapQuickUpgrade()->IndicatorShown());
}

TEST_F(HomeFlowTest, TheFacebookWidgetShowsTheAdvertOnlineWhoseLoginLogsInAndClosesIt) {
  ReadyHome();
  ASSERT_TRUE(home->GetFacebookWidget()->Visible());
  offline = true;
  ASSERT_TRUE(Tap(home->GetFacebookWidget()->Button()->display));
  EXPECT_FALSE(home->GetFacebookAdvert());
  EXPECT_TRUE(ShownMessage());
  CloseAllPopUps();
  offline = false;

  // Its own close button and a tap on the shade close it without a login.
  for (bool shade : {false, true}) {
    ASSERT_TRUE(Tap(home->GetFacebookWidget()->Button()->display));
    auto advert = home->GetFacebookAdvert();
    ASSERT_TRUE(advert);
    EXPECT_EQ(Top<hs::FacebookLoginAdvert>(), advert);
    if (shade) {
      // Stage coordinates close to a corner of the 711 by 400 stage, beside the advert; the two
      // frames let the tap be handled.
      h.Tap(5, 395);
      h.Step(2, 16);
    } else {
      ASSERT_TRUE(Tap(advert->CloseButton()->display));
    }
    Frames(0.3);
    EXPECT_EQ(OpenPopUps(), 0);
    EXPECT_FALSE(home->GetFacebookAdvert());
    // The calls are not cleared in this test, so the single login counted at the end is the only
    // one in the whole run.
    EXPECT_EQ(Count("LoginToFacebook"), 0);
  }

  ASSERT_TRUE(Tap(home->GetFacebookWidget()->Button()->display));
  ASSERT_TRUE(home->GetFacebookAdvert());
  ASSERT_TRUE(Tap(home->GetFacebookAdvert()->LoginButton()));
  Frames(0.3);
  EXPECT_EQ(Count("LoginToFacebook"), 1) << "without the free-coins follow-up";
  EXPECT_EQ(OpenPopUps(), 0);
  EXPECT_FALSE(home->GetFacebookAdvert());
}

TEST_F(HomeFlowTest, ALoggedInPlayerSeesNoFacebookWidget) {
  facebook = true;
  ReadyHome();
  EXPECT_FALSE(home->GetFacebookWidget()->Visible());
  // Hidden is not enough: the button must not take taps either.
  EXPECT_FALSE(home->GetFacebookWidget()->Button()->display->touchable);
}

TEST_F(HomeFlowTest, TheRunningUpgradesRowShowsUpToThreeWithMoreThanASecondLeftCentredForTwo) {
  using vodurozarorezi::hedgewick::shop::ShopItemInfo;
  ReadyHome();
  auto manager = save->TimerBasedUpgradeManager;
  auto item = [this](double leftMs) {
    auto i = std::make_shared<ShopItemInfo>();
    // ReadyTime is a point in time and not a duration, so the time left is added to the current
    // date in milliseconds.
    i->ReadyTime = Date() + leftMs;
    return i;
  };
  auto upgrading = hs::parts::ChildOf(
      hs::parts::ChildOf(home->HomeScreenArmature()->GetBone("Interface"))->GetBone("UpgradingItems"));
  ASSERT_TRUE(upgrading);
  auto slotMiddle = [&](const char* slot) {
    // The slots are read from the armature itself, so the expected places follow the artwork and
    // are not fixed numbers.
    const auto r = vodurozarorezi::armature::ArmatureUtils::GetRectFromBone(*upgrading->GetBone(slot));
    return platform::display::Point{r.x + r.width / 2, r.y + r.height / 2};
  };
  const double slotWidth = vodurozarorezi::armature::ArmatureUtils::GetRectFromBone(*upgrading->GetBone("Slot1")).width;
  struct Case {
    const char* name;
    std::vector<double> left;
    std::vector<std::string> icons;  // the icons made, by time left
    const char* firstSlot;
    // With one item the icon sits in the middle of Slot2. With two, the first moves half a slot to
    // the right of Slot1, which centres the pair over three slots.
    double shift;  // of the first icon from that slot's middle, in slot widths
  };
  // In the second case the item with 500 ms left gets no icon, yet the other stays where the first
  // of two belongs (Slot1 plus 0.5) and not where a single one would (Slot2). In the last, 8000,
  // 6000, 7000, 5000 become 5000, 6000, 7000: sorted by time left, with the longest dropped.
  const Case cases[] = {
      {"one", {60000}, {"UpgradingNowIcon 60000"}, "Slot2", 0},
      {"two, the earlier about to end", {500, 60000}, {"UpgradingNowIcon 60000"}, "Slot1", 0.5},
      {"four",
       {8000, 6000, 7000, 5000},
       {"UpgradingNowIcon 5000", "UpgradingNowIcon 6000", "UpgradingNowIcon 7000"},
       "Slot1",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // Leaves the traps as the only source of running upgrades, so the row holds just the items of
    // the case.
    manager->PlayerUpgradeInfo = nullptr;
    manager->Traps.clear();
    for (double left : c.left) manager->Traps.push_back(item(left));
    // The lists were changed directly, so the event is what makes the screen build its row again.
    manager->DispatchEventWith(vodurozarorezi::hedgewick::shop::TimeBasedUpgradeManager::CHANGE);
    EXPECT_EQ(calls, c.icons);
    // Fatal, because front() on an empty row would be undefined.
    ASSERT_EQ(home->UpgradingIcons().size(), c.icons.size());
    const auto& icon = *home->UpgradingIcons().front();
    // Measured in the parent's space, to be compared with the slots' middles; half a unit is
    // allowed for rounding.
    const auto b = icon.GetBounds(icon.Parent());
    EXPECT_NEAR(b.x + b.width / 2, slotMiddle(c.firstSlot).x + c.shift * slotWidth, 0.5);
    EXPECT_NEAR(b.y + b.height / 2, slotMiddle(c.firstSlot).y, 0.5);
  }
}

}  // namespace
}  // namespace home_test
