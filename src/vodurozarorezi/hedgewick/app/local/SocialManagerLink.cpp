/*
 * Presents the static SocialManager as an instance the profile can hold. Commands and queries go
 * straight through, so no login state is stored here, and five of its events are sent again from
 * this object. Only the friends list needs conversion.
 */
#include "vodurozarorezi/hedgewick/app/local/SocialManagerLink.h"

#include "vodurozarorezi/hedgewick/social/FacebookEvent.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"

namespace vodurozarorezi::hedgewick::app::local {

using social::FacebookEvent;
using social::SocialManager;

SocialManagerLink::SocialManagerLink() {
  for (const auto& type : {FacebookEvent::LOGGED_IN, FacebookEvent::LOGGED_OUT, FacebookEvent::LOGIN_FAILED,
                           FacebookEvent::FRIENDS_LIST_SUCCESS, FacebookEvent::FRIENDS_LIST_ERROR}) {
    // The same callback fits each type, as it forwards the event's own type and parameters. The
    // owner argument ties it to this object, whose destructor removes it.
    SocialManager::addEventListener(
        type, [this](platform::core::Event& e) { DispatchEventWith(e.type, false, e.params); }, 0, this);
  }
}

SocialManagerLink::~SocialManagerLink() { SocialManager::removeEventListenersOf(this); }

void SocialManagerLink::Init(const std::string& facebookAppId) { SocialManager::Init(facebookAppId); }
bool SocialManagerLink::IsFacebookAuthenticated() const { return SocialManager::IsFacebookAuthenticated(); }
std::string SocialManagerLink::FacebookUserId() const { return SocialManager::FacebookUserId(); }
std::string SocialManagerLink::FacebookName() const { return SocialManager::FacebookName(); }
std::string SocialManagerLink::AccessToken() const { return SocialManager::AccessToken(); }
void SocialManagerLink::LoginToFacebook(const std::string& permissions) { SocialManager::LoginToFacebook(permissions); }
void SocialManagerLink::LogoutFromFacebook() { SocialManager::LogoutFromFacebook(); }
void SocialManagerLink::GetFriendsList() { SocialManager::GetFriendsList(); }

std::vector<userprofile::FacebookFriend> SocialManagerLink::FacebookFriends() const {
  std::vector<userprofile::FacebookFriend> out;
  // The result is tested before it is dereferenced, so having no list gives an empty vector. Each
  // friend is rebuilt as the profile's own type from id and name.
  if (const auto& friends = SocialManager::FacebookFriends())
    for (const auto& user : *friends) out.push_back({user.id, user.name});
  return out;
}

}  // namespace vodurozarorezi::hedgewick::app::local
