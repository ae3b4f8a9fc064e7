/*
 * Checks how per-user records move between a cache of one user and the store. getInstance returns
 * the cached record for the same user; asking for another user writes the held one away and loads
 * or creates the next. Tests compare the live object with the stored copy to see what was written
 * and whether its save date was stamped.
 */
#include <gtest/gtest.h>

#include "tests/vodurozarorezi/userprofile/ProfileFakes.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::userprofile {
namespace {

class UserProfileDataTest : public testing::ProfileFixture {
 protected:
  void TearDown() override {
    // The cache is static and would carry a record into the next test, so it is emptied while the
    // store is still installed.
    UserProfileData::ClearCache();
    ProfileFixture::TearDown();
  }
};

TEST_F(UserProfileDataTest, TheCacheHoldsOneUserAndSavesItWhenLeft) {
  auto first = UserProfileData::getInstance("111");
  EXPECT_EQ(first->soName, UserProfileData::KeyOf("111"));
  EXPECT_EQ(UserProfileData::getInstance("111"), first);
  EXPECT_EQ(Stored<UserProfileData>(first->soName), nullptr) << "a new record reaches the store with its first save";

  first->LastOnlineSaveDate = 5;
  // Asking for 222 pushes 111 out of the cache, and that alone writes it: the change to 5 was
  // never saved explicitly.
  auto second = UserProfileData::getInstance("222");
  EXPECT_NE(second, first);
  auto stored = Stored<UserProfileData>(UserProfileData::KeyOf("111"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->LastOnlineSaveDate, 5);
  EXPECT_EQ(stored->LastSaveDate, 0) << "left records are saved with low priority";

  auto back = UserProfileData::getInstance("111");
  EXPECT_NE(back, first) << "read again from the store";
  EXPECT_EQ(back->LastOnlineSaveDate, 5);
}

TEST_F(UserProfileDataTest, AdoptingARecordOfAnotherKeyStoresItThereAndKeepsTheUsersOwn) {
  auto own = UserProfileData::getInstance("111");
  own->LastOnlineSaveDate = 1;
  own->Save(SavePriorityType::HIGH);
  // This record carries the key of 999 but is adopted for user 111. It must land under its own
  // key, leaving the value 1 that 111 saved before.
  auto other = std::make_shared<UserProfileData>(UserProfileData::KeyOf("999"));
  other->LastOnlineSaveDate = 9;
  UserProfileData::UpdateCurrentUserProfileData("111", other);
  EXPECT_EQ(Stored<UserProfileData>(UserProfileData::KeyOf("999"))->LastOnlineSaveDate, 9);
  EXPECT_EQ(UserProfileData::getInstance("111")->LastOnlineSaveDate, 1);
}

TEST_F(UserProfileDataTest, HighPriorityStampsTheSaveDate) {
  auto record = UserProfileData::getInstance("111");
  EXPECT_TRUE(record->Save(SavePriorityType::LOW));
  EXPECT_EQ(Stored<UserProfileData>(record->soName)->LastSaveDate, 0);
  // Time moves on so that the stamp must come from the moment of this save, not from the start
  // date.
  Advance(250);
  EXPECT_TRUE(record->Save(SavePriorityType::HIGH));
  EXPECT_EQ(Stored<UserProfileData>(record->soName)->LastSaveDate, Now());
  UserProfileData keyless;
  EXPECT_FALSE(keyless.Save(SavePriorityType::HIGH)) << "a record without a key is not written";
}

}  // namespace
}  // namespace vodurozarorezi::userprofile
