// What the achievements read of the live game when they test their conditions: the hero's skill
// level in the save, the experience level of the player's card and, while a stage exists, its
// kills, season map and year. The root installs it; tests install their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vodurozarorezi::hedgewick::achievements {

struct AchievementStageFacts {
  // Minions killed in the match by the local hero or by what he owns.
  std::int32_t monstersKilled = 0;
  // The stage's season map ("Spring", "Summer", "Fall", "Winter").
  std::string mapId;
  std::int32_t currentYear = 1;
};

class IAchievementsGame {
 public:
  virtual ~IAchievementsGame() = default;
  virtual std::int32_t HeroSkillLevel() const = 0;
  virtual std::int32_t ExperienceLevel() const = 0;
  // None while no stage exists.
  virtual std::optional<AchievementStageFacts> StageFacts() const = 0;

  static void Install(std::weak_ptr<IAchievementsGame> game);
  // The game installed, or null.
  static std::shared_ptr<IAchievementsGame> Current();
};

}  // namespace vodurozarorezi::hedgewick::achievements
