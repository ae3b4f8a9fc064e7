// What every local service shares: the answer queue it answers through (answers die with the
// service), and whether the native extensions exist on this device profile (phones only).
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Lifetime.h"
#include "platform/services/AnswerQueue.h"

namespace platform::services::local {

class LocalService {
 public:
  explicit LocalService(AnswerQueue& queue) : queue(queue) {}
  virtual ~LocalService() = default;
  LocalService(const LocalService&) = delete;
  LocalService& operator=(const LocalService&) = delete;

  // The extensions exist on the phone profiles, not on the desktop one.
  static bool OnDevice();

 protected:
  void Later(double delayMs, std::function<void()> fn) { queue.Post(life.GetWatch(), delayMs, std::move(fn)); }

  AnswerQueue& queue;

 private:
  core::Lifetime life;
};

}  // namespace platform::services::local
