/*
 * Answers id look-ups from a parsed XML document held in one file-wide state. Init stores the
 * document and the prefix, and a look-up finds the matching entry, then picks the attribute by
 * device and service type. The service type comes from the facade, so the two classes have an
 * order of start.
 */
#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"

#include <optional>

#include "vodurozarorezi/hedgewick/gameservices/GameServiceType.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::gameservices {

namespace {

struct State {
  std::shared_ptr<const platform::codec::XmlDocument> config;
  std::string prefix;
  // Taken from the facade at the first use.
  std::optional<int> serviceType;
};

State& S() {
  static State state;
  return state;
}

// The first entry of the group with that internal id; empty when there is none.
platform::codec::XmlElement Entry(const char* group, const char* element, const std::string& internalId) {
  // A missing document or another root name gives the same empty element as an unknown id, which
  // the look-ups turn into "".
  if (!S().config || S().config->Root().Name() != "gamescore") return {};
  for (const platform::codec::XmlElement& entry : S().config->Root().Child(group).Children(element))
    if (entry.Attribute("internalId") == internalId) return entry;
  return {};
}

std::string ServiceId(const platform::codec::XmlElement& entry) {
  // The value read here is kept until Reset, and a new Init of this class does not refresh it.
  // GameServicesManager::Init must therefore run before the first look-up on a phone.
  if (!S().serviceType) S().serviceType = GameServicesManager::ServiceType();
  if (*S().serviceType == GameServiceType::GOOGLE_GAMES) return entry.Attribute("playId");
  // With prefix "game." and externalId "top" the result is "game.top"; no separator is added.
  if (*S().serviceType == GameServiceType::IOS_GAME_CENTER) return S().prefix + entry.Attribute("externalId");
  return entry.Attribute("externalId");
}

}  // namespace

void GameServiceConfigHandler::Init(std::shared_ptr<const platform::codec::XmlDocument> configXml,
                                    const std::string& prefix) {
  S().config = std::move(configXml);
  S().prefix = prefix;
}

std::string GameServiceConfigHandler::GetLeaderboardId(const std::string& internalId) {
  auto entry = Entry("leaderboards", "leaderboard", internalId);
  if (!entry) return "";
  if (!utils::MobileVersion::MobileDevice()) return entry.Attribute("externalId");
  return ServiceId(entry);
}

std::string GameServiceConfigHandler::GetAchievementId(const std::string& internalId) {
  // This returns before any search, so off a phone it works without a document and does not check
  // the id.
  if (!utils::MobileVersion::MobileDevice()) return internalId;
  auto entry = Entry("achievements", "achievement", internalId);
  return entry ? ServiceId(entry) : "";
}

void GameServiceConfigHandler::Reset() { S() = State{}; }

}  // namespace vodurozarorezi::hedgewick::gameservices
