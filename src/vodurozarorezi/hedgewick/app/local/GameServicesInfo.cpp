/*
 * Answers from the static GameServicesManager at each call and keeps no state of its own.
 */
#include "vodurozarorezi/hedgewick/app/local/GameServicesInfo.h"

#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"

namespace vodurozarorezi::hedgewick::app::local {

bool GameServicesInfo::IsSigned() const { return gameservices::GameServicesManager::IsSigned(); }

std::string GameServicesInfo::PlayerName() const {
  // The name is asked for only while signed in.
  return IsSigned() ? gameservices::GameServicesManager::PlayerName() : "";
}

}  // namespace vodurozarorezi::hedgewick::app::local
