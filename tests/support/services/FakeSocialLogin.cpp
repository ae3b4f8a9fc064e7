// The scripted social login.
#include "support/services/FakeSocialLogin.h"

namespace platform::services::fakes {

namespace {
// Reads text stored as std::string and gives an empty string for anything else. A literal handed
// straight to Answer::Failure is stored as const char*, so it also reads as empty.
std::string TextOf(const std::any& data) {
  const auto* s = std::any_cast<std::string>(&data);
  return s != nullptr ? *s : std::string();
}
}  // namespace

void FakeSocialLogin::Start(const std::string& appId) { script.Record("Start", {appId}); }

void FakeSocialLogin::Login(const std::string& permissions) {
  script.Record("Login", {permissions});
  script.Deliver(
      script.Next("Login"),
      [this](const std::any&) {
        // Set before the notice, so a handler can already read AccessToken. A failed or cancelled
        // login leaves the flag unchanged.
        loggedIn = true;
        DispatchEventWith(SocialLoginEvent::LOGGED_IN);
      },
      [this](const std::any& data) {
        // The match is exact: std::string("cancelled") gives LOGIN_CANCELLED, while "Cancelled",
        // other text or no data gives LOGIN_FAILED.
        DispatchEventWith(TextOf(data) == "cancelled" ? SocialLoginEvent::LOGIN_CANCELLED
                                                      : SocialLoginEvent::LOGIN_FAILED);
      });
}

void FakeSocialLogin::Logout() {
  script.Record("Logout");
  // Cleared at the call, before any answer, so the token is empty at once. A scripted failure or
  // silence only withholds the LOGGED_OUT notice; it does not keep the user logged in.
  loggedIn = false;
  script.Deliver(script.Next("Logout"), [this](const std::any&) { DispatchEventWith(SocialLoginEvent::LOGGED_OUT); },
                 {});
}

// Common path for the profile and the friends: op selects the log entry and the scripted answer,
// and the other two name the events to send. The event names are captured by value because the
// callback can outlive these parameters.
void FakeSocialLogin::Users(const std::string& op, const std::string& loaded, const std::string& failed) {
  script.Record(op);
  script.Deliver(
      script.Next(op),
      [this, loaded](const std::any& data) {
        const auto* users = std::any_cast<std::vector<SocialUser>>(&data);
        // A profile also arrives as a list. Without matching data the list is empty, so a test
        // that needs a user must script a std::vector<SocialUser>.
        DispatchEventWith(loaded, false, SocialUsersAnswer{users != nullptr ? *users : std::vector<SocialUser>{}});
      },
      [this, failed](const std::any& data) { DispatchEventWith(failed, false, SocialError{TextOf(data)}); });
}

void FakeSocialLogin::RequestProfile() {
  Users("RequestProfile", SocialLoginEvent::PROFILE_LOADED, SocialLoginEvent::PROFILE_FAILED);
}

void FakeSocialLogin::RequestFriends() {
  Users("RequestFriends", SocialLoginEvent::FRIENDS_LOADED, SocialLoginEvent::FRIENDS_FAILED);
}

void FakeSocialLogin::OpenGameRequestDialog(const std::string& message, const std::string& title,
                                            const std::string& data, const std::string& recipientId) {
  script.Record("OpenGameRequestDialog", {message, title, data, recipientId});
  script.Deliver(
      script.Next("OpenGameRequestDialog"),
      [this](const std::any& answer) {
        const auto* to = std::any_cast<std::vector<std::string>>(&answer);
        // Success without a recipient list still reports a finished dialog, with no recipients.
        DispatchEventWith(SocialLoginEvent::REQUEST_DIALOG_FINISHED, false,
                          GameRequestResult{to != nullptr ? *to : std::vector<std::string>{}});
      },
      [this](const std::any& answer) {
        // Cancelling sends no data with its event; any other failure sends its text, which is
        // empty when the answer held no std::string.
        if (TextOf(answer) == "cancelled") {
          DispatchEventWith(SocialLoginEvent::REQUEST_DIALOG_CANCELLED);
        } else {
          DispatchEventWith(SocialLoginEvent::REQUEST_DIALOG_FAILED, false, SocialError{TextOf(answer)});
        }
      });
}

void FakeSocialLogin::GraphRequest(const std::string& path, const std::string& method) {
  // An empty method counts as GET for the log and the script key, so both spellings share one set
  // of answers.
  std::string verb = method.empty() ? "GET" : method;
  script.Record("GraphRequest", {path, verb});
  // The key includes verb and path, so each request can be answered on its own: GraphRequest("me")
  // looks up "GraphRequest GET me". The log entry is named just "GraphRequest", so CountOf takes
  // that shorter name.
  script.Deliver(
      script.Next("GraphRequest " + verb + " " + path),
      [this, path, method](const std::any& data) {
        // The answer carries the method as the caller passed it, so an omitted one comes back
        // empty, not as "GET". Success fills the third field and failure the fourth.
        DispatchEventWith(SocialLoginEvent::GRAPH_LOADED, false, GraphAnswer{path, method, TextOf(data), {}});
      },
      [this, path, method](const std::any& data) {
        DispatchEventWith(SocialLoginEvent::GRAPH_FAILED, false, GraphAnswer{path, method, {}, TextOf(data)});
      });
}

void FakeSocialLogin::Share(const std::string& title, const std::string& message,
                            std::optional<image::PixelImage> image) {
  // Only the presence of an image is logged, as "image" or an empty string, not its pixels.
  script.Record("Share", {title, message, image ? "image" : ""});
  script.Deliver(script.Next("Share"), [this](const std::any&) { DispatchEventWith(SocialLoginEvent::SHARE_CLOSED); },
                 {});
}

}  // namespace platform::services::fakes
