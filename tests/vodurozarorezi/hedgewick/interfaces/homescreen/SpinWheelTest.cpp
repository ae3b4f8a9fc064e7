// The daily wheel as the home screen opens it, flung with a finger on the manual clock: the slow
// release back to rest, the spin, the payout of the sector under the pointer with the gift
// redeemed, and the mends: drag steps across the jump below the centre, the capped spin, the
// close button once the wheel stands still, the gift checked again at payout, nothing paid
// when the wheel goes during its spin.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "HomeFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheel.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheelEvent.h"

namespace home_test {
namespace {

using hs::spinwheel::SpinWheel;
using hs::spinwheel::SpinWheelEvent;
using hs::spinwheel::SpinWheelPart;
using platform::core::TouchPhase;
using vodurozarorezi::hedgewick::shop::ShopUpgradePanelManager;

constexpr double RADIUS = 70;

class WheelTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    hs::Homescreen::SetFirstTimePlay(false);
    shopServices->giftTime = 0;  // never taken: due
  }
  // The wheel the home screen opens by itself after its hand-over, with its events recorded.
  std::shared_ptr<SpinWheel> OpenedWheel() {
    MakeHome();
    UntilHandOver();
    if (!h.StepUntil([this] { return home->SpinMyWheel() && Top<SpinWheel>(); })) return nullptr;
    auto wheel = home->SpinMyWheel();
    for (const auto* type : {&SpinWheelEvent::SPINWHEEL_COMPLETE, &SpinWheelEvent::SPINWHEEL_CLOSE})
      wheel->AddEventListener(
          *type, [this, type](platform::core::Event&) { events.push_back(*type); }, 0, this);
    Frames(0.2);
    return wheel;
  }
  // A finger on the wheel at `from` degrees (0 straight above the centre, growing clockwise), moved
  // by `step` degrees each frame of `frameMs` for `steps` frames, then lifted.
  void Drag(const SpinWheel& wheel, double from, double step, int steps, double frameMs = 16) {
    const auto c = wheel.WheelCentre();
    auto at = [&](double degrees) {
      const double t = degrees * std::numbers::pi / 180;
      return platform::display::Point{c.x + RADIUS * std::sin(t), c.y - RADIUS * std::cos(t)};
    };
    auto p = at(from);
    h.Touch(7, TouchPhase::Began, p.x, p.y);
    h.Step(1, frameMs);
    for (int i = 1; i <= steps; ++i) {
      p = at(from + step * i);
      h.Touch(7, TouchPhase::Moved, p.x, p.y);
      h.Step(1, frameMs);
    }
    h.Touch(7, TouchPhase::Ended, p.x, p.y);
    h.Step(1, frameMs);
  }
  std::int32_t Coins() const { return save->Shop->TotalCurrentCoins; }
  std::int32_t Diamonds() const { return save->Shop->TotalCurrentDiamonds; }
  // What the stopped wheel pays, in the currency it pays, as a change of the wallet.
  static std::pair<std::int32_t, std::int32_t> Prize(const SpinWheelPart& part) {
    return part.CurrencyType == SpinWheelPart::CURRENCY_COINS ? std::pair{part.Amount, 0} : std::pair{0, part.Amount};
  }

  std::vector<std::string> events;
};

TEST_F(WheelTest, ASlowDragTurnsTheWheelBackInHalfASecondWithTheTitleAndItCanBeDraggedAgain) {
  auto wheel = OpenedWheel();
  ASSERT_TRUE(wheel);
  ASSERT_TRUE(wheel->Title()->Visible());
  Drag(*wheel, 0, 2, 20, 100);  // 0.02 degrees per ms
  EXPECT_FALSE(wheel->Spinning());
  EXPECT_TRUE(wheel->Title()->Visible()) << "shown again";
  EXPECT_TRUE(wheel->Samples().empty());
  EXPECT_GT(std::abs(wheel->Rotation()), 10);
  Frames(0.25);
  EXPECT_GT(std::abs(wheel->Rotation()), 0.5) << "on its way back";
  Frames(0.3);
  EXPECT_DOUBLE_EQ(wheel->Rotation(), 0);
  // Against the spinning direction, however fast: back to rest as well.
  Drag(*wheel, 0, -15, 8);
  EXPECT_FALSE(wheel->Spinning());
  Frames(0.6);
  EXPECT_DOUBLE_EQ(wheel->Rotation(), 0);
  Drag(*wheel, 0, 12, 8);
  EXPECT_TRUE(wheel->Spinning()) << "still answers drags";
  EXPECT_TRUE(events.empty());
}

TEST_F(WheelTest, AFlingAcrossTheBottomSpinsWithoutCloseThenPaysTheSectorUnderThePointerAndRedeemsTheGift) {
  auto wheel = OpenedWheel();
  ASSERT_TRUE(wheel);
  const auto coins = Coins(), diamonds = Diamonds();
  // Straight below the centre atan2 jumps from +pi to -pi: the step there is still 12 degrees.
  Drag(*wheel, 130, 12, 8);
  ASSERT_TRUE(wheel->Spinning());
  EXPECT_FALSE(wheel->CloseAnswers());
  ASSERT_TRUE(Tap(wheel->CloseButton()->display));
  EXPECT_TRUE(events.empty()) << "no close while it spins";
  EXPECT_EQ(Top<SpinWheel>(), wheel);
  const double spunAt = Now();
  ASSERT_TRUE(h.StepUntil([&] { return wheel->Stopped(); }, 16));
  EXPECT_LE(Now() - spunAt, 2.8 * 1000) << "about 2 s at a little over the threshold";
  auto part = wheel->CurrentPart();
  ASSERT_TRUE(part);
  if (auto under = SpinWheel::SectorAt(wheel->Parts(), wheel->Rotation())) {
    EXPECT_EQ(under, part) << "the sector under the pointer";
  }
  EXPECT_EQ(Coins(), coins) << "paid 0.2 s after the stop";
  Frames(0.25);
  const auto [gold, gems] = Prize(*part);
  EXPECT_EQ(Coins(), coins + gold);
  EXPECT_EQ(Diamonds(), diamonds + gems);
  EXPECT_EQ(events, std::vector<std::string>{SpinWheelEvent::SPINWHEEL_COMPLETE});
  EXPECT_NEAR(shopServices->giftTime, Date(), 300) << "the gift is taken at the payout";
  EXPECT_EQ(shopServices->notifications.scheduled.count(10), 1u) << "with the reminder 24 hours on";
  EXPECT_EQ(ShopUpgradePanelManager::upgradedItemPanelQueue.size(), 1u) << "the won pop-up waits for the idle home";
  Frames(0.6);
  EXPECT_EQ(Top<SpinWheel>(), nullptr) << "closed";
  EXPECT_TRUE(wheel->IsDisposed());
  EXPECT_EQ(home->SpinMyWheel(), wheel);
}

TEST_F(WheelTest, AVeryFastFlingSpinsForSixSecondsAtMost) {
  auto wheel = OpenedWheel();
  ASSERT_TRUE(wheel);
  Drag(*wheel, 0, 90, 6);  // 5.6 degrees per ms
  ASSERT_TRUE(wheel->Spinning());
  const double spunAt = Now();
  ASSERT_TRUE(h.StepUntil([&] { return wheel->Stopped(); }, 50));
  EXPECT_LE(Now() - spunAt, SpinWheel::MAX_SPIN_SECONDS * 1000 + 60);
  EXPECT_GE(Now() - spunAt, (SpinWheel::MAX_SPIN_SECONDS - 0.5) * 1000);
}

TEST_F(WheelTest, OnceTheWheelStandsStillItsCloseButtonPaysThePrizeAtOnce) {
  auto wheel = OpenedWheel();
  ASSERT_TRUE(wheel);
  const auto coins = Coins(), diamonds = Diamonds();
  Drag(*wheel, 0, 12, 8);
  ASSERT_TRUE(h.StepUntil([&] { return wheel->Stopped(); }, 16));
  EXPECT_TRUE(wheel->CloseAnswers());
  const auto [gold, gems] = Prize(*wheel->CurrentPart());
  ASSERT_TRUE(Tap(wheel->CloseButton()->display));
  EXPECT_EQ(events, std::vector<std::string>{SpinWheelEvent::SPINWHEEL_COMPLETE});
  EXPECT_EQ(Coins() + Diamonds(), coins + gold + diamonds + gems);
  Frames(1);
  EXPECT_EQ(Coins() + Diamonds(), coins + gold + diamonds + gems) << "paid once";
  EXPECT_EQ(Top<SpinWheel>(), nullptr);
}

TEST_F(WheelTest, AGiftTakenDuringTheSpinPaysNothingAndAWheelIsOnlyBuiltWhileTheGiftIsDue) {
  auto wheel = OpenedWheel();
  ASSERT_TRUE(wheel);
  const auto coins = Coins(), diamonds = Diamonds();
  Drag(*wheel, 0, 12, 8);
  ASSERT_TRUE(wheel->Spinning());
  shopServices->giftTime = Date();  // another wheel paid meanwhile
  ASSERT_TRUE(h.StepUntil([&] { return wheel->IsDisposed(); }, 16));
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_EQ(events, std::vector<std::string>{SpinWheelEvent::SPINWHEEL_CLOSE});
  EXPECT_TRUE(ShopUpgradePanelManager::upgradedItemPanelQueue.empty());
  // Not due: no wheel.
  Frames(0.6);
  EXPECT_EQ(home->ShowSpinWheel(), nullptr);
  EXPECT_EQ(OpenPopUps(), 0);
}

TEST_F(WheelTest, AWheelRemovedDuringItsSpinPaysNothingAndLeavesTheGiftDue) {
  auto wheel = OpenedWheel();
  ASSERT_TRUE(wheel);
  const auto coins = Coins(), diamonds = Diamonds();
  Drag(*wheel, 0, 12, 8);
  ASSERT_TRUE(wheel->Spinning());
  Frames(0.5);
  PopUpManager::RemoveAllPopUps();  // as the root does in a background cycle
  EXPECT_TRUE(wheel->IsDisposed());
  Frames(4);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Diamonds(), diamonds);
  EXPECT_TRUE(events.empty());
  EXPECT_DOUBLE_EQ(shopServices->giftTime, 0);
}

TEST_F(WheelTest, TheCloseButtonOfAnIdleWheelSendsCloseAndLeavesTheGiftDue) {
  auto wheel = OpenedWheel();
  ASSERT_TRUE(wheel);
  ASSERT_TRUE(Tap(wheel->CloseButton()->display));
  EXPECT_EQ(events, std::vector<std::string>{SpinWheelEvent::SPINWHEEL_CLOSE});
  Frames(0.7);
  EXPECT_EQ(Top<SpinWheel>(), nullptr);
  EXPECT_DOUBLE_EQ(shopServices->giftTime, 0);
  EXPECT_FALSE(home->Frozen()) << "the scene resumed";
}

}  // namespace
}  // namespace home_test
