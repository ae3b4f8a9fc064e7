// Friends and nearby players: "GetFriendsInfo.aspx" adds the posted ids that are known users to
// the caller's friends and answers the cards of all of them; "GetClosestPlayers.aspx" keeps the
// caller's position and answers the players seen lately, nearest first along the great circle
// (the most recently seen first when the caller gives no position, 0, 0); "RemoveFriend.aspx".
#pragma once

#include "server/backoffice/ServiceContext.h"
#include "server/backoffice/ServiceReply.h"
#include "server/backoffice/ServiceRequest.h"

namespace server::backoffice {

class FriendCalls {
 public:
  static constexpr std::size_t MAX_FRIENDS_TEXT = 16 * 1024;
  // Players not seen for this long are not offered as nearby.
  static constexpr std::int64_t NEARBY_SEEN_WITHIN_MS = 30LL * 24 * 3600 * 1000;
  static constexpr std::size_t NEARBY_CANDIDATES = 5000;

  explicit FriendCalls(ServiceContext context) : context(context) {}

  ServiceReply GetFriendsInfo(const ServiceRequest& request) const;
  ServiceReply GetClosestPlayers(const ServiceRequest& request) const;
  ServiceReply RemoveFriend(const ServiceRequest& request) const;

  // The great-circle distance in kilometres between two positions in degrees.
  static double DistanceKm(double longitude1, double latitude1, double longitude2, double latitude2);

 private:
  ServiceContext context;
};

}  // namespace server::backoffice
