// The inbox: "GetMessages.aspx" answers the user's latest messages, oldest first;
// "SendPrivateMessage.aspx" keeps a message for its receiver. A client may send any kind but
// two: gifts (kind 6) come only from the service's own system sender, and a declined invitation
// (kind 100) only goes back to a player who invited the sender. A sender may send at most
// maxSentPerMinute messages in any minute (429 "too many messages" past it), and a receiver's
// inbox keeps at most maxKeptMessages ("inbox full" past it; the system's gifts still go in).
#pragma once

#include <cstdint>
#include <string>

#include "server/backoffice/ServiceContext.h"
#include "server/backoffice/ServiceReply.h"
#include "server/backoffice/ServiceRequest.h"
#include "server/backoffice/StoredMessage.h"

namespace server::backoffice {

class Inbox {
 public:
  static constexpr std::int32_t KIND_GAME_REQUEST = 1;
  static constexpr std::int32_t KIND_GIFT = 6;
  static constexpr std::int32_t KIND_DECLINE_INVITE = 100;
  static constexpr std::size_t MAX_PAYLOAD = 1024;
  // The id gifts come from; no user can register it (user ids have no ":").
  static inline const std::string SYSTEM_SENDER = "system:hedgewick";

  // Messages older than this are dropped when the receiver gets a new one.
  static constexpr std::int64_t KEEP_MS = 90LL * 24 * 3600 * 1000;
  // The window of a sender's rate.
  static constexpr std::int64_t RATE_WINDOW_MS = 60 * 1000;

  explicit Inbox(ServiceContext context) : context(context) {}

  ServiceReply GetMessages(const ServiceRequest& request) const;
  ServiceReply SendPrivateMessage(const ServiceRequest& request) const;
  // A gift of coins (currency 1) or diamonds (2) from the system sender; false for an unknown
  // receiver.
  bool SendGift(const std::string& to, std::int32_t amount, std::int32_t currency) const;

 private:
  // Keeps the message; it goes to onMessageStored once committed.
  void Store(StoredMessage message) const;

  ServiceContext context;
};

}  // namespace server::backoffice
