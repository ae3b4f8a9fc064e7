// A manual clock, the answer queue of the scripted platform services and the platform timers,
// moved together, on the Android profile.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TimerScheduler.h"
#include "platform/runtime/Device.h"
#include "platform/services/AnswerQueue.h"

namespace platform::services::fakes {

class ServiceClockFixture : public ::testing::Test {
 protected:
  ServiceClockFixture() {
    platform::core::Clock::Install(clock);
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
  }
  ~ServiceClockFixture() override {
    platform::runtime::Device::ResetToDefaults();
    platform::core::Clock::Install(nullptr);
  }
  // Moves the clock in steps of 10 ms, delivering the answers and the timers on the way.
  void Run(double ms) {
    if (ms <= 0) queue.Poll();
    for (double left = ms; left > 0; left -= 10) {
      clock->Advance(std::min(left, 10.0));
      queue.Poll();
      platform::core::TimerScheduler::Main().Advance(clock->NowMs());
    }
  }

  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
  platform::services::AnswerQueue queue;
};

}  // namespace platform::services::fakes
