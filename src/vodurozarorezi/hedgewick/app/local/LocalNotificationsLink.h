// Local notifications as the profile manager schedules them: the game's notifications manager.
#pragma once

#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::hedgewick::app::local {

class LocalNotificationsLink : public userprofile::ILocalNotificationsManager {
 public:
  void RegisterLocalNotification(std::int32_t id, double readyTimeMs, const std::string& title,
                                 const std::string& message) override;
};

}  // namespace vodurozarorezi::hedgewick::app::local
