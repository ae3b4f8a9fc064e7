// The loader's background threads: results come back in the order the jobs were posted however
// the threads finish them, and a cleared worker hands back nothing it had before.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "platform/loader/detail/Worker.h"

namespace platform::loader::detail {
namespace {

core::Result<Decoded> Named(const std::string& text) {
  Decoded d;
  d.text = text;
  return d;
}

std::vector<std::uint64_t> TakeAll(Worker& worker, std::size_t count) {
  std::vector<std::uint64_t> tickets;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (tickets.size() < count && std::chrono::steady_clock::now() < until) {
    if (auto done = worker.TakeDone()) {
      tickets.push_back(done->first);
    } else {
      std::this_thread::yield();
    }
  }
  return tickets;
}

TEST(WorkerTest, ResultsComeInPostingOrderWhenLaterJobsFinishFirst) {
  Worker worker(4);
  std::promise<void> lastFinished;
  auto gate = lastFinished.get_future().share();
  // The first job waits until the last one has run, so the threads finish them out of order.
  worker.Post(10, [gate] {
    gate.wait();
    return Named("first");
  });
  worker.Post(11, [] { return Named("second"); });
  worker.Post(12, [] { return Named("third"); });
  worker.Post(13, [&lastFinished] {
    lastFinished.set_value();
    return Named("last");
  });
  EXPECT_EQ(TakeAll(worker, 4), (std::vector<std::uint64_t>{10, 11, 12, 13}));
  EXPECT_FALSE(worker.TakeDone());
}

TEST(WorkerTest, AfterClearOnlyJobsPostedLaterComeBack) {
  Worker worker(2);
  std::promise<void> release;
  auto gate = release.get_future().share();
  std::atomic<bool> started{false};
  worker.Post(1, [gate, &started] {
    started = true;
    gate.wait();
    return Named("running at the clear");
  });
  for (std::uint64_t t = 2; t < 6; ++t) worker.Post(t, [] { return Named("finished or queued"); });
  while (!started) std::this_thread::yield();
  worker.Clear();
  release.set_value();
  worker.Post(7, [] { return Named("after"); });
  EXPECT_EQ(TakeAll(worker, 1), (std::vector<std::uint64_t>{7}));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(worker.TakeDone());
}

}  // namespace
}  // namespace platform::loader::detail
