// The inbox notification link: a SocketConnection of its own (no batching) as the profile
// manager drives it. It passes on "connected", "signedin" and "disconnected", and each type 10
// block as "notify_inbox_message" with the parsed std::shared_ptr<InboxMessage>.
//
// A sign-in the server refuses is not tried again with the same secret: Init does nothing for
// that user until the secret it would sign in with has changed (a registration gave another).
#pragma once

#include <memory>

#include "vodurozarorezi/socketconnection/SocketConnection.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::socketconnection {

class NotificationsClient : public userprofile::INotificationsClient {
 public:
  static inline const std::string DISCONNECTED = "disconnected";

  explicit NotificationsClient(platform::net::SocketContext& context = platform::net::SocketContext::Main());
  ~NotificationsClient() override;

  static NotificationsClient* getInstance();

  bool IsConnected() const override { return link.IsConnected(); }
  void Init(const std::string& address, std::int32_t port, const std::string& userId, double keepAliveMs,
            bool usePooler, double healthCheckMs) override;
  void SignIn() override { link.SignIn(); }
  void Disconnect() override { link.Disconnect(); }
  void ForceClose() override { link.ForceClose(); }

  SocketConnection& Link() { return link; }
  // The server refused the user's current secret; Init waits for another.
  bool Refused(const std::string& userId) const;

 private:
  SocketConnection link;
  std::string refusedUser;
  std::string refusedSecret;
};

}  // namespace vodurozarorezi::socketconnection
