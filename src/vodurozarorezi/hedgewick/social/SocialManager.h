// The game's single door to the social network, over the platform's social extension: login
// and logout, the own profile and the friends, the game-request dialog, the share sheet, the
// address of a user's picture, and the launch arguments with which the network starts the game
// from a game request. Every result is a FacebookEvent on the static dispatcher. Off a phone, or
// without the extension or its network, nobody is authenticated and nothing is sent.
//
// Sections: state | login and friends | requests and sharing | launch arguments | set-up
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/StaticDispatcher.h"
#include "platform/image/PixelImage.h"
#include "platform/services/ISocialLogin.h"
#include "vodurozarorezi/hedgewick/social/FacebookResponse.h"

namespace vodurozarorezi::hedgewick::social {

class SocialManager : public platform::core::StaticDispatcher<SocialManager> {
 public:
  // The Graph API host of the pictures (a setting; plain HTTP, as the network serves them).
  static inline const std::string GRAPH_API_HOST = "http://graph.social.hedgewick.local";
  // Bounds on what a launch from a game request may carry.
  static constexpr std::size_t MAX_ARGUMENTS_LENGTH = 8192;
  static constexpr std::size_t MAX_REQUESTS = 20;
  static constexpr std::size_t MAX_REQUEST_ID_LENGTH = 32;
  static constexpr std::size_t MAX_REQUEST_ANSWER_LENGTH = 16384;
  static constexpr std::size_t MAX_REQUEST_DATA_LENGTH = 2048;

  // --- state ---
  static bool IsFacebookAuthenticated();
  static std::string FacebookUserId();
  static std::string FacebookName();
  // The friends of the last successful GetFriendsList, or none.
  static const std::optional<std::vector<platform::services::SocialUser>>& FacebookFriends();
  static bool IsFriend(const std::string& id);
  // The picture of a user: the Graph API host, "/", the id as one path segment, and
  // "/picture?width=125&height=125".
  static std::string GetFacebookImageUrl(const std::string& id);
  // The network's signed proof of the player's identity, for the back office; "" when not
  // authenticated.
  static std::string AccessToken();

  // --- login and friends ---
  static void Init(const std::string& facebookId);
  static void LoginToFacebook(const std::string& permissions);
  static void LogoutFromFacebook();
  static void GetFriendsList();

  // --- requests and sharing ---
  static void InviteFriends(const std::string& message, const std::string& title, const std::string& data,
                            const std::string& friendId = {});
  static void Share(const std::string& title, const std::string& message,
                    std::optional<platform::image::PixelImage> image = std::nullopt);

  // --- launch arguments ---
  static void ProccessFacebookArgs(const std::string& args);
  // The game requests being read for the last launch.
  static const std::vector<FacebookResponse>& PendingRequests();
  // Percent-decoding of one pass ("+" stays); a broken escape stays as it is.
  static std::string UrlDecode(const std::string& text);
  // The request ids of decoded launch arguments: after "request_ids=" up to "&", split at ",";
  // ids that are not digits, too long or beyond MAX_REQUESTS are traced and dropped.
  static std::vector<std::string> RequestIds(const std::string& decoded);

  // --- set-up ---
  // The platform's extension, where the platform has one (the app installs it, tests a double).
  static void SetExtension(std::shared_ptr<platform::services::ISocialLogin> extension);
  // Drops the extension, the state and every listener (shutdown, tests).
  static void Reset();

 private:
  static void Subscribe();
  static void OnGraphAnswer(const platform::services::GraphAnswer& answer);
  static void SendInviteWhenAllRead();
};

}  // namespace vodurozarorezi::hedgewick::social
