#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"

#include <optional>
#include <pugixml.hpp>

#include "vodurozarorezi/hedgewick/gameservices/GameServiceType.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::gameservices {

namespace {

struct State {
  std::shared_ptr<pugi::xml_document> config;
  std::string prefix;
  // Taken from the facade at the first use.
  std::optional<int> serviceType;
};

State& S() {
  static State state;
  return state;
}

pugi::xml_node Entry(const char* group, const char* element, const std::string& internalId) {
  if (!S().config) return {};
  return S().config->child("gamescore").child(group).find_child_by_attribute(element, "internalId", internalId.c_str());
}

std::string ServiceId(const pugi::xml_node& entry) {
  if (!S().serviceType) S().serviceType = GameServicesManager::ServiceType();
  if (*S().serviceType == GameServiceType::GOOGLE_GAMES) return entry.attribute("playId").as_string();
  if (*S().serviceType == GameServiceType::IOS_GAME_CENTER)
    return S().prefix + entry.attribute("externalId").as_string();
  return entry.attribute("externalId").as_string();
}

}  // namespace

void GameServiceConfigHandler::Init(std::shared_ptr<pugi::xml_document> configXml, const std::string& prefix) {
  S().config = std::move(configXml);
  S().prefix = prefix;
}

std::string GameServiceConfigHandler::GetLeaderboardId(const std::string& internalId) {
  auto entry = Entry("leaderboards", "leaderboard", internalId);
  if (!entry) return "";
  if (!utils::MobileVersion::MobileDevice()) return entry.attribute("externalId").as_string();
  return ServiceId(entry);
}

std::string GameServiceConfigHandler::GetAchievementId(const std::string& internalId) {
  if (!utils::MobileVersion::MobileDevice()) return internalId;
  auto entry = Entry("achievements", "achievement", internalId);
  return entry ? ServiceId(entry) : "";
}

void GameServiceConfigHandler::Reset() { S() = State{}; }

}  // namespace vodurozarorezi::hedgewick::gameservices
