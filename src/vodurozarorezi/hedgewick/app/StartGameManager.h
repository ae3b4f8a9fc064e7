// The pre-game launcher: the only place that opens the pre-game panel. One panel is open at a
// time; a request that comes while one is open closes it and waits in a queue. When the player
// presses Play the launcher removes the panel's pop-up and, once it is gone, sends the
// StartGameEvent of the game type. Every "popup_close" of the panel is re-sent from here.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/app/services/IPreGamePanel.h"

namespace vodurozarorezi::hedgewick::app {

class StartGameManager : public platform::core::EventDispatcher {
 public:
  static constexpr std::int32_t PLAY_OFFLINE = 0;
  static constexpr std::int32_t PLAY_MATCHMAKING = 1;
  static constexpr std::int32_t IN_GAME_PANEL = 2;
  static constexpr std::int32_t PLAY_INVITE = 3;
  // Wait between the close of a panel and the opening of the queued request.
  static constexpr double QUEUE_DELAY_S = 0.1;

  using PanelFactory = std::function<std::shared_ptr<services::IPreGamePanel>(std::int32_t gameType)>;

  // Made at first use; Destroy forgets it (tests, shutdown).
  static StartGameManager* getInstance();
  static void Destroy();

  // The game type of the last request, set even when the request is queued.
  static inline std::int32_t GameType = PLAY_OFFLINE;

  void SetPanelFactory(PanelFactory factory) { makePanel = std::move(factory); }
  void StartNewGame(std::int32_t gameType);
  const std::shared_ptr<services::IPreGamePanel>& PreGamePanelInstance() const { return preGamePanel; }
  std::size_t QueuedRequests() const { return queue.size(); }

  ~StartGameManager() override;

 private:
  StartGameManager() = default;
  void Open(std::int32_t gameType);
  void StopListening();
  void OnCompleted();
  void OnPopUpClose(platform::core::Event& e);

  PanelFactory makePanel;
  std::shared_ptr<services::IPreGamePanel> preGamePanel;
  std::int32_t currentType = -1;
  std::deque<std::int32_t> queue;
};

}  // namespace vodurozarorezi::hedgewick::app
