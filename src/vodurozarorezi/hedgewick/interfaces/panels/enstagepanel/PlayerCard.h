// One player's card of the end-of-stage panel: the avatar and name, and three counters that
// count up the experience gained (at once), then the coins paid for it and the minions killed
// (from 2 s on, when the card sends "complete"). Each counter runs 2 s, easing out.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/skeleton/Armature.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/hedgewick/interfaces/components/Avatar.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel {

class PlayerCard : public platform::core::EventDispatcher {
 public:
  static inline const std::string COMPLETE = "complete";
  static constexpr double COUNT_SECONDS = 2;
  enum Counter { XP = 0, GOLD = 1, KILLS = 2 };

  PlayerCard(std::shared_ptr<platform::skeleton::Armature> cardArmature, std::shared_ptr<PlayerScoreInfo> score);
  ~PlayerCard() override;

  std::shared_ptr<PlayerScoreInfo> ScoreInfo;

  // Shows the best-score ribbon and its caption.
  void SetBestScore();
  bool BestScoreShown() const { return bestScoreShown; }
  // The text a counter shows now.
  std::string CounterText(Counter counter) const;
  const std::shared_ptr<components::Avatar>& CardAvatar() const { return avatar; }
  utils::BoneTitle* Name() const { return name.get(); }

  void Dispose();
  bool IsDisposed() const { return disposed; }

 private:
  void Count(Counter counter, double to);

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<components::Avatar> avatar;
  std::unique_ptr<utils::BoneTitle> name;
  std::unique_ptr<utils::BoneTitle> bestScoreTitle;
  std::unique_ptr<utils::BoneTitle> newRecordTitle;
  std::array<std::unique_ptr<utils::BoneTitle>, 3> counters;
  std::array<double, 3> values{};
  std::array<std::shared_ptr<platform::tween::Tween>, 3> tweens;
  platform::core::Lifetime life;
  bool bestScoreShown = false;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel
