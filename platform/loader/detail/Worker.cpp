// The loader's background threads.
#include "platform/loader/detail/Worker.h"

#include <algorithm>

namespace platform::loader::detail {

int Worker::DefaultThreads() {
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  // One core is left to the main thread: 8 cores give 7, capped to 4. When the core count is
  // unknown the library answers 0, and the resulting -1 is raised to 1.
  return std::clamp(cores - 1, 1, 4);
}

Worker::Worker(int count) {
  for (int i = 0; i < std::max(1, count); ++i) threads.emplace_back([this] { Run(); });
}

Worker::~Worker() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
    jobs.clear();
  }
  wake.notify_all();
  // Joined without the lock, because a thread needs the mutex to see `stopping` and leave.
  for (std::thread& t : threads) t.join();
}

void Worker::Post(std::uint64_t ticket, Job job) {
  {
    std::lock_guard lock(mutex);
    jobs.push_back(Posted{nextSequence++, ticket, std::move(job)});
  }
  wake.notify_one();
}

std::optional<std::pair<std::uint64_t, core::Result<Decoded>>> Worker::TakeDone() {
  std::lock_guard lock(mutex);
  // A later result waits here: with 5 running and 6 finished, nothing is returned until 5 arrives.
  auto it = done.find(nextToTake);
  if (it == done.end()) return std::nullopt;
  auto result = std::move(it->second);
  done.erase(it);
  ++nextToTake;
  return result;
}

void Worker::Clear() {
  std::lock_guard lock(mutex);
  jobs.clear();
  done.clear();
  // Every number handed out so far becomes stale, so Run discards a running job's result, and the
  // next job posted is the next one taken.
  nextToTake = nextSequence;
}

void Worker::Run() {
  for (;;) {
    Posted job;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    core::Result<Decoded> result = job.job();
    std::lock_guard lock(mutex);
    if (!stopping && job.sequence >= nextToTake)
      done.emplace(job.sequence, std::make_pair(job.ticket, std::move(result)));
  }
}

}  // namespace platform::loader::detail
