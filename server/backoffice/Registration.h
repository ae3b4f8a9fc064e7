// Registration, keep-alive and the push token.
//
// A registration creates the user with a new secret, or updates a known one that proves itself:
// with its secret (Authorization: Bearer), or, for a social identity, with the social network's
// signed token for that id. A known id that proves nothing is refused. The secret is answered in
// the reply's `secret` element; the store keeps only its hash. A new secret for a known id
// closes the live links signed in with the old one (onSecretChanged).
#pragma once

#include "server/backoffice/ServiceContext.h"
#include "server/backoffice/ServiceReply.h"
#include "server/backoffice/ServiceRequest.h"

namespace server::backoffice {

class Registration {
 public:
  explicit Registration(ServiceContext context) : context(context) {}

  ServiceReply RegisterUser(const ServiceRequest& request) const;
  ServiceReply KeepAlive(const ServiceRequest& request) const;
  ServiceReply RegisterPushNotificationToken(const ServiceRequest& request) const;

  // The country the back office gives a culture: the language's main country, "XX" when none.
  static std::string CountryOf(const std::string& culture);

 private:
  bool SocialTokenProves(const ServiceRequest& request, const std::string& userId) const;

  ServiceContext context;
};

}  // namespace server::backoffice
