// The social network's native extension as the game's social manager uses it: login with
// permissions, the own profile and the friends, the game-request dialog, Graph requests for game
// requests, and the share sheet. Every answer is an event on the main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/image/PixelImage.h"

namespace platform::services {

struct SocialUser {
  std::string id;
  std::string name;
  bool operator==(const SocialUser&) const = default;
};

// The params of the events below.
struct SocialUsersAnswer {
  std::vector<SocialUser> users;  // PROFILE_LOADED: the player first
};
struct SocialError {
  std::string message;
};
struct GameRequestResult {
  std::vector<std::string> to;  // the recipients' ids
};
struct GraphAnswer {
  std::string path;
  std::string method;
  std::string json;   // GRAPH_LOADED: the object's JSON text
  std::string error;  // GRAPH_FAILED
};

struct SocialLoginEvent {
  // The login notifications (no params).
  static inline const std::string LOGGED_IN = "social_logged_in";
  static inline const std::string LOGGED_OUT = "social_logged_out";
  static inline const std::string LOGIN_CANCELLED = "social_login_cancelled";
  static inline const std::string LOGIN_FAILED = "social_login_failed";
  // RequestProfile / RequestFriends: SocialUsersAnswer, or SocialError.
  static inline const std::string PROFILE_LOADED = "social_profile_loaded";
  static inline const std::string PROFILE_FAILED = "social_profile_failed";
  static inline const std::string FRIENDS_LOADED = "social_friends_loaded";
  static inline const std::string FRIENDS_FAILED = "social_friends_failed";
  // The game-request dialog: GameRequestResult when finished, SocialError when failed.
  static inline const std::string REQUEST_DIALOG_FINISHED = "social_request_dialog_finished";
  static inline const std::string REQUEST_DIALOG_CANCELLED = "social_request_dialog_cancelled";
  static inline const std::string REQUEST_DIALOG_FAILED = "social_request_dialog_failed";
  // Graph requests: GraphAnswer.
  static inline const std::string GRAPH_LOADED = "social_graph_loaded";
  static inline const std::string GRAPH_FAILED = "social_graph_failed";
  static inline const std::string SHARE_CLOSED = "social_share_closed";
};

class ISocialLogin : public core::EventDispatcher {
 public:
  // Whether the extension runs on this platform and offers the social network and the share sheet.
  virtual bool IsSupported() const = 0;
  virtual bool IsShareSheetAvailable() const = 0;
  // Starts the network with the application id alone (no secret).
  virtual void Start(const std::string& appId) = 0;
  virtual bool IsLoggedIn() const = 0;
  // The network's signed proof of the logged-in player's id, for a service that shares the
  // network's key (the back office); empty while logged out.
  virtual std::string AccessToken() const = 0;
  // permissions: comma-separated ("public_profile,user_friends").
  virtual void Login(const std::string& permissions) = 0;
  virtual void Logout() = 0;
  virtual void RequestProfile() = 0;
  virtual void RequestFriends() = 0;
  // recipientId empty: the player picks.
  virtual void OpenGameRequestDialog(const std::string& message, const std::string& title, const std::string& data,
                                     const std::string& recipientId) = 0;
  // method "" (the default GET) or "DELETE".
  virtual void GraphRequest(const std::string& path, const std::string& method = {}) = 0;
  virtual void Share(const std::string& title, const std::string& message,
                     std::optional<image::PixelImage> image = std::nullopt) = 0;
};

}  // namespace platform::services
