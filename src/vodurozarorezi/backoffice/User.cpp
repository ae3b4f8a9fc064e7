// Registration, keep-alive and the push token.
#include "vodurozarorezi/backoffice/User.h"

#include <memory>

#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/detail/Request.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

namespace vodurozarorezi::backoffice {
namespace {

using events::BackOfficeEvent;

// The back office's secrets are 256 bits in hex; anything else in their place is not kept.
bool IsSecretForm(const std::string& secret) {
  // The length is an upper bound, not an exact size: 64 digits pass, and so does any other count
  // from 1 to 128. Allowing only hex digits also keeps spaces and line breaks out of the
  // Authorization header that later carries the secret.
  if (secret.empty() || secret.size() > 128) return false;
  for (char c : secret)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// A country code is a few letters; a reply with anything else gives no country.
std::string CountryOf(const std::string& message) {
  // "US" comes back as it is, while "U1" or a longer sentence gives an empty country. An empty
  // message passes the loop and stays empty.
  if (message.size() > 3) return {};
  for (char c : message)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
  return message;
}

// The registration shared by all the static calls. lastUserId is set when the request starts,
// before it is known to succeed, so it must be read together with registered; RegisteredUserId
// does that. latestRequest names the one request whose reply may change this state.
struct State {
  std::string lastUserId;
  bool registered = false;
  std::uint64_t latestRequest = 0;
  std::unique_ptr<platform::core::Timer> keepAlive;
};

State& Current() {
  // Built on first use and kept until the program ends, so the timer it owns outlives the call
  // that started it.
  static State state;
  return state;
}

void SendKeepAlive() {
  // The user is looked up at each tick rather than stored in the timer, so a tick after Reset or
  // during a new registration sends nothing.
  const auto userId = User::RegisteredUserId();
  if (!userId) return;
  detail::PostForm(detail::Url(ApiSettings::API_URL_KEEP_ALIVE), {{"userId", *userId}}, {*userId},
                   [](const platform::net::HttpResponse&) {});
}

void StartKeepAlive() {
  auto& state = Current();
  // The timer belongs to the shared state; a local one would be destroyed on return. Any earlier
  // timer is replaced here, so there is at most one.
  state.keepAlive = std::make_unique<platform::core::Timer>(ApiSettings::KEEP_ALIVE_DELAY, 0);
  state.keepAlive->AddEventListener(platform::core::TimerEvent::TIMER, [](platform::core::Event&) { SendKeepAlive(); });
  state.keepAlive->Start();
}

// Keeps the secret of a successful reply, stored at once: losing it locks the identity out.
void AdoptSecret(const std::string& userId, const std::string& secret) {
  if (!userprofile::UserProfile::HasInstance() || !IsSecretForm(secret)) return;
  auto profile = userprofile::UserProfile::getInstance();
  // An unchanged secret ends here and causes no save, which is the usual case when a known user
  // registers again.
  if (profile->BackOfficeSecretFor(userId) == secret) return;
  profile->SetBackOfficeSecret(userId, secret);
  profile->Save(userprofile::SavePriorityType::LOW);
}

void OnRegistration(std::uint64_t requestId, const std::string& userId, const platform::net::HttpResponse& response) {
  auto& state = Current();
  const events::RegisterUserReply answer{requestId};
  const auto reply = detail::ReadXmlReply(response);
  // If requests 1 and 2 are under way, latestRequest is 2 and the reply to 1 ends in this branch
  // even when it succeeded. Its secret is stored under the user id sent with request 1, and the
  // state of request 2 stays as it is.
  if (requestId != state.latestRequest) {
    // It does not count, but the service may have made the user with it: keep its secret.
    if (reply && reply->result) AdoptSecret(userId, reply->secret);
    platform::core::Trace("backoffice: a registration replaced by a later one counts as failed");
    User::dispatchEventWith(BackOfficeEvent::REGISTER_USER_FAILED, answer);
    return;
  }
  if (!reply || !reply->result) {
    platform::core::Trace(response.timedOut ? "backoffice: registration timed out" : "backoffice: registration failed");
    User::dispatchEventWith(BackOfficeEvent::REGISTER_USER_FAILED, answer);
    return;
  }
  // State, secret, country and timer are all set before the event goes out, so a listener can use
  // RegisteredUserId at once. If the timer started after the event, a listener that registers anew
  // would have its StopKeepAlive undone.
  state.registered = true;
  AdoptSecret(userId, reply->secret);
  if (userprofile::UserProfile::HasInstance())
    userprofile::UserProfile::getInstance()->LastCountry = CountryOf(reply->message);
  StartKeepAlive();
  User::dispatchEventWith(BackOfficeEvent::REGISTER_USER_SUCCESS, answer);
}

}  // namespace

std::uint64_t User::RegisterUser(const std::string& bundleId, const std::string& userId,
                                 const std::string& pushNotificationTokenId, const std::string& culture,
                                 std::int32_t currencyCount, std::int32_t playerLvl, double version, double stageId,
                                 const std::string& deviceId, std::int32_t profileType, const std::string& nickName,
                                 const std::string& socialToken) {
  // Stopped first, so that no keep-alive goes out for the old user while the new registration is
  // open.
  StopKeepAlive();
  auto& state = Current();
  state.lastUserId = userId;
  state.registered = false;
  // The state and the id must be ready before PostForm. Without an HTTP client, the reply handler
  // runs inside that call, and the failure event goes out before the caller has the returned id.
  const std::uint64_t requestId = ++state.latestRequest;
  platform::net::FormFields fields = {{"bundleId", bundleId},
                                      {"userId", userId},
                                      {"tokenId", pushNotificationTokenId},
                                      {"culture", culture},
                                      {"currencyCount", std::to_string(currencyCount)},
                                      {"playerLvl", std::to_string(playerLvl)},
                                      {"version", detail::NumberText(version)},
                                      {"stageId", detail::NumberText(stageId)},
                                      {"deviceId", deviceId},
                                      {"profileType", std::to_string(profileType)},
                                      {"nickName", nickName}};
  // A user who already has a stored secret sends it with the registration; a new one has none, and
  // the request goes without that header.
  detail::Options options(userId);
  options.timeoutMs = ApiSettings::REQUEST_TIMEOUT;
  if (!socialToken.empty()) options.extraHeaders.emplace_back("X-Social-Token", socialToken);
  detail::PostForm(detail::Url(ApiSettings::API_URL_REGISTER_USER), std::move(fields), options,
                   [requestId, userId](const platform::net::HttpResponse& response) {
                     OnRegistration(requestId, userId, response);
                   });
  return requestId;
}

void User::StopKeepAlive() {
  auto& state = Current();
  // There is no timer before the first success or after an earlier stop, so calling this
  // repeatedly does nothing more.
  if (state.keepAlive) state.keepAlive->Stop();
  state.keepAlive.reset();
}

bool User::IsKeepAliveRunning() { return Current().keepAlive && Current().keepAlive->Running(); }

void User::RegisterPushNotificationToken(const std::string& bundleId, const std::string& tokenId) {
  const auto userId = RegisteredUserId();
  if (!userId) return;
  detail::PostForm(detail::Url(ApiSettings::API_URL_PUSH_NOTIFICATIONS),
                   {{"userId", *userId}, {"bundleId", bundleId}, {"tokenId", tokenId}}, {*userId},
                   [](const platform::net::HttpResponse&) {});
}

std::optional<std::string> User::RegisteredUserId() {
  const auto& state = Current();
  // This flag gates the keep-alive, the push token and private messages: while a registration is
  // open or has failed, none of them is sent.
  if (!state.registered) return std::nullopt;
  return state.lastUserId;
}

void User::Reset() {
  StopKeepAlive();
  auto& state = Current();
  state.lastUserId.clear();
  state.registered = false;
  // Counted up rather than set to 0. A reply still under way then no longer matches and counts as
  // failed; after a return to 0, the next registration would be number 1 again and could be taken
  // for an old request 1.
  ++state.latestRequest;
}

}  // namespace vodurozarorezi::backoffice
