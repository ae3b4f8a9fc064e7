/*
 * Decides at construction whether an achievement can still be earned, and turns the first
 * satisfied check into a completion. EvaluateAchievement fetches the installed game, the
 * subclass's CheckForAchievement judges it, and AchievementCompleted reports and closes the
 * achievement.
 */
#include "vodurozarorezi/hedgewick/achievements/AchievementBase.h"

#include <stdexcept>

#include "vodurozarorezi/hedgewick/achievements/IAchievementsGame.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::achievements {

using gameservices::GameServicesManager;

// The lookup reads the member id, which is set by then because id is declared before serviceId.
AchievementBase::AchievementBase(std::string internalId, std::int32_t kind)
    : id(std::move(internalId)),
      eventType(kind),
      serviceId(gameservices::GameServiceConfigHandler::GetAchievementId(id)) {
  isEnabled = !utils::MobileVersion::MobileDevice() || GameServicesManager::IsAchievementEnabled(serviceId);
  // An achievement the service does not enable counts as completed from the start, so
  // GetCompletedCount includes it.
  completed = !isEnabled;
}

bool AchievementBase::CheckForAchievement(const IAchievementsGame&) const {
  throw std::logic_error("CheckAchivement method must be override");
}

void AchievementBase::EvaluateAchievement() {
  if (!isEnabled) return;
  auto game = IAchievementsGame::Current();
  if (game && CheckForAchievement(*game)) AchievementCompleted();
}

void AchievementBase::AchievementCompleted() {
  if (utils::MobileVersion::MobileDevice()) GameServicesManager::ReportAchievement(serviceId);
  completed = true;
  isEnabled = false;
}

}  // namespace vodurozarorezi::hedgewick::achievements
