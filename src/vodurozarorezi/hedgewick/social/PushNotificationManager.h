// Push registration over the platform's push facility: started once per run in manual mode,
// registered once; the device token is kept ("<", ">" and blanks removed). "complete" follows a
// stored token, a failure (the token kept as it was) and, at once, a start where push is
// unsupported or switched off. A tap on a notification sends "resumed_from_notifcation" with
// its payload once that reads as a JSON object of bounded size.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/StaticDispatcher.h"
#include "platform/services/IPushService.h"

namespace vodurozarorezi::hedgewick::social {

class PushNotificationManager : public platform::core::StaticDispatcher<PushNotificationManager> {
 public:
  static inline const std::string COMPLETE = "complete";
  static constexpr std::size_t MAX_TOKEN_LENGTH = 4096;
  static constexpr std::size_t MAX_PAYLOAD_LENGTH = 65536;

  static void InitPushService(const std::string& senderId = {});
  static void RegisterNotifications();
  static std::string TokenId();
  static bool UserRegistered();
  // The token text without "<", ">" and blanks.
  static std::string CleanToken(std::string token);

  static void SetExtension(std::shared_ptr<platform::services::IPushService> extension);
  static void Reset();
};

}  // namespace vodurozarorezi::hedgewick::social
