// The root's matchmaking calls (stop the poll, mark a room deleted) on the back-office client.
#pragma once

#include "vodurozarorezi/hedgewick/app/services/IOnlineServices.h"

namespace vodurozarorezi::hedgewick::app {

class BackOfficeMatchMaking : public services::IMatchMaking {
 public:
  bool IsRunning() const override;
  void Stop() override;
  void MarkRoomAsDeleted(const std::string& roomId) override;
};

}  // namespace vodurozarorezi::hedgewick::app
