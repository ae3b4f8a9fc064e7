// The back office's users as the room and notification servers check their sign-ins.
#pragma once

#include "server/backoffice/BackOfficeService.h"
#include "server/link/IUserSecrets.h"

namespace server::host {

class BackOfficeUsers : public link::IUserSecrets {
 public:
  // Refuses every sign-in until the service is set.
  void SetService(backoffice::BackOfficeService* backOffice) { service = backOffice; }
  bool Verify(const std::string& userId, const std::string& secret) override;
  bool IsRoomMember(const std::string& roomId, const std::string& userId) override;

 private:
  backoffice::BackOfficeService* service = nullptr;
};

}  // namespace server::host
