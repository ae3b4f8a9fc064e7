// Inbox messages.
#include "server/backoffice/Inbox.h"

#include <limits>

#include "server/backoffice/Credentials.h"
#include "server/backoffice/Fields.h"
#include "server/backoffice/UserStore.h"

namespace server::backoffice {

// Stores messages per receiver and reads back the newest of them. A player's message and a system
// gift both end in Store, which gives the message its id, time and sequence number, so callers
// leave those blank. The sender's rate, the inbox limit and the rules on kinds are checked in
// SendPrivateMessage and not in Store, so a gift meets none of them. The sequence number settles
// the order of messages stored with the same time.
ServiceReply Inbox::GetMessages(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  if (!UserStore(context).Authenticate(request, userId)) return ServiceReply::Refused();
  // The latest ones, then oldest first; equal times keep the order they were stored in.
  const auto rows = context.db.Query(
      "SELECT message_id, kind, from_name, from_user, payload, sent_at FROM messages WHERE to_user = $1"
      " ORDER BY sent_at DESC, seq DESC LIMIT $2",
      {userId, static_cast<std::int64_t>(context.settings.maxInbox)});
  // Made an array explicitly, so that an empty inbox is answered as [] and not as null.
  nlohmann::json messages = nlohmann::json::array();
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    messages.push_back({{"Id", row->Text(0)},
                        {"Type", row->Int(1)},
                        {"From", row->Text(2)},
                        {"FromUserId", row->Text(3)},
                        {"Payload", row->Text(4)},
                        {"DateTime", row->Int(5)}});
  }
  return ServiceReply::Json(messages);
}

ServiceReply Inbox::SendPrivateMessage(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  const std::string to = request.Value("to");
  const auto kind = Fields::Whole(request.Value("type"), 0, std::numeric_limits<std::int32_t>::max());
  const auto payload = Fields::Text(request.Value("payload"), MAX_PAYLOAD);
  if (!Fields::IsUserId(to) || !kind || !payload) return ServiceReply::BadRequest();
  const UserStore users(context);
  if (!users.Authenticate(request, userId)) return ServiceReply::Refused();
  const auto sender = users.Find(userId);
  if (!users.Find(to) || !sender) return ServiceReply::Xml(false, "no such user");
  if (*kind == KIND_GIFT) return ServiceReply::Refused();
  const std::int64_t now = context.Now();
  const auto sent = context.db.Query("SELECT COUNT(*) FROM messages WHERE from_user = $1 AND sent_at > $2",
                                     {userId, now - RATE_WINDOW_MS});
  // With a limit of 20, a sender with 20 rows inside the window is refused the next one until the
  // oldest of them is a minute old.
  if (!sent.empty() && sent.front().Int(0) >= static_cast<std::int64_t>(context.settings.maxSentPerMinute))
    return ServiceReply::TooMany("too many messages");
  // Counts only what Store would keep: older rows go with the next insert, so they must not fill
  // the inbox.
  const auto kept =
      context.db.Query("SELECT COUNT(*) FROM messages WHERE to_user = $1 AND sent_at >= $2", {to, now - KEEP_MS});
  if (!kept.empty() && kept.front().Int(0) >= static_cast<std::int64_t>(context.settings.maxKeptMessages))
    return ServiceReply::Xml(false, "inbox full");
  if (*kind == KIND_DECLINE_INVITE) {
    // The ids are swapped on purpose: the receiver of the decline must have a game request to the
    // caller still stored.
    const auto invited =
        context.db.Query("SELECT 1 FROM messages WHERE from_user = $1 AND to_user = $2 AND kind = $3 LIMIT 1",
                         {to, userId, std::int64_t{KIND_GAME_REQUEST}});
    if (invited.empty()) return ServiceReply::Refused();
  }
  Store({{}, to, userId, sender->name, static_cast<std::int32_t>(*kind), *payload, 0});
  return ServiceReply::Xml(true);
}

bool Inbox::SendGift(const std::string& to, std::int32_t amount, std::int32_t currency) const {
  if (!UserStore(context).Find(to)) return false;
  // The payload is the amount, then the currency: 50 of currency 2 is stored as "50,2".
  Store({{},
         to,
         SYSTEM_SENDER,
         context.settings.systemSenderName,
         KIND_GIFT,
         std::to_string(amount) + "," + std::to_string(currency),
         0});
  return true;
}

void Inbox::Store(StoredMessage message) const {
  message.id = Credentials::NewId(20);
  message.sentAt = context.Now();
  storage::Transaction transaction(context.db);
  context.db.Query("DELETE FROM messages WHERE to_user = $1 AND sent_at < $2", {message.to, message.sentAt - KEEP_MS});
  const auto last = context.db.Query("SELECT MAX(seq) FROM messages");
  // MAX over an empty table gives one row holding null, so the first message gets 1; after a
  // highest of 41 the next gets 42.
  const std::int64_t seq = last.empty() || last.front().IsNull(0) ? 1 : last.front().Int(0) + 1;
  message.seq = seq;
  context.db.Query(
      "INSERT INTO messages (message_id, seq, to_user, from_user, from_name, kind, payload, sent_at)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
      {message.id, seq, message.to, message.fromUserId, message.fromName, std::int64_t{message.kind}, message.payload,
       message.sentAt});
  transaction.Commit();
  // The action runs after this call has returned, so it holds its own copy of the message; the
  // settings go by reference and must still exist then.
  if (context.settings.onMessageStored)
    context.AfterCommit([&settings = context.settings, message] { settings.onMessageStored(message); });
}

}  // namespace server::backoffice
