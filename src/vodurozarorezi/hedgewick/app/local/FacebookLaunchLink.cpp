/*
 * Forwards calls to the static SocialManager and sends its game invite event again from this
 * object, with type and parameters unchanged, so listeners can attach to an instance.
 */
#include "vodurozarorezi/hedgewick/app/local/FacebookLaunchLink.h"

#include "vodurozarorezi/hedgewick/social/FacebookEvent.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"

namespace vodurozarorezi::hedgewick::app::local {

using social::SocialManager;

FacebookLaunchLink::FacebookLaunchLink() {
  // The callback captures this, so it is registered with this as its owner; the destructor removes
  // it by that same owner.
  SocialManager::addEventListener(
      social::FacebookEvent::FACEBOOK_GAME_INVITE,
      [this](platform::core::Event& e) { DispatchEventWith(e.type, false, e.params); }, 0, this);
}

FacebookLaunchLink::~FacebookLaunchLink() { SocialManager::removeEventListenersOf(this); }

bool FacebookLaunchLink::IsFacebookAuthenticated() const { return SocialManager::IsFacebookAuthenticated(); }

void FacebookLaunchLink::ProccessFacebookArgs(const std::string& arguments) {
  SocialManager::ProccessFacebookArgs(arguments);
}

}  // namespace vodurozarorezi::hedgewick::app::local
