// A manual clock, a fresh regulator and a fresh game clock for every clock test, plus the
// delayed calls run by hand.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/TimerScheduler.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/clock/Timekeeper.h"

namespace vodurozarorezi::clock::test {

class ClockFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    manual = std::make_shared<platform::core::ManualClock>();
    platform::core::Clock::Install(manual);
    Timekeeper::Regulator().Stop();
    Timekeeper::Regulator().Start();
    GlobalClock::SetDelayedCalls([this](double seconds, std::function<void()> call) {
      delayed.push_back({manual->NowMs() + seconds * 1000, std::move(call)});
    });
    GlobalClock::getInstance()->RemoveAllEventListeners();
    GlobalClock::getInstance()->Reset();
  }

  void TearDown() override {
    GlobalClock::getInstance()->RemoveAllEventListeners();
    GlobalClock::getInstance()->Reset();
    GlobalClock::SetDelayedCalls(nullptr);
    platform::core::Clock::Install(nullptr);
  }

  // One regulator event after `ms` more milliseconds; due delayed calls run first, as frames do.
  void Regulate(double ms = Timekeeper::REGULATOR_PERIOD) {
    manual->Advance(ms);
    RunDelayed();
    platform::core::TimerScheduler::Main().Advance(manual->NowMs());
  }
  void Regulate(int events, double ms) {
    for (int i = 0; i < events; ++i) Regulate(ms);
  }
  void RunDelayed() {
    auto due = std::move(delayed);
    delayed.clear();
    for (auto& d : due) {
      if (d.at <= manual->NowMs()) {
        d.call();
      } else {
        delayed.push_back(std::move(d));
      }
    }
  }

  struct Delayed {
    double at;
    std::function<void()> call;
  };

  std::shared_ptr<platform::core::ManualClock> manual;
  std::vector<Delayed> delayed;
};

// Records the types of the events one dispatcher sends.
inline std::function<void(platform::core::Event&)> Recorder(std::vector<std::string>& log) {
  return [&log](platform::core::Event& e) { log.push_back(e.type); };
}

}  // namespace vodurozarorezi::clock::test
