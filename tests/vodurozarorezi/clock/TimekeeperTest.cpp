/*
 * Checks how a Timekeeper turns regulator events into ticks: elapsed time, scaled by the global
 * clock's fast-forward ratio, gathers in an accumulator, and one tick is taken off when the sum
 * exceeds the tick frequency. Tests of the gathering itself set a frequency of 100000, so that no
 * tick reduces the accumulator they read. The others listen for CHANGE and compare when, how often
 * or with what value it arrives.
 */
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "vodurozarorezi/clock/Timekeeper.h"
#include "vodurozarorezi/clock/TimekeeperEvent.h"

namespace vodurozarorezi::clock::test {
namespace {

class TimekeeperTest : public ClockFixture {
 protected:
  // The numbers of the regulator events (from 1) on which `keeper` ticked.
  std::vector<int> TickEvents(Timekeeper& keeper, int events) {
    // The listener keeps references to these two locals and stays attached after the return, so
    // the keeper must be destroyed before the regulator runs again.
    std::vector<int> at;
    int n = 0;
    keeper.AddEventListener(TimekeeperEvent::CHANGE, [&](platform::core::Event&) { at.push_back(n); });
    // The number is set before the event runs, so the listener records the event it is called
    // from.
    for (n = 1; n <= events; ++n) Regulate();
    return at;
  }
};

TEST_F(TimekeeperTest, TicksAtTheFirstEventPastItsFrequency) {
  struct Case {
    double ratio;
    std::vector<int> ticks;
  };
  // At ratio 1 an event adds 50 ms: 20 events only reach 1000, the 21st passes it, and the 50 ms
  // left over puts the next tick 20 events later. At ratio 2 an event adds 100 ms, so event 11 is
  // the first.
  for (const Case& c : {Case{1, {21, 41, 61}}, Case{2, {11, 21, 31, 41, 51, 61}}}) {
    GlobalClock::getInstance()->SetFastFowardRatio(c.ratio);
    auto keeper = std::make_shared<Timekeeper>();
    keeper->startTicking();
    EXPECT_EQ(TickEvents(*keeper, 61), c.ticks) << "ratio " << c.ratio;
    keeper->destroy();
  }
}

TEST_F(TimekeeperTest, EachTickAddsTheDurationToTheValue) {
  auto keeper = std::make_shared<Timekeeper>();
  keeper->setValue(5000);
  keeper->setTickDuration(250);
  keeper->setTickFrequency(100);
  std::vector<double> values;
  // The cast is unchecked and relies on CHANGE being sent as a TimekeeperEvent. Its time already
  // includes the tick, so the first value is 5250 and not 5000.
  keeper->AddEventListener(TimekeeperEvent::CHANGE,
                           [&](platform::core::Event& e) { values.push_back(static_cast<TimekeeperEvent&>(e).time); });
  keeper->startTicking();
  Regulate(7, 50);  // ticks on the 3rd, 5th and 7th event: 50 ms stay after each
  EXPECT_EQ(values, (std::vector<double>{5250, 5500, 5750}));
}

TEST_F(TimekeeperTest, GapsLongerThanHalfASecondCountAsOnePeriod) {
  struct Case {
    double gap;
    std::int32_t added;
  };
  // The limit is inclusive: 500 ms still counts in full, while 501 and 5000 both add one 50 ms
  // period.
  for (const Case& c : {Case{500, 500}, Case{501, 50}, Case{5000, 50}}) {
    auto keeper = std::make_shared<Timekeeper>();
    keeper->setTickFrequency(100000);
    keeper->startTicking();
    Regulate(c.gap);
    EXPECT_EQ(keeper->RegulatorAcc(), c.added) << "gap " << c.gap;
  }
}

TEST_F(TimekeeperTest, FractionalProductsAreCutToWholeMilliseconds) {
  struct Case {
    double ratio;
    std::int32_t afterTwo;
  };
  // The cut is made at each event, not on the sum: 50 * 0.33 = 16.5 becomes 16, twice that is 32
  // and not 33. Likewise 50 * 1.01 gives 50 each time, so 100 and not 101.
  for (const Case& c : {Case{1.5, 150}, Case{0.33, 32}, Case{1.01, 100}}) {
    GlobalClock::getInstance()->SetFastFowardRatio(c.ratio);
    auto keeper = std::make_shared<Timekeeper>();
    keeper->setTickFrequency(100000);
    keeper->startTicking();
    Regulate(2, 50);
    EXPECT_EQ(keeper->RegulatorAcc(), c.afterTwo) << "ratio " << c.ratio;
  }
}

TEST_F(TimekeeperTest, RepeatCountEndsWithStopThenCompleted) {
  auto keeper = std::make_shared<Timekeeper>();
  keeper->repeatCount = 3;
  keeper->setTickFrequency(100);
  std::vector<std::string> log;
  for (const auto& t : {TimekeeperEvent::CHANGE, TimekeeperEvent::STOP, TimekeeperEvent::COMPLETED})
    keeper->AddEventListener(t, Recorder(log));
  keeper->startTicking();
  // The third tick falls on event 7; the remaining 13 events would bring more ticks if the keeper
  // were still running.
  Regulate(20, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"change", "change", "change", "stop", "completed"}));
  EXPECT_EQ(keeper->TickCount(), 0);
  EXPECT_FALSE(keeper->Running());
}

TEST_F(TimekeeperTest, ABacklogDrainsOneTickPerEvent) {
  auto keeper = std::make_shared<Timekeeper>();
  keeper->setTickFrequency(10);
  keeper->startTicking();
  int ticks = 0;
  keeper->AddEventListener(TimekeeperEvent::CHANGE, [&](platform::core::Event&) { ++ticks; });
  // 400 ms stays under the half-second limit on gaps, so it is gathered whole.
  Regulate(400);  // 400 ms gathered, far more than one tick's worth
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(keeper->RegulatorAcc(), 390);
  Regulate(1, 0);
  EXPECT_EQ(ticks, 1) << "the regulator fires only every 50 ms";
  // Each event adds 50 ms and takes off 10, so the backlog grows while the ticks stay at one per
  // event.
  Regulate(3, 50);
  EXPECT_EQ(ticks, 4);
}

TEST_F(TimekeeperTest, StoppedKeepersGatherNothingAndResetRegulatorMeasuresFromNow) {
  auto keeper = std::make_shared<Timekeeper>();
  keeper->setTickFrequency(100000);
  Regulate(4, 50);
  EXPECT_EQ(keeper->RegulatorAcc(), 0);
  manual->Advance(30);
  // The flag moves the measuring point to now; without it the 30 ms already gone would count too.
  keeper->startTicking(true);
  Regulate(20);  // the event measures 20 ms from the start, not 50 from the last event
  EXPECT_EQ(keeper->RegulatorAcc(), 20);
}

TEST_F(TimekeeperTest, AKeeperReleasedByItsOwnTickIsSafe) {
  auto keeper = std::make_shared<Timekeeper>();
  keeper->setTickFrequency(10);
  std::weak_ptr<Timekeeper> weak = keeper;
  // This drops the only strong reference in the middle of the keeper's own dispatch, so the keeper
  // has to stay alive until its tick returns. The lambda captures by reference and does not
  // prolong its life, which lets the weak pointer expire.
  keeper->AddEventListener(TimekeeperEvent::CHANGE, [&](platform::core::Event&) { keeper.reset(); });
  keeper->startTicking();
  Regulate(2, 50);
  EXPECT_TRUE(weak.expired());
}

TEST_F(TimekeeperTest, DestroyedKeepersNeverTickAgain) {
  auto keeper = std::make_shared<Timekeeper>();
  keeper->setTickFrequency(10);
  keeper->startTicking();
  keeper->destroy();
  int ticks = 0;
  // Added after destroy(), so a count of zero cannot come from listeners having been removed by
  // it.
  keeper->AddEventListener(TimekeeperEvent::CHANGE, [&](platform::core::Event&) { ++ticks; });
  Regulate(5, 50);
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace vodurozarorezi::clock::test
