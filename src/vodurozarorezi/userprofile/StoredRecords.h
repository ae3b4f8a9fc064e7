// Reading and writing the profile's records in the device store. A stored value that does not
// read back as the expected record is kept aside under a backup key, so a fresh record can take
// its place without destroying the only copy.
#pragma once

#include <memory>
#include <string>

#include "platform/codec/Record.h"

namespace vodurozarorezi::userprofile {

class StoredRecords {
 public:
  // The record under the key, or null when there is none or it is not a T (kept aside then).
  template <class T>
  static std::shared_ptr<T> Read(const std::string& key) {
    auto record = std::dynamic_pointer_cast<T>(ReadAny(key));
    if (!record) KeepAsideIfWrongType(key);
    return record;
  }
  static bool Write(const std::string& key, const std::shared_ptr<platform::codec::RecordBase>& record);

 private:
  static std::shared_ptr<platform::codec::RecordBase> ReadAny(const std::string& key);
  static void KeepAsideIfWrongType(const std::string& key);
};

}  // namespace vodurozarorezi::userprofile
