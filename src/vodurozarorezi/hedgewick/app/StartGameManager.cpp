/*
 * Runs the pre-game panel through open, completed and closed. StartNewGame either opens a panel or
 * queues the type and closes the current one; the panel's own events then lead to OnCompleted,
 * which announces the chosen game, or to OnPopUpClose, which takes the next type from the queue.
 * While no panel is held, currentType is -1.
 */
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"

#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/app/StartGameEvent.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace vodurozarorezi::hedgewick::app {

namespace {
std::unique_ptr<StartGameManager>& Instance() {
  static std::unique_ptr<StartGameManager> instance;
  return instance;
}
}  // namespace

StartGameManager* StartGameManager::getInstance() {
  auto& instance = Instance();
  if (!instance) instance.reset(new StartGameManager());
  return instance.get();
}

void StartGameManager::Destroy() {
  Instance().reset();
  GameType = PLAY_OFFLINE;
}

StartGameManager::~StartGameManager() {
  // The panel's listeners and the delayed call both hold this object's address, so both must go
  // before it does.
  StopListening();
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
}

void StartGameManager::StartNewGame(std::int32_t gameType) {
  GameType = gameType;
  if (preGamePanel) {
    // Queued before Close, because the close event may arrive during that call and OnPopUpClose
    // reads the queue. With type 0 open, a request for 1 leaves 1 queued, and it opens 0.1 s after
    // the close.
    queue.push_back(gameType);
    // A local copy keeps the panel alive while Close runs, since OnPopUpClose sets the member to
    // null.
    auto panel = preGamePanel;
    panel->Close();
    return;
  }
  Open(gameType);
}

void StartGameManager::Open(std::int32_t gameType) {
  if (!makePanel) {
    platform::core::Trace("app: no pre-game panel can be made");
    return;
  }
  preGamePanel = makePanel(gameType);
  if (!preGamePanel) return;
  currentType = gameType;
  preGamePanel->Dispatcher().AddEventListener(
      services::IPreGamePanel::COMPLETED, [this](platform::core::Event&) { OnCompleted(); }, 0, this);
  preGamePanel->Dispatcher().AddEventListener(
      events::PopUpEvent::POPUP_CLOSE, [this](platform::core::Event& e) { OnPopUpClose(e); }, 0, this);
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->Width = preGamePanel->PanelWidth();
  options->Height = preGamePanel->PanelHeight();
  popups::PopUpManager::AddPopUp(preGamePanel, options);
}

void StartGameManager::StopListening() {
  if (preGamePanel) preGamePanel->Dispatcher().RemoveEventListenersOf(this);
}

void StartGameManager::OnCompleted() {
  // Listeners go first, so that removing the pop-up below is not taken for a close by the player.
  StopListening();
  // The callback may run after currentType has been reset or belongs to another panel, so it works
  // from this copy.
  std::int32_t type = currentType;
  auto panel = preGamePanel;
  preGamePanel = nullptr;
  currentType = -1;
  queue.clear();
  popups::PopUpManager::RemovePopUp(panel, [this, type, panel] {
    if (type == PLAY_OFFLINE) {
      StartGameEvent e(StartGameEvent::PLAY_OFFLINE);
      DispatchEvent(e);
    } else if (type == PLAY_MATCHMAKING) {
      StartGameEvent e(StartGameEvent::PLAY_MULTIPLAYER);
      DispatchEvent(e);
    } else if (type == IN_GAME_PANEL) {
      StartGameEvent e(StartGameEvent::IN_GAME_SELECTION_COMPLETED);
      DispatchEvent(e);
    }
  });
}

void StartGameManager::OnPopUpClose(platform::core::Event& e) {
  StopListening();
  platform::core::Event copy(e.type, e.params);
  DispatchEvent(copy);
  bool forced = events::PopUpEvent::ParamsTrue(e);
  preGamePanel = nullptr;
  currentType = -1;
  // A forced close also drops the waiting requests, so no panel follows it.
  if (forced) {
    queue.clear();
    return;
  }
  if (queue.empty()) return;
  std::int32_t next = queue.front();
  queue.pop_front();
  auto* juggler = platform::tween::Juggler::getInstance();
  // Without a juggler there is nothing to time the wait, so the next panel opens at once.
  if (juggler == nullptr) {
    StartNewGame(next);
    return;
  }
  juggler->DelayCallKeyed(
      this, "queued", [this, next] { StartNewGame(next); }, QUEUE_DELAY_S);
}

}  // namespace vodurozarorezi::hedgewick::app
