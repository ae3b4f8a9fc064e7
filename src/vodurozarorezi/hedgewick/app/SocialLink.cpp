/*
 * Fills the SocialServices table with callbacks that tie the social panels to the wallet, the back
 * office, the tickers and the message boxes, and hands the messages manager to the profile manager
 * and the widgets. Callbacks that need the root look it up when they run and do nothing, or answer
 * false, when it is gone. Withdraw empties the table, takes the messages manager away from the
 * profile manager and resets it.
 */
#include "vodurozarorezi/hedgewick/app/SocialLink.h"

#include "platform/core/Trace.h"
#include "platform/services/local/LocalGeolocation.h"
#include "platform/services/local/LocalServiceSettings.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/backoffice/Friends.h"
#include "vodurozarorezi/backoffice/Messages.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/LaunchArguments.h"
#include "vodurozarorezi/hedgewick/app/LocalStandIns.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/interfaces/social/FriendsExplorerPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/social/MessagesManager.h"
#include "vodurozarorezi/hedgewick/interfaces/social/SocialServices.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/shop/ShopManager.h"
#include "vodurozarorezi/tickers/Tickers.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

namespace vodurozarorezi::hedgewick::app {

using interfaces::social::MessagesManager;
using interfaces::social::SocialServices;

namespace {

Hedgewick* Root() { return Hedgewick::getInstance(); }

// Without the global factory the text is dropped and no box is made.
void ShowBox(const std::string& text, std::int32_t iconType) {
  if (assets::GlobalAsset::GlobalFactory) interfaces::panels::base::MessageBox::Show(text, iconType);
}

}  // namespace

void SocialLink::Install(Hedgewick& root, LocalStandIns* standIns) {
  auto& s = SocialServices::Current();
  // Starting from an empty table means a repeated Install keeps no callback of an earlier one,
  // such as a geolocation maker when standIns is null this time.
  s = {};
  s.IsHomescreenReady = [] {
    auto* r = Root();
    return r && r->HomeScreenMain && r->HomeScreenMain->IsHomescreenAnimationCompleted();
  };
  s.UpdateEmailInboxWidget = [](std::int32_t unread) {
    // The host is read when the count changes, not at Install, so it may be set or replaced later.
    if (auto* host = userprofile::ProfileManagerServices::Current().Host) host->UpdateEmailInboxWidget(unread);
  };
  s.SetRegularAppInBackgroundCycle = [](bool regular) {
    if (auto* r = Root()) r->IsRegularAppInBackgroundCycle = regular;
  };
  s.ListenPrivateMatchManager = [](const std::string& roomId, std::shared_ptr<users::UserInfo> user) {
    if (auto* r = Root()) r->ListenPrivateMatchManager(roomId, std::move(user));
  };
  // Only a game link or a share link with a valid room id opens a room.
  s.OpenInvitation = [](const std::string& payload) {
    const std::string room = LaunchArguments::RoomIdOfLink(payload);
    // A payload without a room id and one with a malformed id end the same way: an error box, and
    // the root is never asked to listen.
    if (room.empty() || !LaunchArguments::IsValidRoomId(room)) {
      ShowBox(interfaces::components::WidgetText::Get("MessagePanelBase.InvalidInvitation"),
              interfaces::panels::base::MessageBox::ICON_TYPE_INTERNET);
      return;
    }
    // The payload yields only a room id, so no user goes with it.
    if (auto* r = Root()) r->ListenPrivateMatchManager(room, nullptr);
  };
  s.CreditCoins = [](std::int32_t amount) {
    auto* r = Root();
    if (!r || !r->Shop) return;
    r->Shop->AddCoins(amount);
    // Coins and diamonds have separate save calls, so each credit must be followed by the one for
    // its own currency.
    r->Shop->SaveCoins();
  };
  s.CreditDiamonds = [](std::int32_t amount) {
    auto* r = Root();
    if (!r || !r->Shop) return;
    r->Shop->AddDiamonds(amount);
    r->Shop->SaveDiamonds();
  };
  s.IsUserRegistered = [] {
    // HasInstance is asked first, so a missing profile simply counts as not registered.
    return userprofile::UserProfile::HasInstance() && userprofile::UserProfile::getInstance()->IsUserRegistered();
  };
  s.SendMessage = [](const std::string& to, std::int32_t kind, const std::string& payload) {
    backoffice::Messages::SendMessage(to, kind, payload);
  };
  s.GetClosestPlayers = [](double longitude, double latitude) {
    backoffice::Friends::GetClosestPlayers(longitude, latitude);
  };
  // Only the presence of standIns matters here. When it is null, MakeGeolocation stays the empty
  // function left by the reset above, and callers must test it before calling.
  if (standIns) {
    // The stand-in's fixed position from the build's settings; a new source for each wait.
    s.MakeGeolocation = []() -> std::shared_ptr<platform::services::IGeolocation> {
      return std::make_shared<platform::services::local::LocalGeolocation>(
          platform::services::local::LocalServiceSettings::FromBuild().geolocation);
    };
  }
  s.ShowMessageBox = [](const std::string& text, std::int32_t iconType) { ShowBox(text, iconType); };
  s.ShowMailTicker = [](const std::string& text) {
    const auto& factory = assets::GlobalAsset::GlobalFactory;
    // The icon may be null; the toast is requested all the same.
    auto icon = factory ? factory->GetTextureDisplay("Icons/MailIcon") : nullptr;
    // A std::logic_error from the ticker ends in a trace line and does not reach the code that
    // announced the mail. Other exceptions pass through.
    try {
      tickers::Tickers::getInstance()->ShowTicker(text, "Ticker_Homescreen", icon,
                                                  assets::GlobalAsset::MAIL_NOTIFICATION);
    } catch (const std::logic_error&) {
      platform::core::Trace("social: no home toast style yet; the invitation waits in the inbox");
    }
  };
  s.AddEventView = [](const std::string& category, const std::string& action, const std::string& label,
                      std::int32_t value) { analytics::Analytics::AddEventView(category, action, label, value); };
  (void)root;

  // The profile manager holds a plain pointer to the link, which is why Withdraw has to clear it.
  userprofile::ProfileManagerServices::Current().Messages = &MessagesManager::Link();
  auto& widgets = interfaces::components::ComponentServices::Current();
  widgets.AutoReadImportantMessage = [] { MessagesManager::AutoReadImportantMessage(); };
  widgets.ShowNewMessagePanel = [](const std::string& title, std::int32_t options, const std::string& userId) {
    MessagesManager::ShowNewMessagePanel(title, options, userId);
  };
}

void SocialLink::Withdraw() {
  SocialServices::Current() = {};
  auto& manager = userprofile::ProfileManagerServices::Current();
  // Cleared only while it still points to this link, so a messages service set by other code in
  // the meantime stays in place.
  if (manager.Messages == &MessagesManager::Link()) manager.Messages = nullptr;
  // Reset comes last, once neither the table nor the profile manager leads to the messages manager
  // through what was installed here.
  MessagesManager::Reset();
}

std::shared_ptr<popups::IPopUp> SocialLink::MakeFriendsExplorer() {
  // Null tells the caller that there is no explorer to show, because the global factory is not
  // there yet or is gone.
  if (!assets::GlobalAsset::GlobalFactory) return nullptr;
  return std::make_shared<interfaces::social::FriendsExplorerPanel>();
}

void SocialLink::ShowNewestUnreadMessage() { MessagesManager::ShowNewestUnreadMessage(); }

}  // namespace vodurozarorezi::hedgewick::app
