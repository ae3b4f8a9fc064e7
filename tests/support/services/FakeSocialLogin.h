// Scripted social login for tests. Operations: "Login" (failure data "cancelled" sends the
// cancelled notice), "Logout", "RequestProfile" and "RequestFriends" (success data
// std::vector<SocialUser>, failure data std::string), "OpenGameRequestDialog" (success data
// std::vector<std::string> recipients; failure data "cancelled" or an error text),
// "GraphRequest <METHOD> <path>" (success data: the JSON text), "Share".
#pragma once

#include "platform/services/ISocialLogin.h"
#include "support/services/Script.h"

namespace platform::services::fakes {

class FakeSocialLogin : public ISocialLogin {
 public:
  explicit FakeSocialLogin(AnswerQueue& queue) : script(queue) {}

  bool IsSupported() const override { return supported; }
  bool IsShareSheetAvailable() const override { return shareSheetAvailable; }
  void Start(const std::string& appId) override;
  bool IsLoggedIn() const override { return loggedIn; }
  std::string AccessToken() const override { return loggedIn ? accessToken : std::string(); }
  void Login(const std::string& permissions) override;
  void Logout() override;
  void RequestProfile() override;
  void RequestFriends() override;
  void OpenGameRequestDialog(const std::string& message, const std::string& title, const std::string& data,
                             const std::string& recipientId) override;
  void GraphRequest(const std::string& path, const std::string& method = {}) override;
  void Share(const std::string& title, const std::string& message,
             std::optional<image::PixelImage> image = std::nullopt) override;

  bool supported = true;
  bool shareSheetAvailable = true;
  bool loggedIn = false;
  std::string accessToken = "fake-access-token";
  Script script;

 private:
  void Users(const std::string& op, const std::string& loaded, const std::string& failed);
};

}  // namespace platform::services::fakes
