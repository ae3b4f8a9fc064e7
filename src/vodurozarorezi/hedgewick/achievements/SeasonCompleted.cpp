/*
 * Decides from a fixed table whether the stage's season map satisfies the target season.
 */
#include "vodurozarorezi/hedgewick/achievements/SeasonCompleted.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"

namespace vodurozarorezi::hedgewick::achievements {

namespace {
std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

bool SeasonCompleted::Reaches(const std::string& target, const std::string& mapId) {
  // Keys are targets, values the seasons that satisfy them, all in lower case to match Lower.
  // Target "winter" with map "Fall" passes; with "Spring" it fails.
  static const std::map<std::string, std::set<std::string>> finishedSeasons = {
      {"summer", {"spring", "summer", "fall"}},
      {"fall", {"summer", "fall"}},
      {"winter", {"fall"}},
  };
  auto seasons = finishedSeasons.find(Lower(target));
  return seasons != finishedSeasons.end() && seasons->second.contains(Lower(mapId));
}

bool SeasonCompleted::CheckForAchievement(const IAchievementsGame& game) const {
  auto stage = game.StageFacts();
  return stage && Reaches(targetSeason, stage->mapId);
}

}  // namespace vodurozarorezi::hedgewick::achievements
