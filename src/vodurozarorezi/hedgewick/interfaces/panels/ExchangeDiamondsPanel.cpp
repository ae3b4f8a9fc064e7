// The coin exchange panel.
#include "vodurozarorezi/hedgewick/interfaces/panels/ExchangeDiamondsPanel.h"

#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using themes::HedgewickTheme;

// Shows a coin offer with its diamond price and turns a tap on the price into one of two outcomes.
// The constructor builds the armature, puts it on the animation clock and routes the button's tap
// to OnPriceTapped. That method reads the wallet at the moment of the tap and either reports
// completion or opens the diamonds shop. Dispose undoes the clock entry and the listener before
// the armature goes.
ExchangeDiamondsPanel::ExchangeDiamondsPanel(std::int32_t gold, std::int32_t diamonds)
    : ShopFrame(ShopArt::Text("ExchangeDiamondsPanel.Title"), "ExchangeDiamondsPanel"),
      goldValue(gold),
      diamondValue(diamonds) {
  content = ShopArt::Build(ARMATURE);
  if (!content) return;
  armature::AnimationClock::Current().Add(content);
  message = ShopArt::Title(*content, "Text", ShopArt::Text("ExchangeDiamondsPanel.Message"),
                           HedgewickTheme::UiBlackCenterTextFormat);
  value = ShopArt::Title(*content, "ValueText", std::to_string(goldValue), HedgewickTheme::BuyResourcesGoldTitle);
  if (value) value->AddFakeShadow(2, 2, 0x6E4700);
  priceButton = std::make_shared<buttons::DiamondButton>(diamondValue);
  priceButton->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event& e) {
        e.StopPropagation();
        OnPriceTapped();
      },
      0, this);
  if (auto bone = content->GetBone("UpgradeBtn")) buttons::ArmatureBones::PlaceCentered(priceButton, *bone, true);
  // The box gives both the panel's size and the content's place, so it is taken before the Back
  // bone is hidden below.
  const auto box = ShopArt::BackBox(*content);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  buttons::ArmatureBones::Show(*content, "Back", false);
}

ExchangeDiamondsPanel::~ExchangeDiamondsPanel() = default;

void ExchangeDiamondsPanel::OnPriceTapped() {
  if (IsDisposed()) return;
  auto wallet = ShopPurchase::Wallet();
  // A balance equal to the price is enough; with no wallet the tap leads to the shop as well.
  if (wallet && wallet->TotalCurrentDiamonds >= diamondValue) {
    // Holds the panel until the dispatch returns, since a listener may close it and drop the last
    // other reference.
    auto keep = shared_from_this();
    events::GenericEvent completed(events::GenericEvent::COMPLETED, goldValue);
    DispatchEvent(completed);
    return;
  }
  shop::ShopManager::ShowDiamondsShopPanel(0, 0);
}

void ExchangeDiamondsPanel::Dispose() {
  if (IsDisposed()) return;
  // Pairs with the Add in the constructor; the clock must let go before the armature is released.
  if (content) armature::AnimationClock::Current().Remove(content.get());
  if (priceButton) {
    priceButton->RemoveEventListenersOf(this);
    priceButton->Dispose();
    priceButton.reset();
  }
  for (auto* text : {&message, &value})
    if (*text) (*text)->Dispose();
  armature::ArmatureRelease::Release(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
