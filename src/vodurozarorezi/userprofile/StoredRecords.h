// Reading and writing the profile's records in the device store. A stored value that does not
// read back as the expected record is kept aside under a backup key, so a fresh record can take
// its place without destroying the only copy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/store/LocalStore.h"

namespace vodurozarorezi::userprofile {

class StoredRecords {
 public:
  // Unreadable: bytes are stored under the key but are not the record (kept aside, or guarded
  // when they could not be). Unavailable: the store could not be read now; the key may hold one.
  enum class Outcome { Found, Absent, Unreadable, Unavailable };

  // The record under the key, or null when there is none or it is not a T; one read of the key.
  template <class T>
  static std::shared_ptr<T> Read(const std::string& key, Outcome* outcome = nullptr) {
    Outcome found = Outcome::Absent;
    auto record = std::dynamic_pointer_cast<T>(ReadAny(key, found));
    if (found == Outcome::Found && !record) {
      KeepAsideWrongType(key);
      found = Outcome::Unreadable;
    }
    if (outcome) *outcome = found;
    return record;
  }
  // Writes the record and waits for it to reach storage.
  static bool Write(const std::string& key, const std::shared_ptr<platform::codec::RecordBase>& record);
  struct Keyed {
    std::string key;
    std::shared_ptr<platform::codec::RecordBase> record;
    // Set when the record is also this member of the first record: it is then not encoded again
    // but copied out of the first one's bytes, off the calling thread.
    std::string memberOfFirst = {};
  };
  // Encodes the records now and writes them in one transaction, without waiting; false when a
  // key was refused (the others are still written).
  static platform::store::LocalStore::Written WriteAll(const std::vector<Keyed>& records);
  // The stored keys that start with the prefix, sorted, without the backups of unreadable values.
  static std::vector<std::string> KeysWithPrefix(const std::string& prefix);

 private:
  static std::shared_ptr<platform::codec::RecordBase> ReadAny(const std::string& key, Outcome& outcome);
  static void KeepAsideWrongType(const std::string& key);
};

}  // namespace vodurozarorezi::userprofile
