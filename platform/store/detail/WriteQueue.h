// The store's writer: a thread that commits queued batches in the order they were queued, each
// batch one transaction, with statements prepared once. Values of batches not yet committed are
// kept, by key, so that a read after a write sees the write.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/store/detail/Statement.h"

namespace platform::store::detail {

using Bytes = std::vector<std::uint8_t>;

// A value made on the writer thread just before its batch commits; reads of its key wait for it.
struct Made {
  std::function<std::shared_ptr<const Bytes>()> make;
  std::promise<std::shared_ptr<const Bytes>> made;
  std::shared_future<std::shared_ptr<const Bytes>> value = made.get_future().share();
};

struct Op {
  enum class Kind { Set, Remove, Clear };
  Kind kind = Kind::Set;
  std::string store, scope, key;
  // The value of a Set, bound without a copy: it lives in `owned`, or with a caller that waits.
  std::span<const std::uint8_t> bytes;
  std::shared_ptr<const Bytes> owned;
  // Set instead of the bytes for a value the writer thread makes (it then owns the result).
  std::shared_ptr<Made> made = {};
};

class WriteQueue {
 public:
  // Takes the read-write connection, which only its thread uses from now on.
  explicit WriteQueue(sqlite3* db);
  // Commits everything queued, then stops and closes the connection.
  ~WriteQueue();
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;

  // Queues the operations as one transaction after every batch queued before; the future tells
  // whether it reached storage.
  std::shared_future<bool> Push(std::vector<Op> ops);
  // Commits the operations as one transaction on the calling thread, once every queued batch is
  // done (so the order holds, without a hand-over to the thread and back).
  bool RunNow(const std::vector<Op>& ops);
  // The value of the newest queued, uncommitted Set of the key, or null; waits for a value that is
  // being made (null when making it failed).
  std::shared_ptr<const Bytes> Pending(const std::string& id) const;
  // Returns once every batch queued so far is committed or has failed.
  void Drain();
  // The failures the thread met since the last call, for the caller's thread to report.
  std::vector<std::string> TakeFailures();

  static std::string Id(std::string_view store, std::string_view scope, std::string_view key);

 private:
  struct Batch {
    std::uint64_t seq;
    std::vector<Op> ops;
    std::promise<bool> done;
  };
  void Run();
  // Makes the values of the batch that the thread makes; false when one could not be made.
  static bool Make(std::vector<Op>& ops, std::string& why);
  bool Commit(const std::vector<Op>& ops, std::string& why);
  bool Apply(const Op& op);

  sqlite3* db;
  Statement begin, commit, rollback, upsert, remove, clear;
  mutable std::mutex mutex;
  std::condition_variable wake, idle;
  std::deque<Batch> queue;
  struct Queued {
    std::uint64_t seq;
    std::shared_ptr<const Bytes> bytes;
    std::shared_ptr<Made> made;
  };
  std::map<std::string, Queued> pending;
  std::vector<std::string> failures;
  std::uint64_t nextSeq = 0;
  bool busy = false;
  bool stopping = false;
  std::thread thread;
};

}  // namespace platform::store::detail
