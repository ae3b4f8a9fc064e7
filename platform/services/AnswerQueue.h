// Answers of the outside services, delivered on the main thread between frames: a service posts
// what it will send and when (ms of the shared clock), and the frame loop's network phase (or a
// test, after moving the manual clock) polls the queue. An answer whose sender is gone is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/runtime/Application.h"

namespace platform::services {

class AnswerQueue {
 public:
  AnswerQueue() = default;
  ~AnswerQueue();
  AnswerQueue(const AnswerQueue&) = delete;
  AnswerQueue& operator=(const AnswerQueue&) = delete;

  // The queue the app's services share.
  static AnswerQueue& Main();

  // Runs `answer` at the first poll at least delayMs from now, while `sender` is alive.
  void Post(core::Lifetime::Watch sender, double delayMs, std::function<void()> answer);
  // Runs every due answer, earliest first and in posting order among equals. Answers posted while
  // polling wait for the next poll, so a service that answers itself cannot loop.
  void Poll();
  std::size_t PendingCount() const { return pending.size(); }
  void Clear() { pending.clear(); }

  // Polls in the app's network phase until the queue or the app goes.
  void AttachTo(runtime::Application& app);
  void Detach();

 private:
  struct Item {
    double dueMs;
    std::uint64_t order;
    core::Lifetime::Watch sender;
    std::function<void()> answer;
  };
  std::vector<Item> pending;
  std::uint64_t nextOrder = 0;
  runtime::Application* app = nullptr;
  runtime::Application::HookId hook = 0;
};

}  // namespace platform::services
