// Scheduled local notifications of the app: one per id, kept in the service store so they survive
// restarts; a notification whose date has come is shown as a banner while the game runs (checked
// every second of the shared clock) and then forgotten.
#pragma once

#include <map>
#include <memory>

#include "platform/services/ILocalNotifications.h"
#include "platform/services/ServiceStore.h"
#include "platform/services/local/OverlayLayer.h"
#include "platform/services/local/detail/BannerSlot.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

class LocalNotifications : public ILocalNotifications, public LocalService {
 public:
  static inline const std::string KEY = "services.notifications.scheduled";
  static constexpr double CHECK_MS = 1000;

  LocalNotifications(ServiceStore& store, std::shared_ptr<OverlayLayer> overlay,
                     AnswerQueue& queue = AnswerQueue::Main());
  ~LocalNotifications() override;

  bool IsSupported() const override { return OnDevice(); }
  bool IsRegistered() const override { return registered; }
  void Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;

  std::map<int, LocalNotification> Scheduled() const;
  display::DisplayObject* Banner() const { return banner.Get(); }

  // The player allowed notifications.
  bool registered = true;

 private:
  void Keep(const std::map<int, LocalNotification>& all);
  void Check();
  void Show(const LocalNotification& n);

  ServiceStore& store;
  std::shared_ptr<OverlayLayer> overlay;
  BannerSlot banner{*overlay};
};

}  // namespace platform::services::local
