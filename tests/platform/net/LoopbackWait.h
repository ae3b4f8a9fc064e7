// Waits in real time for loopback I/O in tests: polls until the condition holds or 10 s pass.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace platform::net::testing {

inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done, double seconds = 10) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Polls for a while of real time, for checks that something does not happen.
inline void PollFor(const std::function<void()>& poll, double seconds) {
  PollUntil(
      poll, [] { return false; }, seconds);
}

}  // namespace platform::net::testing
