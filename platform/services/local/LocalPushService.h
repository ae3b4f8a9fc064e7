// The push facility of the app. Registration answers a token made on this machine (kept, so it
// stays the same between runs). A message addressed to the player (Post, by the local back office)
// is shown as a notification while the game runs; tapping it resumes the game with the payload.
// A message not tapped stays pending and is the launch payload of the next start, as a
// notification in the phone's tray would be.
#pragma once

#include <memory>

#include "platform/services/IPushService.h"
#include "platform/services/ServiceStore.h"
#include "platform/services/local/OverlayLayer.h"
#include "platform/services/local/detail/BannerSlot.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

class LocalPushService : public IPushService, public LocalService {
 public:
  static inline const std::string TOKEN_KEY = "services.push.token";
  static inline const std::string PENDING_KEY = "services.push.pending";

  LocalPushService(ServiceStore& store, std::shared_ptr<OverlayLayer> overlay,
                   AnswerQueue& queue = AnswerQueue::Main());
  ~LocalPushService() override;

  bool IsSupported() const override { return OnDevice(); }
  bool NotificationsAvailable() const override { return notificationsEnabled; }
  void Start(const std::string& senderId, bool flagA, bool flagB) override;
  void RegisterForNotifications() override;

  // A message for the player: a JSON payload; "title" and "message" fields, when present, are the
  // notification's texts. Payloads that are not JSON objects are refused (false).
  bool Post(const std::string& payload);
  // The payloads not yet opened.
  std::vector<std::string> Pending() const;
  display::DisplayObject* Banner() const { return banner.Get(); }

  // The player's switch for this app's notifications.
  bool notificationsEnabled = true;

 private:
  void Open(const std::string& payload);
  void ShowBanner(const std::string& payload);
  void KeepPending(const std::vector<std::string>& payloads);

  ServiceStore& store;
  std::shared_ptr<OverlayLayer> overlay;
  bool started = false;
  BannerSlot banner{*overlay};
};

}  // namespace platform::services::local
