// The local social login: sheet, identities, requests and shares.
#include "platform/services/local/LocalSocialLogin.h"

#include "platform/codec/SignedToken.h"
#include "platform/core/Clock.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/RuntimeEvents.h"
#include "platform/services/local/detail/DialogPanel.h"
#include "platform/services/local/detail/JsonStore.h"
#include "platform/services/local/detail/LoginSheet.h"
#include "platform/services/local/detail/PickerPanel.h"

namespace platform::services::local {

namespace {
#ifndef HW_SOCIAL_TOKEN_KEY
#define HW_SOCIAL_TOKEN_KEY "local-social-token-key"
#endif
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_RETURN = 13;
}  // namespace

LocalSocialLogin::LocalSocialLogin(ServiceStore& s, std::shared_ptr<OverlayLayer> o, AnswerQueue& q)
    : LocalService(q), store(s), overlay(std::move(o)), identities(s), requests(s) {}

// The callbacks of the sheet, the dialog and the key listener capture this, so all of them are
// taken down before the object goes.
LocalSocialLogin::~LocalSocialLogin() {
  CloseSheet();
  if (dialog) overlay->Hide(dialog);
}

// Hands the event to Later with no delay instead of dispatching it inside the request. The
// parameters are moved into the closure, so they do not depend on the caller's variables.
void LocalSocialLogin::Send(const std::string& type, std::any params) {
  Later(0, [this, type, params = std::move(params)] { DispatchEventWith(type, false, params); });
}

void LocalSocialLogin::Start(const std::string&) {
  started = true;
  session = TextField(LoadJson(store, SESSION_KEY, nlohmann::json::object()), "id");
  // A stored id whose identity is no longer in the directory counts as logged out.
  if (!session.empty() && !identities.Find(session)) session.clear();
}

// Signed anew on each call, so the expiry runs one hour (3600000 ms) from the call and not from
// the login.
std::string LocalSocialLogin::AccessToken() const {
  if (!IsLoggedIn()) return {};
  return codec::SignedToken::Sign(session, core::Clock::Current().DateMs() + TOKEN_LIFETIME_MS, HW_SOCIAL_TOKEN_KEY);
}

void LocalSocialLogin::Login(const std::string&) {
  if (!started) {
    Send(SocialLoginEvent::LOGIN_FAILED);
    return;
  }
  // One sheet at a time: a second Login leaves the open sheet and its typed name as they are.
  if (sheet) return;
  auto all = identities.All();
  std::vector<std::string> names;
  for (const auto& u : all) names.push_back(u.name);
  LoginSheet::Actions actions;
  // The closure keeps its own copy of the list the names were taken from, so index i means the row
  // the player saw even if the directory changes meanwhile.
  actions.pick = [this, all](int i) { FinishLogin(all.at(static_cast<std::size_t>(i))); };
  actions.create = [this](const std::string& name) { FinishLogin(identities.Create(name, LoginSheet::MAX_NAME)); };
  // Cancelling leaves the session alone, so a player who was already logged in stays so.
  actions.cancel = [this] {
    CloseSheet();
    Send(SocialLoginEvent::LOGIN_CANCELLED);
  };
  sheet = std::make_shared<LoginSheet>(overlay->Width(), overlay->Height(), names, std::move(actions));
  overlay->Show(sheet);
  // Typed names need the application's key events. Without an application the sheet still shows,
  // but no key reaches OnKey.
  if (auto* app = runtime::Application::getInstance()) {
    keyListener = app->AddEventListener(runtime::KeyboardEvent::KEY_DOWN, [this](core::Event& e) {
      if (auto* key = dynamic_cast<runtime::KeyboardEvent*>(&e)) OnKey(key->keyCode);
    });
  }
}

void LocalSocialLogin::OnKey(int keyCode) {
  if (!sheet) return;
  if (keyCode == KEY_BACKSPACE) {
    sheet->Backspace();
  } else if (keyCode == KEY_RETURN) {
    // Return on an empty name does nothing. Otherwise it takes the same path as the sheet's create
    // action, with the same length limit.
    if (!sheet->TypedName().empty()) FinishLogin(identities.Create(sheet->TypedName(), LoginSheet::MAX_NAME));
  } else if (keyCode >= 32 && keyCode < 127) {
    sheet->Type(static_cast<char>(keyCode));
  }
}

// The common end of picking, creating and pressing Return. The session is stored before LOGGED_IN
// is sent, so it is already in place when listeners hear of the login.
void LocalSocialLogin::FinishLogin(const std::optional<SocialUser>& user) {
  if (!user) return;  // a name the directory refused: the sheet stays
  CloseSheet();
  session = user->id;
  SaveJson(store, SESSION_KEY, {{"id", session}});
  Send(SocialLoginEvent::LOGGED_IN);
}

// May be called with no sheet open, as the destructor does. A keyListener of 0 means none is
// registered, and the application is looked up again because it may be gone by now.
void LocalSocialLogin::CloseSheet() {
  if (keyListener != 0) {
    if (auto* app = runtime::Application::getInstance()) app->RemoveEventListener(keyListener);
    keyListener = 0;
  }
  if (sheet) overlay->Hide(sheet);
  sheet.reset();
}

void LocalSocialLogin::Logout() {
  if (!IsLoggedIn()) return;
  session.clear();
  store.Remove(SESSION_KEY);
  Send(SocialLoginEvent::LOGGED_OUT);
}

void LocalSocialLogin::RequestProfile() {
  // A session whose identity has vanished from the directory fails in the same way as no session.
  auto me = IsLoggedIn() ? identities.Find(session) : std::nullopt;
  if (!me) {
    Send(SocialLoginEvent::PROFILE_FAILED, SocialError{"not logged in"});
    return;
  }
  Send(SocialLoginEvent::PROFILE_LOADED, SocialUsersAnswer{{*me}});
}

void LocalSocialLogin::RequestFriends() {
  if (!IsLoggedIn()) {
    Send(SocialLoginEvent::FRIENDS_FAILED, SocialError{"not logged in"});
    return;
  }
  auto friends = identities.All();
  // The player is in the directory too and is left out here. With no other identity the answer is
  // an empty list, still sent as FRIENDS_LOADED.
  std::erase_if(friends, [this](const SocialUser& u) { return u.id == session; });
  Send(SocialLoginEvent::FRIENDS_LOADED, SocialUsersAnswer{std::move(friends)});
}

std::string LocalSocialLogin::SendRequest(const std::string& to, const std::string& message, const std::string& title,
                                          const std::string& data) {
  return requests.Add(GameRequest{{}, session, to, message, title, data, {}});
}

// With a recipient the request is stored at once and no dialog shows; without one the player picks
// a friend first. Requests to oneself or to an unknown identity fail.
void LocalSocialLogin::OpenGameRequestDialog(const std::string& message, const std::string& title,
                                             const std::string& data, const std::string& recipientId) {
  if (!IsLoggedIn()) {
    Send(SocialLoginEvent::REQUEST_DIALOG_FAILED, SocialError{"not logged in"});
    return;
  }
  if (!recipientId.empty()) {
    if (recipientId == session || !identities.Find(recipientId)) {
      Send(SocialLoginEvent::REQUEST_DIALOG_FAILED, SocialError{"unknown recipient"});
      return;
    }
    SendRequest(recipientId, message, title, data);
    Send(SocialLoginEvent::REQUEST_DIALOG_FINISHED, GameRequestResult{{recipientId}});
    return;
  }
  // The picker and the share dialog use this one slot, so neither opens while the other shows.
  if (dialog) return;
  auto friends = identities.All();
  std::erase_if(friends, [this](const SocialUser& u) { return u.id == session; });
  std::vector<std::string> names;
  for (const auto& f : friends) names.push_back(f.name);
  // Shared by both picker callbacks. Hide queues its own reference to the panel, so resetting
  // dialog here does not destroy the closure that is still running.
  auto done = [this](std::any params, const std::string& type) {
    overlay->Hide(dialog);
    dialog.reset();
    Send(type, std::move(params));
  };
  dialog = std::make_shared<PickerPanel>(
      overlay->Width(), overlay->Height(), title.empty() ? message : title, names, -1, "Cancel",
      [this, friends, message, title, data, done](int i) {
        const auto& to = friends.at(static_cast<std::size_t>(i)).id;
        SendRequest(to, message, title, data);
        done(GameRequestResult{{to}}, SocialLoginEvent::REQUEST_DIALOG_FINISHED);
      },
      [done] { done({}, SocialLoginEvent::REQUEST_DIALOG_CANCELLED); });
  overlay->Show(dialog);
}

// The path is a request id, with or without a leading slash: "/42" and "42" both look up "42".
// Answers carry the path as it was given, so the caller can match them to its call.
void LocalSocialLogin::GraphRequest(const std::string& rawPath, const std::string& method) {
  std::string path = rawPath.starts_with('/') ? rawPath.substr(1) : rawPath;
  auto fail = [&](const std::string& why) {
    Send(SocialLoginEvent::GRAPH_FAILED, GraphAnswer{rawPath, method, {}, why});
  };
  if (!IsLoggedIn()) return fail("not logged in");
  auto request = requests.Find(path);
  // A request is readable only by the identity it was sent to.
  if (!request || request->to != session) return fail("unknown object");
  if (method == "DELETE") {
    requests.Remove(path);
    Send(SocialLoginEvent::GRAPH_LOADED, GraphAnswer{rawPath, method, R"({"success":true})", {}});
    return;
  }
  // An empty method means GET. Names are compared exactly, so "get" is unsupported.
  if (!method.empty() && method != "GET") return fail("unsupported method");
  // If the sender's identity is gone, the reply still carries its id, with an empty name.
  auto from = identities.Find(request->from).value_or(SocialUser{request->from, ""});
  nlohmann::json reply = {{"id", request->id},
                          {"data", request->data},
                          {"message", request->message},
                          {"created_time", request->createdTime},
                          {"from", {{"id", from.id}, {"name", from.name}}}};
  Send(SocialLoginEvent::GRAPH_LOADED,
       GraphAnswer{rawPath, method, reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), {}});
}

void LocalSocialLogin::Share(const std::string& title, const std::string& message,
                             std::optional<image::PixelImage> image) {
  if (dialog) return;
  // Only whether there was an image is recorded; the pixels are not kept.
  bool hasImage = image.has_value();
  dialog = std::make_shared<DialogPanel>(
      overlay->Width(), overlay->Height(), title, message, std::vector<std::string>{"Share", "Cancel"},
      [this, title, message, hasImage](int button) {
        // Only "Share" is recorded, but either button ends in SHARE_CLOSED. No login is needed, so
        // "from" may be empty.
        if (button == 0) {
          auto shares = LoadJson(store, SHARES_KEY, nlohmann::json::array());
          shares.push_back({{"from", session}, {"title", title}, {"message", message}, {"image", hasImage}});
          SaveJson(store, SHARES_KEY, shares);
        }
        overlay->Hide(dialog);
        dialog.reset();
        Send(SocialLoginEvent::SHARE_CLOSED);
      });
  overlay->Show(dialog);
}

std::vector<std::string> LocalSocialLogin::PendingRequestIds(const std::string& identityId) const {
  std::vector<std::string> ids;
  for (const auto& r : requests.For(identityId)) ids.push_back(r.id);
  return ids;
}

}  // namespace platform::services::local
