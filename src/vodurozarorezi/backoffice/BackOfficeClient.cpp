// The profile's back office over the static client classes.
#include "vodurozarorezi/backoffice/BackOfficeClient.h"

#include "vodurozarorezi/backoffice/Friends.h"
#include "vodurozarorezi/backoffice/GameData.h"
#include "vodurozarorezi/backoffice/Messages.h"
#include "vodurozarorezi/backoffice/User.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"

namespace vodurozarorezi::backoffice {
namespace {

using events::BackOfficeEvent;

// Listens on the static dispatcher of Source for each type and sends the event again from the
// client with the same type and params. The lambda holds a bare pointer to the client, so the
// client is also passed as the listeners' owner. That is the key by which the destructor finds and
// removes them.
template <class Source>
void Relay(BackOfficeClient* client, std::initializer_list<const std::string*> types) {
  for (const std::string* type : types) {
    Source::addEventListener(
        *type, [client](platform::core::Event& e) { client->DispatchEventWith(e.type, false, e.params); }, 0, client);
  }
}

}  // namespace

// A type missing from these lists never reaches listeners of this object, even though the static
// class sends it. An outcome added to one of the classes has to be added here too.
BackOfficeClient::BackOfficeClient() {
  Relay<User>(this, {&BackOfficeEvent::REGISTER_USER_SUCCESS, &BackOfficeEvent::REGISTER_USER_FAILED});
  Relay<GameData>(this, {&BackOfficeEvent::GAME_DATA_SAVE_SUCCESS, &BackOfficeEvent::GAME_DATA_SAVE_ERROR,
                         &BackOfficeEvent::GAME_DATA_GET_SUCCESS, &BackOfficeEvent::GAME_DATA_GET_ERROR});
  // Only the failure is relayed: on success Friends writes the cards straight into the profile and
  // sends no event.
  Relay<Friends>(this, {&BackOfficeEvent::GET_FRIENDS_LIST_ERROR});
  Relay<Messages>(this, {&BackOfficeEvent::INBOX_GET_MESSAGES_SUCCESS, &BackOfficeEvent::INBOX_GET_MESSAGES_ERROR});
}

// The static dispatchers live on after this object, and their listeners would then call through a
// dangling pointer. Each class given to Relay in the constructor needs its line here.
BackOfficeClient::~BackOfficeClient() {
  User::removeEventListenersOf(this);
  GameData::removeEventListenersOf(this);
  Friends::removeEventListenersOf(this);
  Messages::removeEventListenersOf(this);
}

std::uint64_t BackOfficeClient::RegisterUser(const userprofile::RegisterUserRequest& r) {
  // The fields go by position, so their order has to follow the parameters of User::RegisterUser.
  return User::RegisterUser(r.bundleId, r.userId, r.tokenId, r.culture, r.currencyCount, r.playerLvl, r.version,
                            r.stageId, r.deviceId, r.profileType, r.nickName, r.socialToken);
}

std::optional<std::string> BackOfficeClient::RegisteredUserId() const { return User::RegisteredUserId(); }

void BackOfficeClient::RegisterPushNotificationToken(const std::string& bundleId, const std::string& token) {
  User::RegisterPushNotificationToken(bundleId, token);
}

void BackOfficeClient::SaveGameData(const std::shared_ptr<platform::codec::RecordBase>& record) {
  GameData::SaveGameData(record);
}

std::uint64_t BackOfficeClient::GetGameData() { return GameData::GetGameData(); }

void BackOfficeClient::GetFriendsInfo() { Friends::GetFriendsInfo(); }

void BackOfficeClient::RemoveFriend(const std::string& friendId) { Friends::RemoveFriend(friendId); }

void BackOfficeClient::GetMessages() { Messages::GetMessages(); }

}  // namespace vodurozarorezi::backoffice
