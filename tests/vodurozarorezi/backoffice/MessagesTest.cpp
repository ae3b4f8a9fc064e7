// The inbox against the real service: messages sent and fetched, the kinds a client may not
// send, and how a fetched message is read.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/codec/Json.h"
#include "tests/vodurozarorezi/backoffice/ClientFixture.h"

namespace vodurozarorezi::backoffice::testing {
namespace {

using support::backoffice::WireClient;

TEST(InboxMessageReadTest, EntriesReadAsTheirKeysSay) {
  const struct {
    const char* json;
    const char* id;
    std::int32_t type;
    double date;  // NaN: none
  } cases[] = {
      {R"({"Id":"m1","Type":4,"DateTime":1700000000000})", "m1", 4, 1700000000000},
      {R"({"Id":17,"Type":"6","DateTime":"12.5"})", "17", 6, 12.5},
      {R"({"Id":"m2","Type":2.9})", "m2", 2, NAN},
      {R"({"Id":"m3","Type":"x","DateTime":"soon"})", "m3", 0, NAN},
      {R"({"Id":"m4","Type":1e300})", "m4", 0, NAN},
  };
  for (const auto& c : cases) {
    auto message = Messages::MessageOf(nlohmann::json::parse(c.json));
    ASSERT_TRUE(message) << c.json;
    EXPECT_EQ(message->Id, c.id) << c.json;
    EXPECT_EQ(message->Type, c.type) << c.json;
    if (std::isnan(c.date)) {
      EXPECT_TRUE(std::isnan(message->DateTime)) << c.json;
    } else {
      EXPECT_EQ(message->DateTime, c.date) << c.json;
    }
    EXPECT_FALSE(message->Read);
  }
  EXPECT_FALSE(Messages::MessageOf(nlohmann::json::parse(R"({"Type":1})")));
}

TEST_P(LiveClientTest, MessagesAreSentAndFetched) {
  Messages::SendMessage("9090909090", 4, "12");
  EXPECT_EQ(http.PendingCount(), 0u) << "nothing is sent before a registration";
  WireClient friendDevice = Player("9090909090");
  ASSERT_TRUE(friendDevice.Register("Friend"));
  ASSERT_TRUE(RegisterGuest());

  Messages::SendMessage("9090909090", 4, "12");
  EXPECT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::INBOX_MESSAGE_SENT});
  const auto inbox = platform::codec::Json::Parse(friendDevice.Post("/GetMessages.aspx", {}).body).Value();
  ASSERT_EQ(inbox.size(), 1u);
  EXPECT_EQ(inbox[0]["Type"], 4);
  EXPECT_EQ(inbox[0]["Payload"], "12");
  EXPECT_EQ(inbox[0]["FromUserId"], profile->GuestUserId);
  EXPECT_EQ(inbox[0]["From"], "Guest" + profile->GuestUserId);

  ASSERT_EQ(friendDevice
                .Post("/SendPrivateMessage.aspx",
                      {{"to", profile->GuestUserId}, {"type", "1"}, {"payload", "http://link/join/abc"}})
                .Element("result"),
            "true");
  ASSERT_TRUE(service.Service().SendGift(profile->GuestUserId, 50, 2));
  Messages::GetMessages();
  EXPECT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::INBOX_GET_MESSAGES_SUCCESS});
  auto& messages = profile->InboxMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0]->Type, userprofile::InboxMessage::TYPE_GAME_REQUEST);
  EXPECT_EQ(messages[0]->FromName, "Friend");
  EXPECT_EQ(messages[0]->Payload, "http://link/join/abc");
  EXPECT_EQ(messages[1]->Type, userprofile::InboxMessage::TYPE_SYSTEM_GIFT);
  EXPECT_EQ(messages[1]->ParseGift()->amount, 50);
  EXPECT_LE(messages[0]->DateTime, messages[1]->DateTime);

  // Fetched again, a message stays one and keeps its read mark, and a fetch that brings nothing
  // new leaves the record unchanged (a second device with an older save must not take it for a
  // change and upload it); one that brings a message marks it changed.
  messages[0]->Read = true;
  const double saved = profile->CurrentUserProfileData()->LastSaveDate;
  Advance(1000);
  Messages::GetMessages();
  Settled();
  ASSERT_EQ(profile->InboxMessages().size(), 2u);
  EXPECT_TRUE(profile->InboxMessages()[0]->Read);
  EXPECT_EQ(profile->CurrentUserProfileData()->LastSaveDate, saved);
  ASSERT_TRUE(service.Service().SendGift(profile->GuestUserId, 10, 1));
  Messages::GetMessages();
  Settled();
  EXPECT_EQ(profile->InboxMessages().size(), 3u);
  EXPECT_GT(profile->CurrentUserProfileData()->LastSaveDate, saved);
}

TEST_P(LiveClientTest, GiftsAndDeclinesAreOnlyTakenFromWhoMaySendThem) {
  WireClient inviter = Player("1212121212");
  WireClient stranger = Player("3434343434");
  ASSERT_TRUE(inviter.Register());
  ASSERT_TRUE(stranger.Register());
  ASSERT_TRUE(RegisterGuest());
  const std::string me = profile->GuestUserId;
  inviter.Post("/SendPrivateMessage.aspx", {{"to", me}, {"type", "1"}, {"payload", "link"}});
  const struct {
    std::string to;
    std::int32_t type;
    const std::string& outcome;
  } cases[] = {
      {"1212121212", 6, BackOfficeEvent::INBOX_MESSAGE_ERROR},    // a gift from a client
      {"3434343434", 100, BackOfficeEvent::INBOX_MESSAGE_ERROR},  // a decline to someone who never invited
      {"1212121212", 100, BackOfficeEvent::INBOX_MESSAGE_SENT},   // a decline to the inviter
      {"5656565656", 4, BackOfficeEvent::INBOX_MESSAGE_ERROR},    // no such user
      {"1212121212", 4, BackOfficeEvent::INBOX_MESSAGE_SENT},
  };
  for (const auto& c : cases) {
    Messages::SendMessage(c.to, c.type, "");
    EXPECT_EQ(Settled(), std::vector<std::string>{c.outcome}) << c.to << " kind " << c.type;
  }
  const auto received = platform::codec::Json::Parse(inviter.Post("/GetMessages.aspx", {}).body).Value();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0]["Type"], 100);
  EXPECT_EQ(stranger.Post("/GetMessages.aspx", {}).body, "[]");
}

}  // namespace
}  // namespace vodurozarorezi::backoffice::testing
