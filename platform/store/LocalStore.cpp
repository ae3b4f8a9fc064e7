// SQLite-backed local key-value store.
#include "platform/store/LocalStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/store/detail/Statement.h"
#include "platform/store/detail/WriteQueue.h"

namespace platform::store {
namespace {

using detail::Op;
using detail::Statement;
using detail::Use;
using platform::core::Trace;

constexpr int OPEN_BUSY_MS = 500;
// Once the store is open, a statement may wait this long for another process's lock.
constexpr int BUSY_MS = 2000;

// Without a rowid the rows live in the primary key's own tree, so looking up one key and listing a
// scope's keys in order both use that tree directly.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS entries(store TEXT NOT NULL, scope TEXT NOT NULL, key TEXT NOT NULL,"
    " value BLOB NOT NULL, PRIMARY KEY(store, scope, key)) WITHOUT ROWID";

// Only SQLite's own verdict that the file is not a sound database moves it aside. Busy, locked,
// refused, read-only, full disk and I/O errors say nothing about the data: the store is
// unavailable then, and the file is left as it is.
bool IsMalformed(int rc) {
  // Extended codes carry the primary code in their low byte: 267, a kind of corruption, gives 11,
  // which is SQLITE_CORRUPT, while the read error 266 gives 10 and does not count.
  int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A URI naming the file as one that nothing changes (a read-only medium, where SQLite could not
// make the shared-memory file that WAL readers need otherwise).
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file).string()) {
    // These characters have a meaning in a URI: an unescaped '?' would begin the parameters and
    // '#' would cut the name short. "a?b" becomes "a%3Fb".
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

std::string UtcStamp() {
  double ms = platform::core::Clock::Current().DateMs();
  // Rounds down, so times before 1970 also land in the right second: -500 ms gives -1, where a
  // plain cast would give 0.
  std::time_t seconds = static_cast<std::time_t>(std::floor(ms / 1000));
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Moves the database and its journal files aside; the new name is returned ("" on failure).
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::string base = file.string() + ".corrupt-" + UtcStamp();
  std::filesystem::path target = base;
  // A rename may replace an existing file, so a second move within the same second gets "-1"
  // added, the next one "-2", and so on.
  for (int n = 1; std::filesystem::exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) return {};
  // SQLite finds these files by the database's name. They may hold committed data of the old
  // database, so they follow it instead of staying beside the new store.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file.string() + suffix;
    if (std::filesystem::exists(side)) std::filesystem::rename(side, target.string() + suffix, ec);
  }
  return target;
}

// SQLITE_OK when the database passes SQLite's quick check; a failure's code otherwise.
int QuickCheck(sqlite3* db, std::string& why) {
  Statement check(db, "PRAGMA quick_check");
  int rc = check.Step();
  // The check answers with at least one row, so finishing without one counts as corruption. Other
  // step errors go back unchanged, which lets the caller tell a busy file from a damaged one.
  if (rc == SQLITE_DONE) rc = SQLITE_CORRUPT;
  if (rc != SQLITE_ROW) {
    why = sqlite3_errmsg(db);
    return rc;
  }
  std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Raw(), 0));
  if (verdict == "ok") return SQLITE_OK;
  why = "integrity check: " + verdict;
  return SQLITE_CORRUPT;
}

// Opens and checks the database; the SQLite result code of the first failure, or SQLITE_OK.
// A file that can only be read (a read-only medium) is opened for reading.
// `name` and `flags` open it again the same way.
int OpenChecked(const std::filesystem::path& file, sqlite3*& db, std::string& why, std::string& name, int& flags) {
  db = nullptr;
  auto fail = [&](int code) {
    // A reason already set by QuickCheck is kept. Otherwise the message is fetched before the
    // close, since it belongs to the connection.
    if (why.empty()) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    db = nullptr;
    return code;
  };
  auto open = [&](std::string n, int f) {
    // Closes the connection of an earlier attempt, so a retry does not leak it; closing null does
    // nothing.
    sqlite3_close_v2(db);
    db = nullptr;
    name = std::move(n);
    flags = f;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db, 1);
      // Short at the open: a store locked by another process is reported unavailable soon.
      sqlite3_busy_timeout(db, OPEN_BUSY_MS);
    }
    return rc;
  };
  why.clear();
  int rc = open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (rc != SQLITE_OK) return fail(rc);
  if (sqlite3_db_readonly(db, "main") == 1) {
    rc = QuickCheck(db, why);
    // A file that passes is used as opened, and a malformed one is reported as such. Any other
    // failure, such as WAL files that cannot be set up, leads to the second opening as immutable.
    if (rc == SQLITE_OK || IsMalformed(rc)) return rc == SQLITE_OK ? rc : fail(rc);
    rc = open(ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    // The first attempt's reason no longer applies; left in place, it would hide the message of
    // the second.
    why.clear();
    if (rc == SQLITE_OK) rc = QuickCheck(db, why);
    if (rc != SQLITE_OK) return fail(rc);
    Trace("store: " + file.string() + " can only be read; nothing is written this run");
    return SQLITE_OK;
  }
  // WAL lets the reading connection work while the writer commits, and FULL syncs the log at each
  // commit. Both are set before the schema, which is the first write to the tables.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", SCHEMA}) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  rc = QuickCheck(db, why);
  return rc == SQLITE_OK ? rc : fail(rc);
}

}  // namespace

std::filesystem::path LocalStore::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG path counts: "/data" gives "/data/hedgewick". Otherwise the usual place
  // under HOME is used, or under the working directory when HOME is unset or empty.
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "hedgewick";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "hedgewick";
}

// A connection opened as the checked one was, for reading on the caller's thread.
sqlite3* OpenReader(const std::string& name, int flags) {
  sqlite3* db = nullptr;
  // The checked connection has already made the file, so the create flag is dropped: a file that
  // has vanished since is an error and not a fresh empty store. The other flags stay, as the
  // immutable name needs URI handling.
  if (sqlite3_open_v2(name.c_str(), &db, flags & ~SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BUSY_MS);
  return db;
}

// Opens and checks the file, replaces a malformed one by a new store at most once, then adds a
// second connection for reads. Each failure is traced and gives nullptr.
std::shared_ptr<LocalStore> LocalStore::Open(const std::filesystem::path& file) {
  std::error_code ec;
  // The error is not looked at: without the directory the open below fails and reports the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  sqlite3* db = nullptr;
  std::string why, name;
  int flags = 0;
  int rc = OpenChecked(file, db, why, name, flags);
  if (rc != SQLITE_OK && IsMalformed(rc) && std::filesystem::exists(file)) {
    auto aside = MoveAside(file);
    if (aside.empty()) {
      Trace("store: " + file.string() + " is unreadable (" + why + ") and could not be moved aside");
      return nullptr;
    }
    Trace("store: " + file.string() + " is unreadable (" + why + "); moved aside to " + aside.string() +
          ", starting a new store");
    // Also renews `name` and `flags`, so the reader opens the new file the same way as the writer.
    rc = OpenChecked(file, db, why, name, flags);
  }
  sqlite3* reader = rc == SQLITE_OK ? OpenReader(name, flags) : nullptr;
  if (rc == SQLITE_OK && !reader) {
    why = "a second connection could not be opened";
    rc = SQLITE_CANTOPEN;
    // OpenChecked closes its connection only when it fails itself; here it had succeeded, so the
    // writer is closed by hand.
    sqlite3_close_v2(db);
  }
  if (rc != SQLITE_OK) {
    Trace("store: " + file.string() + " is unavailable (" + why + "); it is left as it is");
    return nullptr;
  }
  sqlite3_busy_timeout(db, BUSY_MS);
  return std::shared_ptr<LocalStore>(new LocalStore(db, reader, file));
}

// The writer goes to the queue and the reader stays here with two prepared statements, which Get
// and Names use again on each call.
LocalStore::LocalStore(sqlite3* writer, sqlite3* reader, std::filesystem::path file)
    : reader(reader),
      get(std::make_unique<Statement>(reader,
                                      "SELECT value FROM entries WHERE store = ?1 AND scope = ?2 AND key = ?3")),
      names(
          std::make_unique<Statement>(reader, "SELECT key FROM entries WHERE store = ?1 AND scope = ?2 ORDER BY key")),
      queue(std::make_unique<detail::WriteQueue>(writer)),
      file(std::move(file)) {}

LocalStore::~LocalStore() {
  queue.reset();  // commits what is queued
  // The statements were prepared on the reader, so they go before it is closed.
  get.reset();
  names.reset();
  sqlite3_close_v2(reader);
}

// Queued writes fail after their caller has moved on; the failures wait in the queue, and the next
// call on the store traces them.
void LocalStore::Report() const {
  for (const auto& failure : queue->TakeFailures()) Trace(failure);
}

StoredValue LocalStore::Get(std::string_view store, std::string_view key, std::string_view scope) const {
  Report();
  // A queued value is not yet visible to the reading connection, so the queue is asked first;
  // otherwise a Get right after a Write could return the old value.
  if (auto pending = queue->Pending(detail::WriteQueue::Id(store, scope, key))) return {ReadStatus::Found, *pending};
  Use s(*get);
  s->Text(1, store).Text(2, scope).Text(3, key);
  int rc = s->Step();
  if (rc == SQLITE_DONE) return {ReadStatus::Absent, {}};
  if (rc != SQLITE_ROW) {
    Trace("store: reading '" + std::string(key) + "' failed (" + sqlite3_errstr(rc) + ")");
    return {ReadStatus::Unavailable, {}};
  }
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s->Raw(), 0));
  int size = sqlite3_column_bytes(s->Raw(), 0);
  // SQLite's pointer is valid only until the statement moves on, so the bytes are copied. An empty
  // blob comes as null with size 0 and gives an empty vector that still counts as Found.
  return {ReadStatus::Found, std::vector<std::uint8_t>(data, data + size)};
}

// Turns the entries into one batch for the queue and returns a future for its outcome. An entry
// without a value but with `make` takes that function along in place of bytes.
LocalStore::Written LocalStore::Write(std::vector<Entry> entries) {
  Report();
  std::vector<Op> ops;
  ops.reserve(entries.size());
  for (auto& e : entries) {
    if (!e.value && e.make) {
      auto made = std::make_shared<detail::Made>();
      made->make = std::move(e.make);
      ops.push_back({Op::Kind::Set, std::move(e.store), std::move(e.scope), std::move(e.key), {}, nullptr, made});
      continue;
    }
    if (!e.value || e.value->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      Trace("store: value for '" + e.key + "' is missing or too large");
      // One bad entry refuses the whole batch: nothing has been pushed yet, and the caller gets a
      // future that is already false. The size limit is the int range, 2,147,483,647 bytes.
      return Done(false);
    }
    // The span is taken before the pointer is moved away. Moving it leaves the bytes where they
    // are, and the op then owns them, so the span stays valid while the op lives.
    std::span<const std::uint8_t> bytes(*e.value);
    ops.push_back({Op::Kind::Set, std::move(e.store), std::move(e.scope), std::move(e.key), bytes, std::move(e.value)});
  }
  return queue->Push(std::move(ops));
}

LocalStore::Written LocalStore::Done(bool ok) {
  std::promise<bool> done;
  done.set_value(ok);
  return done.get_future().share();
}

bool LocalStore::CommitNow(std::vector<detail::Op> ops) {
  bool ok = queue->RunNow(ops);
  // Reports again after the run, so a failure of this very commit is traced now and not at the
  // next call.
  Report();
  return ok;
}

bool LocalStore::Set(std::string_view store, std::string_view key, std::span<const std::uint8_t> value,
                     std::string_view scope) {
  Report();
  if (value.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Trace("store: value for '" + std::string(key) + "' is too large");
    return false;
  }
  // The caller waits for the commit, so the value is bound where it is.
  return CommitNow({{Op::Kind::Set, std::string(store), std::string(scope), std::string(key), value, nullptr}});
}

bool LocalStore::Remove(std::string_view store, std::string_view key, std::string_view scope) {
  Report();
  return CommitNow({{Op::Kind::Remove, std::string(store), std::string(scope), std::string(key), {}, nullptr}});
}

bool LocalStore::Clear(std::string_view store, std::string_view scope) {
  Report();
  return CommitNow({{Op::Kind::Clear, std::string(store), std::string(scope), {}, {}, nullptr}});
}

std::vector<std::string> LocalStore::Names(std::string_view store, std::string_view scope) const {
  // The listing comes from the database alone and does not look into the queue as Get does, so
  // queued writes are drained first.
  queue->Drain();
  Report();
  Use s(*names);
  s->Text(1, store).Text(2, scope);
  std::vector<std::string> out;
  while (s->Step() == SQLITE_ROW) out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s->Raw(), 0)));
  return out;
}

bool LocalStore::Flush() {
  queue->Drain();
  Report();
  // Copies the log's content into the database file. Draining comes first so the queued writes are
  // in the log by then; the call may wait up to BUSY_MS for other connections and gives false if
  // they still hold it up.
  int rc = sqlite3_wal_checkpoint_v2(reader, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
  if (rc != SQLITE_OK) Trace(std::string("store: flush failed (") + sqlite3_errstr(rc) + ")");
  return rc == SQLITE_OK;
}

}  // namespace platform::store
