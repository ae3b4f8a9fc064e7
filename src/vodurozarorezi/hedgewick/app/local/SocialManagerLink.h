// The social manager as the profile and its manager reach it: the game's social manager, its
// events passed on here.
#pragma once

#include "vodurozarorezi/userprofile/ProfileServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class SocialManagerLink : public userprofile::ISocialManager {
 public:
  SocialManagerLink();
  ~SocialManagerLink() override;

  void Init(const std::string& facebookAppId) override;
  bool IsFacebookAuthenticated() const override;
  std::string FacebookUserId() const override;
  std::string FacebookName() const override;
  std::string AccessToken() const override;
  void LoginToFacebook(const std::string& permissions) override;
  void LogoutFromFacebook() override;
  void GetFriendsList() override;
  std::vector<userprofile::FacebookFriend> FacebookFriends() const override;
};

}  // namespace vodurozarorezi::hedgewick::app::local
