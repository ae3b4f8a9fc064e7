// The device's local key-value store: named stores of named byte values, kept in one SQLite
// database file. Every write is one transaction (WAL journal, synchronous FULL), so a process
// killed at any moment leaves each value either old or new, never torn. Writes are committed in
// the order they were made. Write queues for the store's own thread and returns at once, with a
// future that tells when the write reached storage; Set, Remove and Clear commit on the calling
// thread once the queue is done, and have reached storage when they return true. Reads
// see every write made before them, committed or not. Closing the store commits what is queued. A file that SQLite
// reports as malformed (corrupt, not a database) is moved aside under a time-stamped name and a new one is started; a
// file that is locked, refused or failing is left alone and the store is unavailable (Open gives null, a read
// Unavailable), which says nothing about what it holds. A read-only file opens for reading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform::store {

namespace detail {
class Statement;
class WriteQueue;
struct Op;
}  // namespace detail

// Unavailable: the value could not be read now; it may well exist.
enum class ReadStatus { Found, Absent, Unavailable };

struct StoredValue {
  ReadStatus status = ReadStatus::Absent;
  std::vector<std::uint8_t> bytes;
};

class LocalStore {
 public:
  static constexpr const char* FILE_NAME = "localstore.sqlite";

  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  // One value of a write; the store keeps the bytes until they are committed. A value given as
  // `make` instead is made on the store's thread just before its transaction, so `make` must use
  // only what it holds; a read of the key meanwhile waits for it. Made null, or throwing, it fails
  // the whole write.
  struct Entry {
    std::string store;
    std::string key;
    std::string scope;
    Bytes value;
    std::function<Bytes()> make = {};
  };
  // Ready once the write is committed (true) or has failed (false).
  using Written = std::shared_future<bool>;
  // A result that is ready at once, for a write that never reached the queue.
  static Written Done(bool ok);

  // Opens or creates the database file (and its folder); null, traced, when it is unavailable.
  static std::shared_ptr<LocalStore> Open(const std::filesystem::path& file);
  // $XDG_DATA_HOME/hedgewick, or ~/.local/share/hedgewick without it.
  static std::filesystem::path DefaultDirectory();
  static std::shared_ptr<LocalStore> OpenDefault() { return Open(DefaultDirectory() / FILE_NAME); }

  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  // Each store name has scopes ("" by default) whose keys never meet.
  StoredValue Get(std::string_view store, std::string_view key, std::string_view scope = {}) const;
  bool Set(std::string_view store, std::string_view key, std::span<const std::uint8_t> value,
           std::string_view scope = {});
  // The entries as one transaction, queued after every earlier write; returns without waiting.
  Written Write(std::vector<Entry> entries);
  bool Remove(std::string_view store, std::string_view key, std::string_view scope = {});
  bool Clear(std::string_view store, std::string_view scope = {});
  // Keys of the store, sorted.
  std::vector<std::string> Names(std::string_view store, std::string_view scope = {}) const;
  // Waits for the queued writes, then moves everything written into the main database file
  // (writes are durable without it).
  bool Flush();

  const std::filesystem::path& File() const { return file; }

 private:
  LocalStore(sqlite3* writer, sqlite3* reader, std::filesystem::path file);
  // Commits on the calling thread, after every queued write.
  bool CommitNow(std::vector<detail::Op> ops);
  // Traces the failures of queued writes, on the caller's thread.
  void Report() const;

  // Reads run on the caller's thread with a connection of their own; writes on the queue's.
  sqlite3* reader;
  std::unique_ptr<detail::Statement> get, names;
  std::unique_ptr<detail::WriteQueue> queue;
  std::filesystem::path file;
};

}  // namespace platform::store
