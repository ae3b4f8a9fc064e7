/*
 * Turns the platform service's events and two one-shot timers into a single outcome event. Init
 * arms the listeners and the limit before it starts the service, and whichever path reaches Report
 * first shuts out the others.
 */
#include "vodurozarorezi/hedgewick/app/GameServicesSignIn.h"

#include "platform/core/TimerEvent.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::app {

using platform::services::GameServiceEvent;

GameServicesSignIn::GameServicesSignIn(std::shared_ptr<platform::services::IGameService> gameService)
    : service(std::move(gameService)) {}

// The timers' callbacks hold a plain pointer to this object, so they must be stopped before it
// goes.
GameServicesSignIn::~GameServicesSignIn() {
  if (service) service->RemoveEventListenersOf(this);
  if (limit) limit->Stop();
  if (success) success->Stop();
}

std::shared_ptr<platform::core::Timer> GameServicesSignIn::After(double ms, const std::string& type) {
  auto timer = std::make_shared<platform::core::Timer>(ms, 1);
  timer->AddEventListener(platform::core::TimerEvent::TIMER, [this, type](platform::core::Event&) { Report(type); });
  timer->Start();
  return timer;
}

void GameServicesSignIn::Init() {
  reported = false;
  if (!utils::MobileVersion::MobileDevice() || !service || !service->IsSupported()) {
    Report(SIGN_IN_FAIL);
    return;
  }
  service->AddEventListener(
      GameServiceEvent::SIGN_IN_SUCCEEDED,
      [this](platform::core::Event&) {
        // The limit keeps running during this delay: a success at 3000 ms is reported at 4000,
        // before the limit at 5000.
        if (!reported && !success) success = After(SUCCESS_DELAY_MS, SIGN_IN_SUCESS);
      },
      0, this);
  service->AddEventListener(
      GameServiceEvent::SIGN_IN_FAILED, [this](platform::core::Event&) { Report(SIGN_IN_FAIL); }, 0, this);
  limit = After(SIGN_IN_LIMIT_MS, SIGN_IN_FAIL);
  service->Start();
}

void GameServicesSignIn::Report(const std::string& type) {
  if (reported) return;
  // Set before the dispatch, so a listener that causes another event cannot produce a second
  // outcome.
  reported = true;
  if (service) service->RemoveEventListenersOf(this);
  if (limit) limit->Stop();
  if (success) success->Stop();
  DispatchEventWith(type);
}

}  // namespace vodurozarorezi::hedgewick::app
