// The social network over the platform's social login: login with the permissions, the own
// profile fetched after it ("logged_in", or "login_failed" when that fetch fails; a cancelled or
// failed login sends nothing), log-out ("logged_out") and the friends list. A session that
// survived from an earlier run is picked up at Init. Only on a device with the extension.
#pragma once

#include <string>
#include <vector>

#include "platform/services/ISocialLogin.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class LocalSocialManager : public userprofile::ISocialManager {
 public:
  explicit LocalSocialManager(platform::services::ISocialLogin& login);
  ~LocalSocialManager() override;

  void Init(const std::string& facebookAppId) override;
  bool IsFacebookAuthenticated() const override;
  std::string FacebookUserId() const override { return IsFacebookAuthenticated() ? userId : ""; }
  std::string FacebookName() const override { return IsFacebookAuthenticated() ? name : ""; }
  std::string AccessToken() const override { return IsFacebookAuthenticated() ? login.AccessToken() : ""; }
  void LoginToFacebook(const std::string& permissions) override;
  void LogoutFromFacebook() override;
  void GetFriendsList() override;
  std::vector<userprofile::FacebookFriend> FacebookFriends() const override { return friends; }

 private:
  void OnProfile(const platform::services::SocialUsersAnswer* answer);

  platform::services::ISocialLogin& login;
  bool started = false;
  // The next profile answer reports a login (false: the session of an earlier run).
  bool loginPending = false;
  std::string userId;
  std::string name;
  std::vector<userprofile::FacebookFriend> friends;
};

}  // namespace vodurozarorezi::hedgewick::app::local
