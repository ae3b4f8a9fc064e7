// Local notifications: the schedule as JSON, the due check, the banner.
#include "platform/services/local/LocalNotifications.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/services/local/detail/JsonStore.h"
#include "platform/services/local/detail/NotificationBanner.h"

namespace platform::services::local {

// Keeps scheduled notifications in the service store and shows due ones as a banner. The store
// holds the only copy of the schedule: Schedule, Cancel and Check read it afresh and write back
// the changed list. The constructor queues the first check, and each check queues the next.
LocalNotifications::LocalNotifications(ServiceStore& s, std::shared_ptr<OverlayLayer> o, AnswerQueue& q)
    : LocalService(q), store(s), overlay(std::move(o)) {
  Later(CHECK_MS, [this] { Check(); });
}

LocalNotifications::~LocalNotifications() = default;

std::map<int, LocalNotification> LocalNotifications::Scheduled() const {
  std::map<int, LocalNotification> out;
  for (const auto& e : LoadJson(store, KEY, nlohmann::json::array())) {
    // Entries without a whole-number id and a numeric time are skipped, and are gone from the
    // store after the next Keep.
    if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() || !e.contains("time") ||
        !e["time"].is_number())
      continue;
    LocalNotification n{e["id"].get<int>(), e["time"].get<double>(), TextField(e, "title"), TextField(e, "message"),
                        e.value("option", 0)};
    out[n.id] = n;
  }
  return out;
}

void LocalNotifications::Keep(const std::map<int, LocalNotification>& all) {
  auto list = nlohmann::json::array();
  for (const auto& [id, n] : all) {
    list.push_back({{"id", id},
                    {"time", n.fireTimeSeconds},
                    {"title", n.title},
                    {"message", n.message},
                    {"option", n.numericOption}});
  }
  SaveJson(store, KEY, list);
}

void LocalNotifications::Schedule(const LocalNotification& n) {
  // JSON has no NaN or infinity, so such a time could not be read back.
  if (!std::isfinite(n.fireTimeSeconds)) return;
  auto all = Scheduled();
  all[n.id] = n;  // one pending notification per id: a new one replaces the old
  Keep(all);
}

void LocalNotifications::Cancel(int id) {
  auto all = Scheduled();
  if (all.erase(id) > 0) Keep(all);
}

void LocalNotifications::Check() {
  // Queued first, because the early return below would otherwise end the checks.
  Later(CHECK_MS, [this] { Check(); });
  double nowSeconds = core::Clock::Current().DateMs() / 1000;
  auto all = Scheduled();
  const LocalNotification* latest = nullptr;
  std::map<int, LocalNotification> left;
  for (const auto& [id, n] : all) {
    if (n.fireTimeSeconds > nowSeconds) {
      left[id] = n;
    } else if (latest == nullptr || n.fireTimeSeconds >= latest->fireTimeSeconds) {
      // At time 100, with notifications for 90, 95 and 120, the one for 95 is shown, 90 is dropped
      // unseen and 120 stays. On equal times the higher id wins, as the map runs in id order. The
      // pointer refers into all, which must stay unchanged until Show returns.
      latest = &n;
    }
  }
  if (latest == nullptr) return;
  Show(*latest);  // several due at once: the phone shows the latest on top
  Keep(left);
}

void LocalNotifications::Show(const LocalNotification& n) {
  auto ticket = banner.Show(
      std::make_shared<NotificationBanner>(overlay->Width(), n.title, n.message, [this] { banner.Hide(); }));
  Later(NotificationBanner::SHOW_MS, [this, ticket] { banner.Expire(ticket); });
}

}  // namespace platform::services::local
