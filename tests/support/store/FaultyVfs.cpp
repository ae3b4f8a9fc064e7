// Forwards every call to the default file system, failing those the test asked to fail.
#include "store/FaultyVfs.h"

#include <cstring>

namespace testsupport::store {
namespace {

// The instance whose switches the callbacks read. Open, Read and Write use it without a null
// check, so they may run only while a FaultyVfs exists.
FaultyVfs* current = nullptr;
sqlite3_vfs* real = nullptr;

// SQLite sees only base, which must stay the first member for the casts between sqlite3_file and
// FaultyFile to hold.
struct FaultyFile {
  sqlite3_file base;
  sqlite3_file* inner;  // the real file, placed right after this struct
};

sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->inner; }

int Close(sqlite3_file* f) {
  // An inner file without methods was not opened, so there is nothing to close and the result is
  // SQLITE_OK.
  int rc = Inner(f)->pMethods ? Inner(f)->pMethods->xClose(Inner(f)) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
  // A nonzero code is returned before the real file is touched, and p is left unfilled; zero means
  // forward the read. Write follows the same pattern, so a failed write changes nothing on disk.
  if (int rc = current->readError.load()) return rc;
  return Inner(f)->pMethods->xRead(Inner(f), p, n, at);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
  if (int rc = current->writeError.load()) return rc;
  return Inner(f)->pMethods->xWrite(Inner(f), p, n, at);
}
// From here to Unfetch the calls go straight to the real file; faults can be set only for opening,
// reading and writing.
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xLock(Inner(f), l); }
int Unlock(sqlite3_file* f, int l) { return Inner(f)->pMethods->xUnlock(Inner(f), l); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Inner(f)->pMethods->xShmUnmap(Inner(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return Inner(f)->pMethods->xFetch(Inner(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Inner(f)->pMethods->xUnfetch(Inner(f), at, p); }

// The entries are positional and must keep the order of sqlite3_io_methods. Version 3 tells SQLite
// that the shared-memory and fetch methods are present.
const sqlite3_io_methods METHODS = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<FaultyFile*>(f);
  // Cleared before any early return: SQLite takes null methods to mean that the open failed and
  // xClose must not be called.
  file->base.pMethods = nullptr;
  // The real file object lives in the bytes after this struct, which the constructor reserves
  // through szOsFile.
  file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
  if (int rc = current->openError.load()) return rc;
  if (current->readOnlyMedium.load()) {
    // Files other than the main database, such as a journal, cannot be created on a read-only
    // medium, so their open fails here.
    if (flags & SQLITE_OPEN_CREATE && !(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
    // The other opens go on as read-only. READWRITE, CREATE and MAIN_DB become READONLY and
    // MAIN_DB, so an existing database opens but a missing one is not created.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int rc = real->xOpen(real, name, file->inner, flags, outFlags);
  // Set only after the real open succeeded, so from then on SQLite's file calls pass through the
  // functions above.
  if (rc == SQLITE_OK) file->base.pMethods = &METHODS;
  return rc;
}

}  // namespace

FaultyVfs::FaultyVfs() {
  // Looked up before this one is registered as the default; afterwards the same lookup would
  // return this object and Open would call itself.
  real = sqlite3_vfs_find(nullptr);
  previous = real;
  // Copying keeps the real functions for everything not replaced below, such as deleting files and
  // checking access.
  vfs = *real;
  vfs.zName = "faulty";
  // SQLite allocates this many bytes per file, so it must cover the wrapper and the real file
  // behind it.
  vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
  vfs.xOpen = Open;
  // The copied link belongs to the real entry's place in SQLite's list; registration sets its own.
  vfs.pNext = nullptr;
  // Set before registration, so an open that follows at once finds the switches.
  current = this;
  sqlite3_vfs_register(&vfs, 1);
}

FaultyVfs::~FaultyVfs() {
  // SQLite holds a pointer to the vfs member, so it must be unregistered before the object goes.
  // Connections opened through it must be closed by then.
  sqlite3_vfs_unregister(&vfs);
  // Registering the earlier file system again, with 1, makes it the default once more.
  sqlite3_vfs_register(previous, 1);
  current = nullptr;
}

// Null when no instance is alive.
FaultyVfs* FaultyVfs::Current() { return current; }

}  // namespace testsupport::store
