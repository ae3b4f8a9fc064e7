// A statement prepared once and used again: bound, stepped, then reset with its bindings
// cleared. Parameters are always bound, never spliced into SQL; blobs are bound without a copy,
// so they must outlive the step.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace platform::store::detail {

class Statement {
 public:
  Statement() = default;
  Statement(sqlite3* db, const char* sql) {
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return rc == SQLITE_OK; }
  Statement& Text(int i, std::string_view s) {
    // An empty view may have no data pointer, which would bind as NULL.
    if (Ok()) rc = sqlite3_bind_text(stmt, i, s.empty() ? "" : s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    return *this;
  }
  Statement& Blob(int i, std::span<const std::uint8_t> b) {
    // A zero-length blob must not bind as NULL.
    if (Ok())
      rc = sqlite3_bind_blob(stmt, i, b.empty() ? "" : static_cast<const void*>(b.data()), static_cast<int>(b.size()),
                             SQLITE_STATIC);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error code; rows are read with Raw() until Reset.
  int Step() { return Ok() ? sqlite3_step(stmt) : rc; }
  // Ready for the next use; a failed bind is forgotten with it.
  void Reset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (stmt) rc = SQLITE_OK;
  }
  sqlite3_stmt* Raw() { return stmt; }

 private:
  sqlite3_stmt* stmt = nullptr;
  int rc = SQLITE_ERROR;
};

// Resets the statement when the scope ends, whatever path leaves it.
class Use {
 public:
  explicit Use(Statement& s) : s(s) {}
  ~Use() { s.Reset(); }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  Statement* operator->() { return &s; }
  Statement& operator*() { return s; }

 private:
  Statement& s;
};

}  // namespace platform::store::detail
