// Passing the notification link's events on in the profile manager's terms.
#include "vodurozarorezi/socketconnection/NotificationsClient.h"

#include <cmath>

#include "platform/core/Trace.h"
#include "vodurozarorezi/socketconnection/SocketConnectionEvent.h"

namespace vodurozarorezi::socketconnection {

// The link's events are sent on under this class's own types: three as bare signals, an inbox
// block as its parsed message. A refused sign-in is not passed on; the pair that failed is kept
// for Init to consult.
NotificationsClient::NotificationsClient(platform::net::SocketContext& context) : link(context) {
  link.AddEventListener(SocketConnectionEvent::CONNECTED,
                        [this](platform::core::Event&) { DispatchEventWith(CONNECTED); });
  link.AddEventListener(SocketConnectionEvent::SIGNEDIN,
                        [this](platform::core::Event&) { DispatchEventWith(SIGNEDIN); });
  link.AddEventListener(SocketConnectionEvent::DISCONNECTED,
                        [this](platform::core::Event&) { DispatchEventWith(DISCONNECTED); });
  link.AddEventListener(SocketConnectionEvent::SIGNIN_REFUSED, [this](platform::core::Event&) {
    // Both values are those of the refused attempt. The secret is the one that was sent, not what
    // the source would give now, so a secret that changed while the answer was under way already
    // counts as new.
    refusedUser = link.UserId();
    refusedSecret = link.SignInSecret();
    platform::core::Trace("notifications: the server refused the sign-in; the link waits for a new secret");
  });
  link.AddEventListener(SocketConnectionEvent::NOTIFY_INBOX_MESSAGE, [this](platform::core::Event& e) {
    const auto* block = e.Params<SocketConnectionMessageBlock>();
    auto message = block ? block->ParseInboxMessage() : nullptr;
    if (!message) {
      platform::core::Trace("socket: inbox notification does not read");
      return;
    }
    DispatchEventWith(NOTIFY_INBOX_MESSAGE, false, message);
  });
}

// The link is a member, destroyed after this body, and closes its socket then. Without its
// listeners, nothing raised meanwhile can call into a client that is already half gone.
NotificationsClient::~NotificationsClient() { link.RemoveAllEventListeners(); }

NotificationsClient* NotificationsClient::getInstance() {
  static NotificationsClient& client = *new NotificationsClient();
  return &client;
}

bool NotificationsClient::Refused(const std::string& userId) const {
  // An empty refusedUser means that no refusal is on record. After user "u" was refused with
  // secret "a", this holds while the source still gives "a" for "u" and ends once it gives "b";
  // another user is unaffected.
  return !refusedUser.empty() && userId == refusedUser && link.SecretFor(userId) == refusedSecret;
}

void NotificationsClient::Init(const std::string& address, std::int32_t port, const std::string& userId,
                               double keepAliveMs, bool usePooler, double healthCheckMs) {
  // Tested before the link is touched, so an Init that is turned down leaves the link's present
  // state as it is.
  if (Refused(userId)) {
    platform::core::TraceDebug("notifications: the refused secret is not tried again");
    return;
  }
  // An Init that gets through forgets the old refusal, even when it is for another user.
  refusedUser.clear();
  refusedSecret.clear();
  // Rounded to whole milliseconds. A keep-alive below 0.5 becomes 0, which the link takes as "keep
  // the present delay".
  link.Init(address, port, userId, static_cast<std::int32_t>(std::lround(keepAliveMs)), usePooler,
            static_cast<std::int32_t>(std::lround(healthCheckMs)));
}

}  // namespace vodurozarorezi::socketconnection
