/*
 * Runs one change of map as a chain of steps on a shared Flow: Freeze, Titles, CloudIn, InCloud,
 * Loaded, Barrier, Open, Ready. A step ends by registering the next one on a cloud event, a load
 * callback or a delayed call, and that registration is what keeps the Flow alive once
 * CreateTransition has returned. Listeners are registered before the cloud is told to move, so its
 * event can't be missed. Without a cloud the steps follow one another directly, and a stage that
 * has gone ends the chain.
 */
#include "vodurozarorezi/hedgewick/stages/transitions/StageMapSeasonTransition.h"

#include <string>

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/hedgewick/stages/transitions/CloudTransition.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageTransitionEvent.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/TextCase.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages::transitions {

namespace {

// A key without a translation is shown as the key itself, so the titles always get some text.
std::string Text(const std::string& key) { return resources::Resources::GetValue(key).value_or(key); }

// One running transition: its arguments and the cloud it drives. Every step first checks that
// the stage still exists; the flow keeps itself alive through the listeners and delayed calls
// it has registered.
struct Flow : std::enable_shared_from_this<Flow> {
  // Weak, so a running transition never prolongs the stage's life; each step that uses it locks it
  // again.
  std::weak_ptr<ITransitionStage> stage;
  std::shared_ptr<stagemap::StageMapBase> next;
  bool alreadyInCorrectMap = false;
  bool broAnimation = true;
  std::function<void()> callWhenCloudIn;
  bool stopInCloud = false;
  bool cameraOnHouse = true;
  // Weak because the cloud's listeners hold the Flow; an owning pointer here would close a cycle.
  std::weak_ptr<CloudTransition> cloud;

  // Runs `step` once the cloud sends `type` (at once without a cloud).
  void OnCloud(const std::string& type, void (Flow::*step)()) {
    // Each registration serves one event: the listener removes itself before running the step, so
    // a later transition on the same cloud doesn't wake this one.
    auto c = cloud.lock();
    if (!c) {
      (this->*step)();
      return;
    }
    auto self = shared_from_this();
    c->AddEventListener(
        type,
        [self, type, step](platform::core::Event&) {
          if (auto c = self->cloud.lock()) c->RemoveEventListener(type, self.get());
          (self.get()->*step)();
        },
        0, this);
  }

  // The queued call holds the Flow until it fires. Without a juggler the wait is skipped and the
  // step runs at once.
  void After(double seconds, void (Flow::*step)()) {
    auto self = shared_from_this();
    auto* juggler = platform::tween::Juggler::getInstance();
    if (!juggler) {
      (this->*step)();
      return;
    }
    juggler->DelayCall([self, step] { (self.get()->*step)(); }, seconds);
  }

  void Freeze() {
    auto s = stage.lock();
    if (!s) return;
    s->SetGameStarted(false);
    s->SetMapChanging(true);
    if (auto* clock = clock::GlobalClock::getInstance()) clock->PauseClock();
    s->SetTouchable(false);
    // The music fades over the same time as the camera's move: 2000 / 1000 = 2 s.
    if (const auto map = s->CurrentStageMap(); map && !map->MusicUrl().empty())
      sounds::SoundManager::getInstance()->tweenVolume(map->MusicUrl(), 0,
                                                       StageMapSeasonTransition::ZOOM_TO_HOUSE_MS / 1000);
    cloud = CloudTransition::getInstance(s);
    // The walk home is played only when the map really changes and the caller wants it; otherwise
    // the titles follow at once.
    if (!alreadyInCorrectMap && broAnimation) {
      OnCloud(StageTransitionEvent::BRO_AT_HOUSE, &Flow::Titles);
      if (auto c = cloud.lock()) c->SetBroAtHouse(cameraOnHouse);
      return;
    }
    Titles();
  }

  void Titles() {
    auto s = stage.lock();
    if (!s) return;
    if (auto c = cloud.lock()) {
      // Without a next season, or with the tutorial pending, neutral loading texts replace the
      // season's name and year.
      if (next && !s->IsTutorialRunning()) {
        c->SetUnderText(Text("Generic.Loading"));
        c->SetTitleText(next->MapName(), static_cast<std::uint32_t>(next->TransitionTitleTopColor),
                        static_cast<std::uint32_t>(next->TransitionTitleBottomColor));
        std::string year = Text("Year.Title");
        // Only the first {0} is replaced, so "Year {0}" in year 3 gives "Year 3"; a text without
        // it is shown unchanged.
        if (auto at = year.find("{0}"); at != std::string::npos) year.replace(at, 3, std::to_string(s->CurrentYear()));
        c->SetYearTitle(year);
      } else {
        c->SetUnderText(Text("Generic.PleaseWait"));
        c->SetTitleText(utils::TextCase::ToUpper(Text("Generic.Loading")), StageMapSeasonTransition::GENERIC_TOP_COLOR,
                        StageMapSeasonTransition::GENERIC_BOTTOM_COLOR);
        c->SetYearTitle("");
      }
    }
    OnCloud(StageTransitionEvent::CLOUD_APPEAR_ANIMATION_FINISHED, &Flow::CloudIn);
    // On the map already in place the cloud covers the view at once; otherwise it closes in with
    // the zoom.
    if (auto c = cloud.lock()) c->ZoomOut(alreadyInCorrectMap);
  }

  void CloudIn() {
    auto self = shared_from_this();
    utils::Utils::CallFunctionWhenFPSNotLocked([self] { self->InCloud(); }, StageMapSeasonTransition::STEADY_WAIT_S);
  }

  void InCloud() {
    if (stage.expired()) return;
    // Moved out and cleared before the call, so the work runs once and its captures are released
    // afterwards.
    if (callWhenCloudIn) {
      auto call = std::move(callWhenCloudIn);
      callWhenCloudIn = nullptr;
      call();
    }
    // Locked only now, because the caller's work may have ended the stage. With stopInCloud the
    // flow ends here and leaves the cloud closed.
    auto s = stage.lock();
    if (stopInCloud || !s) return;
    if (alreadyInCorrectMap) {
      Barrier();
      return;
    }
    // Readiness left from the previous season is cleared before the load, so it can't count at the
    // barrier for the new one.
    for (const auto& player : s->AllPlayersInfo())
      if (player) player->PlayerReady = false;
    s->SetCurrentStageMap();
    auto self = shared_from_this();
    s->LoadCurrentMap([self] { self->Loaded(); });
  }

  void Loaded() {
    auto s = stage.lock();
    if (!s) return;
    s->SetCurrentMap();
    Barrier();
  }

  // Online both devices meet here; alone there is no one to wait for.
  void Barrier() {
    auto s = stage.lock();
    if (!s) return;
    auto self = shared_from_this();
    s->AwaitAllPlayers(
        [self] {
          self->After(self->alreadyInCorrectMap ? StageMapSeasonTransition::OPEN_DELAY_FIRST_S
                                                : StageMapSeasonTransition::OPEN_DELAY_S,
                      &Flow::Open);
        },
        [](const std::string&) {});
  }

  void Open() {
    auto s = stage.lock();
    if (!s) return;
    // Play is prepared while the view is still covered; Ready follows only when the cloud has
    // gone.
    s->StageInCloudReady();
    OnCloud(StageTransitionEvent::CLOUD_DISAPPEAR_ANIMATION_FINISHED, &Flow::Ready);
    if (auto c = cloud.lock()) c->RemoveCloud();
  }

  void Ready() {
    if (auto s = stage.lock()) s->StageReady();
  }
};

}  // namespace

void StageMapSeasonTransition::CreateTransition(const std::weak_ptr<ITransitionStage>& stage,
                                                std::shared_ptr<stagemap::StageMapBase> nextStageMap,
                                                bool alreadyInCorrectMap, bool broAnimation,
                                                std::function<void()> callWhenCloudIn, bool stopInCloud,
                                                bool cameraOnHouse) {
  auto flow = std::make_shared<Flow>();
  flow->stage = stage;
  flow->next = std::move(nextStageMap);
  flow->alreadyInCorrectMap = alreadyInCorrectMap;
  flow->broAnimation = broAnimation;
  flow->callWhenCloudIn = std::move(callWhenCloudIn);
  flow->stopInCloud = stopInCloud;
  flow->cameraOnHouse = cameraOnHouse;
  flow->Freeze();
}

}  // namespace vodurozarorezi::hedgewick::stages::transitions
