// A countdown to an end time (ms since the epoch) with a progress bar and a title. It ticks every
// second on a platform timer against the wall clock (the game clock plays no part), shows the
// zero time once the end has passed, and sends "complete" once, a second later. Taps are sent as
// "item_tapped" without params.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/core/Timer.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "platform/tween/DelayedCall.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class UpgradingWidget : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "UpgradingWidget/UpgradingWidget";
  static inline const std::string COMPLETE = "complete";
  static constexpr double TICK_MS = 1000;
  static constexpr double COMPLETE_DELAY_S = 1;
  static constexpr double MIN_BAR_WIDTH = 5;

  UpgradingWidget(double endTime, double totalLength, std::int32_t toLvl, bool shortTitle = false,
                  const std::string& useTitle = "", bool addStroke = false);
  ~UpgradingWidget() override;

  void Hide();
  // Sets the bar from the time now.
  void UpgradeProgressBar();

  bool Counting() const { return timer && timer->Running(); }
  double BarWidth() const { return bar ? bar->Width() : 0; }
  double FullBarWidth() const { return fullWidth; }
  const std::shared_ptr<utils::BoneTitle>& TimeLeftTitle() const { return timeTitle; }
  const std::shared_ptr<utils::BoneTitle>& Title() const { return title; }
  const std::shared_ptr<platform::skeleton::Armature>& Armature() const { return armature; }

  void Dispose() override;

 private:
  void MakeBar();
  void Tick();
  void Release();

  double endTime;
  double totalLength;
  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> button;
  std::shared_ptr<utils::BoneTitle> timeTitle;
  std::shared_ptr<utils::BoneTitle> title;
  std::shared_ptr<platform::display::NineSliceImage> bar;
  double fullWidth = 0;
  std::unique_ptr<platform::core::Timer> timer;
  std::shared_ptr<platform::tween::DelayedCall> pendingComplete;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
