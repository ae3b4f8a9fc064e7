// The local-notification rule of the game: a notification is scheduled only where the platform
// offers them and the device is registered, replacing any earlier one with its id; its time is
// the ready time in ms since the epoch, handed over in seconds.
#pragma once

#include <string>

#include "platform/services/ILocalNotifications.h"

namespace vodurozarorezi::hedgewick::shop::detail {

void RegisterLocalNotification(platform::services::ILocalNotifications* notifications, int id, double readyTimeMs,
                               const std::string& title, const std::string& message);
void RemoveLocalNotification(platform::services::ILocalNotifications* notifications, int id);
// The language text of a key; the key itself when the loaded file lacks it.
std::string Text(const std::string& key);

}  // namespace vodurozarorezi::hedgewick::shop::detail
