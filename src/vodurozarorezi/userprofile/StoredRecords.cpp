// The profile's records in the device store.
#include "vodurozarorezi/userprofile/StoredRecords.h"

#include <cmath>
#include <set>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace vodurozarorezi::userprofile {

using utils::SharedObjectManager;

namespace {
// Keys holding another type's bytes that could not be copied aside: never overwritten.
std::set<std::string>& Guarded() {
  // Lives for the whole run and no key is ever taken out, so a guarded key refuses writes until
  // the program restarts.
  static std::set<std::string> keys;
  return keys;
}
}  // namespace

std::shared_ptr<platform::codec::RecordBase> StoredRecords::ReadAny(const std::string& key, Outcome& outcome) {
  auto stored = SharedObjectManager::GetByteArraySharedObject(key);
  switch (stored.status) {
    case SharedObjectManager::ReadStatus::Found: outcome = Outcome::Found; break;
    case SharedObjectManager::ReadStatus::Absent: outcome = Outcome::Absent; break;
    case SharedObjectManager::ReadStatus::Unreadable: outcome = Outcome::Unreadable; break;
    case SharedObjectManager::ReadStatus::Unavailable: outcome = Outcome::Unavailable; break;
  }
  // Found says only that the stored bytes were decoded; whether the record has the wanted type is
  // decided by the cast in Read, which turns a mismatch into Unreadable.
  return stored.Found() ? stored.value.Record() : nullptr;
}

std::vector<std::string> StoredRecords::KeysWithPrefix(const std::string& prefix) {
  std::vector<std::string> keys;
  auto store = SharedObjectManager::Store();
  if (!store) return keys;
  // rfind from position 0 can match only at the start, which makes it a prefix test. Skipping
  // marked names keeps UserProfile's recovery from picking up a backup as if it were a live
  // record.
  for (auto& key : store->Names(SharedObjectManager::COMMON_NAME))
    if (key.rfind(prefix, 0) == 0 && key.find(SharedObjectManager::UNREADABLE_MARK) == std::string::npos)
      keys.push_back(std::move(key));
  return keys;
}

void StoredRecords::KeepAsideWrongType(const std::string& key) {
  auto store = SharedObjectManager::Store();
  auto bytes = store ? store->Get(SharedObjectManager::COMMON_NAME, key) : platform::store::StoredValue{};
  // The time stamp keeps backups of the same key apart; with stamp 1700 the names tried end in
  // "1700", then "1700-1", then "1700-2".
  const auto stamp = static_cast<long long>(std::floor(platform::core::Clock::Current().DateMs()));
  std::string backup = key + SharedObjectManager::UNREADABLE_MARK + std::to_string(stamp);
  for (int n = 1;
       store && store->Get(SharedObjectManager::COMMON_NAME, backup).status != platform::store::ReadStatus::Absent; ++n)
    backup = key + SharedObjectManager::UNREADABLE_MARK + std::to_string(stamp) + "-" + std::to_string(n);
  // The raw bytes are copied, not a decoded value, and the original stays under its key. Only a
  // successful copy leaves that key open to being overwritten; every other result guards it.
  if (store && bytes.status == platform::store::ReadStatus::Found &&
      store->Set(SharedObjectManager::COMMON_NAME, backup, bytes.bytes)) {
    platform::core::Trace("profile: '" + key + "' holds another type; kept as '" + backup + "'");
  } else {
    Guarded().insert(key);
    platform::core::Trace("profile: '" + key + "' holds another type and could not be kept aside");
  }
}

bool StoredRecords::Write(const std::string& key, const std::shared_ptr<platform::codec::RecordBase>& record) {
  return WriteAll({{key, record}}).get();
}

platform::store::LocalStore::Written StoredRecords::WriteAll(const std::vector<Keyed>& records) {
  std::vector<platform::codec::AmfValue> values;
  // Reserving the full size keeps the elements in place while the list grows, so anything that
  // refers to values.back() stays valid until the write call.
  values.reserve(records.size());
  std::vector<SharedObjectManager::Named> named;
  named.reserve(records.size());
  bool refused = false;
  for (const auto& [key, record, memberOfFirst] : records) {
    if (Guarded().count(key)) {
      platform::core::Trace("profile: '" + key + "' keeps bytes that could not be copied aside; not overwritten");
      refused = true;
      continue;
    }
    values.emplace_back(record);
    named.push_back({key, values.back(), memberOfFirst});
  }
  // Reached with an empty list or when every key was refused; the store is not touched.
  if (named.empty()) return platform::store::LocalStore::Done(false);
  auto written = SharedObjectManager::SetByteArraySharedObjects(named);
  // After a partial refusal the caller gets an immediate false, not the handle of the write that
  // was started for the other keys.
  return refused ? platform::store::LocalStore::Done(false) : written;
}

}  // namespace vodurozarorezi::userprofile
