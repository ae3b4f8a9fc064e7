// The game's own leaderboard and achievement ids mapped to the service's through GameService.xml
// (a "gamescore" root with "leaderboards" / "achievements" of elements with internalId, playId
// and externalId). On a phone the id is the playId for the Google service, the prefix and the
// externalId for Game Center, else the externalId; off a phone a board resolves to its externalId
// and an achievement to its internal id. A board or achievement not in the file resolves to "".
#pragma once

#include <memory>
#include <string>

#include "platform/codec/XmlDocument.h"

namespace vodurozarorezi::hedgewick::gameservices {

class GameServiceConfigHandler {
 public:
  static void Init(std::shared_ptr<const platform::codec::XmlDocument> configXml, const std::string& prefix);
  static std::string GetLeaderboardId(const std::string& internalId);
  static std::string GetAchievementId(const std::string& internalId);
  // Forgets the file (tests).
  static void Reset();
};

}  // namespace vodurozarorezi::hedgewick::gameservices
