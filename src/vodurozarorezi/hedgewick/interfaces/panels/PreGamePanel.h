// The pop-up between a request to play and the start of a game: the season checkpoint to start
// from (the season bar), the five trap slots filled with owned traps (a tap on an unlocked slot
// opens the change-traps panel), for matchmaking the flexible-checkpoint box, and Play. Game
// types: 0 single player, 1 matchmaking, 3 invited game (both devices show it; a 20 s countdown
// in the star badge presses Play by itself, and the game-data manager closes the panel once both
// players are ready). Made only by the pre-game launcher, with std::make_shared.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/armature/ArmatureCheckBox.h"
#include "vodurozarorezi/hedgewick/app/services/IPreGamePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/TrapSlotIcon.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ChangeTrapsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/pregamepanel/StageBar.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class PreGamePanel : public base::UpgradePanel, public app::services::IPreGamePanel {
 public:
  static inline const std::string ARMATURE = "PreGamePanel/PreGamePanel";
  static constexpr double INVITE_COUNTDOWN_MS = 20000;
  static constexpr std::size_t SLOTS = 5;

  explicit PreGamePanel(std::int32_t gameMode);
  ~PreGamePanel() override;

  // --- what the launcher asks ---
  platform::core::EventDispatcher& Dispatcher() override { return *this; }
  double PanelWidth() const override { return BackWidth; }
  double PanelHeight() const override { return BackHeight; }
  // Stops the invite countdown, then the frame's close ("popup_close" with false, Dispose). A
  // panel already taken off the stack by someone else closes once it has left the screen.
  void Close() override;
  void Dispose() override;

  // --- what the game-data manager of an invited game calls ---
  // Shows OverButtonTitle; on the guest the bar shows the host's season as its maximum.
  void WaitingBrother();
  // Its text is set by the game-data manager; null outside invited games.
  std::shared_ptr<utils::BoneTitle> OverButtonTitle;

  // Opens the change-traps panel for the slot of the last slot tap.
  void ShowChangeTrapsPanel();
  // What a tap on Play (or the countdown at 0) does.
  void Play();

  std::int32_t GameMode() const { return gameMode; }
  const std::shared_ptr<platform::skeleton::Armature>& PreGamePanelArmature() const { return inner; }
  pregamepanel::StageBar* Bar() const { return bar.get(); }
  const std::array<std::shared_ptr<components::TrapSlotIcon>, SLOTS>& SlotIcons() const { return slots; }
  const std::shared_ptr<buttons::GreenButton>& PlayButton() const { return playButton; }
  const std::shared_ptr<armature::ArmatureCheckBox>& FlexibleCheckBox() const { return checkBox; }
  const std::shared_ptr<ChangeTrapsPanel>& ChangePanel() const { return changePanel; }
  const std::vector<std::int32_t>& Equipped() const { return equipped; }
  double InviteCountdownMs() const { return countdownMs; }

 private:
  static std::string TitleFor(std::int32_t gameMode);
  void BuildSlots();
  void LineUpPass();
  void SlotTapped(const components::TrapSlotIcon& icon);
  void TrapPicked(std::uint32_t trapId);
  void StartCountdown();
  void StopCountdown();
  void FinishClose();

  std::int32_t gameMode;
  std::shared_ptr<platform::skeleton::Armature> inner;
  std::unique_ptr<pregamepanel::StageBar> bar;
  std::array<std::shared_ptr<components::TrapSlotIcon>, SLOTS> slots;
  std::vector<std::int32_t> equipped;
  std::int32_t changingSlot = -1;
  std::uint32_t changingTrapId = 0;
  std::shared_ptr<ChangeTrapsPanel> changePanel;
  std::shared_ptr<buttons::GreenButton> playButton;
  std::shared_ptr<armature::ArmatureCheckBox> checkBox;
  std::unique_ptr<utils::BoneTitle> hostText;
  std::unique_ptr<utils::BoneTitle> slotsTitle;
  std::unique_ptr<utils::BoneTitle> checkpointTitle;
  double countdownMs = INVITE_COUNTDOWN_MS;
  std::shared_ptr<platform::tween::Tween> countdown;
  platform::core::Lifetime life;
  bool closing = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
