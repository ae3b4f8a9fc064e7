// Routing of the back office's calls.
#include "server/backoffice/BackOfficeService.h"

#include <chrono>
#include <iostream>

#include "server/backoffice/CloudSaves.h"
#include "server/backoffice/Credentials.h"
#include "server/backoffice/FriendCalls.h"
#include "server/backoffice/Inbox.h"
#include "server/backoffice/MatchMaker.h"
#include "server/backoffice/PromoFiles.h"
#include "server/backoffice/Registration.h"
#include "server/backoffice/Schema.h"
#include "server/backoffice/UserStore.h"

namespace server::backoffice {
namespace {

// Answers a request by matching its path and method, then runs the handler inside the store access
// that suits it: shared reads, writes of the caller's own rows, or turns on the writer. The same
// store answers yes-or-no questions about secrets and room members, and takes gifts. Messages kept
// here go through Stored, which notes their sequence numbers. PassOnOutsideMessages later reads
// the table past the last number looked at and hands on those not noted, so the two share seenUpTo
// and passedOn under seenMutex.
double SystemNow() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Messages passed on from outside in one look at most; the next look takes the rest.
constexpr std::int64_t OUTSIDE_BATCH = 1000;

ServiceSettings Prepared(ServiceSettings settings) {
  if (!settings.now) settings.now = SystemNow;
  return settings;
}

}  // namespace

// Members are built in the order the class declares them: settings, then onStored, which takes the
// caller's callback out of settings, then store. The comma expression creates the tables while db
// still holds the database, before it is moved on.
BackOfficeService::BackOfficeService(std::unique_ptr<storage::Database> db, ServiceSettings serviceSettings)
    : settings(Prepared(std::move(serviceSettings))),
      onStored(std::move(settings.onMessageStored)),
      store((Schema::Create(*db), std::move(db)), settings) {
  // Takes the place of the callback moved out above, so a message is noted by Stored before the
  // caller's callback hears of it. It captures this, so the service must outlive every use of it.
  settings.onMessageStored = [this](const StoredMessage& message) { Stored(message); };
  store.Alone([this](storage::Database& db) {
    // Starting at the highest number already in the table keeps old messages from being handed on
    // as new. MAX over an empty table gives one row holding null, which counts as 0.
    const auto rows = db.Query("SELECT MAX(seq) FROM messages");
    seenUpTo = rows.empty() || rows.front().IsNull(0) ? 0 : rows.front().Int(0);
  });
}

// An exception from a handler ends here: the log gets the path and the error text, the client only
// a bare 500.
ServiceReply BackOfficeService::Handle(const ServiceRequest& request) {
  try {
    return Route(request);
  } catch (const std::exception& e) {
    std::cerr << "backoffice: " << request.path << " failed: " << e.what() << "\n";
    ServiceReply reply;
    reply.status = 500;
    return reply;
  }
}

ServiceReply BackOfficeService::Route(const ServiceRequest& request) {
  const std::string& path = request.path;
  const bool post = request.method == "POST";
  // Each call's access: reads side by side, writes of the caller's own rows beside each other
  // where the store allows, and the rest one at a time on the writer.
  auto read = [&](auto call) { return store.Read([&](const ServiceContext& c) { return call(c); }); };
  auto own = [&](auto call) { return store.WriteOwnRow([&](const ServiceContext& c) { return call(c); }); };
  auto write = [&](auto call) { return store.Write([&](const ServiceContext& c) { return call(c); }); };
  // Answered from the settings alone, without the store. A POST under the prefix goes on to the
  // exact paths below.
  if (path.rfind(PromoFiles::PREFIX, 0) == 0 && !post) return PromoFiles(settings).Get(request);
  if (path == "/MatchMaking.aspx") return write([&](const auto& c) { return MatchMaker(c).Handle(request); });
  if (path == "/GetGameData.aspx" && !post)
    return read([&](const auto& c) { return CloudSaves(c).GetGameData(request); });
  // The calls below take POST only, and another method gets the same answer as an unknown path.
  // MatchMaking, above this check, takes either.
  if (!post) return ServiceReply::NotFound();
  if (path == "/RegisterUser.aspx") return own([&](const auto& c) { return Registration(c).RegisterUser(request); });
  if (path == "/KeepAlive.aspx") return own([&](const auto& c) { return Registration(c).KeepAlive(request); });
  if (path == "/RegisterPushNotificationToken.aspx")
    return own([&](const auto& c) { return Registration(c).RegisterPushNotificationToken(request); });
  if (path == "/SaveGameData.aspx") return own([&](const auto& c) { return CloudSaves(c).SaveGameData(request); });
  // A write despite its name: it adds friend rows for the caller, as GetClosestPlayers saves the
  // caller's position.
  if (path == "/GetFriendsInfo.aspx") return own([&](const auto& c) { return FriendCalls(c).GetFriendsInfo(request); });
  if (path == "/GetClosestPlayers.aspx")
    return own([&](const auto& c) { return FriendCalls(c).GetClosestPlayers(request); });
  if (path == "/RemoveFriend.aspx") return own([&](const auto& c) { return FriendCalls(c).RemoveFriend(request); });
  if (path == "/GetMessages.aspx") return read([&](const auto& c) { return Inbox(c).GetMessages(request); });
  if (path == "/SendPrivateMessage.aspx")
    return write([&](const auto& c) { return Inbox(c).SendPrivateMessage(request); });
  return ServiceReply::NotFound();
}

bool BackOfficeService::VerifySecret(const std::string& userId, const std::string& secret) {
  bool matches = false;
  const auto reply = store.Read([&](const ServiceContext& c) {
    const auto user = UserStore(c).Find(userId);
    matches = user && Credentials::Matches(secret, user->secretHash);
    return ServiceReply();
  });
  // The status is checked too, because a failing store answers 500 instead of throwing; a failure
  // then counts as no match.
  return reply.status == 200 && matches;
}

bool BackOfficeService::IsRoomMember(const std::string& roomId, const std::string& userId) {
  bool member = false;
  const auto reply = store.Read([&](const ServiceContext& c) {
    member = MatchMaker(c).IsMember(roomId, userId);
    return ServiceReply();
  });
  return reply.status == 200 && member;
}

bool BackOfficeService::SendGift(const std::string& to, std::int32_t amount, std::int32_t currency, std::string* why) {
  auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  // Checked before the store is touched, so a bad gift never waits for the writer.
  if (amount < 1 || (currency != 1 && currency != 2)) return fail("bad amount or currency");
  bool sent = false;
  const auto reply = store.Write([&](const ServiceContext& c) {
    sent = Inbox(c).SendGift(to, amount, currency);
    return ServiceReply();
  });
  if (reply.status != 200) return fail("the store failed");
  // fail returns false, so `why` is written only when nothing was sent and stays untouched on
  // success.
  return sent || fail("no such user");
}

void BackOfficeService::Stored(const StoredMessage& message) {
  {
    std::lock_guard lock(seenMutex);
    // A number at or below the mark is not queried again, so noting it would serve nothing.
    if (message.seq > seenUpTo) passedOn.insert(message.seq);
  }
  if (onStored) onStored(message);
}

void BackOfficeService::PassOnOutsideMessages() {
  // With no callback nothing is read and the mark stays where it is.
  if (!onStored) return;
  std::vector<StoredMessage> outside;
  // Alone on the writer, after every commit of this process has passed its messages on: what is
  // new and not among them was kept elsewhere.
  store.Alone([&](storage::Database& db) {
    std::int64_t from = 0;
    {
      std::lock_guard lock(seenMutex);
      from = seenUpTo;
    }
    const auto rows = db.Query(
        "SELECT message_id, seq, to_user, from_user, from_name, kind, payload, sent_at FROM messages"
        " WHERE seq > $1 ORDER BY seq LIMIT $2",
        {from, OUTSIDE_BATCH});
    std::lock_guard lock(seenMutex);
    for (const auto& row : rows) {
      const std::int64_t seq = row.Int(1);
      seenUpTo = std::max(seenUpTo, seq);
      // With the mark at 10 and 12 noted, rows 11, 12 and 13 hand on 11 and 13, drop 12 from the
      // set and leave the mark at 13.
      if (passedOn.erase(seq) > 0) continue;
      outside.push_back({row.Text(0), row.Text(2), row.Text(3), row.Text(4), static_cast<std::int32_t>(row.Int(5)),
                         row.Text(6), row.Int(7), seq});
    }
    passedOn.erase(passedOn.begin(), passedOn.upper_bound(seenUpTo));
  });
  // Called after the writer and seenMutex are released, so a slow callback holds up neither.
  for (const auto& message : outside) onStored(message);
}

}  // namespace server::backoffice
