// The back office's friends calls: the public cards of the profile's friends, the players near a
// position, and removing a friend. Static, with a dispatcher of its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/core/StaticDispatcher.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::backoffice {

class Friends : public platform::core::StaticDispatcher<Friends> {
 public:
  // Sends the ids of the friends not yet known to the back office and takes every card of the
  // reply into the profile's friend list (new cards added, known ones updated, all registered),
  // then stores the profile. "get_friend_list_error" for a failed request or a body that is no
  // JSON list; an empty body changes nothing. A reply that arrives after the identity changed is
  // dropped. Ids that would pass what the back office takes in one call go in several calls, each
  // reply taken as it comes.
  static void GetFriendsInfo();
  // The "friends" fields for the ids: each id followed by ";", as few fields as the back office's
  // limits allow (one, empty, for no id).
  static std::vector<std::string> FriendsFields(const std::vector<std::string>& ids);
  // "get_closest_players_success" with the cards (nearest first, as the back office orders
  // them), or "get_closest_players_failed". The position 0, 0 stands for none.
  static void GetClosestPlayers(double longitude = 0, double latitude = 0);
  // Fire and forget.
  static void RemoveFriend(const std::string& id);

  // A user card of a reply: the known keys read as their type or as nothing, Registered set.
  // Null for an entry without a usable id.
  static std::shared_ptr<users::UserInfo> CardOf(const nlohmann::json& entry);
};

}  // namespace vodurozarorezi::backoffice
