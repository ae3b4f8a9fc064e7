// The timed upgrades and the gift over a manual clock, with scripted shop services: a hero, a
// gift time, counted profile saves, recorded pop-ups and fake local notifications.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TimerScheduler.h"
#include "platform/services/AnswerQueue.h"
#include "support/services/FakeLocalNotifications.h"
#include "vodurozarorezi/hedgewick/shop/ShopServices.h"

namespace vodurozarorezi::hedgewick::shop {

// Keeps its state in public fields: tests set the hero and the gift time directly, then read the
// saves and pop-ups that the code under test caused.
class FakeShopServices : public IShopServices {
 public:
  explicit FakeShopServices(platform::services::AnswerQueue& queue) : notifications(queue) {}

  std::shared_ptr<attributes::PlayerAttributes> BrotherUpgrade() const override { return hero; }
  double Last24HoursGiftRedeemTime() const override { return giftTime; }
  void SetLast24HoursGiftRedeemTime(double time) override { giftTime = time; }
  void SaveProfile() override { ++saves; }
  platform::services::ILocalNotifications* LocalNotifications() const override { return &notifications; }
  // With forLocal the text names the level after the current one: a hero at level 3 gives "hero to
  // 4", otherwise "hero to 3".
  std::string GetPlayerUpgradeMessage(bool forLocal) const override {
    return "hero to " + std::to_string(hero->Level + (forLocal ? 1 : 0));
  }
  // The trap must already be among the hero's traps, because the result of GetTrap is used at
  // once; Own adds one.
  std::string GetTrapUpgradeMessage(std::uint32_t trapId, bool forLocal) const override {
    const auto trap = hero->GetTrap(trapId);
    return "trap " + std::to_string(trapId) + " to " + std::to_string(trap->TrapLvl + (forLocal ? 1 : 0));
  }
  void DisplayUpgradedPlayerPanel() override { popUps.push_back("hero " + std::to_string(hero->Level)); }
  void DisplayUpgradedTrapPanel(std::uint32_t trapId) override {
    popUps.push_back("trap " + std::to_string(trapId) + " " + std::to_string(hero->GetTrap(trapId)->TrapLvl));
  }

  std::shared_ptr<attributes::PlayerAttributes> hero = std::make_shared<attributes::PlayerAttributes>();
  double giftTime = 0;
  int saves = 0;
  std::vector<std::string> popUps;
  // Mutable because LocalNotifications is const but has to return a pointer through which notices
  // can be scheduled.
  mutable platform::services::fakes::FakeLocalNotifications notifications;
};

// Installs the clock and the services for one test. Both are reached through static installers, so
// a derived test needs no wiring of its own.
class ShopFixture : public ::testing::Test {
 protected:
  ShopFixture() {
    platform::core::Clock::Install(clock);
    ShopServices::Install(services);
  }
  // Takes the services and the clock out again, so that the static holders do not carry this
  // test's objects into the next one.
  ~ShopFixture() override {
    ShopServices::Install({});
    platform::core::Clock::Install(nullptr);
  }

  double Now() const { return clock->DateMs(); }
  // Moves the clock and lets due platform timers tick, one second at a time.
  void Run(double ms) {
    // A run of 2500 ms goes in steps of 1000, 1000 and 500. The clock moves first, because the
    // scheduler is advanced to the clock's new time.
    for (double left = ms; left > 0; left -= 1000) {
      clock->Advance(std::min(left, 1000.0));
      platform::core::TimerScheduler::Main().Advance(clock->NowMs());
    }
  }
  // Appends without looking for the id, so calling it twice for one trap leaves two entries.
  void Own(std::uint32_t trapId, std::uint32_t level) {
    auto trap = std::make_shared<attributes::TrapAttributes>();
    trap->TrapId = trapId;
    trap->TrapLvl = level;
    services->hero->Traps.push_back(trap);
  }

  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
  // Must be declared before services: members are built in this order, and the fake takes a
  // reference to the queue.
  platform::services::AnswerQueue queue;
  std::shared_ptr<FakeShopServices> services = std::make_shared<FakeShopServices>(queue);
};

}  // namespace vodurozarorezi::hedgewick::shop
