// The store's writer thread and its queue.
#include "platform/store/detail/WriteQueue.h"

#include <exception>
#include <limits>

namespace platform::store::detail {

// Commits batches of store operations to SQLite, one transaction each, on its own writer thread or
// on a caller's. Push files a batch and notes its values in the pending map; Run takes the oldest
// batch, makes its late values, commits, then drops its entries and settles its future. The mutex
// guards the queue, the pending map, the failures and the flags, but is released while SQLite
// works; meanwhile the busy flag keeps other commits off the connection. The thread is started
// last, once the statements and flags it uses exist.
WriteQueue::WriteQueue(sqlite3* db)
    : db(db),
      begin(db, "BEGIN IMMEDIATE"),
      commit(db, "COMMIT"),
      rollback(db, "ROLLBACK"),
      upsert(db,
             "INSERT INTO entries(store, scope, key, value) VALUES(?1, ?2, ?3, ?4)"
             " ON CONFLICT(store, scope, key) DO UPDATE SET value = excluded.value"),
      remove(db, "DELETE FROM entries WHERE store = ?1 AND scope = ?2 AND key = ?3"),
      clear(db, "DELETE FROM entries WHERE store = ?1 AND scope = ?2"),
      thread([this] { Run(); }) {}

// Run leaves its loop only when stopping is set and the queue is empty, so the join waits until
// the queued batches have been tried.
WriteQueue::~WriteQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  thread.join();
  // Closes once the prepared statements are finalised with the members.
  sqlite3_close_v2(db);
}

// The zero bytes keep the parts apart: without them "ab" with "c" and "a" with "bc" would share
// one id.
std::string WriteQueue::Id(std::string_view store, std::string_view scope, std::string_view key) {
  std::string id;
  id.reserve(store.size() + scope.size() + key.size() + 2);
  id.append(store).append(1, '\0').append(scope).append(1, '\0').append(key);
  return id;
}

std::shared_future<bool> WriteQueue::Push(std::vector<Op> ops) {
  std::shared_future<bool> done;
  {
    std::lock_guard<std::mutex> lock(mutex);
    const std::uint64_t seq = ++nextSeq;
    // A later Set of a key replaces the entry under a higher number, so the older batch, once
    // done, finds a number that is not its own and leaves the entry in place.
    for (const auto& op : ops)
      if (op.kind == Op::Kind::Set && (op.owned || op.made))
        pending[Id(op.store, op.scope, op.key)] = {seq, op.owned, op.made};
    queue.push_back({seq, std::move(ops), {}});
    done = queue.back().done.get_future().share();
  }
  wake.notify_one();
  return done;
}

std::shared_ptr<const Bytes> WriteQueue::Pending(const std::string& id) const {
  std::shared_future<std::shared_ptr<const Bytes>> made;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = pending.find(id);
    if (found == pending.end()) return nullptr;
    if (!found->second.made) return found->second.bytes;
    // The wait must happen outside the lock: Run needs the mutex to take the batch that makes this
    // value.
    made = found->second.made->value;
  }
  return made.get();
}

// Make is not run here, so a Set must come with its bytes. A make function must not call this:
// busy is set while it runs, and the wait would never end.
bool WriteQueue::RunNow(const std::vector<Op>& ops) {
  std::unique_lock<std::mutex> lock(mutex);
  idle.wait(lock, [this] { return queue.empty() && !busy; });
  busy = true;
  lock.unlock();
  std::string why;
  const bool ok = Commit(ops, why);
  lock.lock();
  if (!ok) failures.push_back(std::move(why));
  busy = false;
  lock.unlock();
  // A batch queued meanwhile by another thread may start now.
  wake.notify_all();
  idle.notify_all();
  return ok;
}

void WriteQueue::Drain() {
  std::unique_lock<std::mutex> lock(mutex);
  idle.wait(lock, [this] { return queue.empty() && !busy; });
}

std::vector<std::string> WriteQueue::TakeFailures() {
  std::lock_guard<std::mutex> lock(mutex);
  return std::move(failures);
}

void WriteQueue::Run() {
  for (;;) {
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait(lock, [this] { return (stopping && queue.empty()) || (!queue.empty() && !busy); });
    if (queue.empty()) return;
    Batch batch = std::move(queue.front());
    queue.pop_front();
    busy = true;
    lock.unlock();
    std::string why;
    const bool ok = Make(batch.ops, why) && Commit(batch.ops, why);
    lock.lock();
    // Committed, the value is read from the database; failed, the stored one stands.
    for (const auto& op : batch.ops) {
      if (!op.owned && !op.made) continue;
      auto found = pending.find(Id(op.store, op.scope, op.key));
      if (found != pending.end() && found->second.seq == batch.seq) pending.erase(found);
    }
    if (!ok) failures.push_back(std::move(why));
    busy = false;
    lock.unlock();
    // Settled after the bookkeeping, so a caller that sees false can already find the reason in
    // TakeFailures.
    batch.done.set_value(ok);
    idle.notify_all();
  }
}

// Removing a key that is not there also ends in SQLITE_DONE and counts as success.
bool WriteQueue::Apply(const Op& op) {
  Statement& s = op.kind == Op::Kind::Set ? upsert : op.kind == Op::Kind::Remove ? remove : clear;
  Use use(s);
  use->Text(1, op.store).Text(2, op.scope);
  if (op.kind != Op::Kind::Clear) use->Text(3, op.key);
  if (op.kind == Op::Kind::Set) use->Blob(4, op.bytes);
  return use->Step() == SQLITE_DONE;
}

bool WriteQueue::Make(std::vector<Op>& ops, std::string& why) {
  bool ok = true;
  for (auto& op : ops) {
    if (!op.made) continue;
    std::shared_ptr<const Bytes> value;
    std::string failure;
    try {
      value = op.made->make();
    } catch (const std::exception& e) {
      failure = std::string(" (") + e.what() + ")";
    } catch (...) {
    }
    // Statement::Blob hands the size to SQLite as an int.
    if (value && value->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      value = nullptr;
      failure = " (too large)";
    }
    // Every waiting read is answered, also after a failure.
    op.made->made.set_value(value);
    if (!value) {
      if (ok) why = "store: making '" + op.key + "' failed" + failure;
      ok = false;
      continue;
    }
    op.owned = std::move(value);
    op.bytes = *op.owned;
  }
  return ok;
}

bool WriteQueue::Commit(const std::vector<Op>& ops, std::string& why) {
  auto fail = [&](const std::string& what) {
    // The message is read before the rollback, which would replace it. After some errors SQLite
    // has already ended the transaction itself, and autocommit is back on.
    why = "store: " + what + " failed (" + sqlite3_errmsg(db) + ")";
    if (!sqlite3_get_autocommit(db)) Use(rollback)->Step();
    return false;
  };
  // IMMEDIATE takes the write lock here, so a competing writer is met before any operation has
  // run.
  if (Use(begin)->Step() != SQLITE_DONE) return fail("starting a write");
  for (const auto& op : ops)
    if (!Apply(op)) return fail(op.kind == Op::Kind::Set ? "writing '" + op.key + "'" : "removing '" + op.key + "'");
  if (Use(commit)->Step() != SQLITE_DONE) return fail("committing a write");
  return true;
}

}  // namespace platform::store::detail
