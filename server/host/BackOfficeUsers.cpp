// Sign-ins checked against the back office.
#include "server/host/BackOfficeUsers.h"

namespace server::host {

// Passes sign-in and room membership questions to the back-office service, and answers false to
// both while no service has been set.
bool BackOfficeUsers::Verify(const std::string& userId, const std::string& secret) {
  return service != nullptr && service->VerifySecret(userId, secret);
}

bool BackOfficeUsers::IsRoomMember(const std::string& roomId, const std::string& userId) {
  return service != nullptr && service->IsRoomMember(roomId, userId);
}

}  // namespace server::host
