// The key-value helper over the platform's local store.
#include "vodurozarorezi/utils/SharedObjectManager.h"

#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "platform/codec/Amf3.h"
#include "platform/codec/Amf3Member.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"

namespace vodurozarorezi::utils {

namespace {

using platform::codec::AmfValue;

// One instance serves the whole process. The pairs in the three collections are (store name, key),
// and all three describe the store currently set, so they are only valid as long as it is.
struct State {
  // Null until the first Store() call, and still null after a failed opening, which is what makes
  // the next call try again.
  std::shared_ptr<platform::store::LocalStore> store;
  std::filesystem::path file;  // "" for the default one
  // Keys whose unreadable bytes could not be copied aside: they must not be overwritten.
  std::set<std::pair<std::string, std::string>> guarded;
  // Keys whose last read found the store unavailable: not overwritten until a read succeeds.
  std::set<std::pair<std::string, std::string>> unread;
  // The unreadable bytes copied aside this run, by key, with their backup key.
  std::map<std::pair<std::string, std::string>, std::pair<platform::codec::ByteArray, std::string>> keptAside;
};

State& Shared() {
  static State state;
  return state;
}

// The encoder's exception becomes a plain false here, so that one value that cannot be encoded
// does not stop the others of the same write. `out` is assigned only after encoding has succeeded.
bool Encode(const AmfValue& value, platform::codec::ByteArray& out) {
  try {
    out = platform::codec::EncodeAmf3(value);
    return true;
  } catch (const std::exception& e) {
    platform::core::Trace(std::string("store: cannot encode the value: ") + e.what());
    return false;
  }
}

// Made on the store's thread: the member's own encoding, copied out of the bytes of its holder.
std::function<platform::store::LocalStore::Bytes()> CopiedMember(platform::store::LocalStore::Bytes holder,
                                                                 std::string_view member) {
  // The closure runs later on another thread, so it owns what it needs: a share of the holder's
  // bytes and a string copy of the member name, whose view may be gone by then.
  return [holder = std::move(holder), member = std::string(member)]() -> platform::store::LocalStore::Bytes {
    auto bytes = platform::codec::ExtractAmf3Member(*holder, member);
    if (!bytes) return nullptr;
    return std::make_shared<const platform::codec::ByteArray>(std::move(*bytes));
  };
}

// The two sets end differently: an `unread` key is released by the next read that gets an answer,
// a `guarded` one stays until SetStore clears the set.
bool Guarded(const std::string& soName, const std::string& name) {
  return Shared().guarded.count({soName, name}) != 0 || Shared().unread.count({soName, name}) != 0;
}

// Copies unreadable bytes under a key of their own that nothing else writes; "" on failure.
std::string KeepAside(platform::store::LocalStore& store, const std::string& soName, const std::string& name,
                      const platform::codec::ByteArray& bytes) {
  auto& kept = Shared().keptAside;
  auto found = kept.find({soName, name});
  // The bytes are compared too, so a key that turns unreadable again with other contents gets a
  // second backup instead of the name of the first.
  if (found != kept.end() && found->second.first == bytes) return found->second.second;
  const auto stamp = static_cast<long long>(std::floor(platform::core::Clock::Current().DateMs()));
  std::string backup = name + SharedObjectManager::UNREADABLE_MARK + std::to_string(stamp);
  // Only a name the store reports as absent is used. If "save.unreadable.5000" is taken,
  // "save.unreadable.5000-1" is tried next, then "-2", so an earlier backup is not overwritten.
  for (int n = 1; store.Get(soName, backup).status != platform::store::ReadStatus::Absent; ++n)
    backup = name + SharedObjectManager::UNREADABLE_MARK + std::to_string(stamp) + "-" + std::to_string(n);
  // A failed copy is not remembered in `kept`, so the next read of the key tries to copy the bytes
  // again.
  if (!store.Set(soName, backup, bytes)) return {};
  kept[{soName, name}] = {bytes, backup};
  return backup;
}

}  // namespace

// The records of guarded, unread and copied keys speak of the previous store, so they are dropped
// together with it. The chosen file is left as it is.
void SharedObjectManager::SetStore(std::shared_ptr<platform::store::LocalStore> store) {
  Shared().store = std::move(store);
  Shared().guarded.clear();
  Shared().unread.clear();
  Shared().keptAside.clear();
}

void SharedObjectManager::UseFile(std::filesystem::path file) {
  // The open store must go first, since Store() looks at the file only while no store is held.
  SetStore(nullptr);
  Shared().file = std::move(file);
}

std::shared_ptr<platform::store::LocalStore> SharedObjectManager::Store() {
  if (Shared().store) return Shared().store;
  const auto& file = Shared().file;
  Shared().store = file.empty() ? platform::store::LocalStore::OpenDefault() : platform::store::LocalStore::Open(file);
  return Shared().store;
}

bool SharedObjectManager::SetByteArraySharedObject(const std::string& name, const AmfValue& value,
                                                   const std::string& soName) {
  // Blocks until the queued write has finished. The temporary list only refers to `name` and
  // `value`, which is enough because they are encoded before the inner call returns.
  return SetByteArraySharedObjects({{name, value}}, soName).get();
}

platform::store::LocalStore::Written SharedObjectManager::SetByteArraySharedObjects(const std::vector<Named>& values,
                                                                                    const std::string& soName) {
  using platform::store::LocalStore;
  auto store = Store();
  if (!store) return LocalStore::Done(false);
  bool refused = false;
  std::vector<LocalStore::Entry> entries;
  // One place more than the values, for the date stamp.
  entries.reserve(values.size() + 1);
  LocalStore::Bytes first;
  auto add = [&](const std::string& name, const AmfValue& value) {
    auto bytes = std::make_shared<platform::codec::ByteArray>();
    if (!Encode(value, *bytes)) return false;
    // The encoded bytes are held by a shared pointer so that CopiedMember can keep the first
    // value's bytes alive without copying them.
    entries.push_back({soName, name, {}, std::move(bytes)});
    return true;
  };
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& [name, value, memberOfFirst] = values[i];
    if (Guarded(soName, name)) {
      platform::core::Trace("store: '" + name + "' holds bytes that could not be read or kept aside; not overwritten");
      // A refused value does not end the loop: the remaining ones are still queued, and only the
      // reported result turns false.
      refused = true;
    } else if (i > 0 && first && !memberOfFirst.empty()) {
      // Needs the first value's encoded bytes. When the first value was guarded or failed to
      // encode, `first` is null and this value is encoded by itself in the next branch.
      entries.push_back({soName, name, {}, nullptr, CopiedMember(first, memberOfFirst)});
    } else if (!add(name, value)) {
      refused = true;
    } else if (i == 0) {
      first = entries.back().value;
    }
  }
  // With no value accepted there is nothing to date, so the stamp is not written alone. If the
  // stamp itself cannot be encoded, the values are dropped too.
  if (entries.empty() || !add(LAST_DATE_MODIFIED, AmfValue(platform::core::Clock::Current().DateMs())))
    return LocalStore::Done(false);
  auto written = store->Write(std::move(entries));
  // The write is already queued at this point, so a false result after a refusal does not mean
  // that nothing was stored.
  return refused ? LocalStore::Done(false) : written;
}

SharedObjectManager::StoredObject SharedObjectManager::GetByteArraySharedObject(const std::string& name,
                                                                                const std::string& soName) {
  StoredObject result;
  result.value = platform::codec::Null{};
  auto store = Store();
  auto stored =
      store ? store->Get(soName, name) : platform::store::StoredValue{platform::store::ReadStatus::Unavailable, {}};
  // A store that could not be opened takes the same path as a failed read: in both cases the entry
  // may exist, so the key is marked before returning.
  if (stored.status == platform::store::ReadStatus::Unavailable) {
    platform::core::Trace("store: '" + name + "' cannot be read now; it is not overwritten until it is");
    Shared().unread.insert({soName, name});
    result.status = ReadStatus::Unavailable;
    return result;
  }
  // Any answer lifts the mark, even "absent", because the state of the entry is known again.
  Shared().unread.erase({soName, name});
  if (stored.status == platform::store::ReadStatus::Absent) return result;
  auto decoded = platform::codec::DecodeAmf3(stored.bytes);
  // Bytes that decode to null or undefined hold no usable object and are handled as unreadable,
  // not as found.
  if (decoded && !decoded.Value().IsNullish()) {
    result.status = ReadStatus::Found;
    result.value = std::move(decoded.Value());
    return result;
  }
  platform::core::Trace("store: '" + name + "' does not decode" +
                        (decoded ? std::string(" to an object") : ": " + decoded.Error().message));
  result.status = ReadStatus::Unreadable;
  result.backupName = KeepAside(*store, soName, name, stored.bytes);
  if (result.backupName.empty()) {
    // Without a backup the entry holds the only copy of the bytes, so later record writes to this
    // key are turned away by Guarded().
    Shared().guarded.insert({soName, name});
  } else {
    platform::core::Trace("store: unreadable '" + name + "' kept as '" + result.backupName + "'");
  }
  return result;
}

bool SharedObjectManager::SetSharedObject(const std::string& name, const AmfValue& value, const std::string& soName) {
  auto store = Store();
  platform::codec::ByteArray bytes;
  // The order of the tests matters: a missing store or a failed encoding ends the chain before the
  // store is used. Plain values neither consult the guarded keys nor renew the date stamp.
  return store && Encode(value, bytes) && store->Set(soName, name, bytes, PLAIN_SCOPE);
}

AmfValue SharedObjectManager::GetSharedObject(const std::string& name, const std::string& soName) {
  auto store = Store();
  if (!store) return platform::codec::Undefined{};
  auto stored = store->Get(soName, name, PLAIN_SCOPE);
  // Absent and unavailable look the same to the caller here, as does a decoding failure below;
  // nothing is copied aside or marked.
  if (stored.status != platform::store::ReadStatus::Found) return platform::codec::Undefined{};
  auto decoded = platform::codec::DecodeAmf3(stored.bytes);
  return decoded ? decoded.Value() : AmfValue(platform::codec::Undefined{});
}

}  // namespace vodurozarorezi::utils
