// Deferred delivery of service answers on the shared clock.
#include "platform/services/AnswerQueue.h"

#include <algorithm>

#include "platform/core/Clock.h"

namespace platform::services {

AnswerQueue::~AnswerQueue() { Detach(); }

AnswerQueue& AnswerQueue::Main() {
  static AnswerQueue queue;
  return queue;
}

void AnswerQueue::Post(core::Lifetime::Watch sender, double delayMs, std::function<void()> answer) {
  // A negative delay counts as zero: due at the next poll.
  double due = core::Clock::Current().NowMs() + std::max(0.0, delayMs);
  pending.push_back(Item{due, nextOrder++, std::move(sender), std::move(answer)});
}

void AnswerQueue::Poll() {
  double now = core::Clock::Current().NowMs();
  std::vector<Item> due;
  // Due items leave pending before any runs, so an answer may post or clear without disturbing the
  // loop below.
  auto split = std::stable_partition(pending.begin(), pending.end(), [now](const Item& i) { return i.dueMs > now; });
  std::move(split, pending.end(), std::back_inserter(due));
  pending.erase(split, pending.end());
  // Items (due 50, order 3), (40, 7) and (50, 2) run as 40, then 50 with order 2, then 3.
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.order < b.order; });
  for (auto& item : due) {
    // Checked just before each call, since an earlier answer may have destroyed this sender.
    if (item.sender) item.answer();
  }
}

void AnswerQueue::AttachTo(runtime::Application& application) {
  Detach();
  app = &application;
  hook = app->AddFrameHook(runtime::FramePhase::Network, [this](double) { Poll(); });
}

void AnswerQueue::Detach() {
  // The application may be gone already, so the pointer is compared with the live instance before
  // it is used.
  if (app != nullptr && runtime::Application::getInstance() == app) app->RemoveFrameHook(hook);
  app = nullptr;
  hook = 0;
}

}  // namespace platform::services
