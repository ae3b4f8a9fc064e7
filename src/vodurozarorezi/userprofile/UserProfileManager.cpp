// The profile manager: registration, the cloud fetch, Facebook, the inbox link and push.
#include "vodurozarorezi/userprofile/UserProfileManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/codec/AmfValue.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/events/UserProfileEvent.h"

namespace vodurozarorezi::userprofile {

namespace {

using events::BackOfficeEvent;
using events::UserProfileEvent;

std::shared_ptr<UserProfileManager>& Instance() {
  static std::shared_ptr<UserProfileManager> instance;
  return instance;
}

// Both services are looked up at each use instead of being kept, and either may be null.
IBackOffice* BackOffice() { return ProfileServices::Current().BackOffice; }
ISocialManager* Social() { return ProfileServices::Current().Social; }

std::string Lower(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char may hold for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

double Now() { return platform::core::Clock::Current().DateMs(); }

// A cloud answer read as a user record: its save must be a game save (or none), and its key is
// the current user's whatever it says.
CloudAnswer ReadCloudRecord(const platform::codec::AmfValue& value, const std::string& userId,
                            const ProfileManagerServices& services) {
  // An empty answer is a definite one, the cloud holds no save, so it must not be reported as
  // Failed: that status makes the identity's uploads wait.
  if (value.IsNullish()) return {CloudAnswer::Status::NoSave, nullptr};
  auto record = value.As<UserProfileData>();
  // A record without GameData is accepted. One whose GameData cannot be read as a game save counts
  // as Failed, so it is neither handed to the host nor treated as a known cloud state.
  if (!record || (record->GameData && !services.ReadGameSave(*record->GameData))) {
    platform::core::Trace("profile: the cloud answer is no user record; ignored");
    return {CloudAnswer::Status::Failed, nullptr};
  }
  record->soName = UserProfileData::KeyOf(userId);
  return {CloudAnswer::Status::Received, record};
}

}  // namespace

// --- instance

std::shared_ptr<UserProfileManager> UserProfileManager::getInstance() {
  if (!Instance()) Instance() = std::make_shared<UserProfileManager>();
  return Instance();
}

void UserProfileManager::DropInstance() { Instance().reset(); }

UserProfileManager::UserProfileManager()
    : services(ProfileManagerServices::Current()), profile(UserProfile::getInstance()) {
  // Attach uses both services and profile, so it runs in the body, after the members are
  // initialised.
  Attach();
}

UserProfileManager::~UserProfileManager() { Detach(); }

// Each listener is registered with this as its owner, which is how Detach finds it again. The
// lambdas hold a plain pointer to the manager, so a new listener needs the same owner, or it could
// be called after the manager is gone.
void UserProfileManager::Attach() {
  using platform::core::Event;
  if (auto* backOffice = BackOffice()) {
    backOffice->AddEventListener(
        BackOfficeEvent::REGISTER_USER_SUCCESS, [this](Event& e) { OnRegistration(e, true); }, 0, this);
    backOffice->AddEventListener(
        BackOfficeEvent::REGISTER_USER_FAILED, [this](Event& e) { OnRegistration(e, false); }, 0, this);
    backOffice->AddEventListener(
        BackOfficeEvent::GAME_DATA_GET_SUCCESS,
        [this](Event& e) {
          const auto* reply = e.Params<events::GameDataReply>();
          // The match with the running fetch is checked before the value is read, so a stale
          // answer is not even decoded, and the record gets the key of the user the fetch was
          // started for.
          if (reply && IsCurrentFetch(*reply)) OnCloudAnswer(ReadCloudRecord(reply->value, fetchUserId, services));
        },
        0, this);
    backOffice->AddEventListener(
        BackOfficeEvent::GAME_DATA_GET_ERROR,
        [this](Event& e) {
          const auto* reply = e.Params<events::GameDataReply>();
          if (reply && IsCurrentFetch(*reply)) OnCloudAnswer({CloudAnswer::Status::Failed, nullptr});
        },
        0, this);
    backOffice->AddEventListener(
        BackOfficeEvent::INBOX_GET_MESSAGES_SUCCESS, [this](Event&) { OnGetInboxMessagesCompleted(); }, 0, this);
  }
  profile->AddEventListener(
      UserProfileEvent::USER_PROFILE_CHANGED, [this](Event& e) { OnUserProfileChanged(e); }, 0, this);
  profile->AddEventListener(
      UserProfileEvent::USER_PROFILE_REGISTERED, [this](Event& e) { OnUserProfileChanged(e); }, 0, this);
  if (auto* link = services.NotificationsClient) {
    link->AddEventListener(
        INotificationsClient::NOTIFY_INBOX_MESSAGE,
        [this](Event& e) {
          if (const auto* message = e.Params<std::shared_ptr<InboxMessage>>()) OnInboxMessageReceived(*message);
        },
        0, this);
    link->AddEventListener(
        INotificationsClient::CONNECTED, [link](Event&) { link->SignIn(); }, 0, this);
  }
  // Everything below is for mobile only; listeners needed on other platforms must be added above
  // this line.
  if (!services.IsMobile()) return;
  if (auto* social = Social()) {
    social->Init(services.FacebookAppId);
    social->AddEventListener(
        ISocialManager::LOGGED_IN, [this](Event&) { OnFacebookLoggedIn(); }, 0, this);
  }
  if (auto* push = services.Push) {
    push->AddEventListener(
        IPushNotificationManager::COMPLETE, [this](Event&) { OnPushNotificationsRegistered(); }, 0, this);
    push->AddEventListener(
        IPushNotificationManager::RESUMED_FROM_NOTIFICATION, [this](Event& e) { OnResumedFromNotification(e); }, 0,
        this);
  }
}

// Removal goes by owner, so it also covers the friends list listener that OnFacebookLoggedIn adds
// after Attach.
void UserProfileManager::Detach() {
  if (auto* backOffice = BackOffice()) backOffice->RemoveEventListenersOf(this);
  if (profile) profile->RemoveEventListenersOf(this);
  if (auto* link = services.NotificationsClient) link->RemoveEventListenersOf(this);
  if (auto* social = Social()) social->RemoveEventListenersOf(this);
  if (auto* push = services.Push) push->RemoveEventListenersOf(this);
}

// Runs the call through the Delay service if one is set, else through the juggler. With neither,
// the call runs at once, before Later returns, whatever the number of seconds.
void UserProfileManager::Later(double seconds, std::function<void()> call) {
  auto guarded = life.Guard(std::move(call));
  if (services.Delay) {
    services.Delay(seconds, std::move(guarded));
  } else if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCall(std::move(guarded), seconds);
  } else {
    guarded();
  }
}

// --- registration

std::string UserProfileManager::CultureFor(const std::string& lang) {
  const std::string lower = Lower(lang);
  // The whole lowered text must match an entry, as no region is cut off: "FR" is looked up as
  // "fr", but "en-US" as "en-us". Whatever is not listed becomes "en".
  return std::find(SupportedLangs.begin(), SupportedLangs.end(), lower) != SupportedLangs.end() ? lower : "en";
}

// Sends the current identity to the back office; the answer comes back through OnRegistration.
// When nothing can be sent, the host is told to go on offline, unless the caller asked for the
// callback to be ignored.
void UserProfileManager::RegisterUser(bool ignoreRegisterUserCallback) {
  if (services.IsMobile() && !services.IsNetworkReachable()) {
    // Offline, the pending identity change is dropped here, because OnRegisterSuccess, which
    // otherwise clears it, will not run for this call.
    IsProfileChangePending = false;
    if (!ignoreRegisterUserCallback && services.Host) services.Host->BackEndReady(true, {});
    return;
  }
  auto* backOffice = BackOffice();
  if (!backOffice) {
    // Without a back-office client the game plays offline, as with a refused registration.
    platform::core::Trace("profile: no back office is reachable; playing offline");
    if (!ignoreRegisterUserCallback && services.Host) Later(0, [this] { services.Host->BackEndReady(true, {}); });
    return;
  }
  const auto data = profile->UserGameData();
  // Stays empty both when there is no save and when it cannot be read. The request then carries
  // the device's language, 0 coins and level 1.
  const std::optional<GameSaveFacts> save = data ? services.ReadGameSave(*data) : std::nullopt;
  RegisterUserRequest request;
  request.bundleId = services.AppId;
  request.userId = profile->UserId();
  request.tokenId = "";
  request.culture = CultureFor(save && save->lang ? *save->lang : services.DeviceLanguage());
  request.currencyCount = save ? save->coins : 0;
  // Level 1 is also sent when the save has no experience value or there is no host to turn
  // experience into a level.
  request.playerLvl =
      save && save->experience && services.Host ? services.Host->GetLevelFromExperience(*save->experience) : 1;
  // A readable save shows that somebody has played here before; OnRegisterSuccess then skips the
  // first push request.
  if (save) IsNewUser = false;
  request.version = services.Version;
  request.stageId = 1;
  request.deviceId = profile->DeviceId;
  request.profileType = profile->CurrentProfileType;
  request.nickName = profile->CurrentUserInfo()->Name;
  if (auto* social = Social(); social && profile->IsFacebookProfile()) request.socialToken = social->AccessToken();
  latestRequest = backOffice->RegisterUser(request);
  // The flag is kept per request, since several registrations may be waiting at once with
  // different wishes.
  ignoreByRequest[latestRequest] = ignoreRegisterUserCallback;
}

void UserProfileManager::OnRegistration(const platform::core::Event& event, bool success) {
  const auto* reply = event.Params<events::RegisterUserReply>();
  if (!reply) return;
  auto found = ignoreByRequest.find(reply->requestId);
  // An id that is not in the map was answered already or was swept out by the answer to a later
  // request.
  if (found == ignoreByRequest.end()) return;
  const bool ignore = found->second;
  // Removes this request and those ordered before it. With 4, 5 and 6 waiting, the answer to 5
  // leaves only 6, and a late answer to 4 is no longer found.
  ignoreByRequest.erase(ignoreByRequest.begin(), std::next(found));
  // In that example the answer to 5 stops here, because 6 is the latest; it may describe an
  // identity that has since been replaced.
  if (reply->requestId != latestRequest) {
    platform::core::Trace("profile: the answer to an older registration is ignored");
    return;
  }
  // An ignored registration skips the success steps as well as the call to the host.
  if (ignore) return;
  if (success) {
    OnRegisterSuccess();
  } else if (services.Host) {
    services.Host->BackEndReady(true, {});
  }
}

void UserProfileManager::OnRegisterSuccess() {
  // InitNotificationsClient does nothing while the link is connected, so a link left from an
  // earlier registration is closed first.
  if (auto* link = services.NotificationsClient; link && link->IsConnected()) link->ForceClose();
  // This must precede InitNotificationsClient, which requires a registered user. It also sends the
  // event on which OnUserProfileChanged passes a stored push token to the back office.
  profile->SetIsUserRegistered(true);
  InitNotificationsClient();
  bool fetch = false;
  if (profile->IsFacebookProfile()) {
    if (auto* social = Social()) social->GetFriendsList();
    // Without a host the time is NAN, and a comparison with NAN is false, so only a pending
    // identity change then leads to a fetch.
    const double lastBackground = services.Host ? services.Host->LastAppInBackgroundTime() : NAN;
    fetch = IsProfileChangePending || Now() - lastBackground >= CloudGameDataMinimumDelay;
  } else if (auto* backOffice = BackOffice()) {
    backOffice->GetFriendsInfo();
  }
  // The host is told exactly once on either path: after a fetch by OnCloudAnswer, otherwise here
  // with an empty answer.
  if (fetch) {
    StartFetch();
  } else if (services.Host) {
    services.Host->BackEndReady(false, {});
  }
  // Cleared only now, because the fetch decision above reads it.
  IsProfileChangePending = false;
  if (services.IsAndroid() && IsNewUser) AskFirstTimeForPushNotificationToken();
}

// Starts a cloud fetch that ends with the first of three events: a matching answer, the time limit
// or a change of identity. The user id is remembered so that the answer can be checked against the
// identity it was asked for.
void UserProfileManager::StartFetch() {
  fetchPending = true;
  fetchUserId = profile->UserId();
  // The timer keeps its own attempt number. If fetch 2 starts while the timer of fetch 1 still
  // runs, that timer finds 1 instead of 2 and does nothing.
  const std::uint64_t attempt = ++fetchAttempt;
  Later(CLOUD_FETCH_LIMIT_S, [this, attempt] {
    if (fetchPending && attempt == fetchAttempt) OnCloudAnswer({CloudAnswer::Status::Failed, nullptr});
  });
  fetchRequest = BackOffice()->GetGameData();
}

bool UserProfileManager::IsCurrentFetch(const events::GameDataReply& reply) const {
  // An answer to an older fetch, or to one of another identity, is never taken for this one's.
  if (fetchPending && reply.requestId == fetchRequest && reply.userId == fetchUserId) return true;
  platform::core::Trace("profile: a cloud answer that is not the current identity's latest fetch is ignored");
  return false;
}

void UserProfileManager::OnCloudAnswer(CloudAnswer answer) {
  // The first outcome wins: an answer that comes after the time limit, or a limit that runs out
  // after the answer, stops here.
  if (!fetchPending) return;
  fetchPending = false;
  if (fetchUserId != profile->UserId()) return;  // the identity changed while the fetch ran
  // Until the cloud has told what it holds for this identity, nothing may be uploaded over it.
  profile->SetCloudSaveKnown(fetchUserId, answer.status != CloudAnswer::Status::Failed);
  // Only the host's notice is delayed; whether the cloud save is known is recorded at once, while
  // the status is still readable, as the answer is moved into the call here.
  Later(CLOUD_ANSWER_DELAY_S, [this, answer = std::move(answer)] {
    if (services.Host) services.Host->BackEndReady(false, answer);
  });
}

void UserProfileManager::OnUserProfileChanged(const platform::core::Event& event) {
  if (event.type == UserProfileEvent::USER_PROFILE_CHANGED) {
    // Set before RegisterUser, so that a successful registration of a Facebook identity fetches
    // its cloud save however recently the app was in the background.
    IsProfileChangePending = true;
    fetchPending = false;  // the answer to the previous identity's fetch is no longer wanted
    // The link was opened with the previous user's id; OnRegisterSuccess opens it again for the
    // new one.
    DisconnectNotificationsClient();
    RegisterUser();
  } else if (event.type == UserProfileEvent::USER_PROFILE_REGISTERED && !profile->PushNotificationToken.empty()) {
    if (auto* backOffice = BackOffice())
      backOffice->RegisterPushNotificationToken(services.AppId, profile->PushNotificationToken);
  }
}

// --- Facebook

void UserProfileManager::LoginToFacebook(bool showFreeCoinsPanel) {
  auto* social = Social();
  if (!services.IsMobile() || !social || social->IsFacebookAuthenticated()) return;
  if (services.Host) services.Host->SetIsRegularAppInBackgroundCycle(true);
  IsFacebookLoginPending = true;
  social->LoginToFacebook(services.FacebookPermissions);
  ShowFreeCoinsPanelInviteFriendsOption = showFreeCoinsPanel;
}

void UserProfileManager::LogOutFromFacebook() {
  if (!services.IsMobile()) return;
  // The upload comes before the logout because SaveOnline works only for a registered Facebook
  // profile, which the logout may end.
  profile->SaveOnline();
  if (auto* social = Social(); social && social->IsFacebookAuthenticated()) social->LogoutFromFacebook();
}

void UserProfileManager::OnFacebookLoggedIn() {
  auto* social = Social();
  social->AddEventListener(
      ISocialManager::FRIENDS_LIST_SUCCESS, [this](platform::core::Event&) { OnFacebookFriends(); }, 0, this);
  profile->FacebookName = social->FacebookName();
  profile->Save();
}

void UserProfileManager::OnFacebookFriends() {
  const auto friends = Social()->FacebookFriends();
  // An empty list changes nothing: friends already stored stay, and nothing is saved or requested.
  if (friends.empty()) return;
  for (const auto& facebookFriend : friends) {
    auto info = std::make_shared<users::UserInfo>();
    info->Id = facebookFriend.id;
    info->Name = facebookFriend.name;
    info->Lvl = 1;
    info->Country = "XX";
    info->Type = UserProfileType::FACEBOOK;
    // The level 1 and country "XX" are placeholders. Passing true asks AddFriend to ignore friends
    // already listed, so that known details are not replaced by them.
    profile->AddFriend(info, true);
  }
  // One save after the loop covers the whole list; the back office is then asked for the friends'
  // details.
  profile->Save();
  if (auto* backOffice = BackOffice()) backOffice->GetFriendsInfo();
}

// --- inbox

void UserProfileManager::InitNotificationsClient() {
  auto* link = services.NotificationsClient;
  if (!link || !profile->IsUserRegistered() || link->IsConnected()) return;
  link->Init(services.NotificationsServerAddress, services.NotificationsServerPort, profile->UserId(), 10000, false,
             20000);
}

void UserProfileManager::DisconnectNotificationsClient() {
  if (auto* link = services.NotificationsClient; link && link->IsConnected()) link->Disconnect();
}

void UserProfileManager::OnInboxMessageReceived(const std::shared_ptr<InboxMessage>& message) {
  if (!message) return;
  // This test must stay ahead of the range test below, so that a gift is handled here whatever its
  // type number.
  if (message->Type == InboxMessage::TYPE_SYSTEM_GIFT) {
    // The live link is not authenticated: a gift is only taken from the back office's list.
    UpdateMessages();
  } else if (message->Type < InboxMessage::TYPE_DECLINE_INVITE) {
    profile->AddMessageToInbox(message);
    if (services.Messages) services.Messages->ShowMessage(message);
  } else if (message->Type == InboxMessage::TYPE_DECLINE_INVITE) {
    if (services.Messages) services.Messages->NotifyDecline(message->FromUserId);
  }
}

void UserProfileManager::UpdateMessages() {
  if (auto* backOffice = BackOffice()) backOffice->GetMessages();
}

void UserProfileManager::OnGetInboxMessagesCompleted() {
  // The unread count needs a home screen that is ready, but a message waiting to be opened is
  // tried in either case.
  if (services.Host && services.Host->IsHomescreenReady() && services.Messages)
    services.Host->UpdateEmailInboxWidget(services.Messages->GetUnreadMessagesCount());
  DisplayInokeMessage();
}

void UserProfileManager::DisplayInokeMessage() {
  auto* host = services.Host;
  if (!host) return;
  const std::string id = host->InvokeMessageId();
  if (host->IsHomescreenReady() && !id.empty() && services.Messages) services.Messages->ShowMessageById(id);
  // The id is cleared whether or not the message was shown, so one notification opens its message
  // at most once.
  host->SetInvokeMessageId("");
}

void UserProfileManager::OnResumedFromNotification(const platform::core::Event& event) {
  const auto* payload = event.Params<std::string>();
  // A missing payload is turned into an error result, so it takes the same way out as text that
  // cannot be parsed.
  auto json = payload ? platform::codec::Json::Parse(*payload)
                      : platform::core::Result<nlohmann::json>(platform::core::Error{"no payload", 0});
  if (!json) {
    platform::core::Trace("profile: a notification payload that is no JSON is ignored");
    return;
  }
  const nlohmann::json& root = json.Value();
  std::string id;
  // iOS has messageId at the top level of the payload; elsewhere it is looked for inside "extras".
  if (services.IsIOS()) {
    id = platform::codec::Json::Get(root, "messageId", "");
  } else if (root.is_object() && root.contains("extras")) {
    id = platform::codec::Json::Get(root["extras"], "messageId", "");
  }
  // The id is only stored here; DisplayInokeMessage uses it when the inbox list next arrives. A
  // payload without an id leaves an earlier one in place.
  if (!id.empty() && services.Host) services.Host->SetInvokeMessageId(id);
}

// --- push

void UserProfileManager::AskFirstTimeForPushNotificationToken() {
  if (!profile->IsUserRegistered()) return;
  // InitPushNotificationManager returns early unless this is set, so it must come first.
  profile->RequestedPushNotifications = true;
  if (services.IsIOS() && services.Host) {
    services.Host->SetIsPushNotificationRequestPending(true);
    services.Host->SetIsRegularAppInBackgroundCycle(false);
  }
  InitPushNotificationManager();
}

// Does nothing until push was requested once, so it can be called without causing a first request
// by itself. Completion is handled in OnPushNotificationsRegistered.
void UserProfileManager::InitPushNotificationManager() {
  auto* push = services.Push;
  if (!push || !services.IsMobile() || !profile->RequestedPushNotifications) return;
  push->InitPushService(services.IsAndroid() ? services.AndroidGCMId : "");
  push->RegisterNotifications();
}

void UserProfileManager::OnPushNotificationsRegistered() {
  // Tested before the new token is stored, as an empty stored token is what marks a first
  // registration.
  if (profile->PushNotificationToken.empty()) Later(ENGAGEMENT_DELAY_S, [this] { ScheduleEngagementNotifications(); });
  // A registration that failed brings no token: the stored one still reaches this device.
  const std::string token = services.Push ? services.Push->TokenId() : "";
  if (!token.empty()) profile->PushNotificationToken = token;
  if (auto* backOffice = BackOffice(); backOffice && !profile->PushNotificationToken.empty())
    backOffice->RegisterPushNotificationToken(services.AppId, profile->PushNotificationToken);
  // LOW stores the token without stamping LastSaveDate, so a new token does not make the game save
  // look newer.
  profile->Save(SavePriorityType::LOW);
}

void UserProfileManager::ScheduleEngagementNotifications() {
  auto* local = services.LocalNotifications;
  if (!local) return;
  for (const auto& engagement : ENGAGEMENT_NOTIFICATIONS) {
    const std::string key = "Local.Notification.Engagement." + std::to_string(engagement.id);
    // The hours count from now, in milliseconds: 24 hours give 24 * 3600000 = 86400000. An id of 3
    // would take its texts from "Local.Notification.Engagement.3.Title" and the matching
    // ".Message".
    local->RegisterLocalNotification(engagement.id, Now() + engagement.hours * 3600000.0, services.Text(key + ".Title"),
                                     services.Text(key + ".Message"));
  }
}

}  // namespace vodurozarorezi::userprofile
