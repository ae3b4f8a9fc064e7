/*
 * Lists people to play with under three tabs and leaves to create a room when one is tapped, or
 * when the share area is. Friends and recent games come straight from the profile; the nearby tab
 * waits for a position, then for the back office. SelectTab stops whatever the old tab waits for
 * before Build fills a fresh container with a list or a status text. While a location prompt may
 * come, the application's regular background cycle is switched off, and each way out of the nearby
 * tab has to settle that flag. Close and Dispose end the waiting too.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/FriendsExplorerPanel.h"

#include <any>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/backoffice/Friends.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/social/SocialServices.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileType.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

using backoffice::Friends;
using components::WidgetText;
using platform::services::GeolocationEvent;
using themes::HedgewickTheme;
using userprofile::UserProfile;
using ::vodurozarorezi::events::BackOfficeEvent;

namespace {

// Keys of the delayed calls this panel owns; StopNearby cancels each by the same owner and key.
const std::string REQUEST_UPDATES = "requestUpdates";
const std::string RESTORE_CYCLE = "restoreCycle";

// Finds the armature nested in a bone. A missing armature, bone or child gives null, and MakeTab
// then makes no button.
std::shared_ptr<platform::skeleton::Armature> ChildOf(const std::shared_ptr<platform::skeleton::Armature>& armature,
                                                      const std::string& bone) {
  auto found = armature ? armature->GetBone(bone) : nullptr;
  auto* child = found ? found->ChildArmature() : nullptr;
  return child ? child->shared_from_this() : nullptr;
}

// Asks HasInstance first, so that callers get null when there is no profile and can show an empty
// list.
std::shared_ptr<UserProfile> Profile() { return UserProfile::HasInstance() ? UserProfile::getInstance() : nullptr; }

}  // namespace

FriendsExplorerPanel::FriendsExplorerPanel()
    : UpgradePanel(WidgetText::Get("FriendsExplorerPanel.Title"), "FriendsExplorerPanel") {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  inner = factory ? factory->BuildLightArmature(ARMATURE) : nullptr;
  // Without the art nothing else is built, not even the first tab's content.
  if (!inner) return;
  inner->UpdatePose();
  friendsButton = MakeTab("ButtonFriends", "FriendsExplorerPanel.Button.FriendList", Tab::Friends);
  nearbyButton = MakeTab("ButtonNearby", "FriendsExplorerPanel.Button.Nearby", Tab::Nearby);
  historyButton = MakeTab("ButtonHistory", "FriendsExplorerPanel.Button.RecentGames", Tab::RecentGames);
  // Marks the tab whose content Build makes at the end of this constructor.
  if (friendsButton) friendsButton->SetActive(true);
  if (auto bone = inner->GetBone("SmsText")) {
    smsText = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("FriendsExplorerPanel.SmsText"),
                                                 HedgewickTheme::UiWhiteLeftShadowTextFormat, true);
  }
  if (auto bone = inner->GetBone("SmsOver"); bone && bone->Display()) {
    bone->Display()->alpha = 0.004;  // invisible, yet it takes taps
    smsOver = std::make_shared<::vodurozarorezi::buttons::BaseButton>(bone->Display(), false);
    smsOver->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Share(); }, 0, this);
  }
  if (auto placeholder = inner->GetBone("MainPlaceHolder")) {
    // The content area is kept because ShowUsers, ShowStatus and PlaceContent lay out by it. It
    // must be known before the first Build; the placeholder itself is then hidden.
    area = utils::BoneTitle::BoxOfBone(*placeholder);
    buttons::ArmatureBones::Show(*inner, "MainPlaceHolder", false);
  }
  auto back = inner->GetBone("Back");
  // The "Back" bone sets the panel's size, or the bounds of the whole art if there is none. It is
  // measured before it is hidden.
  const auto box = back ? utils::BoneTitle::BoxOfBone(*back) : inner->Display()->GetBounds(nullptr);
  SetSize(box.width, box.height);
  AddContent(inner->Display(), box);
  if (back) buttons::ArmatureBones::Show(*inner, "Back", false);
  if (inner->GetAnimation().GetAnimationData(SHARE_ANIMATION)) {
    inner->GetAnimation().GotoAndPlay(SHARE_ANIMATION);
    // The clock holds the armature from here on; Dispose takes it off again before the art is
    // released.
    armature::AnimationClock::Current().Add(inner);
  }
  Build(Tab::Friends);
}

FriendsExplorerPanel::~FriendsExplorerPanel() = default;

// The tab is captured by value, so each button selects its own. The result is null when the art
// lacks the bone, which is why users of the three members test them.
std::shared_ptr<buttons::OnOffGreenButton> FriendsExplorerPanel::MakeTab(const std::string& bone,
                                                                         const std::string& key, Tab of) {
  auto child = ChildOf(inner, bone);
  if (!child) return nullptr;
  auto button = std::make_shared<buttons::OnOffGreenButton>(child, WidgetText::Get(key));
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this, of](platform::core::Event&) { SelectTab(of); }, 0, this);
  return button;
}

// Returns a reference to the member, which may hold null; a value other than Friends and Nearby
// gives the history button.
const std::shared_ptr<buttons::OnOffGreenButton>& FriendsExplorerPanel::TabButton(Tab of) const {
  switch (of) {
    case Tab::Friends: return friendsButton;
    case Tab::Nearby: return nearbyButton;
    default: return historyButton;
  }
}

// Switches tabs in a fixed order: highlight, stop the old tab, record the new one, build it.
void FriendsExplorerPanel::SelectTab(Tab next) {
  // Tapping the current tab does nothing, so a running search is not started again.
  if (IsDisposed() || next == tab) return;
  for (auto* button : {&friendsButton, &nearbyButton, &historyButton})
    if (*button) (*button)->SetActive(false);
  if (const auto& button = TabButton(next)) button->SetActive(true);
  // Must come before Build. Afterwards it would drop the geolocation source that BuildNearby has
  // just taken and set the cycle flag it has just cleared.
  StopNearby(true);
  tab = next;
  Build(next);
}

// Starts from an empty container each time, then fills it for the given tab. It does not change
// tab itself; SelectTab does that first, as the answers to a search compare against it.
void FriendsExplorerPanel::Build(Tab of) {
  RebuildContent();
  switch (of) {
    case Tab::Friends: {
      auto profile = Profile();
      // Without a profile an empty vector is passed, which leads to the same status text as a
      // profile with no friends.
      ShowUsers(profile ? profile->FriendsList() : std::vector<std::shared_ptr<users::UserInfo>>{},
                "FriendsExplorerPanel.FriendListEmpty");
      break;
    }
    case Tab::RecentGames: {
      auto profile = Profile();
      ShowUsers(profile ? profile->GetOrderedRecentPlayers() : std::vector<std::shared_ptr<users::UserInfo>>{},
                "FriendsExplorerPanel.NoRecentGames");
      break;
    }
    case Tab::Nearby: BuildNearby(); break;
  }
}

// --- the content ---

void FriendsExplorerPanel::ReleaseContent() {
  // The list listener captures this, so it is removed before the list is disposed. The status and
  // the list's scroll container were added to container, so container goes last.
  if (list) {
    list->RemoveEventListenersOf(this);
    list->Dispose();
    list.reset();
  }
  platform::core::DetachAndDispose(status);
  platform::core::DetachAndDispose(container);
}

// ShowUsers adds its list to the container made here, so this has to run before it.
void FriendsExplorerPanel::RebuildContent() {
  ReleaseContent();
  container = std::make_shared<platform::display::Sprite>();
  if (inner) inner->Display()->AddChild(container);
}

// The status text stands centred on the content area.
void FriendsExplorerPanel::PlaceContent() {
  if (!container) return;
  container->x = area.x;
  container->y = area.y;
  for (int i = 0; i < container->NumChildren(); ++i) {
    auto item = container->GetChildAt(i);
    const auto bounds = item->GetBounds(container.get());
    // Bounds are measured in the container's space, so the child's present offset is subtracted.
    // With an area 300 wide and a child 100 wide at bounds.x 20, x grows by 100 - 20 = 80, which
    // puts the left edge at 100 and leaves 100 free on both sides.
    item->x += (area.width - bounds.width) / 2 - bounds.x;
    item->y += (area.height - bounds.height) / 2 - bounds.y;
  }
}

// Needs a container without an old list or status, as left by RebuildContent. An empty vector
// shows the text for emptyKey instead of a list.
void FriendsExplorerPanel::ShowUsers(const std::vector<std::shared_ptr<users::UserInfo>>& users,
                                     const std::string& emptyKey) {
  if (users.empty()) {
    ShowStatus(emptyKey);
    return;
  }
  list = std::make_unique<components::UserList>(users, area.width);
  list->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event& e) {
        // The cast gives null for params of another type; a null user inside matching params is
        // turned away by Invite.
        if (const auto* user = std::any_cast<std::shared_ptr<users::UserInfo>>(&e.params)) Invite(*user);
      },
      0, this);
  const auto& scroll = list->GetScrollContainer();
  scroll->SetSize(area.width, area.height);
  container->AddChild(scroll);
  // The list fills the content area from its top; its layout centres the rows.
  container->x = area.x;
  container->y = area.y;
}

void FriendsExplorerPanel::ShowStatus(const std::string& key) {
  // A list is removed by renewing the whole container; if just an old status is there, it alone is
  // replaced. Either way the new text does not lie over old content.
  if (list) {
    RebuildContent();
  } else if (status) {
    platform::core::DetachAndDispose(status);
  }
  const auto& format = HedgewickTheme::UiBlackCenterTextFormat;
  status = std::make_shared<platform::display::TextField>(area.width, STATUS_HEIGHT, WidgetText::Get(key), format.font,
                                                          STATUS_FONT_SIZE, format.color);
  status->SetHAlign(platform::display::HAlign::Center);
  status->SetVAlign(platform::display::VAlign::Center);
  status->SetAutoScale(true);  // size 40 at most: a long text shrinks to fit
  // The text is added before PlaceContent runs, since that centres whatever children the container
  // has.
  if (container) container->AddChild(status);
  PlaceContent();
}

// --- the nearby tab ---

void FriendsExplorerPanel::BuildNearby() {
  // This text stands while a position or an answer is awaited, and is replaced when the search
  // ends.
  ShowStatus("FriendsExplorerPanel.FindingPlayer");
  const auto& make = SocialServices::Current().MakeGeolocation;
  auto source = make ? make() : nullptr;
  // With no usable source the search starts at once with 0, 0 in place of a position. No prompt
  // can come, so the regular cycle stays on.
  if (!source || !source->IsSupported()) {
    Search(0, 0);
    SetRegularCycle(true);
    return;
  }
  // A permission prompt sends the application to the background; that must not tear the panel down.
  SetRegularCycle(false);
  geolocation = source;
  geolocation->AddEventListener(
      GeolocationEvent::UPDATE,
      [this](platform::core::Event& e) {
        if (const auto* position = std::any_cast<platform::services::GeoPosition>(&e.params)) OnPosition(*position);
      },
      0, this);
  // Being denied at this point may mean refused before or not asked yet; the status stored in the
  // profile tells the two apart. Just in the second case is a change of permission listened for.
  if (geolocation->IsDenied()) {
    auto profile = Profile();
    if (profile && profile->GeoStatus == userprofile::GeolocationStatus::DENIED) {
      // Refused before: no prompt comes, so nothing is waited for.
      DropGeolocation();
      Search(0, 0);
      SetRegularCycle(true);
      return;
    }
    listeningPermission = true;
    geolocation->AddEventListener(
        GeolocationEvent::PERMISSION_CHANGED,
        [this](platform::core::Event& e) {
          const auto* denied = std::any_cast<bool>(&e.params);
          // An event without a bool counts as denied, so the tab goes on to search instead of
          // waiting for a position.
          OnPermissionChanged(denied ? *denied : true);
        },
        0, this);
  }
  auto request = [this] {
    // Tested when the call runs, as the panel may have been disposed or the source dropped in the
    // meantime.
    if (!IsDisposed() && geolocation) geolocation->RequestUpdates(UPDATE_INTERVAL_MS);
  };
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    // Owner and key let StopNearby cancel the request if the player leaves the tab before it runs.
    juggler->DelayCallKeyed(this, REQUEST_UPDATES, request, REQUEST_DELAY_S);
  } else {
    request();
  }
}

// Uses one position and no more: dropping the source clears geolocation, so a further update is
// stopped by the first test.
void FriendsExplorerPanel::OnPosition(const platform::services::GeoPosition& position) {
  if (IsDisposed() || !geolocation) return;
  DropGeolocation();
  Search(position.longitude, position.latitude);
  StoreGeoStatus(userprofile::GeolocationStatus::ACCEPTED);
  RestoreRegularCycleLater();
}

// Handles one answer to the prompt. A refusal drops the source and searches without a position; a
// grant keeps the source, so that OnPosition can start the search. In both cases the regular cycle
// comes back after a delay.
void FriendsExplorerPanel::OnPermissionChanged(bool denied) {
  if (IsDisposed() || !geolocation) return;
  geolocation->RemoveEventListeners(GeolocationEvent::PERMISSION_CHANGED);
  listeningPermission = false;
  if (denied) {
    DropGeolocation();
    Search(0, 0);
    StoreGeoStatus(userprofile::GeolocationStatus::DENIED);
  }
  RestoreRegularCycleLater();
}

// Asks the back office for the closest players and shows the answer. The listeners sit on the
// shared Friends dispatcher, not on an object of this panel, so they must be removed explicitly.
void FriendsExplorerPanel::Search(double longitude, double latitude) {
  const auto& services = SocialServices::Current();
  if (!services.IsUserRegistered || !services.IsUserRegistered()) return;  // the finding text stays
  // Clears the listeners of an earlier search, so that one answer is not handled twice.
  Friends::removeEventListenersOf(this);
  Friends::addEventListener(
      BackOfficeEvent::GET_CLOSEST_PLAYERS_SUCCESS,
      [this](platform::core::Event& e) {
        Friends::removeEventListenersOf(this);
        // An answer can arrive when the panel or the tab it was meant for is gone; it must not
        // replace another tab's content.
        if (IsDisposed() || tab != Tab::Nearby) return;
        const auto* users = std::any_cast<std::vector<std::shared_ptr<users::UserInfo>>>(&e.params);
        if (users && !users->empty()) {
          // Takes away the finding text, which ShowUsers would leave in place under a list that is
          // not empty.
          RebuildContent();
          ShowUsers(*users, "FriendsExplorerPanel.NoNearbyPlayers");
        } else {
          ShowStatus("FriendsExplorerPanel.NoNearbyPlayers");
        }
      },
      0, this);
  Friends::addEventListener(
      BackOfficeEvent::GET_CLOSEST_PLAYERS_FAILED,
      [this](platform::core::Event&) {
        Friends::removeEventListenersOf(this);
        if (!IsDisposed() && tab == Tab::Nearby) ShowStatus("FriendsExplorerPanel.NoNearbyPlayers");
      },
      0, this);
  // Called after the listeners are added, so an answer given during the call itself is not missed.
  if (services.GetClosestPlayers) services.GetClosestPlayers(longitude, latitude);
}

// The stored value is read by BuildNearby on a later visit: with DENIED there and the source still
// denied, it searches at once instead of waiting for a prompt.
void FriendsExplorerPanel::StoreGeoStatus(std::int32_t value) {
  auto profile = Profile();
  if (!profile) return;
  profile->GeoStatus = value;
  profile->Save(userprofile::SavePriorityType::LOW);
}

// Remembers whether this panel has cleared the flag, so that StopNearby sets it back just in that
// case. The memory is kept even if the service is absent.
void FriendsExplorerPanel::SetRegularCycle(bool regular) {
  cycleCleared = !regular;
  if (auto& set = SocialServices::Current().SetRegularAppInBackgroundCycle) set(regular);
}

// The call is keyed, so StopNearby can cancel it when the tab is left earlier; StopNearby or
// Dispose then deals with the flag. Without a juggler the flag is set at once.
void FriendsExplorerPanel::RestoreRegularCycleLater() {
  auto restore = [this] {
    if (!IsDisposed()) SetRegularCycle(true);
  };
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCallKeyed(this, RESTORE_CYCLE, restore, FLAG_RESTORE_DELAY_S);
  } else {
    restore();
  }
}

void FriendsExplorerPanel::DropGeolocation() {
  // Makes the method harmless when no source is held, so StopNearby can call it for any tab.
  if (!geolocation) return;
  geolocation->RemoveEventListenersOf(this);
  geolocation->RemoveEventListeners(GeolocationEvent::PERMISSION_CHANGED);
  geolocation->RequestUpdates(0);
  // Dropped from inside its own event, the source must outlive that dispatch: it goes with the
  // panel or with the next source dropped.
  droppedGeolocation = std::move(geolocation);
  listeningPermission = false;
}

// Ends what the nearby tab may be waiting for: the position, the two delayed calls and the back
// office's answer. With restoreCycle false the flag is left to the caller, since the delayed
// restore has been cancelled here as well.
void FriendsExplorerPanel::StopNearby(bool restoreCycle) {
  DropGeolocation();
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->RemoveDelayedCalls(this, REQUEST_UPDATES);
    juggler->RemoveDelayedCalls(this, RESTORE_CYCLE);
  }
  Friends::removeEventListenersOf(this);
  // The flag this tab cleared is set again now that nothing waits for a prompt.
  if (restoreCycle && cycleCleared) SetRegularCycle(true);
}

// --- leaving ---

void FriendsExplorerPanel::Invite(const std::shared_ptr<users::UserInfo>& user) {
  if (IsDisposed() || !user) return;
  LeaveToCreateRoom(user);
}

// A null user asks for a room without a chosen player.
void FriendsExplorerPanel::Share() {
  if (IsDisposed()) return;
  LeaveToCreateRoom(nullptr);
}

void FriendsExplorerPanel::LeaveToCreateRoom(std::shared_ptr<users::UserInfo> user) {
  // Set before Close, so that Dispose knows to leave the cycle flag to the room's panel.
  leavingToCreateRoom = true;
  // The room's panel comes once this one has gone; the call belongs to nobody, as the panel ends now.
  auto open = [user] {
    if (auto& listen = SocialServices::Current().ListenPrivateMatchManager) listen("", user);
  };
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    // DelayCall takes no owner here, so the RemoveByOwner in Dispose does not cancel it. The
    // lambda captures the user and not this, so it can run once the panel is gone.
    juggler->DelayCall(open, ROOM_DELAY_S);
  } else {
    open();
  }
  Close();
}

// Stops the waiting at once, so that no late answer changes the panel while it closes. The cycle
// flag is left alone here and settled in Dispose.
void FriendsExplorerPanel::Close() {
  if (IsDisposed()) return;
  StopNearby(false);
  UpgradePanel::Close();
}

// Settles the cycle flag, cancels delayed calls, then takes down buttons, texts and content before
// the art they belong to. The base comes near the end, as the guard above relies on its disposed
// state.
void FriendsExplorerPanel::Dispose() {
  if (IsDisposed()) return;
  // A room's panel sets the flag itself.
  const bool restore = !leavingToCreateRoom;
  // Passes false because the next line decides about the flag by whether a room is being opened.
  StopNearby(false);
  if (restore) SetRegularCycle(true);
  // Catches delayed calls owned by this panel beyond the two that StopNearby removes by key.
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  for (auto* button : {&friendsButton, &nearbyButton, &historyButton}) {
    if (*button) {
      (*button)->RemoveEventListenersOf(this);
      (*button)->Dispose();
    }
    button->reset();
  }
  if (smsOver) {
    smsOver->RemoveEventListenersOf(this);
    smsOver->Dispose();
    smsOver.reset();
  }
  if (smsText) smsText->Dispose();
  smsText.reset();
  ReleaseContent();
  // The clock is given the raw pointer, so this has to happen while inner still holds the
  // armature.
  if (inner) armature::AnimationClock::Current().Remove(inner.get());
  armature::ArmatureRelease::Release(inner);
  UpgradePanel::Dispose();
  // StopNearby above may just have moved the source here, so it is let go last, after the rest of
  // the panel has been taken down.
  droppedGeolocation.reset();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
