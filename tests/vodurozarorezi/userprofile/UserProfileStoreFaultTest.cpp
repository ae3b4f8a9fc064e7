// The profile over a store that is locked, refused or holds a damaged profile value: nothing the
// player had is written over or left unreachable.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "store/ExclusiveLock.h"
#include "store/FaultyVfs.h"
#include "tests/vodurozarorezi/userprofile/ProfileFakes.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/userprofile/StoredRecords.h"

namespace vodurozarorezi::userprofile {
namespace {

using hedgewick::save::HedgewickSave;
using utils::SharedObjectManager;

class UserProfileStoreFaultTest : public testing::ProfileFixture {
 protected:
  // A first run that saves a record holding these coins; the id of its guest.
  std::string FirstRunWithCoins(std::int32_t coins) {
    auto profile = UserProfile::getInstance();
    auto save = HedgewickSave::Create(true);
    save->Shop->TotalCoins = coins;
    profile->SetUserGameData(save);
    profile->Save();
    std::string id = profile->GuestUserId;
    Restart();
    return id;
  }
  std::int32_t Coins() {
    auto save = std::dynamic_pointer_cast<HedgewickSave>(UserProfile::getInstance()->UserGameData());
    return save && save->Shop ? save->Shop->TotalCoins : -1;
  }
  // A new run on the device whose store is opened from its file at first use.
  void RestartFromTheFile() {
    Restart();
    store.reset();
    SharedObjectManager::UseFile(file);
  }
  std::vector<std::string> AllBackups(const std::string& key) {
    std::vector<std::string> out;
    for (auto& name : SharedObjectManager::Store()->Names(SharedObjectManager::COMMON_NAME))
      if (name.rfind(key + SharedObjectManager::UNREADABLE_MARK, 0) == 0) out.push_back(name);
    return out;
  }
};

TEST_F(UserProfileStoreFaultTest, AStoreUnavailableAtStartUpMakesAndSavesNothingUntilItOpens) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> fault;
  };
  const Case cases[] = {
      {"an exclusive lock",
       [](const auto& f) {
         auto lock = std::make_shared<testsupport::store::ExclusiveLock>(f);
         EXPECT_TRUE(lock->Held());
         return lock;
       }},
      {"the open refused",
       [](const auto&) {
         auto vfs = std::make_shared<testsupport::store::FaultyVfs>();
         vfs->openError = SQLITE_CANTOPEN;
         return vfs;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenStore();
    SharedObjectManager::Store()->Clear(SharedObjectManager::COMMON_NAME);
    const std::string id = FirstRunWithCoins(777);
    RestartFromTheFile();
    {
      auto fault = c.fault(file);
      EXPECT_EQ(UserProfile::Load(), UserProfile::LoadOutcome::Unavailable);
      // Callers meanwhile get a stand-in whose saves go nowhere.
      auto standIn = UserProfile::getInstance();
      ASSERT_TRUE(standIn);
      EXPECT_NE(standIn->GuestUserId, id);
      standIn->Save();
    }
    EXPECT_EQ(UserProfile::Load(), UserProfile::LoadOutcome::Loaded);
    EXPECT_EQ(UserProfile::getInstance()->GuestUserId, id);
    EXPECT_EQ(Coins(), 777);
    EXPECT_EQ(StoredRecords::KeysWithPrefix(UserProfileData::SO_NAME),
              std::vector<std::string>{UserProfileData::KeyOf(id)});
    auto stored = Stored<UserProfile>(UserProfile::SO_NAME);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GuestUserId, id);
    Restart();
  }
}

TEST_F(UserProfileStoreFaultTest, AProfileValueWithAFlippedByteKeepsTheNewestRecordReachableAndIsCopiedAsideOnce) {
  // An older record of another identity on the device.
  auto older = std::make_shared<UserProfileData>(UserProfileData::KeyOf("1111111111"));
  older->LastSaveDate = START_DATE - 1e6;
  ASSERT_TRUE(older->Write());
  const std::string id = FirstRunWithCoins(777);
  auto bytes = store->Get(SharedObjectManager::COMMON_NAME, UserProfile::SO_NAME).bytes;
  ASSERT_FALSE(bytes.empty());
  bytes[0] ^= 0xFF;
  ASSERT_TRUE(store->Set(SharedObjectManager::COMMON_NAME, UserProfile::SO_NAME, bytes));

  EXPECT_EQ(UserProfile::Load(), UserProfile::LoadOutcome::Recovered);
  EXPECT_EQ(UserProfile::getInstance()->UserId(), id);
  EXPECT_EQ(Coins(), 777);
  const auto backups = AllBackups(UserProfile::SO_NAME);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(store->Get(SharedObjectManager::COMMON_NAME, backups[0]).bytes, bytes);
  // The profile is whole again, and the next run reads it.
  Restart();
  EXPECT_EQ(UserProfile::Load(), UserProfile::LoadOutcome::Loaded);
  EXPECT_EQ(UserProfile::getInstance()->UserId(), id);
  EXPECT_EQ(AllBackups(UserProfile::SO_NAME).size(), 1u);
}

}  // namespace
}  // namespace vodurozarorezi::userprofile
