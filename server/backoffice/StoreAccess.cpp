// The store's connections and the writer's shared commits.
#include "server/backoffice/StoreAccess.h"

#include <iostream>

namespace server::backoffice {
namespace {

// Runs store calls from many threads and turns a std::exception thrown by one into a logged 500.
// Read borrows a pooled connection, while Write and Alone take turns on the writer: writerBusy,
// guarded by writerMutex, marks it as held, and writerFree wakes the waiters. On SQLite, Write
// queues its call and one thread carries a group of them through RunBatch.
ServiceReply Failed(const std::exception& e) {
  std::cerr << "backoffice: a call failed in the store: " << e.what() << "\n";
  ServiceReply reply;
  reply.status = 500;
  return reply;
}

// The commit already stands here, so an action that throws a std::exception is logged and the next
// still runs, without changing the reply.
void RunAfterCommit(std::vector<std::function<void()>>& actions) {
  for (auto& action : actions) {
    try {
      action();
    } catch (const std::exception& e) {
      std::cerr << "backoffice: after a commit: " << e.what() << "\n";
    }
  }
  actions.clear();
}

}  // namespace

// Reader connections: taken by one call at a time, opened when none is free, dropped after a
// failure (the next call opens a fresh one).
class StoreAccess::Pool {
 public:
  explicit Pool(const storage::Database& prototype) : prototype(prototype) {}

  std::unique_ptr<storage::Database> Take() {
    {
      std::lock_guard lock(mutex);
      if (!free.empty()) {
        auto db = std::move(free.back());
        free.pop_back();
        return db;
      }
    }
    // Opened outside the lock, so a slow connect does not hold up calls that could take or return
    // a free connection.
    return prototype.OpenAnother();
  }
  void Give(std::unique_ptr<storage::Database> db) {
    std::lock_guard lock(mutex);
    free.push_back(std::move(db));
  }

 private:
  const storage::Database& prototype;
  std::mutex mutex;
  std::vector<std::unique_ptr<storage::Database>> free;
};

// The settings are kept by reference and must outlive this object. The pool refers to the writer's
// database, so readers has to stay declared after writer: it is then built later and destroyed
// first.
StoreAccess::StoreAccess(std::unique_ptr<storage::Database> writerDb, const ServiceSettings& serviceSettings)
    : settings(serviceSettings),
      writer(std::move(writerDb)),
      kind(writer->Kind()),
      batches(kind == "sqlite"),
      readers(std::make_unique<Pool>(*writer)) {}

// Defined here because destroying the unique_ptr needs the complete Pool type, which the header
// only declares.
StoreAccess::~StoreAccess() = default;

ServiceReply StoreAccess::RunOn(storage::Database& db, const Call& call,
                                std::vector<std::function<void()>>* afterCommit) {
  try {
    return call(ServiceContext{db, settings, afterCommit});
  } catch (const std::exception& e) {
    if (afterCommit) afterCommit->clear();
    throw;
  }
}

ServiceReply StoreAccess::Read(const Call& call) {
  std::unique_ptr<storage::Database> db;
  try {
    db = readers->Take();
    ServiceReply reply = RunOn(*db, call, nullptr);
    // Reached only when the call returned. After a throw the unique_ptr closes the connection
    // instead of pooling it in an unknown state.
    readers->Give(std::move(db));
    return reply;
  } catch (const std::exception& e) {
    return Failed(e);
  }
}

ServiceReply StoreAccess::WriteOwnRow(const Call& call) {
  if (batches) return Write(call);
  std::vector<std::function<void()>> afterCommit;
  ServiceReply reply;
  try {
    auto db = readers->Take();
    reply = RunOn(*db, call, &afterCommit);
    readers->Give(std::move(db));
  } catch (const std::exception& e) {
    return Failed(e);
  }
  RunAfterCommit(afterCommit);
  return reply;
}

void StoreAccess::TakeWriter(std::unique_lock<std::mutex>& lock) {
  writerFree.wait(lock, [this] { return !writerBusy; });
  writerBusy = true;
}

// Expects the lock held and leaves it released. It wakes every waiter because they wait on one
// condition for different things: a free writer, or their own finished job.
void StoreAccess::GiveWriterBack(std::unique_lock<std::mutex>& lock) {
  writerBusy = false;
  lock.unlock();
  writerFree.notify_all();
}

void StoreAccess::Alone(const std::function<void(storage::Database&)>& work) {
  std::unique_lock lock(writerMutex);
  TakeWriter(lock);
  // The mutex is released while the work runs, so other threads can still queue; writerBusy alone
  // keeps them off the connection.
  lock.unlock();
  try {
    work(*writer);
  } catch (...) {
    lock.lock();
    GiveWriterBack(lock);
    throw;
  }
  lock.lock();
  GiveWriterBack(lock);
}

ServiceReply StoreAccess::Write(const Call& call) {
  Job job;
  job.call = &call;
  std::unique_lock lock(writerMutex);
  if (!batches) {
    TakeWriter(lock);
    lock.unlock();
    RunBatch({&job});
    lock.lock();
    GiveWriterBack(lock);
    return std::move(job.reply);
  }
  // The first thread to find the writer free runs every call waiting then, its own among them;
  // the others wait for their answers.
  waiting.push_back(&job);
  while (!job.done) {
    if (writerBusy) {
      writerFree.wait(lock);
      continue;
    }
    writerBusy = true;
    // With 70 jobs waiting, this takes the first 64 and leaves 6. The thread's own job may be
    // among those 6, so the loop checks done again afterwards.
    const std::size_t count = std::min(waiting.size(), MAX_BATCH);
    std::vector<Job*> batch(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
    lock.unlock();
    RunBatch(batch);
    lock.lock();
    for (Job* j : batch) j->done = true;
    writerBusy = false;
    writerFree.notify_all();
  }
  return std::move(job.reply);
}

// Called with writerBusy set and the mutex released. The after-commit actions also run in that
// state, so one that called Write or Alone on this object and waited for it would never return.
void StoreAccess::RunBatch(const std::vector<Job*>& batch) {
  if (batch.size() == 1) {
    // Alone, a call commits as it always does: each statement, or its own transaction.
    Job& job = *batch.front();
    try {
      job.reply = RunOn(*writer, *job.call, &job.afterCommit);
    } catch (const std::exception& e) {
      job.reply = Failed(e);
    }
    RunAfterCommit(job.afterCommit);
    return;
  }
  try {
    storage::Transaction shared(*writer);
    for (Job* job : batch) {
      try {
        // The inner transaction keeps failures apart: if the second of three calls throws, its
        // changes are undone and it answers 500, while the other two stay in the shared commit.
        storage::Transaction own(*writer);
        job->reply = RunOn(*writer, *job->call, &job->afterCommit);
        own.Commit();
      } catch (const std::exception& e) {
        job->afterCommit.clear();
        job->reply = Failed(e);
      }
    }
    shared.Commit();
  } catch (const std::exception& e) {
    // When the shared commit fails nothing was kept, so even calls that had succeeded get a 500
    // and lose their actions.
    for (Job* job : batch) {
      job->afterCommit.clear();
      job->reply = Failed(e);
    }
  }
  for (Job* job : batch) RunAfterCommit(job->afterCommit);
}

}  // namespace server::backoffice
