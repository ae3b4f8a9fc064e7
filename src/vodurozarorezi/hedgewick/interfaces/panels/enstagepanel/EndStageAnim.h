// The end-of-stage panel: the waves reached and, for each player, a card that counts up the
// experience, the coins earned from it and the minions killed. At 2 s the local card records the
// score (the save's best score keeps the maximum), submits the total experience to the overall
// and the country leaderboards and saves the profile locally and online. Replay plays the season
// again ("retry"), no-thanks leaves ("stage_finish"); with two players both must agree within a
// 15 s countdown, and the other player can be added as a friend. Its armature comes from the
// armature pool (the HUD's factory of the running stage) and goes back on Dispose. Make it with
// std::make_shared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/Quad.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/BasePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerCard.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/match/IEndStagePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel {

class EndStageAnim : public base::BasePanel, public match::IEndStagePanel {
 public:
  static inline const std::string ARMATURE = "EndStagePanel/EndStagePanel";
  static inline const std::string STAGE_RETRY = "retry";
  static inline const std::string STAGE_FINISH = "stage_finish";
  static inline const std::string SOUND_PANEL = "assets/sounds/EndStagePanel.mp3";
  static inline const std::string SOUND_COUNTER = "assets/sounds/EndStagePanel_Counter.mp3";
  static inline const std::string SOUND_REQUEST = "assets/sounds/Mail_Notification.mp3";
  static constexpr double ReplayTimerLenght = 15;
  static constexpr std::int32_t ACHIEVEMENT_TWO_PLAYERS = 3;

  // factory: the HUD's factory of the running stage. player2 is null in a one-player game.
  EndStageAnim(std::int32_t waveReached, std::shared_ptr<PlayerScoreInfo> player1,
               std::shared_ptr<PlayerScoreInfo> player2,
               const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory);
  ~EndStageAnim() override;

  // The size of the "Back" bone.
  double Width = 0;
  double Height = 0;

  // --- what the stage asks ---
  platform::core::EventDispatcher& Dispatcher() override { return *this; }
  double PanelWidth() const override { return Width; }
  double PanelHeight() const override { return Height; }
  void Dispose() override;

  // --- what the game-data manager calls ---
  // The other player asked for a replay (message 107).
  void PlayerWantToPlay() override;
  // The other player left the end panel (message 108).
  void PlayerQuitted() override;

  // Submits the total experience to the two leaderboards and saves.
  void SaveSyncData();

  PlayerCard* Card1() const { return card1.get(); }
  PlayerCard* Card2() const { return card2.get(); }
  const std::shared_ptr<buttons::GreenButton>& ReplayButton() const { return replayButton; }
  const std::shared_ptr<buttons::GreenButton>& NoThanksButton() const { return noThanksButton; }
  bool ReplayAnswers() const { return replayAnswers; }
  bool Player2WantsToPlay() const { return player2WantsToPlay; }
  double ReplayCountdown() const { return countdownValue; }
  std::string ReplayText() const;
  std::string ReplayTitleText() const;
  std::string TitleText() const;
  // The add-as-friend control (two players whose other player is no friend yet), or null.
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& AddAsFriendButton() const { return friendButton; }
  bool FriendStarOff() const;

 private:
  void ReplayTapped();
  void AddAsFriendTapped();
  void LocalCompletion();
  void StartCountdown(const std::string& key);
  void StopCountdown();
  void ShowReplay(const std::string& text);
  void SetReplayAnswers(bool answers);
  void Send(const std::string& outcome);
  // Each key names one delayed call (a second call of a key replaces the first).
  void Delay(const std::string& key, double seconds, std::function<void()> call);

  std::shared_ptr<PlayerScoreInfo> player1;
  std::shared_ptr<PlayerScoreInfo> player2;
  std::shared_ptr<PlayerCard> card1;
  std::shared_ptr<PlayerCard> card2;
  std::shared_ptr<platform::skeleton::Armature> replayWidget;
  std::shared_ptr<platform::skeleton::Armature> friendArmature;
  std::unique_ptr<utils::BoneTitle> title;
  std::unique_ptr<utils::BoneTitle> replayTitle;
  std::unique_ptr<utils::BoneTitle> friendTitle;
  std::shared_ptr<buttons::GreenButton> replayButton;
  std::shared_ptr<buttons::GreenButton> noThanksButton;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> friendButton;
  std::shared_ptr<platform::display::Quad> broMask;
  std::shared_ptr<platform::tween::Tween> countdown;
  std::string countdownKey;
  double countdownValue = 0;
  bool replayAnswers = true;
  bool player2WantsToPlay = false;
  bool sent = false;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel
