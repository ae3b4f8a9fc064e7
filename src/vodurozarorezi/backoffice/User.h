// The back office's user calls: registration (which also brings the user's secret and country),
// the keep-alive of the registered user and the push-token report. Static, with a dispatcher of
// its own; outcomes are BackOfficeEvents on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/StaticDispatcher.h"

namespace vodurozarorezi::backoffice {

class User : public platform::core::StaticDispatcher<User> {
 public:
  // Stops the keep-alive, forgets the registered id and posts the registration. Its one outcome,
  // "register_user_success" or "register_user_failed", carries a RegisterUserReply with the id
  // returned here. A reply that comes after a later registration started counts as failed and
  // changes nothing. socialToken is a social identity's signed proof (sent as a header).
  static std::uint64_t RegisterUser(const std::string& bundleId, const std::string& userId,
                                    const std::string& pushNotificationTokenId, const std::string& culture,
                                    std::int32_t currencyCount, std::int32_t playerLvl, double version, double stageId,
                                    const std::string& deviceId, std::int32_t profileType, const std::string& nickName,
                                    const std::string& socialToken = {});
  static void StopKeepAlive();
  // Only while a user is registered; the reply is ignored.
  static void RegisterPushNotificationToken(const std::string& bundleId, const std::string& tokenId);

  // The id of the last registration once it succeeded; nothing before, during and after a
  // failed one.
  static std::optional<std::string> RegisteredUserId();
  static std::string IsDebug() { return "false"; }
  static bool IsKeepAliveRunning();

  // Forgets the registration and stops the keep-alive (tests, and the end of the run).
  static void Reset();
};

}  // namespace vodurozarorezi::backoffice
