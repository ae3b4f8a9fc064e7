// Matchmaking and rooms.
#include "server/backoffice/MatchMaker.h"

#include <limits>

#include "server/backoffice/Credentials.h"
#include "server/backoffice/Fields.h"
#include "server/backoffice/UserStore.h"

namespace server::backoffice {
namespace {

// Searchers that stopped polling this long ago are forgotten.
constexpr std::int64_t FORGET_AFTER_MS = 10 * 60 * 1000;

}  // namespace

// Pairs searching players into rooms and keeps track of who belongs to which room. A searcher is
// one row in matchmaking: Enter writes it, each Poll refreshes it, and its room_id stays null
// until another player's Poll pairs it. The player who finds a partner gets the room at once,
// while the partner learns of it at their own next Poll, so a client has to keep polling after it
// enters. Deleted rooms keep their rows and are only flagged.
bool MatchMaker::IsRoomId(const std::string& text) {
  if (text.size() != ROOM_ID_LENGTH) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// Joins rooms because deleting a room leaves its member rows in place; without the deleted test a
// former member would still count.
bool MatchMaker::IsMember(const std::string& roomId, const std::string& userId) const {
  if (!IsRoomId(roomId) || userId.empty()) return false;
  return !context.db
              .Query(
                  "SELECT 1 FROM room_members m JOIN rooms r ON r.room_id = m.room_id"
                  " WHERE m.room_id = $1 AND m.user_id = $2 AND r.deleted = 0",
                  {roomId, userId})
              .empty();
}

ServiceReply MatchMaker::Handle(const ServiceRequest& request) const {
  const auto type = Fields::Whole(request.Value("messageType"), 1, 6);
  if (!type) return ServiceReply::BadRequest();
  // Handled before the userId check because DeleteRoom takes its caller from the bearer secret and
  // not from a userId field.
  if (*type == 6) return DeleteRoom(request);
  const std::string userId = request.Value("userId");
  if (!UserStore(context).Authenticate(request, userId)) return ServiceReply::Refused();
  switch (*type) {
    case 1: return Enter(request, userId);
    case 2: return Poll(userId);
    case 3: return Leave(userId);
    case 4: return CreateRoom(userId);
    // Only 5 can arrive here: Whole has limited the type to 1 to 6, and 6 has already returned.
    default: return RoomInfo(request, userId);
  }
}

ServiceReply MatchMaker::Enter(const ServiceRequest& request, const std::string& userId) const {
  const auto formUser = request.form.find("userId");
  // A form that carries its own userId must name the same user as the one authenticated, or the
  // request contradicts itself.
  if (formUser != request.form.end() && formUser->second != userId) return ServiceReply::BadRequest();
  const auto level = Fields::Whole(request.Value("playerLvl"), 0, std::numeric_limits<std::int32_t>::max());
  const auto version = Fields::Real(request.Value("version"));
  const auto stage = Fields::Whole(request.Value("stageId"), 0, std::numeric_limits<std::int32_t>::max());
  const auto flexible = Fields::Flag(request.Value("allowFlexibleStageId"));
  if (!level || !version || !stage || !flexible) return ServiceReply::BadRequest();
  const std::int64_t now = context.Now();
  storage::Transaction transaction(context.db);
  context.db.Query("DELETE FROM matchmaking WHERE polled_at < $1", {now - FORGET_AFTER_MS});
  // One row per user: entering again replaces the search, takes a new place in the queue through
  // entered_at, and clears room_id, which drops a pairing not yet collected. $6 fills both times,
  // so a new searcher counts as just polled.
  context.db.Query(
      "INSERT INTO matchmaking (user_id, level, version, stage_id, flexible, entered_at, polled_at, room_id)"
      " VALUES ($1, $2, $3, $4, $5, $6, $6, NULL)"
      " ON CONFLICT (user_id) DO UPDATE SET level = excluded.level, version = excluded.version,"
      " stage_id = excluded.stage_id, flexible = excluded.flexible, entered_at = excluded.entered_at,"
      " polled_at = excluded.polled_at, room_id = NULL",
      {userId, *level, *version, *stage, std::int64_t{*flexible ? 1 : 0}, now});
  transaction.Commit();
  return ServiceReply::Xml(true);
}

// Has three outcomes: no row means the user is not searching, a row with a room means another
// player's Poll made the pairing, and a row without one makes this call look for a partner itself.
ServiceReply MatchMaker::Poll(const std::string& userId) const {
  // Writes take turns on the store's writer, so the reads need no transaction; the writes of a
  // pairing go in one, so that a failure leaves no half-made room.
  const auto rows =
      context.db.Query("SELECT room_id, version, stage_id, flexible FROM matchmaking WHERE user_id = $1", {userId});
  if (rows.empty()) return ServiceReply::Xml(false, "not searching");
  const auto& own = rows.front();
  if (!own.IsNull(0)) {
    const std::string roomId = own.Text(0);
    // The row has done its work once the room is answered, so the next Poll without a new Enter
    // says "not searching".
    context.db.Query("DELETE FROM matchmaking WHERE user_id = $1", {userId});
    return ServiceReply::Xml(true, RoomText(roomId));
  }
  const std::int64_t now = context.Now();
  context.db.Query("UPDATE matchmaking SET polled_at = $1 WHERE user_id = $2", {now, userId});
  // Only partners that polled since this moment are considered, so nobody is paired with a client
  // that has gone quiet. With a stale time of 15000 ms and now at 100000, a partner last seen at
  // 84000 is passed over.
  const std::int64_t fresh = now - static_cast<std::int64_t>(context.settings.matchmakingStaleMs);
  const bool flexible = own.Int(3) != 0;
  // A flexible caller takes any stage; otherwise the stages must match or the partner must be
  // flexible. A caller fixed on stage 3 can get a flexible partner on stage 7, but not a fixed
  // one. The user_id in the ordering decides between equal entry times.
  const auto partners = flexible ? context.db.Query(
                                       "SELECT user_id FROM matchmaking WHERE user_id <> $1 AND room_id IS NULL"
                                       " AND polled_at >= $2 AND version = $3 ORDER BY entered_at, user_id LIMIT 1",
                                       {userId, fresh, own.Real(1)})
                                 : context.db.Query(
                                       "SELECT user_id FROM matchmaking WHERE user_id <> $1 AND room_id IS NULL"
                                       " AND polled_at >= $2 AND version = $3 AND (stage_id = $4 OR flexible = 1)"
                                       " ORDER BY entered_at, user_id LIMIT 1",
                                       {userId, fresh, own.Real(1), own.Int(2)});
  if (partners.empty()) return ServiceReply::Xml(false, "waiting");
  const std::string partner = partners.front().Text(0);
  storage::Transaction transaction(context.db);
  // The partner, who waited, becomes the owner, and NewRoom makes them a member; the caller's
  // membership is added separately below.
  const std::string roomId = NewRoom(partner);
  context.db.Query("INSERT INTO room_members (room_id, user_id) VALUES ($1, $2)", {roomId, userId});
  // Leaves the room in the partner's row for their next Poll, and a filled room_id also keeps
  // other searchers from choosing them.
  context.db.Query("UPDATE matchmaking SET room_id = $1 WHERE user_id = $2", {roomId, partner});
  context.db.Query("DELETE FROM matchmaking WHERE user_id = $1", {userId});
  transaction.Commit();
  return ServiceReply::Xml(true, RoomText(roomId));
}

ServiceReply MatchMaker::Leave(const std::string& userId) const {
  context.db.Query("DELETE FROM matchmaking WHERE user_id = $1", {userId});
  return ServiceReply::Xml(true);
}

ServiceReply MatchMaker::CreateRoom(const std::string& userId) const {
  storage::Transaction transaction(context.db);
  const std::string roomId = NewRoom(userId);
  transaction.Commit();
  return ServiceReply::Xml(true, RoomText(roomId));
}

ServiceReply MatchMaker::RoomInfo(const ServiceRequest& request, const std::string& userId) const {
  const std::string roomId = request.Value("roomId");
  if (!IsRoomId(roomId)) return ServiceReply::BadRequest();
  const auto rows = context.db.Query("SELECT deleted FROM rooms WHERE room_id = $1", {roomId});
  if (rows.empty() || rows.front().Int(0) != 0) return ServiceReply::Xml(false, "no room");
  // A member may look the room up again, so an existing membership is no error.
  context.db.Query("INSERT INTO room_members (room_id, user_id) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                   {roomId, userId});
  return ServiceReply::Xml(true, RoomText(roomId));
}

ServiceReply MatchMaker::DeleteRoom(const ServiceRequest& request) const {
  const std::string roomId = request.Value("roomId");
  if (!IsRoomId(roomId)) return ServiceReply::BadRequest();
  const auto caller = UserStore(context).Bearer(request);
  if (!caller) return ServiceReply::Refused();
  const auto member =
      context.db.Query("SELECT 1 FROM room_members WHERE room_id = $1 AND user_id = $2", {roomId, *caller});
  // An unknown room has no members, so it is refused just like a room the caller does not belong
  // to.
  if (member.empty()) return ServiceReply::Refused();
  context.db.Query("UPDATE rooms SET deleted = 1 WHERE room_id = $1", {roomId});
  return ServiceReply::Xml(true);
}

// Writes two rows and opens no transaction of its own: the caller must hold one, so that a room
// never stays without its owner as a member.
std::string MatchMaker::NewRoom(const std::string& ownerId) const {
  const std::string roomId = Credentials::NewId(ROOM_ID_LENGTH);
  context.db.Query("INSERT INTO rooms (room_id, owner_id, created_at, deleted) VALUES ($1, $2, $3, 0)",
                   {roomId, ownerId, context.Now()});
  context.db.Query("INSERT INTO room_members (room_id, user_id) VALUES ($1, $2)", {roomId, ownerId});
  return roomId;
}

// A roomPortOf function, when set, picks the port for each room; otherwise all rooms share
// roomPort.
std::string MatchMaker::RoomText(const std::string& roomId) const {
  const std::int32_t port =
      context.settings.roomPortOf ? context.settings.roomPortOf(roomId) : context.settings.roomPort;
  return roomId + ";" + context.settings.roomHost + ":" + std::to_string(port);
}

}  // namespace server::backoffice
