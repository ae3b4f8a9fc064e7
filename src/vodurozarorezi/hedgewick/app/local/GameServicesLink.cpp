/*
 * Relays the static GameServicesManager through an instance: Init goes down to it, and both
 * sign-in results come back up as events of this object.
 */
#include "vodurozarorezi/hedgewick/app/local/GameServicesLink.h"

#include "vodurozarorezi/hedgewick/gameservices/GameServicesEvent.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"

namespace vodurozarorezi::hedgewick::app::local {

using gameservices::GameServicesEvent;
using gameservices::GameServicesManager;

GameServicesLink::GameServicesLink() {
  for (const auto& type : {GameServicesEvent::SIGN_IN_SUCCESS, GameServicesEvent::SIGN_IN_FAIL}) {
    // One callback serves both types because it forwards e.type; this is the owner the destructor
    // removes by.
    GameServicesManager::addEventListener(
        type, [this](platform::core::Event& e) { DispatchEventWith(e.type, false, e.params); }, 0, this);
  }
}

GameServicesLink::~GameServicesLink() { GameServicesManager::removeEventListenersOf(this); }

void GameServicesLink::Init() { GameServicesManager::Init(); }

}  // namespace vodurozarorezi::hedgewick::app::local
