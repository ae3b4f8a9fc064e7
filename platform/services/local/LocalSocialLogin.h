// The social login of the app: the login sheet lets the player pick or type a local identity; the
// friends are the other local identities; game requests go into the local request box for the
// identity they name and are read and deleted through Graph requests by their id; shares are
// recorded. The session survives restarts, as the network's own login does.
#pragma once

#include <memory>

#include "platform/services/ISocialLogin.h"
#include "platform/services/local/OverlayLayer.h"
#include "platform/services/local/detail/LocalIdentities.h"
#include "platform/services/local/detail/LocalRequestBox.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

class LoginSheet;

class LocalSocialLogin : public ISocialLogin, public LocalService {
 public:
  static inline const std::string SESSION_KEY = "services.social.session";
  static inline const std::string SHARES_KEY = "services.social.shares";

  LocalSocialLogin(ServiceStore& store, std::shared_ptr<OverlayLayer> overlay,
                   AnswerQueue& queue = AnswerQueue::Main());
  ~LocalSocialLogin() override;

  bool IsSupported() const override { return OnDevice(); }
  bool IsShareSheetAvailable() const override { return OnDevice(); }
  void Start(const std::string& appId) override;
  bool IsLoggedIn() const override { return started && !session.empty(); }
  // Signed with HEDGEWICK_SOCIAL_TOKEN_KEY, valid for TOKEN_LIFETIME_MS.
  std::string AccessToken() const override;
  static constexpr double TOKEN_LIFETIME_MS = 3600000;
  void Login(const std::string& permissions) override;
  void Logout() override;
  void RequestProfile() override;
  void RequestFriends() override;
  void OpenGameRequestDialog(const std::string& message, const std::string& title, const std::string& data,
                             const std::string& recipientId) override;
  void GraphRequest(const std::string& path, const std::string& method = {}) override;
  void Share(const std::string& title, const std::string& message,
             std::optional<image::PixelImage> image = std::nullopt) override;

  // The sheet on screen while a login waits for the player (null otherwise).
  LoginSheet* Sheet() const { return sheet.get(); }
  // The request ids waiting for an identity (what its next launch from a request would carry).
  std::vector<std::string> PendingRequestIds(const std::string& identityId) const;
  LocalIdentities& Identities() { return identities; }

 private:
  void Send(const std::string& type, std::any params = {});
  void FinishLogin(const std::optional<SocialUser>& user);
  void CloseSheet();
  void OnKey(int keyCode);
  std::string SendRequest(const std::string& to, const std::string& message, const std::string& title,
                          const std::string& data);

  ServiceStore& store;
  std::shared_ptr<OverlayLayer> overlay;
  LocalIdentities identities;
  LocalRequestBox requests;
  bool started = false;
  std::string session;
  std::shared_ptr<LoginSheet> sheet;
  std::shared_ptr<display::DisplayObject> dialog;
  core::ListenerId keyListener = 0;
};

}  // namespace platform::services::local
