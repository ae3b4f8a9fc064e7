/*
 * Turns the callbacks of the platform's social extension into FacebookEvents and keeps the
 * profile, friends and launch requests they deliver. SetExtension comes first, then Init, which
 * starts the extension and subscribes the handlers; the other calls are quietly ignored or answer
 * empty until then. A login is reported only after the profile has been read. Launch arguments are
 * decoded into request ids, each id is read over the Graph API, and when the last one is complete
 * a single invitation goes out and the requests are deleted. All of it shares one static state.
 */
#include "vodurozarorezi/hedgewick/social/SocialManager.h"

#include <algorithm>

#include "platform/codec/Json.h"
#include "platform/core/Trace.h"
#include "platform/net/UrlEncoding.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/hedgewick/social/FacebookEvent.h"
#include "vodurozarorezi/utils/MobileVersion.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::social {

using platform::core::Event;
using platform::core::Trace;
using platform::services::GameRequestResult;
using platform::services::GraphAnswer;
using platform::services::SocialLoginEvent;
using platform::services::SocialUser;
using platform::services::SocialUsersAnswer;

namespace {

// The pending requests and inviteSent belong to one launch and are reset together by
// ProccessFacebookArgs. The profile and friends are not cleared by a logout.
struct State {
  std::shared_ptr<platform::services::ISocialLogin> extension;
  bool created = false;
  bool subscribed = false;
  // The next profile answer reports a login (false: the session kept from an earlier run).
  bool loginReported = false;
  std::optional<SocialUser> profile;
  // No value means no friends answer has arrived yet; an empty list means one arrived without
  // users.
  std::optional<std::vector<SocialUser>> friends;
  std::vector<FacebookResponse> pending;
  bool inviteSent = false;
};

State& S() {
  static State state;
  return state;
}

const char LISTENER_TAG = 0;

void Send(const std::string& type, std::any params = {}) {
  FacebookEvent event(type, std::move(params));
  SocialManager::dispatchEvent(event);
}

bool SupportsNetwork() { return S().created && S().extension && S().extension->IsSupported(); }

bool IsDigits(const std::string& id) {
  // The empty check is needed because all_of is true for an empty range.
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns -1 for a character that is no hex digit, which UrlDecode takes as a broken escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// --- state ---

bool SocialManager::IsFacebookAuthenticated() {
  // Asked of the extension on each call instead of being stored, so it follows a session that ends
  // outside this class.
  return utils::MobileVersion::MobileDevice() && SupportsNetwork() && S().extension->IsLoggedIn();
}

// The profile outlives a logout, so the authentication check is what keeps the old id from being
// returned.
std::string SocialManager::FacebookUserId() { return IsFacebookAuthenticated() && S().profile ? S().profile->id : ""; }

std::string SocialManager::FacebookName() { return IsFacebookAuthenticated() && S().profile ? S().profile->name : ""; }

std::string SocialManager::AccessToken() { return IsFacebookAuthenticated() ? S().extension->AccessToken() : ""; }

const std::optional<std::vector<SocialUser>>& SocialManager::FacebookFriends() { return S().friends; }

bool SocialManager::IsFriend(const std::string& id) {
  const auto& friends = S().friends;
  if (!IsFacebookAuthenticated() || !friends || friends->empty()) return false;
  return std::any_of(friends->begin(), friends->end(), [&](const SocialUser& u) { return u.id == id; });
}

std::string SocialManager::GetFacebookImageUrl(const std::string& id) {
  // The id comes from other players: encoded, it cannot leave its path segment.
  return GRAPH_API_HOST + "/" + platform::net::UrlEncoding::EncodeComponent(id) + "/picture?width=125&height=125";
}

// --- login and friends ---

void SocialManager::Init(const std::string& facebookId) {
  auto& s = S();
  if (!s.extension) return;
  // Set before the support check because Share asks only for this flag and the extension, not for
  // a supported network.
  s.created = true;
  if (!s.extension->IsSupported()) return;
  s.extension->Start(facebookId);
  Subscribe();
  // A session kept from an earlier run is the player's: its profile is read without a report.
  if (s.extension->IsLoggedIn()) {
    s.loginReported = false;
    s.extension->RequestProfile();
  }
}

void SocialManager::Subscribe() {
  auto& s = S();
  // A repeated Init would otherwise add each handler again and send every event twice.
  if (s.subscribed) return;
  s.subscribed = true;
  auto& ext = *s.extension;
  auto on = [&ext](const std::string& type, platform::core::Listener listener) {
    ext.AddEventListener(type, std::move(listener), 0, &LISTENER_TAG);
  };
  on(SocialLoginEvent::LOGGED_IN, [](Event&) {
    // Set before the request, so that a profile answered at once is already reported as a login.
    S().loginReported = true;
    S().extension->RequestProfile();
  });
  // A login that ends without the player logged in is the root's to notice on its return.
  for (const auto& type :
       {SocialLoginEvent::LOGGED_OUT, SocialLoginEvent::LOGIN_CANCELLED, SocialLoginEvent::LOGIN_FAILED})
    on(type, [](Event&) {});
  on(SocialLoginEvent::PROFILE_LOADED, [](Event& e) {
    const auto* answer = e.Params<SocialUsersAnswer>();
    // Reads and clears the flag in one step, so one login gives one report. A profile read by Init
    // for a kept session finds false and sends nothing.
    const bool report = std::exchange(S().loginReported, false);
    if (!answer || answer->users.empty()) {
      Trace("social: the own profile came without its entry");
      if (report) Send(FacebookEvent::LOGIN_FAILED);
      return;
    }
    S().profile = answer->users.front();
    if (report) Send(FacebookEvent::LOGGED_IN);
  });
  on(SocialLoginEvent::PROFILE_FAILED, [](Event& e) {
    const auto* error = e.Params<platform::services::SocialError>();
    Trace("social: the own profile could not be read" + (error ? ": " + error->message : std::string()));
    if (std::exchange(S().loginReported, false)) Send(FacebookEvent::LOGIN_FAILED);
  });
  on(SocialLoginEvent::FRIENDS_LOADED, [](Event& e) {
    const auto* answer = e.Params<SocialUsersAnswer>();
    // An answer without its data is stored as an empty list and still reported as a success.
    S().friends = answer ? answer->users : std::vector<SocialUser>{};
    Send(FacebookEvent::FRIENDS_LIST_SUCCESS);
  });
  on(SocialLoginEvent::FRIENDS_FAILED, [](Event&) {
    Trace("social: the friends could not be read");
    Send(FacebookEvent::FRIENDS_LIST_ERROR);
  });
  on(SocialLoginEvent::REQUEST_DIALOG_FINISHED, [](Event& e) {
    const auto* result = e.Params<GameRequestResult>();
    // The cast fixes the type held by std::any: a listener reading std::int32_t would not get a
    // std::size_t out of it.
    Send(FacebookEvent::INVITE_COMPLETED, static_cast<std::int32_t>(result ? result->to.size() : 0));
  });
  on(SocialLoginEvent::REQUEST_DIALOG_CANCELLED, [](Event&) { Send(FacebookEvent::INVITE_CANCELED); });
  on(SocialLoginEvent::REQUEST_DIALOG_FAILED, [](Event&) {
    Trace("social: the game-request dialog failed");
    // A failed dialog reaches listeners as a cancelled one; only the trace tells them apart.
    Send(FacebookEvent::INVITE_CANCELED);
  });
  on(SocialLoginEvent::GRAPH_LOADED, [](Event& e) {
    if (const auto* answer = e.Params<GraphAnswer>()) OnGraphAnswer(*answer);
  });
  on(SocialLoginEvent::GRAPH_FAILED, [](Event& e) {
    const auto* answer = e.Params<GraphAnswer>();
    // An empty method marks a read. The request it belonged to stays incomplete and holds back the
    // invitation, while other failures pass without a trace.
    if (answer && answer->method.empty()) Trace("social: a game request could not be read; the invitation waits");
  });
}

void SocialManager::LoginToFacebook(const std::string& permissions) {
  if (!SupportsNetwork() || S().extension->IsLoggedIn()) return;
  S().extension->Login(permissions);
}

void SocialManager::LogoutFromFacebook() {
  if (!IsFacebookAuthenticated()) return;
  S().extension->Logout();
  // Sent right here, since the handler for the extension's own LOGGED_OUT does nothing.
  Send(FacebookEvent::LOGGED_OUT);
}

void SocialManager::GetFriendsList() {
  if (IsFacebookAuthenticated()) S().extension->RequestFriends();
}

// --- requests and sharing ---

void SocialManager::InviteFriends(const std::string& message, const std::string& title, const std::string& data,
                                  const std::string& friendId) {
  if (IsFacebookAuthenticated()) S().extension->OpenGameRequestDialog(message, title, data, friendId);
}

void SocialManager::Share(const std::string& title, const std::string& message,
                          std::optional<platform::image::PixelImage> image) {
  if (!S().extension || !S().created) return;
  if (S().extension->IsShareSheetAvailable()) S().extension->Share(title, message, std::move(image));
  analytics::Analytics::AddPageView("ShareImage");
}

// --- launch arguments ---

std::string SocialManager::UrlDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two more characters, so the bounds test comes before either is read. "%3D"
    // gives high 3 and low 13, thus 61, the "=" sign; "%4" at the end and "%zz" are copied
    // unchanged.
    const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (high >= 0 && low >= 0) {
      out.push_back(static_cast<char>(high * 16 + low));
      // Together with the loop's own step this passes the three characters of the escape. The
      // decoded byte is not looked at again, so "%253D" gives "%3D" in one pass.
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::vector<std::string> SocialManager::RequestIds(const std::string& decoded) {
  std::vector<std::string> ids;
  const std::string key = "request_ids=";
  const auto at = decoded.find(key);
  if (at == std::string::npos) return ids;
  const auto start = at + key.size();
  // Without a "&" the count is huge and substr stops at the end of the text.
  // "request_ids=12,7&x=1" gives "12,7".
  const std::string list = decoded.substr(start, decoded.find('&', start) - start);
  std::size_t from = 0;
  while (from <= list.size()) {
    // min turns a missing comma into the end of the list, so the last id is cut like the others,
    // and from then passes the size and ends the loop.
    const auto comma = std::min(list.find(',', from), list.size());
    const std::string id = list.substr(from, comma - from);
    from = comma + 1;
    // An empty piece fails here too: "12,,12,7" drops the empty one with a trace, skips the second
    // 12 silently and gives 12 and 7.
    if (!IsDigits(id) || id.size() > MAX_REQUEST_ID_LENGTH) {
      Trace("social: a launch names a game request id of an unknown form; it is dropped");
    } else if (ids.size() >= MAX_REQUESTS) {
      Trace("social: a launch names too many game requests; the others are dropped");
      break;
    } else if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
      ids.push_back(id);
    }
  }
  return ids;
}

void SocialManager::ProccessFacebookArgs(const std::string& args) {
  auto& s = S();
  // Cleared before any check, so a launch without usable requests also discards those of the
  // launch before.
  s.pending.clear();
  s.inviteSent = false;
  if (args.size() > MAX_ARGUMENTS_LENGTH) {
    Trace("social: launch arguments longer than a game request's are ignored");
    return;
  }
  // Decoded twice because the arguments may be encoded twice: "request_ids%253D12" becomes
  // "request_ids%3D12", then "request_ids=12".
  const auto ids = RequestIds(UrlDecode(UrlDecode(args)));
  if (ids.empty() || !IsFacebookAuthenticated()) return;
  // The whole list is filled before the first request goes out. Otherwise an immediate first
  // answer would find every known request complete and send the invitation too early.
  for (const auto& id : ids) {
    FacebookResponse request;
    request.Id = id;
    s.pending.push_back(request);
  }
  // Copied: an answer given at once may start a new processing.
  const auto requests = s.pending;
  for (const auto& request : requests) s.extension->GraphRequest(request.Id);
}

void SocialManager::OnGraphAnswer(const GraphAnswer& answer) {
  auto& s = S();
  // Only reads, which carry no method, are handled; an answer naming a method such as the later
  // DELETE must not count as a request's content.
  if (!answer.method.empty() || s.pending.empty()) return;
  if (answer.json.size() > MAX_REQUEST_ANSWER_LENGTH) {
    Trace("social: a game request's answer is too long; it is dropped");
    return;
  }
  auto parsed = platform::codec::Json::Parse(answer.json, 8);
  if (!parsed || !parsed.Value().is_object()) {
    Trace("social: a game request's answer is no JSON object; it is dropped");
    return;
  }
  const auto& json = parsed.Value();
  const std::string id = platform::codec::Json::Get(json, "id", "");
  auto request = std::find_if(s.pending.begin(), s.pending.end(), [&](const auto& r) { return r.Id == id; });
  // An id that is not pending, such as a late answer for an earlier launch, is ignored.
  if (id.empty() || request == s.pending.end()) return;
  const std::string data = platform::codec::Json::Get(json, "data", "");
  // Returning here leaves the request incomplete, so the whole invitation is held back and not
  // just this entry.
  if (data.size() > MAX_REQUEST_DATA_LENGTH) {
    Trace("social: a game request carries data too long for a room link; it is dropped");
    return;
  }
  // A request whose date cannot be read stays incomplete: the invitation waits for it.
  auto date = utils::Utils::xsdDateTimeToDate(platform::codec::Json::Get(json, "created_time", ""));
  if (!date || !std::isfinite(*date)) {
    Trace("social: a game request's date does not read; the invitation waits");
    return;
  }
  request->DateTime = *date;
  request->Data = data;
  // Set together with the date and data, so a completed request always has a finite date to sort
  // by.
  request->Completed = true;
  SendInviteWhenAllRead();
}

void SocialManager::SendInviteWhenAllRead() {
  auto& s = S();
  // The empty check matters because all_of below is true for an empty list, and front would then
  // have no element.
  if (s.inviteSent || s.pending.empty()) return;
  if (!std::all_of(s.pending.begin(), s.pending.end(), [](const auto& r) { return r.Completed; })) return;
  // Set before the event is sent, so a repeated answer or a listener that leads back here cannot
  // send a second invitation.
  s.inviteSent = true;
  // Dates of 1000, 3000 and 2000 end up as 3000, 2000, 1000, and only the data of the first is
  // sent. Equal dates keep the order of the launch arguments.
  std::stable_sort(s.pending.begin(), s.pending.end(), FacebookResponse::NewerFirst);
  // Copied because a listener of the event may start a new launch processing, which clears the
  // pending list before the loop below is done.
  const auto requests = s.pending;
  Send(FacebookEvent::FACEBOOK_GAME_INVITE, requests.front().Data);
  // Each game request is consumed once.
  if (s.extension)
    for (const auto& request : requests) s.extension->GraphRequest(request.Id, "DELETE");
}

const std::vector<FacebookResponse>& SocialManager::PendingRequests() { return S().pending; }

// --- set-up ---

void SocialManager::SetExtension(std::shared_ptr<platform::services::ISocialLogin> extension) {
  // Must run while the old pointer is still held; after the move there is no way left to reach its
  // listeners.
  if (S().extension) S().extension->RemoveEventListenersOf(&LISTENER_TAG);
  S().extension = std::move(extension);
  // Both flags fall with the old extension, so Init has to run again to start the new one and
  // subscribe to it. The profile, friends and pending requests are kept.
  S().created = false;
  S().subscribed = false;
}

void SocialManager::Reset() {
  if (S().extension) S().extension->RemoveEventListenersOf(&LISTENER_TAG);
  // Assigning a fresh state also releases this class's share of the extension, which is why its
  // listeners are removed first.
  S() = State{};
  removeAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::social
