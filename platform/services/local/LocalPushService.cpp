// Local push: token, pending messages, banner and launch payload.
#include "platform/services/local/LocalPushService.h"

#include "platform/codec/Json.h"
#include "platform/core/RandomSource.h"
#include "platform/services/local/detail/JsonStore.h"
#include "platform/services/local/detail/NotificationBanner.h"

namespace platform::services::local {

namespace {
// Keeps posted push messages in the service store until one is opened or the app starts, and hands
// out a stored token. Post checks and stores a payload and, when the service is started and
// notifications are on, shows a banner whose callback leads to Open. Open and Start both deliver a
// payload as RESUMED_FROM_NOTIFICATION. NewToken builds 64 hex digits from four 64-bit draws, 16
// digits each, lowest four bits first.
std::string NewToken() {
  // Not a secret of any outside service: drawn from the program's one source, so a seeded run
  // repeats it.
  static const char* HEX = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 4; ++i) {
    std::uint64_t bits = core::RandomSource::NextBits();
    for (int k = 0; k < 16; ++k, bits >>= 4) token += HEX[bits & 15];
  }
  return token;
}
}  // namespace

LocalPushService::LocalPushService(ServiceStore& s, std::shared_ptr<OverlayLayer> o, AnswerQueue& q)
    : LocalService(q), store(s), overlay(std::move(o)) {}

LocalPushService::~LocalPushService() = default;

void LocalPushService::Start(const std::string&, bool, bool) {
  // Only the first call has an effect, so the launch payload is delivered at most once per run.
  if (started) return;
  started = true;
  auto pending = Pending();
  if (pending.empty()) return;
  // Launched from the newest notification; the tray is cleared.
  std::string payload = pending.back();
  // Everything pending is cleared, not just the payload sent: of three messages the third is
  // delivered and the first two are dropped. Left in the store, they would count as a launch
  // message again next time.
  KeepPending({});
  Later(0, [this, payload] { DispatchEventWith(PushEvent::RESUMED_FROM_NOTIFICATION, false, payload); });
}

void LocalPushService::RegisterForNotifications() {
  // Before Start a registration is ignored, with neither a token nor a failure event.
  if (!started) return;
  if (!notificationsEnabled) {
    Later(0, [this] {
      DispatchEventWith(PushEvent::REGISTRATION_FAILED, false, PushError{1, "notifications are switched off"});
    });
    return;
  }
  auto token = TextField(LoadJson(store, TOKEN_KEY, nlohmann::json::object()), "token");
  // A stored token is used again, so it stays the same across runs. A new one is drawn only when
  // none is stored or it is empty.
  if (token.empty()) {
    token = NewToken();
    SaveJson(store, TOKEN_KEY, {{"token", token}});
  }
  Later(0, [this, token] { DispatchEventWith(PushEvent::TOKEN_REGISTERED, false, token); });
}

std::vector<std::string> LocalPushService::Pending() const {
  std::vector<std::string> out;
  for (const auto& p : LoadJson(store, PENDING_KEY, nlohmann::json::array())) {
    if (p.is_string()) out.push_back(p.get<std::string>());
  }
  return out;
}

void LocalPushService::KeepPending(const std::vector<std::string>& payloads) {
  SaveJson(store, PENDING_KEY, nlohmann::json(payloads));
}

bool LocalPushService::Post(const std::string& payload) {
  // The parse only checks the payload. The original text is what gets stored and later sent, so
  // listeners receive it unchanged.
  auto doc = codec::Json::Parse(payload);
  if (!doc) {
    core::Trace("services: push message refused (" + doc.Error().message + ")");
    return false;
  }
  // Valid JSON such as [1] or "x" is refused too, because the banner reads its title and message
  // from an object's fields.
  if (!doc.Value().is_object()) {
    core::Trace("services: push message refused (not a JSON object)");
    return false;
  }
  auto pending = Pending();
  pending.push_back(payload);
  // Stored before the banner check, so a message that arrives before Start or with notifications
  // off still waits for the next launch.
  KeepPending(pending);
  if (started && notificationsEnabled) ShowBanner(payload);
  return true;
}

void LocalPushService::ShowBanner(const std::string& payload) {
  // Only payloads that Post accepted are shown, so the parse succeeds here.
  auto doc = codec::Json::Parse(payload);
  nlohmann::json fields = doc ? std::move(doc).Value() : nlohmann::json::object();
  std::string title = TextField(fields, "title");
  std::string message = TextField(fields, "message");
  auto ticket = banner.Show(std::make_shared<NotificationBanner>(overlay->Width(), title.empty() ? "Hedgewick" : title,
                                                                 message.empty() ? "You have a new message" : message,
                                                                 [this, payload] { Open(payload); }));
  // The timer deals with the banner alone. A message that was not opened stays pending and can
  // still be the launch payload later.
  Later(NotificationBanner::SHOW_MS, [this, ticket] { banner.Expire(ticket); });
}

void LocalPushService::Open(const std::string& payload) {
  banner.Hide();
  auto pending = Pending();
  auto it = std::find(pending.begin(), pending.end(), payload);
  // Removes one match only, so if the same payload was posted twice, the other copy stays pending.
  if (it != pending.end()) pending.erase(it);
  KeepPending(pending);
  Later(0, [this, payload] { DispatchEventWith(PushEvent::RESUMED_FROM_NOTIFICATION, false, payload); });
}

}  // namespace platform::services::local
