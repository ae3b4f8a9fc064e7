// How the back office's calls reach the store from many threads at once.
//
// - Reads run on reader connections of their own, side by side (SQLite's write-ahead log lets
//   readers run beside the writer; on PostgreSQL they are more connections).
// - Writes run one at a time on the one writer connection, so that a call's reads and writes see
//   no other call's half-done work (a pairing in matchmaking, an inbox's sequence). On SQLite the
//   writes of calls that wait together go into one transaction, each in a savepoint of its own,
//   and are answered after that one commit: the same durability as a commit each, for fewer
//   commits. A call that fails undoes only its own savepoint.
// - Writes to a row only its own user's calls change (a save, a keep-alive, a registration that
//   writes its row only as it read it) run beside others on
//   PostgreSQL, which locks rows; on SQLite, which has one writer, they go with the other writes.
//
// What a call leaves for after its commit (ServiceContext::AfterCommit) runs once that commit is
// done, and never when the call fails.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/backoffice/ServiceContext.h"
#include "server/backoffice/ServiceReply.h"
#include "server/storage/Database.h"

namespace server::backoffice {

class StoreAccess {
 public:
  using Call = std::function<ServiceReply(const ServiceContext&)>;

  // Calls that share one commit at most.
  static constexpr std::size_t MAX_BATCH = 64;

  StoreAccess(std::unique_ptr<storage::Database> writer, const ServiceSettings& settings);
  ~StoreAccess();
  StoreAccess(const StoreAccess&) = delete;
  StoreAccess& operator=(const StoreAccess&) = delete;

  // Each answers what the call answers, or 500 when the store failed (the error is logged).
  ServiceReply Read(const Call& call);
  ServiceReply Write(const Call& call);
  ServiceReply WriteOwnRow(const Call& call);
  // Runs on the writer with nothing else on it until it returns (no batch, no transaction).
  void Alone(const std::function<void(storage::Database&)>& work);

  std::string Kind() const { return kind; }

 private:
  struct Job {
    const Call* call = nullptr;
    ServiceReply reply;
    std::vector<std::function<void()>> afterCommit;
    bool done = false;
  };
  class Pool;

  // The call's answer; what it left for after its commit goes when it throws.
  ServiceReply RunOn(storage::Database& db, const Call& call, std::vector<std::function<void()>>* afterCommit);
  void RunBatch(const std::vector<Job*>& batch);
  // Waits until no other thread holds the writer, and holds it.
  void TakeWriter(std::unique_lock<std::mutex>& lock);
  void GiveWriterBack(std::unique_lock<std::mutex>& lock);

  const ServiceSettings& settings;
  std::unique_ptr<storage::Database> writer;
  const std::string kind;
  const bool batches;
  std::unique_ptr<Pool> readers;

  std::mutex writerMutex;
  std::condition_variable writerFree;
  std::vector<Job*> waiting;
  bool writerBusy = false;
};

}  // namespace server::backoffice
