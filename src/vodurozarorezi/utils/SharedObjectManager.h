// The game's only access to storage that survives between runs: named stores of values under
// text keys, in two scopes. The default scope holds whole records as AMF 3 bytes (read back as
// their own types through the alias table) and "LastDateModified", the time of the last record
// write; the scope "/" holds plain values. The two never see each other's keys.
//
// An entry whose bytes do not decode is reported as unreadable, not as absent. Its bytes are
// first copied aside under a backup key (the key, ".unreadable.", the time), once per run for
// the same bytes; if that copy fails, writes to the key are refused, so a fresh record never
// replaces the only copy. An entry that cannot be read at all now (the store cannot be opened,
// or the read fails) is unavailable: it may exist, so writes to it are refused until a read of
// it succeeds.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/store/LocalStore.h"

namespace vodurozarorezi::utils {

class SharedObjectManager {
 public:
  static inline const std::string COMMON_NAME = "vodurozarorezi.common";
  static inline const std::string LAST_DATE_MODIFIED = "LastDateModified";
  static inline const std::string PLAIN_SCOPE = "/";
  static inline const std::string UNREADABLE_MARK = ".unreadable.";

  enum class ReadStatus { Found, Absent, Unreadable, Unavailable };
  struct StoredObject {
    ReadStatus status = ReadStatus::Absent;
    platform::codec::AmfValue value;  // the decoded object when found, else null
    // The backup key of unreadable bytes; "" when they could not be copied aside.
    std::string backupName;
    bool Found() const { return status == ReadStatus::Found; }
  };

  // The store everything goes to; by default the user's data directory, opened at first use and
  // tried again at each use while it is unavailable.
  static void SetStore(std::shared_ptr<platform::store::LocalStore> store);
  // Forgets the open store; the next use opens this file instead of the default one.
  static void UseFile(std::filesystem::path file);
  static std::shared_ptr<platform::store::LocalStore> Store();

  // Stores the value as AMF 3 bytes and stamps "LastDateModified", in one transaction; true once
  // both reached storage.
  static bool SetByteArraySharedObject(const std::string& name, const platform::codec::AmfValue& value,
                                       const std::string& soName = COMMON_NAME);
  struct Named {
    const std::string& name;
    const platform::codec::AmfValue& value;
    // Set when the value is also this member of the first value: its bytes are then copied out of
    // the first value's bytes on the store's thread instead of being encoded a second time.
    std::string_view memberOfFirst = {};
  };
  // The values, encoded now, and the stamp as one transaction queued behind every earlier write;
  // returns without waiting. False when any value was refused (the others are still written).
  static platform::store::LocalStore::Written SetByteArraySharedObjects(const std::vector<Named>& values,
                                                                        const std::string& soName = COMMON_NAME);
  // A new object at each call, of the type its alias names.
  static StoredObject GetByteArraySharedObject(const std::string& name, const std::string& soName = COMMON_NAME);
  // Plain values, in the scope "/".
  static bool SetSharedObject(const std::string& name, const platform::codec::AmfValue& value,
                              const std::string& soName = COMMON_NAME);
  // Undefined when absent (or unreadable).
  static platform::codec::AmfValue GetSharedObject(const std::string& name, const std::string& soName = COMMON_NAME);
};

}  // namespace vodurozarorezi::utils
