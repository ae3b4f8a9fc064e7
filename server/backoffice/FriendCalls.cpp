// Friends and nearby players.
#include "server/backoffice/FriendCalls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "server/backoffice/Fields.h"
#include "server/backoffice/UserStore.h"

namespace server::backoffice {
namespace {

// Keeps each user's friend list and finds players near a position, answering both with the cards
// that UserStore builds from rows. Each call checks its plain values first, then the credentials,
// and only then changes or reads rows. A friendship is stored one way, as a row of the caller, so
// adding or removing one leaves the other user's list alone.
const char* const FRIEND_CARDS =
    "SELECT u.user_id, u.name, u.country, u.currency, u.last_seen, u.level, u.kind FROM friends f"
    " JOIN users u ON u.user_id = f.friend_id WHERE f.user_id = $1 ORDER BY u.user_id LIMIT $2";

}  // namespace

// The haversine formula: angles in degrees go in, kilometres along the sphere come out. One degree
// of latitude on the same meridian gives about 111.2 km.
double FriendCalls::DistanceKm(double longitude1, double latitude1, double longitude2, double latitude2) {
  constexpr double EARTH_RADIUS_KM = 6371.0;
  constexpr double RADIANS = std::numbers::pi / 180.0;
  const double dLat = (latitude2 - latitude1) * RADIANS;
  const double dLon = (longitude2 - longitude1) * RADIANS;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(latitude1 * RADIANS) *
                                                                 std::cos(latitude2 * RADIANS) * std::sin(dLon / 2) *
                                                                 std::sin(dLon / 2);
  // Rounding can lift the root just above 1 for opposite points; asin would then give NaN, which
  // would upset the sort by distance.
  return 2 * EARTH_RADIUS_KM * std::asin(std::min(1.0, std::sqrt(a)));
}

ServiceReply FriendCalls::GetFriendsInfo(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  const std::string friends = request.Value("friends");
  if (friends.size() > MAX_FRIENDS_TEXT) return ServiceReply::BadRequest();
  if (!UserStore(context).Authenticate(request, userId)) return ServiceReply::Refused();
  // The new friends and the list read back belong to one transaction, so the reply shows the rows
  // just added.
  storage::Transaction transaction(context.db);
  std::size_t taken = 0;
  for (std::size_t start = 0; start < friends.size() && taken < context.settings.maxFriends;) {
    // After the last ";" find gives npos, which min turns into the text's length; start then
    // passes the end and the loop stops.
    const auto end = std::min(friends.find(';', start), friends.size());
    const std::string id = friends.substr(start, end - start);
    start = end + 1;
    // Malformed ids, empty ones as in "a;;b", and the caller's own id are skipped without using up
    // maxFriends.
    if (!Fields::IsUserId(id) || id == userId) continue;
    ++taken;
    // Selecting from users means an unknown id inserts nothing, and a friend already listed is
    // left as is. Both still count in taken, which bounds the number of queries.
    context.db.Query(
        "INSERT INTO friends (user_id, friend_id) SELECT CAST($1 AS TEXT), user_id FROM users WHERE user_id = $2"
        " ON CONFLICT DO NOTHING",
        {userId, id});
  }
  // Lists all stored friends up to the limit, including those from earlier calls, not just the ids
  // sent now.
  const auto rows = context.db.Query(FRIEND_CARDS, {userId, static_cast<std::int64_t>(context.settings.maxFriends)});
  transaction.Commit();
  nlohmann::json cards = nlohmann::json::array();
  for (const auto& row : rows) cards.push_back(UserStore::Card(row));
  return ServiceReply::Json(cards);
}

ServiceReply FriendCalls::GetClosestPlayers(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  const auto longitude = Fields::Real(request.Value("longitude"));
  const auto latitude = Fields::Real(request.Value("latitude"));
  // Real has already refused NaN and infinity, so these range checks are enough.
  if (!longitude || !latitude || std::fabs(*longitude) > 180 || std::fabs(*latitude) > 90)
    return ServiceReply::BadRequest();
  if (!UserStore(context).Authenticate(request, userId)) return ServiceReply::Refused();
  const auto limit = static_cast<std::int64_t>(context.settings.maxNearbyPlayers);
  nlohmann::json cards = nlohmann::json::array();
  // Exactly 0, 0 is treated as no position: nothing is saved, and the most recently seen players
  // are listed instead.
  if (*longitude == 0 && *latitude == 0) {
    const auto rows = context.db.Query(std::string("SELECT ") + UserStore::CARD_COLUMNS +
                                           " FROM users WHERE user_id <> $1 ORDER BY last_seen DESC, user_id LIMIT $2",
                                       {userId, limit});
    for (const auto& row : rows) cards.push_back(UserStore::Card(row));
    return ServiceReply::Json(cards);
  }
  context.db.Query("UPDATE users SET longitude = $1, latitude = $2 WHERE user_id = $3",
                   {*longitude, *latitude, userId});
  // The distance is worked out here, not in SQL, so the query bounds the work: only the
  // NEARBY_CANDIDATES most recently seen players are compared, and a nearer one beyond them is not
  // found.
  const auto rows = context.db.Query(
      std::string("SELECT ") + UserStore::CARD_COLUMNS +
          ", longitude, latitude FROM users WHERE user_id <> $1 AND longitude IS NOT NULL AND latitude IS NOT NULL"
          " AND last_seen >= $2 ORDER BY last_seen DESC, user_id LIMIT $3",
      {userId, context.Now() - NEARBY_SEEN_WITHIN_MS, static_cast<std::int64_t>(NEARBY_CANDIDATES)});
  std::vector<std::pair<double, const storage::Row*>> byDistance;
  byDistance.reserve(rows.size());
  // Columns 7 and 8 are the longitude and latitude added after the card columns, so a change to
  // CARD_COLUMNS moves them. The pointers refer into rows, which must stay unchanged until the
  // cards are built.
  for (const auto& row : rows)
    byDistance.emplace_back(DistanceKm(*longitude, *latitude, row.Real(7), row.Real(8)), &row);
  // Stable, so players at the same distance keep the query's order, the most recently seen first.
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 0; k < byDistance.size() && k < context.settings.maxNearbyPlayers; ++k)
    cards.push_back(UserStore::Card(*byDistance[k].second));
  return ServiceReply::Json(cards);
}

ServiceReply FriendCalls::RemoveFriend(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  const std::string friendId = request.Value("friendId");
  if (!Fields::IsUserId(friendId)) return ServiceReply::BadRequest();
  if (!UserStore(context).Authenticate(request, userId)) return ServiceReply::Refused();
  // Removing someone who is not on the list deletes nothing and still answers true, so a repeated
  // call does no harm.
  context.db.Query("DELETE FROM friends WHERE user_id = $1 AND friend_id = $2", {userId, friendId});
  return ServiceReply::Xml(true);
}

}  // namespace server::backoffice
