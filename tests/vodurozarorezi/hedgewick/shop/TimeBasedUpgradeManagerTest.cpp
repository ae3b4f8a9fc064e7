/*
 * Checks upgrades that take time: one slot for the hero and a list for traps. An item is stored
 * with its ready time, then completes on a tick after Start, or at once through UpgradePlayer or
 * ExpressUpgrade. Completion raises the level on the saved hero, shows a pop-up, saves and sends
 * CHANGE. The tests move a scripted clock with Run and read the results from the hero and the
 * recorded saves, pop-ups and notifications. Ready items stay put until Start has been called, and
 * while no matching hero is available.
 */
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"

namespace vodurozarorezi::hedgewick::shop {
namespace {

// The levels are picked for their counts: two rows ask for level 3 and none for level 4, so a hero
// reaching 3 gains two slots and one reaching 4 gains none.
platform::codec::XmlDocument SlotRows() {
  return platform::codec::XmlDocument::Parse(R"(<c><trapSlots>
      <trapSlot id="1" requirePlayerLevel="1"/><trapSlot id="2" requirePlayerLevel="3"/>
      <trapSlot id="3" requirePlayerLevel="3"/><trapSlot id="4" requirePlayerLevel="6"/></trapSlots></c>)")
      .Value();
}

class TimeBasedUpgradeManagerTest : public ShopFixture {
 protected:
  TimeBasedUpgradeManagerTest() {
    manager->AddEventListener(TimeBasedUpgradeManager::CHANGE, [this](platform::core::Event&) { ++changes; });
  }
  // Gives null when nothing is pending under the id. The pointer leads into the fake's own map, so
  // it must not be used after that entry is cancelled.
  const platform::services::LocalNotification* Scheduled(int id) const {
    const auto& s = services->notifications.scheduled;
    const auto it = s.find(id);
    return it == s.end() ? nullptr : &it->second;
  }

  // Declared before the manager, so the slot rows exist first and are destroyed after it.
  info::InfoManager tables{SlotRows()};
  std::shared_ptr<TimeBasedUpgradeManager> manager = std::make_shared<TimeBasedUpgradeManager>();
  int changes = 0;
};

TEST_F(TimeBasedUpgradeManagerTest, AHeroUpgradeStartsFromTheSavedHero) {
  services->hero->Level = 4;
  services->hero->SkinId = 7;
  const double start = Now();
  manager->SetPlayerUpgradeReadyTime(90000.7);
  const auto item = manager->PlayerUpgradeInfo;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Type, ShopItemInfo::TYPE_PLAYER);
  EXPECT_EQ(item->AssetId, 7);
  // The target is the saved level plus one: 4 gives 5.
  EXPECT_EQ(item->ToLevel, 5);
  EXPECT_EQ(item->ReadyTime, start + 90000.7);
  // The ready time keeps the fraction, while the stored duration drops it: 90000.7 becomes 90000,
  // not 90001.
  EXPECT_EQ(item->UpgradeTime, 90000);
  // The id ends in the asset id and the target level, 7 and 5 here, as 503 and 4 do in 105034
  // below. It doubles as the notification id, so the same item can be found again to cancel its
  // notice.
  EXPECT_EQ(item->UniqueId(), 2075);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(services->saves, 0) << "the caller saves";
  const auto* notice = Scheduled(2075);
  ASSERT_NE(notice, nullptr);
  // Ready times are in milliseconds, notification times in seconds.
  EXPECT_EQ(notice->fireTimeSeconds, item->ReadyTime / 1000);
  EXPECT_EQ(notice->title, TimeBasedUpgradeManager::NOTIFICATION_TITLE_KEY) << "no language file loaded";
  EXPECT_EQ(notice->message, "hero to 5");

  // The second request is ignored outright: the first item keeps its ready time and no CHANGE is
  // sent.
  manager->SetPlayerUpgradeReadyTime(1000);
  EXPECT_EQ(manager->PlayerUpgradeInfo, item) << "one hero upgrade at a time";
  EXPECT_EQ(changes, 1);
}

TEST_F(TimeBasedUpgradeManagerTest, WithoutDispatchTheHeroStillSendsChangeButIsNotNotified) {
  // For the hero the false flag holds back just the notification. For a trap it holds back CHANGE
  // as well, as the next test shows.
  manager->SetPlayerUpgradeReadyTime(1000, false);
  EXPECT_NE(manager->PlayerUpgradeInfo, nullptr);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(services->notifications.scheduled.empty());
}

TEST_F(TimeBasedUpgradeManagerTest, TrapUpgrades) {
  Own(503, 3);
  Own(502, 0);
  manager->AddTrapUpgrade(503, 60000);
  ASSERT_EQ(manager->Traps.size(), 1u);
  const auto item = manager->Traps[0];
  EXPECT_EQ(item->Type, ShopItemInfo::TYPE_TRAP);
  EXPECT_EQ(item->AssetId, 503);
  EXPECT_EQ(item->ToLevel, 4);
  EXPECT_EQ(item->UniqueId(), 105034);
  EXPECT_EQ(manager->GetTrapUpgrade(503), item);
  // Adding a trap upgrade saves by itself, unlike starting a hero upgrade, where that is left to
  // the caller.
  EXPECT_EQ(services->saves, 1);
  EXPECT_EQ(changes, 1);
  ASSERT_NE(Scheduled(105034), nullptr);
  EXPECT_EQ(Scheduled(105034)->message, "trap 503 to 4");

  manager->AddTrapUpgrade(503, 1000);
  EXPECT_EQ(manager->Traps.size(), 1u) << "one upgrade per trap";
  EXPECT_EQ(services->saves, 1);
  EXPECT_EQ(changes, 1);

  // The flag does not affect saving: the count still goes from 1 to 2.
  manager->AddTrapUpgrade(502, 5000, false);
  ASSERT_EQ(manager->Traps.size(), 2u);
  EXPECT_EQ(manager->Traps[1]->ToLevel, 1) << "a newly unlocked trap";
  EXPECT_EQ(services->saves, 2);
  EXPECT_EQ(changes, 1) << "no change without dispatch";
  EXPECT_EQ(Scheduled(105021), nullptr);

  manager->AddTrapUpgrade(508, 5000);
  EXPECT_EQ(manager->GetTrapUpgrade(508), nullptr) << "a trap that is not owned";
  EXPECT_EQ(manager->GetTrapUpgrade(999), nullptr);

  // Removing sends CHANGE too, which takes the count from 1 to 2.
  manager->RemoveTrapUpgrade(item);
  EXPECT_EQ(manager->GetTrapUpgrade(503), nullptr);
  EXPECT_EQ(Scheduled(105034), nullptr) << "its notification is cancelled";
  EXPECT_EQ(changes, 2);
}

TEST_F(TimeBasedUpgradeManagerTest, DueItemsCompleteTogetherOnTheNextTick) {
  Own(501, 1);
  Own(504, 2);
  services->hero->Level = 2;
  manager->AddTrapUpgrade(501, 60000);
  manager->AddTrapUpgrade(504, 60400);
  manager->SetPlayerUpgradeReadyTime(60900);
  manager->Start();
  const int savesBefore = services->saves;
  // Cleared because starting the three upgrades already sent CHANGE; from here the counter covers
  // completions alone. The saves are compared with a starting value for the same reason.
  changes = 0;
  // The items are due at 60000, 60400 and 60900. The clock stops at 59000, before the first, and
  // the next run takes it to 61000, past the last.
  Run(59000);
  EXPECT_EQ(manager->Traps.size(), 2u) << "not yet due";
  Run(2000);
  EXPECT_TRUE(manager->Traps.empty());
  EXPECT_EQ(manager->PlayerUpgradeInfo, nullptr);
  EXPECT_EQ(services->hero->GetTrap(501)->TrapLvl, 2u);
  EXPECT_EQ(services->hero->GetTrap(504)->TrapLvl, 3u);
  EXPECT_EQ(services->hero->Level, 3u);
  // One slot is open at the start, and the two rows for level 3 make it three.
  EXPECT_EQ(services->hero->UnlockedTrapSlots, 3) << "two slot rows ask for level 3";
  EXPECT_EQ(services->popUps, (std::vector<std::string>{"trap 501 2", "trap 504 3", "hero 3"}));
  EXPECT_EQ(changes, 3);
  // One save per completed item, not one for the whole tick.
  EXPECT_EQ(services->saves - savesBefore, 3);
  EXPECT_TRUE(services->notifications.scheduled.empty());
}

TEST_F(TimeBasedUpgradeManagerTest, AHeroLevelWithoutSlotRowsOpensNone) {
  services->hero->Level = 3;
  // A zero wait is due at once but still needs a tick to complete.
  manager->SetPlayerUpgradeReadyTime(0);
  manager->Start();
  Run(1000);
  EXPECT_EQ(services->hero->Level, 4u);
  // Slots are opened for the level just reached, here 4. The rows for level 3, which the hero
  // already had, are not caught up on.
  EXPECT_EQ(services->hero->UnlockedTrapSlots, 1);
}

TEST_F(TimeBasedUpgradeManagerTest, NothingCompletesWhileDisposed) {
  Own(501, 1);
  manager->AddTrapUpgrade(501, 1000);
  manager->Start();
  // A repeated Start must not add a second timer.
  manager->Start();
  EXPECT_TRUE(manager->IsChecking());
  manager->Dispose();
  EXPECT_FALSE(manager->IsChecking());
  // An hour passes with the item long due, yet it stays in the list, and the next Start completes
  // it on its first tick.
  Run(3600000);
  EXPECT_EQ(manager->Traps.size(), 1u);
  manager->Start();
  Run(1000);
  EXPECT_TRUE(manager->Traps.empty());
  EXPECT_EQ(services->popUps.size(), 1u) << "one completion, however often Start ran";
}

TEST_F(TimeBasedUpgradeManagerTest, AManagerActsOnlyOnTheSaveItBelongsTo) {
  Own(501, 1);
  // Ties the manager to this hero; from then on it compares that hero with the one the services
  // hold before it completes anything.
  manager->BindTo(services->hero);
  manager->AddTrapUpgrade(501, 1000);
  manager->SetPlayerUpgradeReadyTime(1000);
  manager->Start();
  // The save is replaced (a cloud save adopted) while this manager still ticks.
  auto replaced = services->hero;
  services->hero = std::make_shared<attributes::PlayerAttributes>();
  // The new save gets the same trap at the same level, so a completion that landed on the wrong
  // hero would show up as level 2.
  Own(501, 1);
  Run(5000);
  EXPECT_EQ(services->hero->Level, 1u) << "the new save's hero is never raised";
  EXPECT_EQ(services->hero->GetTrap(501)->TrapLvl, 1u);
  EXPECT_EQ(manager->Traps.size(), 1u) << "its own items stay with its own save";
  EXPECT_NE(manager->PlayerUpgradeInfo, nullptr);
  EXPECT_FALSE(manager->ExpressUpgrade(501));
  EXPECT_FALSE(manager->UpgradePlayer());
  EXPECT_TRUE(services->popUps.empty());

  // The overdue items were kept, so the first tick after their hero returns completes both.
  services->hero = replaced;  // adopted again: it completes on its own hero
  Run(1000);
  EXPECT_EQ(replaced->Level, 2u);
  EXPECT_EQ(replaced->GetTrap(501)->TrapLvl, 2u);
}

TEST_F(TimeBasedUpgradeManagerTest, DisposingFromAChangeListenerIsSafe) {
  Own(501, 1);
  Own(502, 1);
  manager->AddTrapUpgrade(501, 0);
  manager->AddTrapUpgrade(502, 0);
  // Dispose now runs in the middle of a tick, after the first item completes and while the second
  // is still to be handled. Stopping the timer must not upset the loop that is running.
  manager->AddEventListener(TimeBasedUpgradeManager::CHANGE, [this](platform::core::Event&) { manager->Dispose(); });
  manager->Start();
  Run(1000);
  EXPECT_FALSE(manager->IsChecking());
  EXPECT_TRUE(manager->Traps.empty()) << "the tick that was running finishes";
  manager->Start();
  // The manager goes away while its timer is running; the clock then moves on past the time its
  // next tick would have come.
  manager.reset();
  Run(2000);
}

TEST_F(TimeBasedUpgradeManagerTest, FinishNowWithNothingRunningDoesNothing) {
  Own(501, 1);
  EXPECT_FALSE(manager->UpgradePlayer());
  EXPECT_FALSE(manager->ExpressUpgrade(501));
  EXPECT_EQ(services->hero->Level, 1u);
  EXPECT_EQ(services->hero->GetTrap(501)->TrapLvl, 1u);
  EXPECT_EQ(services->saves, 0);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(services->popUps.empty());
}

TEST_F(TimeBasedUpgradeManagerTest, FinishNowCompletesAtOnceAndOnlyOnce) {
  Own(501, 1);
  manager->AddTrapUpgrade(501, 3600000);
  manager->SetPlayerUpgradeReadyTime(3600000);
  // The item leaves the list on completion, which is why the repeated call returns false and the
  // level rises by one, not two.
  EXPECT_TRUE(manager->ExpressUpgrade(501));
  EXPECT_FALSE(manager->ExpressUpgrade(501)) << "a second tap finds nothing to finish";
  EXPECT_EQ(services->hero->GetTrap(501)->TrapLvl, 2u);
  EXPECT_TRUE(manager->UpgradePlayer());
  EXPECT_FALSE(manager->UpgradePlayer());
  EXPECT_EQ(services->hero->Level, 2u);
  EXPECT_EQ(services->popUps, (std::vector<std::string>{"trap 501 2", "hero 2"}));
  EXPECT_TRUE(services->notifications.scheduled.empty());
}

// Buying a level at once is a start followed by a finish. Passing false to the start keeps a
// notification from being scheduled for an upgrade that ends right away.
TEST_F(TimeBasedUpgradeManagerTest, ADealBuysALevelWithoutNotifications) {
  Own(505, 0);
  manager->AddTrapUpgrade(505, 600000, false);
  EXPECT_TRUE(manager->ExpressUpgrade(505));
  manager->SetPlayerUpgradeReadyTime(600000, false);
  EXPECT_TRUE(manager->UpgradePlayer());
  EXPECT_EQ(services->hero->GetTrap(505)->TrapLvl, 1u);
  EXPECT_EQ(services->hero->Level, 2u);
  EXPECT_EQ(services->notifications.script.CountOf("Schedule"), 0u);
}

TEST_F(TimeBasedUpgradeManagerTest, AllUpgradesEarliestFirst) {
  Own(501, 1);
  Own(502, 1);
  manager->SetPlayerUpgradeReadyTime(100000);
  manager->AddTrapUpgrade(501, 50000);
  manager->AddTrapUpgrade(502, 150000);
  // Hero and trap items are merged and sorted by ready time: trap 501 at 50000, the hero at
  // 100000, trap 502 at 150000.
  const auto all = manager->GetAllUpgradesInfo();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->AssetId, 501);
  EXPECT_EQ(all[1], manager->PlayerUpgradeInfo);
  EXPECT_EQ(all[2]->AssetId, 502);
  EXPECT_EQ(manager->Traps[0]->AssetId, 501) << "the stored order is untouched";
}

TEST_F(TimeBasedUpgradeManagerTest, NotificationsNeedASupportedRegisteredDevice) {
  services->notifications.registered = false;
  manager->SetPlayerUpgradeReadyTime(1000);
  EXPECT_EQ(services->notifications.script.CountOf("Schedule"), 0u);
  // Support is checked before cancelling as well, so finishing the upgrade does not reach the
  // platform, though the upgrade itself goes through.
  services->notifications.supported = false;
  EXPECT_TRUE(manager->UpgradePlayer());
  EXPECT_EQ(services->notifications.script.CountOf("Cancel"), 0u);
}

TEST_F(TimeBasedUpgradeManagerTest, WithoutServicesNothingStartsAndNothingIsLost) {
  ShopServices::Install({});
  // Without services there is no hero to read a level from, so no item is made and no CHANGE is
  // sent.
  manager->SetPlayerUpgradeReadyTime(1000);
  EXPECT_EQ(manager->PlayerUpgradeInfo, nullptr);
  EXPECT_EQ(changes, 0);
  ShopServices::Install(services);
  // Due immediately, so the missing hero is the one thing that holds it back during the next run.
  manager->SetPlayerUpgradeReadyTime(0);
  ShopServices::Install({});
  manager->Start();
  Run(2000);
  EXPECT_NE(manager->PlayerUpgradeInfo, nullptr) << "kept until a hero can take it";
  ShopServices::Install(services);
  Run(1000);
  EXPECT_EQ(manager->PlayerUpgradeInfo, nullptr);
  EXPECT_EQ(services->hero->Level, 2u);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::shop
