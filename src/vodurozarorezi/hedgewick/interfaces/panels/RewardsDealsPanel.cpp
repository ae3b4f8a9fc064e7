// The after-stage offers.
#include "vodurozarorezi/hedgewick/interfaces/panels/RewardsDealsPanel.h"

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/ads/AdType.h"
#include "vodurozarorezi/hedgewick/ads/AdsEvent.h"
#include "vodurozarorezi/hedgewick/ads/AdsManager.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/shop/ShopRecommendationManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using ads::AdsEvent;
using ads::AdsManager;
using settings::StaticSettings;
using themes::HedgewickTheme;

// Ties the ad area and the deals list to bones of a pooled armature. Without the armature both
// stay null, which is why the ad handlers and Dispose test them before use.
RewardsDealsPanel::RewardsDealsPanel() : ShopFrame("RewardsDealsPanel") {
  content = ShopArt::Pooled(ARMATURE);
  if (!content) return;
  // The clock has to let go of the armature again before it returns to the pool; Dispose does
  // this.
  armature::AnimationClock::Current().Add(content);
  const auto box = ShopArt::BackBox(*content);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  buttons::ArmatureBones::Show(*content, "Back", false);

  auto& c = *content;
  adsTitle = ShopArt::Title(c, "AdsTtile", ShopArt::Text("RewardsDealsPanel.AdsTitle"),
                            HedgewickTheme::UiWhiteCenterShadowTextFormat);
  if (adsTitle) adsTitle->AddFakeShadow();
  // The amount in the text comes from the same setting that OnAdFinish pays, so the promise and
  // the payment agree.
  adsDescription = ShopArt::Title(
      c, "AdsDescription",
      ShopArt::Text("RewardsDealsPanel.AdsDescription", std::to_string(StaticSettings::AdsRewardDealsPanel)),
      HedgewickTheme::RewardCoinsTextFormat);
  if (adsDescription) adsDescription->AddFakeShadow(2, 2, 0x155E1D);
  dealsTitle = ShopArt::Title(c, "DealsTitle", ShopArt::Text("RewardsDealsPanel.DealsTitle"),
                              HedgewickTheme::UiWhiteCenterShadowTextFormat);

  if (auto over = c.GetBone("AdsOver"); over && over->Display()) {
    // The picture is made transparent, not hidden, because it still serves as the touch area of
    // the ad button.
    over->Display()->alpha = 0;
    adArea = std::make_shared<::vodurozarorezi::buttons::BaseButton>(over->Display(), false);
    adArea->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { OnAdTapped(); }, 0, this);
  }

  auto dealsBone = c.GetBone("DealsPlaceholder");
  const auto rect = dealsBone ? utils::BoneTitle::BoxOfBone(*dealsBone) : platform::display::Rectangle{};
  // Without the placeholder bone the list is still made, with zero size, and is not placed in the
  // armature.
  list = std::make_unique<InstantBuyItemsList>(DEALS_SHOWN, rect.width, rect.height,
                                               shop::ShopRecommendationManager::SortRandom);
  list->GetScrollContainer()->verticalScrollPolicy = platform::controls::ScrollPolicy::Off;
  list->GetScrollContainer()->SetSize(rect.width, rect.height);
  if (dealsBone) ShopArt::Place(list->GetScrollContainer(), c, "DealsPlaceholder", armature::ArmatureUtils::FIT_FULL);
}

RewardsDealsPanel::~RewardsDealsPanel() = default;

// Setting the mark again does no harm, so this can run at once, after a delay and once more from
// Dispose.
void RewardsDealsPanel::ResetAppCycle() {
  auto& services = ShopPanelServices::Current();
  if (services.SetRegularAppInBackgroundCycle) services.SetRegularAppInBackgroundCycle(true);
}

// The state moves from Ready to Waiting here, then in OnAdFinish to Paid or back to Ready. Taps
// count only in Ready, so one show at most is under way and none follows a payment.
void RewardsDealsPanel::OnAdTapped() {
  if (IsDisposed() || adState != AdState::Ready) return;
  auto& services = ShopPanelServices::Current();
  // The cycle is marked before the ad is asked for, since an ad that is ready goes to the
  // background within that call.
  if (services.SetRegularAppInBackgroundCycle) services.SetRegularAppInBackgroundCycle(false);
  pendingReset.Renew();  // a reset left from the last video must not land during this one
  // Cleared for each show, so that an earlier video's trip doesn't delay the reset after one that
  // never starts.
  sentToBackground = false;
  adState = AdState::Waiting;
  if (adArea && adArea->display) adArea->display->touchable = false;
  // Known before the call: an ad that is ready starts during it.
  show = AdsManager::NextShowId();
  // The facade reports shows asked for elsewhere too, so both handlers compare the show number
  // first. They are registered before the request, or the start of a ready ad would be missed.
  AdsManager::addEventListener(
      AdsEvent::AD_STARTED,
      [this](platform::core::Event& e) {
        if (AdsEvent::ShowIdOf(e) == show) OnAdStarted();
      },
      0, this);
  AdsManager::addEventListener(
      AdsEvent::AD_FINISH,
      [this](platform::core::Event& e) {
        if (AdsEvent::ShowIdOf(e) == show) OnAdFinish(e);
      },
      0, this);
  AdsManager::ShowInterstitialAd(NETWORKS, std::vector<std::string>{ads::AdType::VIDEO}, PLACEMENT);
}

void RewardsDealsPanel::StopListening() {
  AdsManager::removeEventListener(AdsEvent::AD_STARTED, this);
  AdsManager::removeEventListener(AdsEvent::AD_FINISH, this);
}

// The start is heard once per show. The flag it sets later decides whether the reset of the cycle
// has to wait.
void RewardsDealsPanel::OnAdStarted() {
  AdsManager::removeEventListener(AdsEvent::AD_STARTED, this);
  sentToBackground = true;
  if (ShopPanelServices::Current().AppInBackground) ShopPanelServices::Current().AppInBackground();
}

void RewardsDealsPanel::ResetAppCycleAfterReturn() {
  // The root's return from the background comes after a delay: a cycle marked regular before it
  // would rebuild the home screen, this panel with it.
  auto* juggler = platform::tween::Juggler::getInstance();
  // Without a trip to the background there is no return to wait for, and without a juggler nothing
  // could run the delayed call; both cases reset at once.
  if (!sentToBackground || !juggler) {
    ResetAppCycle();
    return;
  }
  // Two guards can drop the call: a new tap renews the pending reset, and Dispose ends the panel's
  // life. If a video ends and the area is tapped 0.3 s later, the reset due at 0.7 s does not run
  // during the new video.
  juggler->DelayCall(pendingReset.Guard(life.Guard([this] { ResetAppCycle(); })), RESET_CYCLE_DELAY_S)->SetOwner(life);
}

void RewardsDealsPanel::OnAdFinish(const platform::core::Event& e) {
  auto& services = ShopPanelServices::Current();
  if (services.AppInFront) services.AppInFront();
  StopListening();
  // Cleared for both outcomes, so that Dispose doesn't try to cancel a show that is already over.
  show = 0;
  if (adArea && adArea->display) adArea->display->touchable = true;
  // Nothing shown, or a video left before its end: nothing paid, the area can be tapped again.
  if (!AdsEvent::IsWatchedToEnd(e)) {
    adState = AdState::Ready;
    ResetAppCycleAfterReturn();
    return;
  }
  analytics::Analytics::AddEventView("AdsWatched", "AdWatchedRewardsDealsPanel", "Ad Watched RewardsDealsPanel");
  if (auto wallet = ShopPurchase::Wallet()) {
    wallet->AddCoins(StaticSettings::AdsRewardDealsPanel);
    wallet->SaveCoins();
  }
  ShopPanelServices::Save();
  base::MessageBox::Show(ShopArt::Text("Shop.CoinsReceived", std::to_string(StaticSettings::AdsRewardDealsPanel)),
                         base::MessageBox::ICON_TYPE_COINS);
  // Nothing sets the state back from Paid, so this panel object can't pay twice.
  adState = AdState::Paid;
  if (adArea) adArea->SetEnabled(false);
  ResetAppCycleAfterReturn();
}

// Ending the life first drops a delayed reset; the cycle is then marked regular directly, because
// no later call will do it. The listeners go before the show is cancelled, so a finish event
// raised by the cancelling can't reach a half-closed panel.
void RewardsDealsPanel::Dispose() {
  if (IsDisposed()) return;
  life.End();
  ResetAppCycle();
  StopListening();
  // A video asked for and not started is given up with the panel.
  if (show != 0) AdsManager::CancelShow(show);
  show = 0;
  // Taken off the clock while the panel still holds the armature, so that a pooled one isn't left
  // running.
  if (content) armature::AnimationClock::Current().Remove(content.get());
  if (list) list->Dispose();
  for (auto* text : {&adsTitle, &adsDescription, &dealsTitle})
    if (*text) (*text)->Dispose();
  if (adArea) {
    adArea->RemoveEventListenersOf(this);
    // The area is the pooled armature's own bone picture: it stays with the armature.
    adArea->display.reset();
    adArea->Dispose();
    adArea.reset();
  }
  ShopArt::GiveBack(content);
  InfoPanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
