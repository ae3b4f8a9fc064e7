// The back office: every call of the game's back-office client, answered from the store. One
// request at a time (the HTTP server's threads take turns); a failing store answers 500.
#pragma once

#include <memory>
#include <mutex>

#include "server/backoffice/ServiceReply.h"
#include "server/backoffice/ServiceRequest.h"
#include "server/backoffice/ServiceSettings.h"
#include "server/storage/Database.h"

namespace server::backoffice {

class BackOfficeService {
 public:
  // Creates the tables when they are missing. A settings clock left empty is the system clock.
  BackOfficeService(std::unique_ptr<storage::Database> database, ServiceSettings settings);

  ServiceReply Handle(const ServiceRequest& request);
  // Whether the secret is the one the user was given at registration (for the room and
  // notification servers' sign-ins; safe from any thread).
  bool VerifySecret(const std::string& userId, const std::string& secret);
  // An inbox gift from the system sender; false for an unknown receiver or a bad amount.
  bool SendGift(const std::string& to, std::int32_t amount, std::int32_t currency);

  const ServiceSettings& Settings() const { return settings; }

 private:
  ServiceReply Route(const ServiceRequest& request);

  std::mutex mutex;
  std::unique_ptr<storage::Database> database;
  ServiceSettings settings;
};

}  // namespace server::backoffice
