// Matchmaking calls of the root.
#include "vodurozarorezi/hedgewick/app/BackOfficeMatchMaking.h"

#include "vodurozarorezi/backoffice/MatchMaking.h"

namespace vodurozarorezi::hedgewick::app {

// The running state is kept by the static back-office client, not by this object, so every
// instance reports on and stops the same poll.
bool BackOfficeMatchMaking::IsRunning() const { return backoffice::MatchMaking::IsRunning(); }

void BackOfficeMatchMaking::Stop() { backoffice::MatchMaking::Stop(); }

void BackOfficeMatchMaking::MarkRoomAsDeleted(const std::string& roomId) {
  backoffice::MatchMaking::MarkRoomAsDeleted(roomId);
}

}  // namespace vodurozarorezi::hedgewick::app
