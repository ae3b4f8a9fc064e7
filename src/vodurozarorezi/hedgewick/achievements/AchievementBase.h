// One achievement of the game service: its internal id (GameService.xml), the kind of game event
// that can complete it and its condition. Whether it takes part is decided once, at
// construction: off a phone always; on a phone while the service holds it locked (or has not yet
// said). The first evaluation whose condition holds reports it to the service and ends its part
// for the run.
#pragma once

#include <cstdint>
#include <string>

namespace vodurozarorezi::hedgewick::achievements {

class IAchievementsGame;

class AchievementBase {
 public:
  AchievementBase(std::string id, std::int32_t eventType);
  virtual ~AchievementBase() = default;

  bool Completed() const { return completed; }
  bool IsEnabled() const { return isEnabled; }
  std::int32_t AchievementEventType() const { return eventType; }
  const std::string& Id() const { return id; }
  const std::string& GameServiceId() const { return serviceId; }

  void EvaluateAchievement();
  void AchievementCompleted();
  void Dispose() {}

 protected:
  // Every achievement states its own condition; the base has none.
  virtual bool CheckForAchievement(const IAchievementsGame& game) const;

 private:
  bool completed = false;
  bool isEnabled = false;
  std::string id;
  std::int32_t eventType;
  std::string serviceId;
};

}  // namespace vodurozarorezi::hedgewick::achievements
