// The outside services the profile and its manager call, as narrow interfaces: the social
// network's manager, the game service's sign-in state and the back office. The root wires the
// real ones; tests wire doubles. A null service is one the platform does not offer.
#pragma once

#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/userprofile/IBackOffice.h"

namespace vodurozarorezi::userprofile {

struct FacebookFriend {
  std::string id;
  std::string name;
};

class ISocialManager : public platform::core::EventDispatcher {
 public:
  static inline const std::string LOGGED_IN = "logged_in";
  static inline const std::string LOGGED_OUT = "logged_out";
  static inline const std::string LOGIN_FAILED = "login_failed";
  static inline const std::string FRIENDS_LIST_SUCCESS = "friends_list_success";
  static inline const std::string FRIENDS_LIST_ERROR = "friends_list_error";

  virtual void Init(const std::string& facebookAppId) = 0;
  virtual bool IsFacebookAuthenticated() const = 0;
  virtual std::string FacebookUserId() const = 0;
  virtual std::string FacebookName() const = 0;
  // The social network's signed proof of the logged-in identity, which the back office checks
  // at a social registration; empty while not authenticated.
  virtual std::string AccessToken() const = 0;
  virtual void LoginToFacebook(const std::string& permissions) = 0;
  virtual void LogoutFromFacebook() = 0;
  virtual void GetFriendsList() = 0;
  virtual std::vector<FacebookFriend> FacebookFriends() const = 0;
};

class IGameServicesInfo {
 public:
  virtual ~IGameServicesInfo() = default;
  virtual bool IsSigned() const = 0;
  virtual std::string PlayerName() const = 0;
};

struct ProfileServices {
  ISocialManager* Social = nullptr;
  IGameServicesInfo* GameServices = nullptr;
  IBackOffice* BackOffice = nullptr;

  // The services the profile singleton uses; set them before its first access.
  static ProfileServices& Current();
};

}  // namespace vodurozarorezi::userprofile
