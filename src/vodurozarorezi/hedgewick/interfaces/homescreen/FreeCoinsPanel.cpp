// The free-coins panel: its rows, their countdowns, the video and the invitation.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FreeCoinsPanel.h"

#include "platform/core/Clock.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheelEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/shop/GiftsManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

using events::GenericEvent;
using panels::base::MessageBox;
using themes::HedgewickTheme;
using GreenButton = hedgewick::interfaces::buttons::GreenButton;

namespace {

HomescreenServices& Services() { return HomescreenServices::Current(); }

// Dates of the save (the invite cooldown) are epoch ms.
double Now() { return platform::core::Clock::Current().DateMs(); }

// Gives null when no Save hook is installed, so callers check the result before using it.
std::shared_ptr<save::HedgewickSave> LiveSave() { return Services().Save ? Services().Save() : nullptr; }

void SaveProfile() {
  if (Services().SaveProfile) Services().SaveProfile();
}

void SetRegular(bool value) {
  if (Services().SetRegularAppInBackgroundCycle) Services().SetRegularAppInBackgroundCycle(value);
}

}  // namespace

// Builds everything from bones of the armature: three green buttons, the titles, and an unseen tap
// area over each row. The rows then take their first state, and the "Back" bone gives the panel
// its size. With a null armature only the back colour is set and the members stay empty, which the
// later methods check for.
FreeCoinsPanel::FreeCoinsPanel(std::shared_ptr<platform::skeleton::Armature> panelArmature,
                               std::weak_ptr<IWheelHost> wheelHost)
    : InfoPanel("FreeCoinsPanel"), inner(std::move(panelArmature)), host(std::move(wheelHost)) {
  ChangeBackColor(INNER_BACK_COLOR);
  if (!inner) return;
  // The pose must be current before any bone is read, since buttons and titles take their places
  // from it.
  inner->UpdatePose();
  // The button is returned even if its bone is missing; it is then simply not placed.
  auto place = [this](const char* boneName, const std::string& text) {
    auto bone = inner->GetBone(boneName);
    auto button = std::make_shared<GreenButton>(text);
    if (bone) hedgewick::interfaces::buttons::ArmatureBones::PlaceCentered(button, *bone, false);
    return button;
  };
  wheelButton = place("SpinWheelButton", parts::Text("FreeCoins.Panel.SpinWheel"));
  adsButton = place("AdsButton", parts::Text("FreeCoins.Panel.WatchAd"));
  inviteButton = place("InviteFriendsButton", parts::Text("FreeCoins.Panel.InviteFriends"));
  // The video's amount is written from VIDEO_COINS, the same constant OnAdFinish pays, so the
  // label and the payout change together.
  const std::vector<std::tuple<const char*, std::string, const utils::TextFormat*>> rows = {
      {"SpinWheelTitle1", parts::Text("FreeCoins.Panel.SpinWheel.Title1"), &HedgewickTheme::UiWhiteCenterTextFormat},
      {"SpinWheelTitle2", parts::Text("FreeCoins.Panel.SpinWheel.Title2"), &HedgewickTheme::FreeCoinsGoldTitle},
      {"AdsTitle1", parts::Text("FreeCoins.Panel.WatchAd.Title1"), &HedgewickTheme::UiWhiteRightTextFormat},
      {"AdsTitle2", std::to_string(VIDEO_COINS), &HedgewickTheme::FreeCoinsGoldTitle},
      {"AdsTitle3", parts::Text("FreeCoins.Panel.WatchAd.Title3"), &HedgewickTheme::UiWhiteCenterTextFormat},
      {"InviteFriendsTitle1", parts::Text("FreeCoins.Panel.InviteFriends.Title1"),
       &HedgewickTheme::UiWhiteRightTextFormat},
      {"InviteFriendsTitle2", parts::Text("FreeCoins.Panel.InviteFriends.Title2"), &HedgewickTheme::FreeCoinsGoldTitle},
      {"InviteFriendsTitle3", parts::Text("FreeCoins.Panel.InviteFriends.Title3"),
       &HedgewickTheme::UiWhiteCenterTextFormat}};
  for (const auto& [boneName, text, format] : rows) {
    auto title = std::make_unique<utils::BoneTitle>(inner->GetBone(boneName), text, *format);
    title->AddFakeShadow();
    titles.push_back(std::move(title));
  }
  // Turns the bone's own display into the tap area of a row. Alpha 0 hides it while it keeps its
  // place and size. A row whose bone or display is missing gets a null button and so cannot be
  // tapped.
  auto over = [this](const char* boneName) -> std::shared_ptr<vodurozarorezi::buttons::BaseButton> {
    auto bone = inner->GetBone(boneName);
    if (!bone || !bone->Display()) return nullptr;
    bone->Display()->alpha = 0;
    auto button = std::make_shared<vodurozarorezi::buttons::BaseButton>(bone->Display(), false);
    // The listener keeps a plain pointer to its button, used only to tell the rows apart. A
    // shared_ptr here would make the button own itself through its listener and keep it alive.
    button->AddEventListener(
        GenericEvent::OBJECT_TAPPED, [this, row = button.get()](platform::core::Event&) { OnRowTapped(row); }, 0, this);
    return button;
  };
  wheelOver = over("SpinWheelOver");
  adsOver = over("AdsOver");
  inviteOver = over("InviteFriendsOver");
  SetWheelRowStatus();
  SetInviteRowStatus();
  if (auto h = host.lock()) {
    // Listens on the host's events and not on one wheel, so a wheel opened elsewhere refreshes
    // this row too.
    h->WheelEvents().AddEventListener(
        spinwheel::SpinWheelEvent::SPINWHEEL_COMPLETE,
        [this](platform::core::Event&) {
          if (auto* juggler = platform::tween::Juggler::getInstance()) {
            // Guarded by life, so a refresh still waiting when the panel is disposed is dropped.
            juggler->DelayCall(life.Guard([this] { SetWheelRowStatus(); }), WHEEL_ROW_DELAY_S)->SetOwner(life);
          } else {
            SetWheelRowStatus();
          }
        },
        0, this);
  }
  if (auto back = inner->GetBone("Back")) {
    // The box is measured first because the bone is removed right after; it sets both the panel's
    // size and the frame for the content.
    const auto box = utils::BoneTitle::BoxOfBone(*back);
    SetSize(box.width, box.height);
    AddContent(inner->Display(), box);
    inner->RemoveBone(back.get());
  }
}

FreeCoinsPanel::~FreeCoinsPanel() { Dispose(); }

// --- the rows' states ---

std::shared_ptr<components::UpgradingWidget> FreeCoinsPanel::MakeCountdown(double endTime, double length,
                                                                           const std::string& boneName,
                                                                           void (FreeCoinsPanel::*again)()) {
  // The countdown stands at the bone of the button it replaces. When it completes it calls
  // "again", the row refresh that made it, which drops the countdown and works out the row's state
  // anew.
  auto countdown = std::make_shared<components::UpgradingWidget>(endTime, length, 0, false,
                                                                 parts::Text("FreeCoins.Panel.Reloading"));
  if (auto bone = inner ? inner->GetBone(boneName) : nullptr)
    hedgewick::interfaces::buttons::ArmatureBones::PlaceCentered(countdown, *bone, false);
  countdown->AddEventListener(
      components::UpgradingWidget::COMPLETE, [this, again](platform::core::Event&) { (this->*again)(); }, 0, this);
  return countdown;
}

// Takes the member by reference in order to empty it: a null countdown is what the tap handlers
// and the CoolingDown getters read as "this row is ready".
void FreeCoinsPanel::DropCountdown(std::shared_ptr<components::UpgradingWidget>& countdown) {
  if (!countdown) return;
  countdown->RemoveEventListenersOf(this);
  countdown->Dispose();
  countdown.reset();
}

// Rebuilds the row from the gift's state each time: the old countdown goes first, then either the
// button is shown or a new countdown takes its place. It can therefore be called at any moment and
// as often as needed.
void FreeCoinsPanel::SetWheelRowStatus() {
  if (disposed) return;
  DropCountdown(wheelCountdown);
  const bool available = shop::GiftsManager::Is24HoursGiftAvailable();
  if (!available)
    wheelCountdown = MakeCountdown(shop::GiftsManager::Get24HoursGiftTimeLeft(), WHEEL_PERIOD_MS, "SpinWheelButton",
                                   &FreeCoinsPanel::SetWheelRowStatus);
  if (wheelButton) wheelButton->visible = available;
}

void FreeCoinsPanel::SetInviteRowStatus() {
  if (disposed) return;
  DropCountdown(inviteCountdown);
  auto save = LiveSave();
  const double next = save ? save->NextFacebookInviteRedeemTime : 0;
  // The comparison is strict, so the row is ready at the very end time. After an invitation at
  // time T the saved value is T + 900000: at T + 600000 the row still counts down, at T + 900000
  // the button is back. Without a save the end time is 0 and the button shows.
  const bool cooling = Now() < next;
  if (cooling)
    inviteCountdown =
        MakeCountdown(next, INVITE_COOLDOWN_MS, "InviteFriendsButton", &FreeCoinsPanel::SetInviteRowStatus);
  if (inviteButton) inviteButton->visible = !cooling;
}

// --- taps ---

void FreeCoinsPanel::OnRowTapped(const vodurozarorezi::buttons::BaseButton* row) {
  // Rows are told apart by address. A row that was not built is null and cannot match, because the
  // sender is an existing button.
  if (disposed) return;
  if (row == wheelOver.get()) OnWheelRow();
  if (row == adsOver.get()) OnVideoRow();
  if (row == inviteOver.get()) OnInviteRow();
}

void FreeCoinsPanel::OnWheelRow() {
  // A running countdown means the wheel is not due, so the tap is ignored.
  if (wheelCountdown) return;
  auto h = host.lock();
  auto wheel = h ? h->ShowSpinWheel() : nullptr;
  if (!wheel) {
    // Not due after all (taken meanwhile): the row shows its countdown.
    SetWheelRowStatus();
    return;
  }
  // Kept so that the listeners can be taken off, either by the first of the two events below or by
  // Dispose(). The row's refresh does not depend on them: it comes from the listener on the host's
  // events.
  listenedWheel = wheel;
  auto done = [this](platform::core::Event&) {
    if (listenedWheel) listenedWheel->RemoveEventListenersOf(this);
    listenedWheel.reset();
  };
  wheel->AddEventListener(spinwheel::SpinWheelEvent::SPINWHEEL_COMPLETE, done, 0, this);
  wheel->AddEventListener(spinwheel::SpinWheelEvent::SPINWHEEL_CLOSE, done, 0, this);
}

void FreeCoinsPanel::OnVideoRow() {
  // Checked before the device test, so the internet message also appears where no video could be
  // shown.
  if (!settings::StaticSettings::IsOnline()) {
    MessageBox::Show(parts::Text("Warning.InternetRequired"), MessageBox::ICON_TYPE_INTERNET);
    return;
  }
  // adListening blocks a second request while one video is still awaited.
  if (!utils::MobileVersion::MobileDevice() || adListening) return;
  ads = Services().Ads ? Services().Ads() : nullptr;
  if (!ads) return;
  // The regular background cycle stays off during the ad. Each way out has to switch it on again
  // through ResetAppCycle(): OnAdFinish at once or after a delay, or Dispose().
  SetRegular(false);
  if (adsOver && adsOver->display) adsOver->display->touchable = false;
  // Set before the request, because the ad may finish inside ShowInterstitialAd. StopAdListening()
  // has then already cleared the flag, and storing the returned number afterwards would leave the
  // panel waiting for a show that is over.
  adListening = true;
  ads->AddEventListener(
      app::services::IAdsManager::AD_FINISH, [this](platform::core::Event& e) { OnAdFinish(e); }, 0, this);
  ads->AddEventListener(
      app::services::IAdsManager::AD_STARTED, [this](platform::core::Event&) { OnAdStarted(); }, 0, this);
  const auto show = ads->ShowInterstitialAd(app::services::IAdsManager::VIDEO, PLACEMENT);
  // A ready ad may have come and gone during the call.
  if (adListening) adShow = show;
}

void FreeCoinsPanel::OnAdStarted() {
  if (disposed || !ads) return;
  // Only the first start counts, so the app is told once that it goes to the background. The
  // finish listener stays.
  ads->RemoveEventListener(app::services::IAdsManager::AD_STARTED, this);
  if (Services().AppInBackground) Services().AppInBackground();
}

// Unlocks the row and stops listening first, whatever the result. Then there are three outcomes:
// not shown restores the cycle at once, shown but left early only restores it after the delay, and
// watched to the end also pays.
void FreeCoinsPanel::OnAdFinish(platform::core::Event& e) {
  if (disposed) return;
  if (adsOver && adsOver->display) adsOver->display->touchable = true;
  StopAdListening();
  if (Services().AppInFront) Services().AppInFront();
  // With no ad on screen there is no return from it to wait for, so the cycle is restored
  // immediately.
  if (!app::services::IAdsManager::WasShown(e)) {
    ResetAppCycle();
    return;
  }
  // Only a video watched to its end pays; one left early pays nothing. Either way the regular
  // cycle comes back only after the return from the ad has been handled.
  if (app::services::IAdsManager::IsWatchedToEnd(e)) {
    analytics::Analytics::AddEventView("AdsWatched", "AdWatchedFreeCoinsPanel", "Ad Watched FreeCoinsPanel");
    if (auto save = LiveSave(); save && save->Shop) {
      // Coins are added before SaveCoins() so that the saved amount includes them.
      save->Shop->AddCoins(VIDEO_COINS);
      save->Shop->SaveCoins();
    }
    SaveProfile();
    MessageBox::Show(parts::Format("Shop.CoinsReceived", std::to_string(VIDEO_COINS)), MessageBox::ICON_TYPE_COINS);
  }
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    // If the panel is disposed during this wait the guarded call is dropped, but Dispose()
    // restores the cycle itself.
    juggler->DelayCall(life.Guard([this] { ResetAppCycle(); }), REGULAR_AFTER_AD_S)->SetOwner(life);
  } else {
    ResetAppCycle();
  }
}

// Clears the wait but keeps ads; adShow 0 means there is no show left to cancel.
void FreeCoinsPanel::StopAdListening() {
  if (ads) ads->RemoveEventListenersOf(this);
  adListening = false;
  adShow = 0;
}

// A tap passes the offline check, then the cooldown and device checks. A player who is not logged
// in gets the login and no invitation from this tap; ShowInviteFriendsPanel() can open it
// afterwards.
void FreeCoinsPanel::OnInviteRow() {
  if (parts::ShowOfflineMessageWhenOffline()) return;
  if (inviteCountdown || !utils::MobileVersion::MobileDevice()) return;
  const auto& authenticated = Services().IsFacebookAuthenticated;
  if (authenticated && authenticated()) {
    OpenInvitation();
  } else if (Services().LoginToFacebook) {
    Services().LoginToFacebook(true);
  }
}

void FreeCoinsPanel::ShowInviteFriendsPanel() {
  const auto& authenticated = Services().IsFacebookAuthenticated;
  // Called from outside a row tap, so it checks for itself that the panel is alive, the row is
  // ready and the player is logged in.
  if (disposed || inviteCountdown || !(authenticated && authenticated())) return;
  OpenInvitation();
}

void FreeCoinsPanel::OpenInvitation() {
  const auto& invite = Services().InviteFriends;
  if (!invite) return;
  // The answer may come long after the request; the guard drops it once the panel is disposed.
  invite(parts::Text("FreeCoins.Panel.InviteFriends.Facebook.Message"),
         parts::Text("FreeCoins.Panel.InviteFriends.Facebook.Title"),
         life.Guard([this](std::int32_t recipients) { OnInvited(recipients); }), [] {});
}

void FreeCoinsPanel::OnInvited(std::int32_t recipients) {
  if (disposed) return;
  // An invitation that reached nobody pays nothing, shows no success and starts no cooldown.
  if (recipients <= 0) return;
  // For example, 3 recipients pay 20 * 3 = 60 coins.
  const std::int32_t coins = COINS_PER_FRIEND * recipients;
  auto save = LiveSave();
  if (save && save->Shop) {
    save->Shop->AddCoins(coins);
    save->Shop->SaveCoins();
  }
  MessageBox::Show(parts::Format("Shop.CoinsReceived", std::to_string(coins)), MessageBox::ICON_TYPE_COINS);
  // The end of the cooldown is written before SaveProfile(), so payment and cooldown are stored
  // together, and before SetInviteRowStatus(), which reads it to swap the button for the
  // countdown.
  if (save) save->NextFacebookInviteRedeemTime = Now() + INVITE_COOLDOWN_MS;
  SaveProfile();
  SetInviteRowStatus();
  analytics::Analytics::AddEventView("FreeCoins", "OnFriendsInvited_" + std::to_string(recipients), "");
}

void FreeCoinsPanel::ResetAppCycle() { SetRegular(true); }

void FreeCoinsPanel::Dispose() {
  if (disposed) return;
  // Set before anything is released, so handlers that still fire during the teardown return at
  // once.
  disposed = true;
  life.End();
  ResetAppCycle();
  // A video still waiting to start is given up: it must not take the screen after the panel.
  if (ads && adListening && adShow != 0) ads->CancelShow(adShow);
  // Must follow the cancel above, since it zeroes adShow, and precede the reset of ads, since it
  // needs the manager to remove the listeners.
  StopAdListening();
  ads.reset();
  // The host may outlive the panel or already be gone; the weak pointer covers both.
  if (auto h = host.lock()) h->WheelEvents().RemoveEventListenersOf(this);
  if (listenedWheel) listenedWheel->RemoveEventListenersOf(this);
  listenedWheel.reset();
  for (auto& title : titles)
    if (title) title->Dispose();
  titles.clear();
  // The tap areas wrap displays of the armature's bones, so they are released before the armature.
  for (auto* row : {&wheelOver, &adsOver, &inviteOver}) {
    if (!*row) continue;
    (*row)->RemoveEventListenersOf(this);
    (*row)->Dispose();
    row->reset();
  }
  DropCountdown(wheelCountdown);
  DropCountdown(inviteCountdown);
  for (auto* button : {&wheelButton, &adsButton, &inviteButton}) {
    if (!*button) continue;
    (*button)->Dispose();
    button->reset();
  }
  if (inner) {
    inner->Display()->RemoveFromParent();
    inner->Dispose();
    inner.reset();
  }
  // The base is disposed last, once nothing of this panel hangs on it any more.
  InfoPanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
