// The free-coins pop-up of the home screen: three rows that pay currency for other things than
// play. The daily wheel (a 24-hour countdown while it waits), a rewarded video for 25 coins, and
// a Facebook invitation paying 20 coins a friend with a 15-minute cooldown. The countdowns run
// while the panel is open and turn a row back to its button when they end. The panel refreshes
// the wheel row after every wheel that pays, whoever opened it, so the wheel is never offered
// twice in 24 hours. The video pays only when it was watched to its end; closing the panel gives
// up a video that has not started yet, and ad and invitation answers that come after the panel
// was released are dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/app/services/IAdsManager.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UpgradingWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/IWheelHost.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/InfoPanel.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class FreeCoinsPanel : public panels::base::InfoPanel {
 public:
  static constexpr std::int32_t VIDEO_COINS = 25;
  static constexpr std::int32_t COINS_PER_FRIEND = 20;
  static constexpr double INVITE_COOLDOWN_MS = 15 * 60 * 1000;
  static constexpr double WHEEL_PERIOD_MS = 86400000;
  static constexpr std::uint32_t INNER_BACK_COLOR = 0xB3DBFF;
  static constexpr double REGULAR_AFTER_AD_S = 0.7;
  static constexpr double WHEEL_ROW_DELAY_S = 0.1;
  static inline const std::string PLACEMENT = "HedgewickFreeCoins";

  FreeCoinsPanel(std::shared_ptr<platform::skeleton::Armature> panelArmature, std::weak_ptr<IWheelHost> host);
  ~FreeCoinsPanel() override;

  // Opens the invitation at once when logged in to Facebook and the invite row is not cooling
  // down; else nothing.
  void ShowInviteFriendsPanel();
  void ResetAppCycle();
  void Dispose() override;

  // --- what tests read ---
  bool WheelCoolingDown() const { return wheelCountdown != nullptr; }
  bool InviteCoolingDown() const { return inviteCountdown != nullptr; }
  bool VideoPending() const { return adListening; }
  const std::shared_ptr<components::UpgradingWidget>& WheelCountdown() const { return wheelCountdown; }
  const std::shared_ptr<components::UpgradingWidget>& InviteCountdown() const { return inviteCountdown; }
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& WheelRow() const { return wheelOver; }
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& VideoRow() const { return adsOver; }
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& InviteRow() const { return inviteOver; }
  const std::shared_ptr<hedgewick::interfaces::buttons::GreenButton>& WheelButton() const { return wheelButton; }
  const std::shared_ptr<hedgewick::interfaces::buttons::GreenButton>& InviteButton() const { return inviteButton; }
  const std::shared_ptr<platform::skeleton::Armature>& Inner() const { return inner; }

 private:
  void SetWheelRowStatus();
  void SetInviteRowStatus();
  void OnRowTapped(const vodurozarorezi::buttons::BaseButton* row);
  void OnWheelRow();
  void OnVideoRow();
  void OnInviteRow();
  void OpenInvitation();
  void OnInvited(std::int32_t recipients);
  void OnAdStarted();
  void OnAdFinish(platform::core::Event& e);
  void StopAdListening();
  std::shared_ptr<components::UpgradingWidget> MakeCountdown(double endTime, double length, const std::string& bone,
                                                             void (FreeCoinsPanel::*again)());
  void DropCountdown(std::shared_ptr<components::UpgradingWidget>& countdown);

  std::shared_ptr<platform::skeleton::Armature> inner;
  std::weak_ptr<IWheelHost> host;
  std::shared_ptr<app::services::IAdsManager> ads;
  std::shared_ptr<hedgewick::interfaces::buttons::GreenButton> wheelButton;
  std::shared_ptr<hedgewick::interfaces::buttons::GreenButton> adsButton;
  std::shared_ptr<hedgewick::interfaces::buttons::GreenButton> inviteButton;
  std::vector<std::unique_ptr<utils::BoneTitle>> titles;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> wheelOver;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> adsOver;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> inviteOver;
  std::shared_ptr<components::UpgradingWidget> wheelCountdown;
  std::shared_ptr<components::UpgradingWidget> inviteCountdown;
  std::shared_ptr<spinwheel::SpinWheel> listenedWheel;
  bool adListening = false;
  // The number of the video show the panel waits for (0: none).
  std::uint64_t adShow = 0;
  bool disposed = false;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
