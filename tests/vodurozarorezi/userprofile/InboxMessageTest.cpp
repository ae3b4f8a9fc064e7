/*
 * Checks two rules of inbox messages: which payloads parse as a gift, and the order in which
 * messages are sorted. Gifts are tried one by one through the Type and Payload of a fresh message,
 * with ParseGift returning an empty optional for a refusal. Sorting works in place on a list of
 * shared messages, and the resulting ids are compared.
 */
#include <gtest/gtest.h>

#include <limits>

#include "vodurozarorezi/userprofile/InboxMessage.h"

namespace vodurozarorezi::userprofile {
namespace {

TEST(InboxMessageTest, OnlyAWellFormedBoundedGiftCredits) {
  struct Case {
    std::int32_t type;
    std::string payload;
    bool valid;
    std::int32_t amount;
    std::int32_t currency;
  };
  const std::string max = std::to_string(InboxMessage::MAX_GIFT_AMOUNT);
  const std::string tooMuch = std::to_string(InboxMessage::MAX_GIFT_AMOUNT + 1);
  // A gift needs type 6 and a payload of amount and currency, with the amount from 1 to
  // MAX_GIFT_AMOUNT and the currency 1 or 2. 99999999999 does not fit in 32 bits and must be
  // refused, not wrapped into range.
  const std::vector<Case> cases = {
      {6, "50,1", true, 50, 1},
      {6, "7,2", true, 7, 2},
      {6, max + ",2", true, InboxMessage::MAX_GIFT_AMOUNT, 2},
      {6, tooMuch + ",1", false, 0, 0},
      {6, "0,1", false, 0, 0},
      {6, "-5,1", false, 0, 0},
      {6, "99999999999,1", false, 0, 0},
      {6, "50,3", false, 0, 0},
      {6, "50", false, 0, 0},
      {6, "5x,1", false, 0, 0},
      {6, ",1", false, 0, 0},
      {1, "50,1", false, 0, 0},
  };
  for (const auto& c : cases) {
    InboxMessage message;
    message.Type = c.type;
    message.Payload = c.payload;
    auto gift = message.ParseGift();
    ASSERT_EQ(gift.has_value(), c.valid) << c.type << " " << c.payload;
    if (gift) {
      EXPECT_EQ(gift->amount, c.amount);
      EXPECT_EQ(gift->currency, c.currency);
    }
  }
}

TEST(InboxMessageTest, MessagesSortByDateWithUndatedOnesLastInTheirOrder) {
  // NaN compares false with every number, so a plain less-than on the dates would not be a valid
  // sort order.
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* id;
    // b1 and b2 share the date 20, and live1 and live2 have none, so both pairs show that ties
    // keep their given order.
    double date;
  } given[] = {{"live1", NaN}, {"c", 30}, {"a", 10}, {"b1", 20}, {"live2", NaN}, {"b2", 20}};
  std::vector<std::shared_ptr<InboxMessage>> messages;
  for (const auto& g : given) {
    auto m = std::make_shared<InboxMessage>();
    m->Id = g.id;
    m->DateTime = g.date;
    messages.push_back(m);
  }
  InboxMessage::SortByDateTime(messages);
  std::vector<std::string> ids;
  for (const auto& m : messages) ids.push_back(m->Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b1", "b2", "c", "live1", "live2"}));
}

}  // namespace
}  // namespace vodurozarorezi::userprofile
