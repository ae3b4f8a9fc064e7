/*
 * Keeps the achievements in one shared list and passes each game event to the entries of the
 * matching kind.
 */
#include "vodurozarorezi/hedgewick/achievements/AchievementsManager.h"

#include <algorithm>

namespace vodurozarorezi::hedgewick::achievements {

namespace {
// The list is created on first use, so it exists however early the first registration comes.
std::vector<std::shared_ptr<AchievementBase>>& Registry() {
  static std::vector<std::shared_ptr<AchievementBase>> registry;
  return registry;
}
}  // namespace

void AchievementsManager::AddAchievement(std::shared_ptr<AchievementBase> achievement) {
  // Null is dropped here because the loops below dereference entries without a check.
  if (achievement) Registry().push_back(std::move(achievement));
}

void AchievementsManager::EvaluateAchievement(std::int32_t eventType) {
  // A copy: an evaluation may reach code that registers or clears.
  const auto all = Registry();
  for (const auto& achievement : all)
    if (achievement->AchievementEventType() == eventType) achievement->EvaluateAchievement();
}

std::int32_t AchievementsManager::GetCompletedCount() {
  const auto& all = Registry();
  return static_cast<std::int32_t>(std::count_if(all.begin(), all.end(), [](const auto& a) { return a->Completed(); }));
}

void AchievementsManager::Clear() {
  for (const auto& achievement : Registry()) achievement->Dispose();
  Registry().clear();
}

// This is the live list, not a copy: adding or clearing can invalidate iterators held by the
// caller.
const std::vector<std::shared_ptr<AchievementBase>>& AchievementsManager::Achievements() { return Registry(); }

}  // namespace vodurozarorezi::hedgewick::achievements
