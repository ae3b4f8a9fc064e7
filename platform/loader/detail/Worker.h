// The loader's background threads: jobs start in the order they are posted, as many at once as
// there are threads, and their results are handed back in that same order, whichever finishes
// first; the main thread collects them with TakeDone. Destroying the worker drops the jobs not
// started yet and waits for the running ones.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/Result.h"
#include "platform/loader/detail/Decoded.h"

namespace platform::loader::detail {

class Worker {
 public:
  using Job = std::function<core::Result<Decoded>()>;

  // One thread per core beside the main thread's, at least one and at most four.
  static int DefaultThreads();

  explicit Worker(int threads = DefaultThreads());
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Post(std::uint64_t ticket, Job job);
  // The next finished job in posting order, if it is finished.
  std::optional<std::pair<std::uint64_t, core::Result<Decoded>>> TakeDone();
  // Drops the jobs not started and the results not taken; the running jobs' results too, when
  // they come.
  void Clear();

 private:
  struct Posted {
    std::uint64_t sequence;
    std::uint64_t ticket;
    Job job;
  };
  void Run();

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Posted> jobs;
  // Finished results by posting sequence, until every earlier one is taken.
  std::map<std::uint64_t, std::pair<std::uint64_t, core::Result<Decoded>>> done;
  std::uint64_t nextSequence = 0;
  std::uint64_t nextToTake = 0;
  bool stopping = false;
  std::vector<std::thread> threads;
};

}  // namespace platform::loader::detail
