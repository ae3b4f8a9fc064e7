// Friend cards and nearby players.
#include "vodurozarorezi/backoffice/Friends.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/User.h"
#include "vodurozarorezi/backoffice/detail/Request.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

namespace vodurozarorezi::backoffice {
namespace {

using events::BackOfficeEvent;
using platform::net::HttpResponse;
using userprofile::UserProfile;

// Bounds ids in both directions: the limit is handed to the reader of a card's id, and longer ids
// of known friends are left out of the request. An id with its ";" therefore takes at most 129
// bytes, far below the limit of one form value.
constexpr std::size_t MAX_ID_BYTES = 128;

// Merges one reply into the profile. askedFor is the user id the request was sent with, compared
// with the profile's present one before anything is written.
void TakeCards(const std::string& askedFor, const HttpResponse& response) {
  std::vector<nlohmann::json> entries;
  const auto read = detail::ReadJsonList(response, entries);
  if (read == detail::JsonReply::Failed) {
    Friends::dispatchEventWith(BackOfficeEvent::GET_FRIENDS_LIST_ERROR);
    return;
  }
  // An empty body is neither an error nor a change, so the profile is not saved either.
  if (read == detail::JsonReply::Empty) return;
  auto profile = UserProfile::getInstance();
  // The user may have changed while the request was under way. Without this test the friends of
  // the earlier user would be added to the new user's list and saved there.
  if (profile->UserId() != askedFor) {
    platform::core::Trace("backoffice: friend cards for a previous identity are dropped");
    return;
  }
  for (const auto& entry : entries) {
    auto card = Friends::CardOf(entry);
    if (!card) continue;
    // A known friend is updated in place, field by field, so the entry in the list stays the same
    // object and keeps whatever else it holds.
    if (auto known = profile->GetFriendById(card->Id)) {
      known->Name = card->Name;
      known->Country = card->Country;
      known->Currency = card->Currency;
      known->LastSeen = card->LastSeen;
      known->Lvl = card->Lvl;
      known->Type = card->Type;
      // GetFriendsInfo asks only for friends that are not registered, so this keeps the id out of
      // the next request.
      known->Registered = true;
    } else {
      profile->AddFriend(card);
    }
  }
  // One save after the loop covers the whole reply instead of one for each card.
  profile->Save(userprofile::SavePriorityType::LOW);
}

}  // namespace

std::shared_ptr<users::UserInfo> Friends::CardOf(const nlohmann::json& entry) {
  const std::string id = detail::Text(entry, "Id", MAX_ID_BYTES);
  // The id is the key for merging, so an entry without one yields no card and callers skip it. The
  // other fields may be missing without losing the card.
  if (id.empty()) return nullptr;
  auto card = std::make_shared<users::UserInfo>();
  card->Id = id;
  card->Name = detail::Text(entry, "Name");
  card->Country = detail::Text(entry, "Country");
  card->Currency = detail::Integer(entry, "Currency");
  card->LastSeen = detail::Text(entry, "LastSeen");
  card->Lvl = detail::Integer(entry, "Lvl");
  card->Type = detail::Integer(entry, "Type");
  card->Registered = true;
  return card;
}

std::vector<std::string> Friends::FriendsFields(const std::vector<std::string>& ids) {
  // Starting with one empty field means that an empty id list still gives one request, which can
  // bring back friends the back office already knows.
  std::vector<std::string> fields(1);
  std::size_t inField = 0;
  for (const auto& id : ids) {
    // Whichever limit is reached first closes the field. With 9-byte ids, 1200 of them give fields
    // of 500, 500 and 200; with 128-byte ids the size limit comes first, after 127 ids (127 * 129
    // = 16383 bytes). The 1 counts the ";".
    const bool full = inField == ApiSettings::MAX_FRIEND_IDS_PER_CALL ||
                      fields.back().size() + id.size() + 1 > ApiSettings::MAX_FORM_VALUE_BYTES;
    // An id too long for any field still goes into one alone; without the count test an empty
    // field would be left before it.
    if (full && inField > 0) {
      fields.emplace_back();
      inField = 0;
    }
    fields.back() += id + ";";
    ++inField;
  }
  return fields;
}

void Friends::GetFriendsInfo() {
  auto profile = UserProfile::getInstance();
  const std::string userId = profile->UserId();
  std::vector<std::string> ids;
  for (const auto& known : profile->FriendsList())
    if (known && !known->Registered && known->Id.size() <= MAX_ID_BYTES) ids.push_back(known->Id);
  // Each reply holds the cards of every friend the back office knows by then, so each is taken
  // as it comes.
  for (const auto& friends : FriendsFields(ids)) {
    // The user id is captured by value at sending time, so that TakeCards can compare it with the
    // identity at arrival.
    detail::PostForm(detail::Url(ApiSettings::API_URL_GET_FRIENDS_INFO), {{"userId", userId}, {"friends", friends}},
                     {userId}, [userId](const HttpResponse& response) {
                       if (!response.ok) {
                         dispatchEventWith(BackOfficeEvent::GET_FRIENDS_LIST_ERROR);
                         return;
                       }
                       TakeCards(userId, response);
                     });
  }
}

void Friends::GetClosestPlayers(double longitude, double latitude) {
  const std::string userId = User::RegisteredUserId().value_or("");
  detail::PostForm(
      detail::Url(ApiSettings::API_URL_GET_CLOSEST_PLAYERS),
      {{"userId", userId}, {"longitude", detail::NumberText(longitude)}, {"latitude", detail::NumberText(latitude)}},
      {userId}, [](const HttpResponse& response) {
        std::vector<nlohmann::json> entries;
        // Unlike in TakeCards, an empty body counts as a failure here, because the caller waits
        // for an outcome.
        if (detail::ReadJsonList(response, entries) != detail::JsonReply::List) {
          dispatchEventWith(BackOfficeEvent::GET_CLOSEST_PLAYERS_FAILED);
          return;
        }
        std::vector<std::shared_ptr<users::UserInfo>> players;
        for (const auto& entry : entries)
          if (auto card = CardOf(entry)) players.push_back(std::move(card));
        dispatchEventWith(BackOfficeEvent::GET_CLOSEST_PLAYERS_SUCCESS, std::move(players));
      });
}

void Friends::RemoveFriend(const std::string& id) {
  // Without a registered user the call still goes out, with an empty user id. The profile's own
  // friend list is not touched here.
  const std::string userId = User::RegisteredUserId().value_or("");
  detail::PostForm(detail::Url(ApiSettings::API_URL_REMOVE_FRIEND), {{"userId", userId}, {"friendId", id}}, {userId},
                   [](const HttpResponse&) {});
}

}  // namespace vodurozarorezi::backoffice
