/*
 * Checks how values are written to a named local store and read back, over a real SQLite file.
 * Each test gets its own store and a manual clock, and the manager reaches the store through
 * static state that TearDown clears. Some tests write raw bytes straight to the store, past the
 * manager, to see what a damaged entry does. The rule behind those cases is that unreadable bytes
 * are copied to a backup key, and that the original entry cannot be replaced while no copy exists.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/codec/Amf3.h"
#include "platform/core/ManualClock.h"
#include "vodurozarorezi/utils/AmfPoint.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::utils {
namespace {

using platform::codec::AmfValue;
using Status = SharedObjectManager::ReadStatus;

class SharedObjectManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Utils::RegisterStandardClass();
    platform::core::Clock::Install(clock);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the file name, so no two tests of this fixture share a database.
    file = std::filesystem::path(HW_TEST_BINARY_DIR) / (std::string("store-") + info->name() + ".sqlite");
    // A file left by an earlier run would break the checks for absent entries.
    std::filesystem::remove(file);
    store = platform::store::LocalStore::Open(file);
    ASSERT_NE(store, nullptr);
    SharedObjectManager::SetStore(store);
  }
  void TearDown() override {
    // The manager lets go of the store before the fixture drops its own pointer, so the next test
    // does not start with this one's database.
    SharedObjectManager::SetStore(nullptr);
    store.reset();
    platform::core::Clock::Install(nullptr);
  }
  // The store name the manager uses by default; direct reads and writes through it reach the same
  // entries.
  const std::string& So() const { return SharedObjectManager::COMMON_NAME; }

  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
  std::filesystem::path file;
  std::shared_ptr<platform::store::LocalStore> store;
};

TEST_F(SharedObjectManagerTest, ARecordReadsBackAsANewEqualRecord) {
  auto point = std::make_shared<AmfPoint>(1.5, -2);
  ASSERT_TRUE(SharedObjectManager::SetByteArraySharedObject("SoUserProfile", AmfValue(point)));
  auto first = SharedObjectManager::GetByteArraySharedObject("SoUserProfile");
  auto second = SharedObjectManager::GetByteArraySharedObject("SoUserProfile");
  ASSERT_TRUE(first.Found());
  auto back = first.value.As<AmfPoint>();
  ASSERT_NE(back, nullptr);
  // The value is decoded from bytes, so the caller gets a copy and changing it does not touch the
  // object that was saved.
  EXPECT_NE(back, point);
  EXPECT_NE(back, second.value.As<AmfPoint>()) << "a new object at each read";
  EXPECT_EQ(back->x, 1.5);
  EXPECT_EQ(back->y, -2);
}

TEST_F(SharedObjectManagerTest, AValueThatIsAMemberOfTheFirstIsStoredAsItsOwnEncoding) {
  auto point = std::make_shared<AmfPoint>(1.5, -2);
  auto holder = std::make_shared<platform::codec::AmfObject>();
  // AMF3 writes a repeated string as a reference to its first use in the same message. Inside the
  // holder, the point's member name can therefore refer back to this value, and those bytes would
  // not decode on their own.
  holder->members = {{"name", "x"}, {"point", AmfValue(point)}};  // "x" is also a member name of the point
  holder->sealedCount = 2;
  holder->dynamic = false;
  const AmfValue holderValue(holder), pointValue(point), other(7);
  const std::string first = "holder", second = "point", third = "other";
  ASSERT_TRUE(
      SharedObjectManager::SetByteArraySharedObjects({{first, holderValue}, {second, pointValue, "point"}}).get());
  // The stored bytes must equal a separate encoding of the point, not a slice cut out of the
  // holder's.
  EXPECT_EQ(store->Get(So(), second).bytes, platform::codec::EncodeAmf3(pointValue));
  // Not a member of the first value: the write fails, and nothing of it is stored.
  EXPECT_FALSE(
      SharedObjectManager::SetByteArraySharedObjects({{third, holderValue}, {second, other, "missing"}}).get());
  // The valid entry comes first in the failed call, so its absence shows that the write is all or
  // nothing.
  EXPECT_EQ(store->Get(So(), third).status, platform::store::ReadStatus::Absent);
  EXPECT_EQ(store->Get(So(), second).bytes, platform::codec::EncodeAmf3(pointValue));
}

TEST_F(SharedObjectManagerTest, LastDateModifiedHoldsTheTimeOfTheLastWrite) {
  const AmfValue value = std::make_shared<AmfPoint>(1, 1);
  ASSERT_TRUE(SharedObjectManager::SetByteArraySharedObject("a", value));
  // Moving the clock by a minute makes the two write times differ, so a stamp left from the first
  // write would fail the check below.
  clock->Advance(60000);
  ASSERT_TRUE(SharedObjectManager::SetByteArraySharedObject("a", value));
  auto stamp = SharedObjectManager::GetByteArraySharedObject(SharedObjectManager::LAST_DATE_MODIFIED);
  ASSERT_TRUE(stamp.Found());
  ASSERT_NE(stamp.value.If<double>(), nullptr);
  EXPECT_EQ(*stamp.value.If<double>(), clock->DateMs());
}

TEST_F(SharedObjectManagerTest, TheTwoScopesNeverMeet) {
  ASSERT_TRUE(SharedObjectManager::SetSharedObject("key", AmfValue(7)));
  // The same key name in the other scope is absent, not unreadable: the two kinds of entry must
  // not see each other's data.
  EXPECT_EQ(SharedObjectManager::GetByteArraySharedObject("key").status, Status::Absent);
  ASSERT_TRUE(SharedObjectManager::SetByteArraySharedObject("record", AmfValue(std::make_shared<AmfPoint>())));
  EXPECT_EQ(SharedObjectManager::GetSharedObject("record").GetKind(), AmfValue::Kind::Undefined);
  ASSERT_NE(SharedObjectManager::GetSharedObject("key").If<std::int32_t>(), nullptr);
  EXPECT_EQ(*SharedObjectManager::GetSharedObject("key").If<std::int32_t>(), 7);
  EXPECT_EQ(SharedObjectManager::GetSharedObject("missing").GetKind(), AmfValue::Kind::Undefined);
}

TEST_F(SharedObjectManagerTest, UnreadableEntriesAreKeptAsideAndNotTakenForAbsent) {
  struct Case {
    const char* name;
    platform::codec::ByteArray bytes;
  };
  // An entry of no bytes still exists, so it counts as unreadable rather than absent. The
  // truncated record is the first half of a valid encoding, which starts well and then ends too
  // early.
  const std::vector<Case> cases = {
      {"garbage", {0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"empty", {}},
      {"truncated record",
       [] {
         auto bytes = platform::codec::EncodeAmf3(AmfValue(std::make_shared<AmfPoint>(3, 4)));
         bytes.resize(bytes.size() / 2);
         return bytes;
       }()},
  };
  for (const auto& c : cases) {
    const std::string key = std::string("HedgewickSoUserProfileData_") + c.name;
    // Written directly to the store, because the manager would only write a proper encoding.
    ASSERT_TRUE(store->Set(So(), key, c.bytes));
    auto read = SharedObjectManager::GetByteArraySharedObject(key);
    EXPECT_EQ(read.status, Status::Unreadable) << c.name;
    EXPECT_TRUE(read.value.IsNullish()) << c.name;
    ASSERT_FALSE(read.backupName.empty()) << c.name;
    // rfind with position 0 tests for a prefix: the backup name starts with the key and the mark,
    // and what follows is left open.
    EXPECT_EQ(read.backupName.rfind(key + SharedObjectManager::UNREADABLE_MARK, 0), 0u) << c.name;
    // A fresh record may now take the key; the old bytes stay under the backup name.
    ASSERT_TRUE(SharedObjectManager::SetByteArraySharedObject(key, AmfValue(std::make_shared<AmfPoint>())));
    auto kept = store->Get(So(), read.backupName);
    EXPECT_EQ(kept.status, platform::store::ReadStatus::Found) << c.name;
    EXPECT_EQ(kept.bytes, c.bytes) << c.name;
    EXPECT_TRUE(SharedObjectManager::GetByteArraySharedObject(key).Found()) << c.name;
  }
}

TEST_F(SharedObjectManagerTest, ASecondUnreadableReadGetsABackupOfItsOwn) {
  ASSERT_TRUE(store->Set(So(), "k", platform::codec::ByteArray{0xFF}));
  auto a = SharedObjectManager::GetByteArraySharedObject("k");
  // Puts new bad bytes under the same key. The test does not advance the clock in between, so a
  // backup name made from the key and time alone would repeat and overwrite the first copy.
  ASSERT_TRUE(store->Set(So(), "k", platform::codec::ByteArray{0xFE}));
  auto b = SharedObjectManager::GetByteArraySharedObject("k");
  ASSERT_FALSE(a.backupName.empty());
  ASSERT_FALSE(b.backupName.empty());
  EXPECT_NE(a.backupName, b.backupName);
  EXPECT_EQ(store->Get(So(), a.backupName).bytes, platform::codec::ByteArray{0xFF});
  EXPECT_EQ(store->Get(So(), b.backupName).bytes, platform::codec::ByteArray{0xFE});
}

TEST_F(SharedObjectManagerTest, UnreadableBytesThatCannotBeKeptAsideAreNeverOverwritten) {
  const platform::codec::ByteArray unreadable{0xFF, 0x00};
  ASSERT_TRUE(store->Set(So(), "Rec", unreadable));
  // The device refuses the copy (a full disk, say): every write of a backup key fails.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // A trigger is part of the database file, so it also binds the store's own open connection. It
  // aborts only inserts whose key contains the backup mark; other keys are still written.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER no_backup BEFORE INSERT ON entries WHEN NEW.key LIKE '%.unreadable.%' "
                         "BEGIN SELECT RAISE(ABORT, 'full'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto read = SharedObjectManager::GetByteArraySharedObject("Rec");
  EXPECT_EQ(read.status, Status::Unreadable);
  EXPECT_EQ(read.backupName, "") << "the copy failed";
  // The failed copy leaves this key as the only place where the bytes exist, so the manager has to
  // refuse the write and return false.
  EXPECT_FALSE(SharedObjectManager::SetByteArraySharedObject("Rec", AmfValue(std::string("fresh"))))
      << "a fresh record must not replace the only copy";
  EXPECT_EQ(store->Get(So(), "Rec").bytes, unreadable);
  EXPECT_TRUE(SharedObjectManager::SetByteArraySharedObject("Other", AmfValue(std::string("fine"))))
      << "other keys are written as before";
}

TEST_F(SharedObjectManagerTest, StoresAreKeptApartByName) {
  ASSERT_TRUE(SharedObjectManager::SetByteArraySharedObject("k", AmfValue(std::make_shared<AmfPoint>()), "other"));
  EXPECT_EQ(SharedObjectManager::GetByteArraySharedObject("k").status, Status::Absent);
  EXPECT_TRUE(SharedObjectManager::GetByteArraySharedObject("k", "other").Found());
}

}  // namespace
}  // namespace vodurozarorezi::utils
