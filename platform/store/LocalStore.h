// The device's local key-value store: named stores of named byte values, kept in one SQLite
// database file. Every write is one transaction (WAL journal, synchronous FULL), so a process
// killed at any moment leaves each value either old or new, never torn; a write has reached
// storage when it returns true. A file that SQLite reports as malformed (corrupt, not a
// database) is moved aside under a time-stamped name and a new one is started; a file that is
// locked, refused or failing is left alone and the store is unavailable (Open gives null, a
// read Unavailable), which says nothing about what it holds. A read-only file opens for reading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform::store {

// Unavailable: the value could not be read now; it may well exist.
enum class ReadStatus { Found, Absent, Unavailable };

struct StoredValue {
  ReadStatus status = ReadStatus::Absent;
  std::vector<std::uint8_t> bytes;
};

class LocalStore {
 public:
  static constexpr const char* FILE_NAME = "localstore.sqlite";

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
  bool Remove(std::string_view store, std::string_view key, std::string_view scope = {});
  bool Clear(std::string_view store, std::string_view scope = {});
  // Keys of the store, sorted.
  std::vector<std::string> Names(std::string_view store, std::string_view scope = {}) const;
  // Moves everything written into the main database file (writes are durable without it).
  bool Flush();

  const std::filesystem::path& File() const { return file; }

 private:
  LocalStore(sqlite3* db, std::filesystem::path file) : db(db), file(std::move(file)) {}

  sqlite3* db;
  std::filesystem::path file;
};

}  // namespace platform::store
