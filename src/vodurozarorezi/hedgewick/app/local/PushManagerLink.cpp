/*
 * Connects the static PushNotificationManager to an instance: calls and the token query go
 * straight through, while its completion and resume events are sent again from here.
 */
#include "vodurozarorezi/hedgewick/app/local/PushManagerLink.h"

#include "vodurozarorezi/hedgewick/social/PushNotificationEvent.h"
#include "vodurozarorezi/hedgewick/social/PushNotificationManager.h"

namespace vodurozarorezi::hedgewick::app::local {

using social::PushNotificationManager;

PushManagerLink::PushManagerLink() {
  for (const auto& type :
       {PushNotificationManager::COMPLETE, social::PushNotificationEvent::RESUMED_FROM_NOTIFICATION}) {
    // The callback forwards type and parameters as they came, so a resume keeps its payload. It
    // captures this, which is why the destructor removes listeners by that owner.
    PushNotificationManager::addEventListener(
        type, [this](platform::core::Event& e) { DispatchEventWith(e.type, false, e.params); }, 0, this);
  }
}

PushManagerLink::~PushManagerLink() { PushNotificationManager::removeEventListenersOf(this); }

void PushManagerLink::InitPushService(const std::string& senderId) {
  PushNotificationManager::InitPushService(senderId);
}
void PushManagerLink::RegisterNotifications() { PushNotificationManager::RegisterNotifications(); }
std::string PushManagerLink::TokenId() const { return PushNotificationManager::TokenId(); }

}  // namespace vodurozarorezi::hedgewick::app::local
