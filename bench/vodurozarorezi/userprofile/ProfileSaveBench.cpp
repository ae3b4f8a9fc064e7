// Saving the profile, as the frame thread pays for it, and the store's own write, each beside
// bare sqlite3 in the same process: one prepared upsert per transaction on a database of the
// same schema, WAL journal and synchronous FULL, of the same bytes.
//
// BM_ProfileSave: a profile of about 42 KB (its embedded record included). "frame" is the time
// UserProfile::Save takes on the calling thread, wall and thread CPU (encoding the profile and
// queuing the one transaction; the record's own bytes are copied out of the profile's on the
// store's thread); its commit is waited for outside that time. Beside it, in turn: "encode", the
// encoding of the profile alone, which the frame cannot avoid; "two", the save as it was before
// the record was encoded once (both values encoded, then queued); "before", the sequence the
// save ran on the frame before the writer thread: the profile and the record each set and
// stamped, four waited transactions, as a ratio of the bare commit of the profile's bytes.
// BM_SetVersusBare: LocalStore::Set of 42 KB and 1 MB against the bare commit.
// Figures are medians of wall time over the iterations.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/store/LocalStore.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::codec::ByteArray;
using platform::store::LocalStore;
using vodurozarorezi::userprofile::UserProfile;
using vodurozarorezi::utils::SharedObjectManager;

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The calling thread's CPU time, in microseconds: what it paid, without the time others ran.
double ThreadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

fs::path Folder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("hw-bench-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The peer: bare sqlite3 with a statement prepared once.
class Bare {
 public:
  explicit Bare(const fs::path& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS entries(store TEXT NOT "
                 "NULL, scope TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL, PRIMARY KEY(store, scope, key)) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries(store, scope, key, value) VALUES('s', '', 'k', ?1)"
                       " ON CONFLICT(store, scope, key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
  }
  ~Bare() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  void Put(const std::vector<std::uint8_t>& bytes) {
    sqlite3_bind_blob(upsert, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    if (sqlite3_step(upsert) != SQLITE_DONE) std::abort();
    sqlite3_reset(upsert);
  }

 private:
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
};

// A profile whose stored value, with its embedded record, is about 42 KB.
std::shared_ptr<UserProfile> MakeProfile() {
  auto profile = UserProfile::getInstance();
  auto record = profile->CurrentUserProfileData();
  for (int i = 0; i < 500; ++i) {
    auto card = std::make_shared<vodurozarorezi::users::UserInfo>();
    card->Id = "10000000" + std::to_string(i);
    card->Name = "A friend with a longer name " + std::to_string(i);
    card->Country = "FR";
    card->LastSeen = std::to_string(1700000000000LL + i);
    record->FriendsList.push_back(card);
  }
  return profile;
}

std::vector<std::uint8_t> StoredProfileBytes() {
  return SharedObjectManager::Store()->Get(SharedObjectManager::COMMON_NAME, UserProfile::SO_NAME).bytes;
}

void BM_ProfileSave(benchmark::State& state) {
  const auto dir = Folder("profile");
  SharedObjectManager::UseFile(dir / LocalStore::FILE_NAME);
  UserProfile::RegisterClassAliases();
  auto profile = MakeProfile();
  profile->Save().get();
  auto bytes = StoredProfileBytes();
  // The profile as stored, with its embedded record, for the encodings outside Save.
  const auto asStored = platform::codec::DecodeAmf3(bytes).Value();
  auto store = SharedObjectManager::Store();
  auto record = profile->CurrentUserProfileData();
  Bare bare(dir / "bare.sqlite");
  using Entry = LocalStore::Entry;
  const std::string& common = SharedObjectManager::COMMON_NAME;
  std::vector<double> frame, frameCpu, commit, before, peer, encode, two, twoCpu;
  for (auto _ : state) {
    record->LastOnlineSaveDate += 1;
    auto t0 = Clock::now();
    const double c0 = ThreadCpuUs();
    auto written = profile->Save();
    const double c1 = ThreadCpuUs();
    auto t1 = Clock::now();
    if (!written.get()) state.SkipWithError("save failed");
    auto t2 = Clock::now();
    // The sequence of the old save, on the frame: each value set, then stamped, waiting each time.
    auto profileBytes = platform::codec::EncodeAmf3(asStored);
    store->Set(common, UserProfile::SO_NAME, profileBytes);
    auto stamp = platform::codec::EncodeAmf3(platform::codec::AmfValue(1.0));
    store->Set(common, SharedObjectManager::LAST_DATE_MODIFIED, stamp);
    auto recordBytes = platform::codec::EncodeAmf3(platform::codec::AmfValue(record));
    store->Set(common, record->soName, recordBytes);
    store->Set(common, SharedObjectManager::LAST_DATE_MODIFIED, stamp);
    auto t3 = Clock::now();
    bytes[bytes.size() / 2]++;  // SQLite skips the write of an unchanged value
    bare.Put(bytes);
    auto t4 = Clock::now();
    // The one encoding the frame still does.
    benchmark::DoNotOptimize(platform::codec::EncodeAmf3(asStored));
    auto t5 = Clock::now();
    // The save with both values encoded on the frame and queued as one transaction.
    const double c6 = ThreadCpuUs();
    auto t6 = Clock::now();
    auto queued = store->Write(
        {Entry{common, UserProfile::SO_NAME, {}, std::make_shared<ByteArray>(platform::codec::EncodeAmf3(asStored))},
         Entry{common,
               record->soName,
               {},
               std::make_shared<ByteArray>(platform::codec::EncodeAmf3(platform::codec::AmfValue(record)))},
         Entry{common,
               SharedObjectManager::LAST_DATE_MODIFIED,
               {},
               std::make_shared<ByteArray>(platform::codec::EncodeAmf3(platform::codec::AmfValue(2.0)))}});
    auto t7 = Clock::now();
    const double c7 = ThreadCpuUs();
    if (!queued.get()) state.SkipWithError("write failed");
    frame.push_back(Us(t1 - t0));
    frameCpu.push_back(c1 - c0);
    commit.push_back(Us(t2 - t0));
    before.push_back(Us(t3 - t2));
    peer.push_back(Us(t4 - t3));
    encode.push_back(Us(t5 - t4));
    two.push_back(Us(t7 - t6));
    twoCpu.push_back(c7 - c6);
  }
  profile->Save().get();
  if (store->Get(common, record->soName).bytes != platform::codec::EncodeAmf3(platform::codec::AmfValue(record)))
    state.SkipWithError("the stored record is not its own encoding");
  const double bareUs = Median(peer);
  state.counters["profile_bytes"] = static_cast<double>(bytes.size());
  state.counters["frame_us"] = Median(frame);
  state.counters["frame_cpu_us"] = Median(frameCpu);
  state.counters["written_us"] = Median(commit);
  state.counters["encode_us"] = Median(encode);
  state.counters["two_us"] = Median(two);
  state.counters["two_cpu_us"] = Median(twoCpu);
  state.counters["before_frame_us"] = Median(before);
  state.counters["bare_us"] = bareUs;
  state.counters["frame_over_encode"] = Median(frame) / Median(encode);
  state.counters["frame_over_two"] = Median(frame) / Median(two);
  state.counters["frame_over_bare"] = Median(frame) / bareUs;
  state.counters["before_over_bare"] = Median(before) / bareUs;
  UserProfile::DropInstance();
  SharedObjectManager::SetStore(nullptr);
  fs::remove_all(dir);
}
BENCHMARK(BM_ProfileSave)->Iterations(200)->UseRealTime();

void BM_SetVersusBare(benchmark::State& state) {
  const auto dir = Folder("set");
  auto store = LocalStore::Open(dir / LocalStore::FILE_NAME);
  Bare bare(dir / "bare.sqlite");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
  std::vector<double> set, peer;
  bool setFirst = true;
  for (auto _ : state) {
    bytes[0]++;
    // In turn first and second, so neither always follows the other's sync.
    for (int pass = 0; pass < 2; ++pass) {
      auto t0 = Clock::now();
      if ((pass == 0) == setFirst) {
        if (!store->Set("s", "k", bytes)) state.SkipWithError("set failed");
        set.push_back(Us(Clock::now() - t0));
      } else {
        bare.Put(bytes);
        peer.push_back(Us(Clock::now() - t0));
      }
    }
    setFirst = !setFirst;
  }
  state.counters["set_us"] = Median(set);
  state.counters["bare_us"] = Median(peer);
  state.counters["set_over_bare"] = Median(set) / Median(peer);
  store.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_SetVersusBare)->Arg(42 * 1024)->Arg(1024 * 1024)->Iterations(200)->UseRealTime();

}  // namespace
