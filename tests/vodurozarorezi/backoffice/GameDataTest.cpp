// The cloud save against the real service: what is uploaded comes back byte for byte, "no
// save" is an answer of its own, and the upload and the download never share an outcome.
#include <gtest/gtest.h>

#include "platform/codec/Amf3.h"
#include "tests/vodurozarorezi/backoffice/ClientFixture.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::backoffice::testing {
namespace {

TEST_P(LiveClientTest, RegisterSaveThenGetGivesBackEqualBytes) {
  GameData::SaveGameData(profile->CurrentUserProfileData());
  GameData::GetGameData();
  EXPECT_TRUE(Settled().empty()) << "nothing is sent before a registration";
  EXPECT_EQ(http.PendingCount(), 0u);

  ASSERT_TRUE(RegisterGuest());
  GameData::GetGameData();
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::GAME_DATA_GET_SUCCESS});
  EXPECT_TRUE(
      std::any_cast<platform::codec::AmfValue>(Last(BackOfficeEvent::GAME_DATA_GET_SUCCESS)->params).IsNullish())
      << "a user with no save gets the no-save answer";

  auto record = profile->CurrentUserProfileData();
  auto friendCard = std::make_shared<users::UserInfo>();
  friendCard->Id = "77";
  friendCard->Name = "Zoë \"quoted\" ' ; DROP TABLE saves; --";
  record->FriendsList.push_back(friendCard);
  record->LastSaveDate = 1.75e12;
  GameData::SaveGameData(record);
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::GAME_DATA_SAVE_SUCCESS});
  GameData::GetGameData();
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::GAME_DATA_GET_SUCCESS});
  const auto& value =
      std::any_cast<const platform::codec::AmfValue&>(Last(BackOfficeEvent::GAME_DATA_GET_SUCCESS)->params);
  auto fetched = value.As<userprofile::UserProfileData>();
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->FriendsList.at(0)->Name, friendCard->Name);
  EXPECT_EQ(platform::codec::EncodeAmf3(value), platform::codec::EncodeAmf3(platform::codec::AmfValue(record)));
}

}  // namespace
}  // namespace vodurozarorezi::backoffice::testing
