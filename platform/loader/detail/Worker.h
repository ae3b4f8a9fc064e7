// One background thread that runs jobs in order and hands their results back; the main thread
// collects them with TakeDone. Destroying the worker drops the jobs not started yet and waits for
// the running one.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/loader/detail/Decoded.h"

namespace platform::loader::detail {

class Worker {
 public:
  using Job = std::function<Decoded()>;

  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Post(std::uint64_t ticket, Job job);
  // A finished job, if any.
  std::optional<std::pair<std::uint64_t, Decoded>> TakeDone();
  // Drops the jobs not started and the results not taken.
  void Clear();

 private:
  void Run();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::pair<std::uint64_t, Job>> jobs;
  std::deque<std::pair<std::uint64_t, Decoded>> done;
  bool stopping = false;
  std::thread thread;
};

}  // namespace platform::loader::detail
