// Text values of the calls on both stores: what is no UTF-8 text, or holds a NUL, is refused with
// 400 the same way on SQLite and PostgreSQL, and real text is kept as it came; forms are taken up
// to the limits the documentation states.
#include <gtest/gtest.h>

#include "platform/codec/Json.h"
#include "tests/support/backoffice/ServiceUnderTest.h"
#include "tests/support/backoffice/WireClient.h"

namespace server::backoffice {
namespace {

using support::backoffice::ServiceUnderTest;
using support::backoffice::Store;
using support::backoffice::WireClient;

// Sends text through a real HTTP service with WireClient, on SQLite and on PostgreSQL, and expects
// the same answers from both. The first test registers two players and stores a name and a save,
// then sends a row of bad texts that must each get 400, and finally reads the name and the save
// back unchanged. The second works at the edges of the form limits, first just inside and then one
// step over.
class TextFieldsTest : public ::testing::TestWithParam<Store> {};

TEST_P(TextFieldsTest, WhatIsNoTextOrHoldsANulIsRefusedAlikeAndTextIsKeptAsItCame) {
  ServiceUnderTest service(GetParam());
  WireClient ann(service.Port(), "1000000001");
  WireClient bob(service.Port(), "1000000002");
  ASSERT_TRUE(ann.Register("Ann"));
  // The name mixes ASCII with a two-byte and a three-byte character, so a store that changed the
  // encoding would show in the comparison at the end.
  ASSERT_TRUE(bob.Register("Zo\xC3\xAB \xE4\xB8\xAD"));
  ASSERT_EQ(ann.PostBytes("/SaveGameData.aspx?userId=" + ann.UserId(), "ann's save").status, 200);
  const std::string id = ann.UserId();
  // The other fields are valid and the same in each registration, so a refusal can only come from
  // the nickname.
  auto registration = [](std::string nick) {
    return std::map<std::string, std::string>{{"bundleId", "app"},  {"tokenId", ""},
                                              {"culture", "en"},    {"currencyCount", "1"},
                                              {"playerLvl", "1"},   {"version", "1"},
                                              {"stageId", "1"},     {"deviceId", "D"},
                                              {"profileType", "0"}, {"nickName", std::move(nick)}};
  };
  WireClient newcomer(service.Port(), "1000000003");
  const struct {
    const char* name;
    std::function<support::backoffice::WireReply()> send;
  } cases[] = {
      {"a name cut short in a character", [&] { return newcomer.Post("/RegisterUser.aspx", registration("Ann\xC3")); }},
      {"a stray byte",
       [&] {
         // The literal is split because a hex escape takes as many hex digits as follow: in
         // "\xFFAnn" the A would become part of the escape.
         return newcomer.Post("/RegisterUser.aspx", registration("\xFF"
                                                                 "Ann"));
       }},
      {"an overlong slash", [&] { return newcomer.Post("/RegisterUser.aspx", registration("\xC0\xAF")); }},
      {"a surrogate in a payload",
       [&] {
         // These three bytes encode U+D800, a surrogate half. They follow the three-byte pattern,
         // but UTF-8 doesn't allow surrogates.
         return ann.Post("/SendPrivateMessage.aspx",
                         {{"to", bob.UserId()}, {"type", "4"}, {"payload", "\xED\xA0\x80"}});
       }},
      {"a NUL inside the id of a query", [&] { return ann.Get("/GetGameData.aspx?userId=" + id + "%00x"); }},
      {"a NUL inside a receiver's id",
       [&] {
         // Built with an explicit length, since a plain literal would end at the NUL and the id
         // would arrive intact.
         return ann.Post("/SendPrivateMessage.aspx",
                         {{"to", bob.UserId() + std::string(1, '\0')}, {"type", "4"}, {"payload", "7"}});
       }},
      {"a NUL in a field's name",
       [&] {
         // The length 3 keeps the NUL and the y; without it the name would be just "x".
         return ann.Post("/KeepAlive.aspx", {{std::string("x\0y", 3), "1"}});
       }},
  };
  for (const auto& c : cases) EXPECT_EQ(c.send().status, 400) << c.name;

  // The one with real text kept it, byte for byte, as its card shows.
  const auto reply = ann.Post("/GetFriendsInfo.aspx", {{"friends", bob.UserId() + ";"}});
  ASSERT_EQ(reply.status, 200);
  const auto cards = platform::codec::Json::Parse(reply.body).Value();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]["Name"], "Zo\xC3\xAB \xE4\xB8\xAD");
  // The query whose id went on after a NUL had this same id before it, and the save is still
  // whole.
  EXPECT_EQ(ann.Get("/GetGameData.aspx?userId=" + id).body, "ann's save");
}

TEST_P(TextFieldsTest, FormsAreTakenUpToTheirStatedLimits) {
  ServiceUnderTest service(GetParam());
  WireClient ann(service.Port(), "1000000001");
  ASSERT_TRUE(ann.Register("Ann"));
  // 900 ids of 17 digits: 16 KiB of text, about 18 KiB as the form carries it.
  std::string friends;
  // Each entry is 17 digits and a semicolon, so 900 * 18 = 16200 bytes, just under 16384. In the
  // form each semicolon takes three characters, giving 900 * 20 = 18000. That is over 16 KiB and
  // still accepted, so the limit counts the decoded value.
  for (int k = 0; k < 900; ++k) friends += std::to_string(10000000000000000LL + k) + ";";
  ASSERT_LE(friends.size(), 16u * 1024);
  auto many = ann.Post("/GetFriendsInfo.aspx", {{"friends", friends}});
  EXPECT_EQ(many.status, 200);
  // None of these ids is registered, so the list of cards is empty, yet the call succeeds.
  EXPECT_EQ(many.body, "[]");
  std::map<std::string, std::string> wide;
  // Thirty fields, f0 to f29, each exactly at the value limit. The client adds two of its own to
  // the form, which makes 32.
  for (int k = 0; wide.size() < 30; ++k) wide["f" + std::to_string(k)] = std::string(16 * 1024, 'v');
  EXPECT_EQ(ann.Post("/KeepAlive.aspx", wide).status, 200) << "32 fields of 16 KiB";
  // A name not yet in the map, so the form grows to 33 fields; its value is tiny, which leaves the
  // number of fields as the reason for the refusal.
  wide["f99"] = "v";
  EXPECT_EQ(ann.Post("/KeepAlive.aspx", wide).status, 400) << "33 fields";
  EXPECT_EQ(ann.Post("/KeepAlive.aspx", {{"f", std::string(16 * 1024 + 1, 'v')}}).status, 400) << "a value over 16 KiB";
}

INSTANTIATE_TEST_SUITE_P(Stores, TextFieldsTest, ::testing::Values(Store::Sqlite, Store::Postgresql),
                         [](const auto& info) { return support::backoffice::StoreName(info.param); });

}  // namespace
}  // namespace server::backoffice
