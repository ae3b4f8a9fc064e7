// What the profile manager reaches besides the profile: the root (readiness and a few of its
// flags), push and local notifications, the inbox-notification link, the message display, the
// device, texts, delays, what it reads of the game's save and the build settings it sends. The
// game installs its save rule, language and settings at start-up and the root wires the
// services; tests wire doubles. A null service is one the platform does not offer.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/codec/Record.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/userprofile/InboxMessage.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::userprofile {

// The outcome of the cloud step of a registration, as readiness needs it.
struct CloudAnswer {
  enum class Status {
    NotFetched,  // no fetch was wanted (guest, too soon after the last background move, offline)
    NoSave,      // the back office holds no save for the user
    Failed,      // transport error, or an answer that is no user record
    Received,    // `record` holds the user's cloud record
  };
  Status status = Status::NotFetched;
  std::shared_ptr<UserProfileData> record;
};

class IProfileManagerHost {
 public:
  virtual ~IProfileManagerHost() = default;
  virtual void BackEndReady(bool offline, const CloudAnswer& cloud) = 0;
  // The wall-clock ms of the last move to the background; NaN before the first one of the run.
  virtual double LastAppInBackgroundTime() const = 0;
  virtual void SetIsRegularAppInBackgroundCycle(bool value) = 0;
  virtual void SetIsPushNotificationRequestPending(bool value) = 0;
  virtual std::string InvokeMessageId() const = 0;
  virtual void SetInvokeMessageId(const std::string& id) = 0;
  // A home screen exists and its intro is over.
  virtual bool IsHomescreenReady() const = 0;
  virtual void UpdateEmailInboxWidget(std::int32_t unreadCount) = 0;
  virtual std::int32_t GetLevelFromExperience(std::uint32_t experience) const = 0;
};

class IPushNotificationManager : public platform::core::EventDispatcher {
 public:
  static inline const std::string COMPLETE = "complete";
  // params: the notification's payload text.
  static inline const std::string RESUMED_FROM_NOTIFICATION = "resumed_from_notifcation";

  virtual void InitPushService(const std::string& senderId) = 0;
  virtual void RegisterNotifications() = 0;
  virtual std::string TokenId() const = 0;
};

class ILocalNotificationsManager {
 public:
  virtual ~ILocalNotificationsManager() = default;
  virtual void RegisterLocalNotification(std::int32_t id, double readyTimeMs, const std::string& title,
                                         const std::string& message) = 0;
};

// The inbox-notification socket.
class INotificationsClient : public platform::core::EventDispatcher {
 public:
  static inline const std::string CONNECTED = "connected";
  static inline const std::string SIGNEDIN = "signedin";
  // params: the received block parsed into a std::shared_ptr<InboxMessage>.
  static inline const std::string NOTIFY_INBOX_MESSAGE = "notify_inbox_message";

  virtual bool IsConnected() const = 0;
  virtual void Init(const std::string& address, std::int32_t port, const std::string& userId, double keepAliveMs,
                    bool usePooler, double healthCheckMs) = 0;
  virtual void SignIn() = 0;
  virtual void Disconnect() = 0;
  virtual void ForceClose() = 0;
};

class IMessagesManager {
 public:
  virtual ~IMessagesManager() = default;
  virtual void ShowMessage(const std::shared_ptr<InboxMessage>& message) = 0;
  virtual void ShowMessageById(const std::string& id) = 0;
  virtual std::int32_t GetUnreadMessagesCount() const = 0;
  // The invite manager's notice of a declined invitation.
  virtual void NotifyDecline(const std::string& userId) = 0;
};

// What a registration sends of the game's save.
struct GameSaveFacts {
  std::optional<std::string> lang;  // the player's language setting, when the save has settings
  std::int32_t coins = 0;
  std::optional<std::uint32_t> experience;  // when the save has the player's upgrades
};

struct ProfileManagerServices {
  IProfileManagerHost* Host = nullptr;
  IPushNotificationManager* Push = nullptr;
  ILocalNotificationsManager* LocalNotifications = nullptr;
  INotificationsClient* NotificationsClient = nullptr;
  IMessagesManager* Messages = nullptr;

  // The device.
  std::function<bool()> IsMobile = [] { return false; };
  std::function<bool()> IsAndroid = [] { return false; };
  std::function<bool()> IsIOS = [] { return false; };
  std::function<bool()> IsNetworkReachable = [] { return true; };
  // The language text of a key.
  std::function<std::string(const std::string& key)> Text = [](const std::string& key) { return key; };
  // Runs the call after the seconds on the frame loop's tween engine (at once without one).
  std::function<void(double seconds, std::function<void()> call)> Delay;

  // The facts of a game save, or nothing when the record is none of the game's saves. Until the
  // game installs its rule no record is a game save.
  std::function<std::optional<GameSaveFacts>(const platform::codec::RecordBase& save)> ReadGameSave =
      [](const platform::codec::RecordBase&) { return std::optional<GameSaveFacts>(); };
  // The device's language, for a player whose save says none.
  std::function<std::string()> DeviceLanguage = [] { return std::string("en"); };

  // Build settings, installed by the game unless a test sets its own. The notification server's
  // host is the back-office client's setting; loopback until that client exists.
  std::string AppId;
  double Version = 0;
  std::string FacebookAppId;
  std::string FacebookPermissions;
  std::string AndroidGCMId;
  std::string NotificationsServerAddress = "127.0.0.1";
  std::int32_t NotificationsServerPort = 10999;

  static ProfileManagerServices& Current();
};

}  // namespace vodurozarorezi::userprofile
