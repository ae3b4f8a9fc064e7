// Running the client side of a loopback test: the HTTP client's poll and the platform timers on
// the manual clock, in real time until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/ManualClock.h"
#include "platform/core/TimerScheduler.h"
#include "platform/net/HttpClient.h"

namespace support::backoffice {

// Polls until done() or 10 s of real time; whether done() held.
inline bool PumpUntil(platform::net::HttpClient& client, const std::function<bool()>& done, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    client.Poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Every request in flight has had its answer.
inline bool Settle(platform::net::HttpClient& client) {
  return PumpUntil(client, [&client] { return client.PendingCount() == 0; });
}

// Moves the manual clock on and lets the timers that are due tick.
inline void Advance(platform::core::ManualClock& clock, double ms) {
  clock.Advance(ms);
  platform::core::TimerScheduler::Main().Advance(clock.NowMs());
}

}  // namespace support::backoffice
