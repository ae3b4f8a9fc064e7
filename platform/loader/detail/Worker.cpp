// The loader's background thread.
#include "platform/loader/detail/Worker.h"

namespace platform::loader::detail {

Worker::Worker() : thread([this] { Run(); }) {}

Worker::~Worker() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
    jobs.clear();
  }
  wake.notify_all();
  thread.join();
}

void Worker::Post(std::uint64_t ticket, Job job) {
  {
    std::lock_guard lock(mutex);
    jobs.emplace_back(ticket, std::move(job));
  }
  wake.notify_one();
}

std::optional<std::pair<std::uint64_t, Decoded>> Worker::TakeDone() {
  std::lock_guard lock(mutex);
  if (done.empty()) return std::nullopt;
  auto result = std::move(done.front());
  done.pop_front();
  return result;
}

void Worker::Clear() {
  std::lock_guard lock(mutex);
  jobs.clear();
  done.clear();
}

void Worker::Run() {
  for (;;) {
    std::pair<std::uint64_t, Job> job;
    {
      std::unique_lock lock(mutex);
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (stopping) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    Decoded result = job.second();
    std::lock_guard lock(mutex);
    if (!stopping) done.emplace_back(job.first, std::move(result));
  }
}

}  // namespace platform::loader::detail
