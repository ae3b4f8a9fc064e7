// The user row: its texts, picture, star, chat and invite buttons.
#include "vodurozarorezi/hedgewick/interfaces/components/UserListRow.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

using buttons::ArmatureBones;

namespace {
// The last-seen date as stored (ms since the epoch in text); not a number when it is none.
double LastSeenDate(const std::string& text) {
  // Not-a-number stands for "no date", so that an unset date is not taken for 0, the epoch itself.
  if (text.empty()) return std::numeric_limits<double>::quiet_NaN();
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old error would
  // make a good date look bad.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "12x" stops at the x and is refused, as is a text where
  // nothing could be read.
  if (errno != 0 || end == text.c_str() || *end != '\0') return std::numeric_limits<double>::quiet_NaN();
  return value;
}

// A bone the art lacks is tolerated: the object is then left unplaced and the row works on without
// it.
void PlaceOn(const std::shared_ptr<platform::display::DisplayObject>& object, platform::skeleton::Armature& armature,
             const std::string& boneName) {
  auto bone = armature.GetBone(boneName);
  if (!bone || !object) return;
  ArmatureBones::PlaceCentered(object, *bone, true);
}
}  // namespace

std::string UserListRow::DisplayName(const users::UserInfo& info) {
  return info.Name.empty() ? "Guest" + info.Id : info.Name;
}

// A null user is replaced by an empty one, so user can be dereferenced everywhere below. Otherwise
// the row shares the caller's object and does not copy it. Without an armature the constructor
// ends early and the titles, avatar and buttons stay null.
UserListRow::UserListRow(std::shared_ptr<users::UserInfo> friendInfo)
    : user(friendInfo ? std::move(friendInfo) : std::make_shared<users::UserInfo>()),
      armature(buttons::BuiltArmature::Full(ARMATURE)) {
  if (!armature) return;
  AddChild(armature->Display());
  const auto& format = themes::HedgewickTheme::UserListRowTextFormat;
  // The order is fixed by the title accessors in the header, which read titles by index: 0 name, 1
  // level, 2 currency, 3 last seen.
  const std::pair<const char*, std::string> texts[4] = {
      {"PlayerName", DisplayName(*user)},
      {"PlayerLvl", WidgetText::Get("UserListRow.Level.Short", std::to_string(user->Lvl))},
      {"Currency", std::to_string(user->Currency)},
      {"LastSeen", utils::TimeString::GetTimeElapsed(LastSeenDate(user->LastSeen))}};
  for (int i = 0; i < 4; ++i)
    titles[i] = std::make_shared<utils::BoneTitle>(armature->GetBone(texts[i].first), texts[i].second, format);

  inviteButton = std::make_shared<buttons::GreenButton>(WidgetText::Get("UserListRow.Button.Invite"));
  inviteButton->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) {
    // The touchable flag doubles as the memory that the invitation was sent, so a further tap is
    // ignored here.
    if (!inviteButton || !inviteButton->touchable) return;
    events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED, user);
    DispatchEvent(tapped);
    // The listener may have disposed the row, which resets inviteButton, hence the second test.
    if (inviteButton) inviteButton->touchable = false;  // one invitation per row
  });
  PlaceOn(inviteButton, *armature, "InviteBtn");
  avatar = std::make_shared<Avatar>(user);
  PlaceOn(avatar, *armature, "Image");

  // The star flips at once, without waiting for an answer from the service. The service function
  // is optional; if it is not set, just the picture changes.
  starOn = InPlace("StarOn", [this] {
    ShowStar(false);
    if (auto& remove = ComponentServices::Current().RemoveFriend) remove(user);
  });
  starOff = InPlace("StarOff", [this] {
    ShowStar(true);
    // Written to the shared user before AddFriend receives it, so the service and every other
    // holder of this object see the changed flag.
    user->Registered = false;
    if (auto& add = ComponentServices::Current().AddFriend) add(user);
  });
  sendMessage = InPlace("SendMessage", [this] {
    // The panel title uses the same name as the row, so a nameless user with id 42 is addressed as
    // "Guest42".
    if (auto& show = ComponentServices::Current().ShowNewMessagePanel)
      show(WidgetText::Get("MessagesManager.ChatWith", DisplayName(*user)), 0, user->Id);
  });
  auto& isFriend = ComponentServices::Current().IsFriend;
  // Starts with the star off when no IsFriend function is set.
  ShowStar(isFriend && isFriend(user->Id));
}

UserListRow::~UserListRow() { Release(); }

// Makes the bone's own display tappable where it stands instead of adding a new object. Returns
// null if the bone or its display is missing, so callers must test the result. It uses armature
// unchecked and therefore belongs after the constructor's null test.
std::shared_ptr<vodurozarorezi::buttons::BaseButton> UserListRow::InPlace(const std::string& boneName,
                                                                          std::function<void()> onTap) {
  auto bone = armature->GetBone(boneName);
  if (!bone || !bone->Display()) return nullptr;
  auto button = std::make_shared<vodurozarorezi::buttons::BaseButton>(bone->Display(), false);
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED,
                           [onTap = std::move(onTap)](platform::core::Event&) { onTap(); });
  return button;
}

// The visible bone is the row's record of the star state; there is no separate flag to keep in
// step.
bool UserListRow::Starred() const { return armature && ArmatureBones::IsShown(*armature, "StarOn"); }

// Switches both bones together, so that one star shows and takes taps while its opposite is
// hidden.
void UserListRow::ShowStar(bool on) {
  if (!armature) return;
  ArmatureBones::Show(*armature, "StarOn", on);
  ArmatureBones::Show(*armature, "StarOff", !on);
}

// Runs from Dispose and again from the destructor; null members are skipped. Listeners are removed
// first because they capture this, and the buttons and titles go before the armature whose bones
// they were made from.
void UserListRow::Release() {
  if (inviteButton) {
    inviteButton->RemoveAllEventListeners();
    inviteButton->Dispose();
    inviteButton.reset();
  }
  for (auto* button : {&starOn, &starOff, &sendMessage}) {
    if (*button) {
      (*button)->RemoveAllEventListeners();
      (*button)->Dispose();
    }
    button->reset();
  }
  for (auto& title : titles) {
    platform::core::DisposeAndReset(title);
  }
  platform::core::DisposeAndReset(avatar);
  armature::ArmatureRelease::Release(armature);
}

void UserListRow::Dispose() {
  if (IsDisposed()) return;
  Release();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
