/*
 * Keeps the user's id, name and friends in step with the platform login. A login event leads to a
 * profile request, and OnProfile handles its answer or failure; loginPending decides whether that
 * outcome is reported. Init must run before a login, since the started flag gates the login,
 * log-out and friends calls.
 */
#include "vodurozarorezi/hedgewick/app/local/LocalSocialManager.h"

namespace vodurozarorezi::hedgewick::app::local {

using platform::core::Event;
using platform::services::SocialLoginEvent;
using platform::services::SocialUsersAnswer;

LocalSocialManager::LocalSocialManager(platform::services::ISocialLogin& socialLogin) : login(socialLogin) {
  login.AddEventListener(
      SocialLoginEvent::LOGGED_IN, [this](Event&) { login.RequestProfile(); }, 0, this);
  login.AddEventListener(
      SocialLoginEvent::PROFILE_LOADED, [this](Event& e) { OnProfile(e.Params<SocialUsersAnswer>()); }, 0, this);
  login.AddEventListener(
      SocialLoginEvent::PROFILE_FAILED, [this](Event&) { OnProfile(nullptr); }, 0, this);
  login.AddEventListener(
      SocialLoginEvent::LOGGED_OUT,
      [this](Event&) {
        // The data is cleared before the event, so listeners no longer find the old user's
        // friends.
        userId.clear();
        name.clear();
        friends.clear();
        DispatchEventWith(LOGGED_OUT);
      },
      0, this);
  login.AddEventListener(
      SocialLoginEvent::FRIENDS_LOADED,
      [this](Event& e) {
        // The list is replaced, not extended; an event without an answer leaves it empty and still
        // counts as success.
        friends.clear();
        if (const auto* answer = e.Params<SocialUsersAnswer>())
          for (const auto& user : answer->users) friends.push_back({user.id, user.name});
        DispatchEventWith(FRIENDS_LIST_SUCCESS);
      },
      0, this);
  login.AddEventListener(
      SocialLoginEvent::FRIENDS_FAILED, [this](Event&) { DispatchEventWith(FRIENDS_LIST_ERROR); }, 0, this);
}

LocalSocialManager::~LocalSocialManager() { login.RemoveEventListenersOf(this); }

void LocalSocialManager::Init(const std::string& facebookAppId) {
  if (started || !login.IsSupported()) return;
  started = true;
  login.Start(facebookAppId);
  // A session already open gets its profile without loginPending, so OnProfile fills in the user
  // but sends no event.
  if (login.IsLoggedIn()) login.RequestProfile();
}

bool LocalSocialManager::IsFacebookAuthenticated() const { return started && login.IsLoggedIn(); }

void LocalSocialManager::LoginToFacebook(const std::string& permissions) {
  if (!started || IsFacebookAuthenticated()) return;
  loginPending = true;
  login.Login(permissions);
}

void LocalSocialManager::LogoutFromFacebook() {
  if (IsFacebookAuthenticated()) login.Logout();
}

void LocalSocialManager::GetFriendsList() {
  if (IsFacebookAuthenticated()) login.RequestFriends();
}

void LocalSocialManager::OnProfile(const SocialUsersAnswer* answer) {
  const bool reported = loginPending;
  // Taken and cleared before any event, so a listener that starts a new login does not have its
  // flag wiped afterwards.
  loginPending = false;
  // A missing or empty answer keeps the earlier id and name.
  if (!answer || answer->users.empty()) {
    if (reported) DispatchEventWith(LOGIN_FAILED);
    return;
  }
  // The first entry is taken as the user, and it is stored before the login event so listeners can
  // read it.
  userId = answer->users.front().id;
  name = answer->users.front().name;
  if (reported) DispatchEventWith(LOGGED_IN);
}

}  // namespace vodurozarorezi::hedgewick::app::local
