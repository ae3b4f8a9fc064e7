// The cloud save against the real service: what is uploaded comes back byte for byte, "no
// save" is an answer of its own, and the upload and the download never share an outcome.
#include <gtest/gtest.h>

#include "platform/codec/Amf3.h"
#include "tests/vodurozarorezi/backoffice/ClientFixture.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::backoffice::testing {
namespace {

// Takes one profile through the cloud save in order: calls before registration, a download with
// nothing saved, an upload, and a download of that upload. Each step settles before the next, so
// the event lists belong to one call at a time. Request ids tie each download to its reply.
TEST_P(LiveClientTest, RegisterSaveThenGetGivesBackEqualBytes) {
  GameData::SaveGameData(profile->CurrentUserProfileData());
  // An id of 0 means that no request was made.
  EXPECT_EQ(GameData::GetGameData(), 0u);
  EXPECT_TRUE(Settled().empty()) << "nothing is sent before a registration";
  EXPECT_EQ(http.PendingCount(), 0u);

  ASSERT_TRUE(RegisterGuest());
  const auto first = GameData::GetGameData();
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::GAME_DATA_GET_SUCCESS});
  const auto empty = std::any_cast<events::GameDataReply>(Last(BackOfficeEvent::GAME_DATA_GET_SUCCESS)->params);
  EXPECT_EQ(empty.requestId, first);
  EXPECT_EQ(empty.userId, profile->GuestUserId);
  EXPECT_TRUE(empty.value.IsNullish()) << "a user with no save gets the no-save answer";

  auto record = profile->CurrentUserProfileData();
  auto friendCard = std::make_shared<users::UserInfo>();
  friendCard->Id = "77";
  // Non-ASCII text, both kinds of quotes and SQL must survive the encoding and the store
  // unchanged.
  friendCard->Name = "Zoë \"quoted\" ' ; DROP TABLE saves; --";
  record->FriendsList.push_back(friendCard);
  record->LastSaveDate = 1.75e12;
  GameData::SaveGameData(record);
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::GAME_DATA_SAVE_SUCCESS});
  const auto second = GameData::GetGameData();
  EXPECT_NE(second, first);
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::GAME_DATA_GET_SUCCESS});
  const auto reply = std::any_cast<events::GameDataReply>(Last(BackOfficeEvent::GAME_DATA_GET_SUCCESS)->params);
  EXPECT_EQ(reply.requestId, second);
  auto fetched = reply.value.As<userprofile::UserProfileData>();
  ASSERT_TRUE(fetched);
  EXPECT_EQ(fetched->FriendsList.at(0)->Name, friendCard->Name);
  // Both sides are encoded again and compared as bytes, which covers the encoded fields without
  // listing them.
  EXPECT_EQ(platform::codec::EncodeAmf3(reply.value), platform::codec::EncodeAmf3(platform::codec::AmfValue(record)));
}

}  // namespace
}  // namespace vodurozarorezi::backoffice::testing
