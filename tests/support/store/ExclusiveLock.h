// Another connection holding a database's exclusive lock while it lives, as another process
// that has the store open can.
#pragma once

#include <sqlite3.h>

#include <filesystem>

namespace testsupport::store {

class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db);
    held = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM entries;", nullptr,
                        nullptr, nullptr) == SQLITE_OK;
  }
  ~ExclusiveLock() {
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  bool Held() const { return held; }

 private:
  sqlite3* db = nullptr;
  bool held = false;
};

}  // namespace testsupport::store
