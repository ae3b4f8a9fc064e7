// What the root asks of the social network at a launch from it: whether Facebook is logged in,
// and the game requests a launch names ("request_ids=1,2"), each fetched and reported as
// "facebook_game_invite" with the request's data (the share link).
#pragma once

#include <set>
#include <string>

#include "platform/services/ISocialLogin.h"
#include "vodurozarorezi/hedgewick/app/services/IOnlineServices.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class LocalFacebookLaunch : public services::ISocialManager {
 public:
  static constexpr std::size_t MAX_REQUESTS = 20;

  LocalFacebookLaunch(platform::services::ISocialLogin& login, const userprofile::ISocialManager& social);
  ~LocalFacebookLaunch() override;

  bool IsFacebookAuthenticated() const override { return social.IsFacebookAuthenticated(); }
  void ProccessFacebookArgs(const std::string& arguments) override;

  // The request ids of a launch argument: the "request_ids" parameter, its ids separated by
  // commas (also written "%2C"); ids that are not digits are dropped.
  static std::set<std::string> RequestIds(const std::string& arguments);

 private:
  platform::services::ISocialLogin& login;
  const userprofile::ISocialManager& social;
  std::set<std::string> asked;
};

}  // namespace vodurozarorezi::hedgewick::app::local
