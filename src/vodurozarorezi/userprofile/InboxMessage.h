// One message between players, kept in the user record's inbox.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::userprofile {

class InboxMessage : public platform::codec::Record<InboxMessage> {
 public:
  // InboxMessageType.
  static constexpr std::int32_t TYPE_UNDEFINED = 0;
  static constexpr std::int32_t TYPE_GAME_REQUEST = 1;
  static constexpr std::int32_t TYPE_FRIEND_REQUEST = 2;
  static constexpr std::int32_t TYPE_PROMOTIONAL = 3;
  static constexpr std::int32_t TYPE_CHAT_WITH_OPTION = 4;
  static constexpr std::int32_t TYPE_CUSTOM_CHAT = 5;
  static constexpr std::int32_t TYPE_SYSTEM_GIFT = 6;
  static constexpr std::int32_t TYPE_DECLINE_INVITE = 100;

  // The highest amount one gift may credit (a build setting).
  static const std::int32_t MAX_GIFT_AMOUNT;
  static constexpr std::int32_t GIFT_COINS = 1;
  static constexpr std::int32_t GIFT_DIAMONDS = 2;
  struct Gift {
    std::int32_t amount = 0;
    std::int32_t currency = 0;  // GIFT_COINS or GIFT_DIAMONDS
  };
  // The gift of a type-6 message whose payload is "amount,currency" with a whole amount from 1 to
  // MAX_GIFT_AMOUNT and a known currency; nothing for any other message.
  std::optional<Gift> ParseGift() const;
  // Orders messages by DateTime, oldest first; messages without a date (NaN, as live ones come)
  // go last, and equal dates keep their order.
  static void SortByDateTime(std::vector<std::shared_ptr<InboxMessage>>& messages);

  std::string Id;
  std::int32_t Type = 0;
  std::string FromName;
  std::string FromUserId;
  std::string Payload;
  bool Read = false;
  double DateTime = std::numeric_limits<double>::quiet_NaN();

  static void DeclareMembers(platform::codec::Members<InboxMessage>& m);
};

}  // namespace vodurozarorezi::userprofile
