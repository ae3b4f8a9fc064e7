// The back office as the app reaches it: the HTTP client polled by the frame loop, the client
// the profile and its manager use (decoding downloads with the cloud save's registry), and the
// root's hooks: the welcome promotion, the keep-alive stop and the matchmaking calls. The
// service's address is the HEDGEWICK_BACKOFFICE_URL setting; when nothing answers there, the
// registration fails and the game plays offline.
#pragma once

#include <memory>

#include "platform/net/HttpClient.h"
#include "platform/runtime/Application.h"
#include "vodurozarorezi/backoffice/BackOfficeClient.h"
#include "vodurozarorezi/hedgewick/app/services/AppServices.h"

namespace vodurozarorezi::hedgewick::app {

class LocalBackOffice {
 public:
  // Installs the client into the profile's services, unless a double is there already.
  explicit LocalBackOffice(platform::runtime::Application& app);
  // Drops the profile manager (which listens to the client), takes the client out again and
  // stops the keep-alive and the poll.
  ~LocalBackOffice();
  LocalBackOffice(const LocalBackOffice&) = delete;
  LocalBackOffice& operator=(const LocalBackOffice&) = delete;

  // The secret the back office gave the user (for the links' sign-ins); "" when none.
  static std::string SecretOf(const std::string& userId);
  // Fills the root's back-office hooks while the profile's back office is the real client.
  static void Install(services::AppServices& services);

 private:
  platform::net::HttpClient http;
  backoffice::BackOfficeClient client;
};

}  // namespace vodurozarorezi::hedgewick::app
