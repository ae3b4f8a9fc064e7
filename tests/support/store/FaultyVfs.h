// A SQLite file system that fails on request, installed as the default one while it lives: the
// store under test meets refused opens, read-only media, full disks and failing reads as SQLite
// itself reports them.
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace testsupport::store {

class FaultyVfs {
 public:
  FaultyVfs();
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // Every open fails with this SQLite code (0: none), as a file nobody may open does.
  std::atomic<int> openError{0};
  // Files open read-only and no file can be created, as on a read-only mount.
  std::atomic<bool> readOnlyMedium{false};
  // Every write, or every read, fails with this code (0: none); SQLITE_FULL is a full disk.
  std::atomic<int> writeError{0};
  std::atomic<int> readError{0};

  static FaultyVfs* Current();

 private:
  sqlite3_vfs vfs{};
  sqlite3_vfs* previous = nullptr;
};

}  // namespace testsupport::store
