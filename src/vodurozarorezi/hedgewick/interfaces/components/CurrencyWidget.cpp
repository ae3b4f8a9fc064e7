// The counter: its title, the count and the tap.
#include "vodurozarorezi/hedgewick/interfaces/components/CurrencyWidget.h"

#include <cmath>

#include "platform/core/Dispose.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/components/SharedArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

// Shows one currency total on a panel armature that it may share with another counter. The
// currency type picks the bone prefix, "Gold" or "Gem", and through it the tap area, title and
// icon bones. A new total goes through UpdateTotalCurrency, which tweens count and redraws the
// title by ShowCount on each step. The constructor takes one hold on the armature and Release
// gives it back once, from Dispose or the destructor, whichever comes first.
CurrencyWidget::CurrencyWidget(std::shared_ptr<platform::skeleton::Armature> panel, std::int32_t type,
                               std::int32_t total)
    : armature(std::move(panel)),
      currencyType(type),
      prefix(type == CURRENCY_COINS ? "Gold" : "Gem"),
      totalCurrency(total),
      count(total) {
  if (!armature) return;
  SharedArmature::Hold(armature.get());
  if (auto over = armature->GetBone(prefix + "Over"); over && over->Display()) {
    // The bone's display serves as a tap area and is not meant to be seen.
    over->Display()->alpha = 0;
    overBtn = std::make_shared<vodurozarorezi::buttons::BaseButton>(over->Display(), false);
    overBtn->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) {
      // The hook is looked up at the tap, so one wired after the counter was built still works.
      auto& show = ComponentServices::Current().ShowDiamondsShopPanel;
      if (show) show(0, currencyType == CURRENCY_COINS ? DISPLAY_MODE_GOLD : DISPLAY_MODE_ALL);
    });
  }
  auto& textLayer = ComponentServices::Current().TextLayer;
  currencyTitle = std::make_shared<utils::BoneTitle>(armature->GetBone(prefix + "Text"), std::to_string(total),
                                                     themes::HedgewickTheme::HudCenterTextFormat, false, std::nullopt,
                                                     textLayer ? textLayer() : nullptr);
  armature->UpdatePose();
}

CurrencyWidget::~CurrencyWidget() { Release(); }

std::shared_ptr<platform::skeleton::Bone> CurrencyWidget::IconBone() const {
  return armature ? armature->GetBone(prefix + "Icon") : nullptr;
}

void CurrencyWidget::ShowCount(double value) {
  count = value;
  // Rounds halves up to a whole number for display: 10.4 shows 10 and 10.5 shows 11. The fraction
  // stays in count.
  if (currencyTitle) currencyTitle->UpdateText(WidgetText::Number(std::floor(value + 0.5)));
}

void CurrencyWidget::UpdateTotalCurrency(std::int32_t newTotal) {
  if (IsDisposed() || newTotal == totalCurrency) return;
  auto* juggler = platform::tween::Juggler::getInstance();
  // A count still running must leave the juggler first, or two tweens would write the same title.
  if (countTween && juggler) juggler->Remove(countTween.get());
  countTween.reset();
  const double from = totalCurrency;
  // The total changes at once while the title is still counting. With 100 to 200 under way, a call
  // with 300 therefore starts the new count from 200, whatever number is on screen.
  totalCurrency = newTotal;
  if (!juggler) {
    ShowCount(newTotal);
    return;
  }
  // The tween reads its start value through the getter below, so count must hold it beforehand.
  count = from;
  countTween = std::make_shared<platform::tween::Tween>(COUNT_SECONDS);
  const auto alive = life.GetWatch();
  countTween->Animate("count", newTotal,
                      {[this, alive] { return !alive ? 0.0 : count; },
                       [this, alive](double v) {
                         if (alive) ShowCount(v);
                       }});
  juggler->Add(countTween);
}

void CurrencyWidget::Place() {
  if (currencyTitle) currencyTitle->Place();
}

void CurrencyWidget::Release() {
  // Ended before anything is torn down, so the tween's callbacks stop reaching this object.
  life.End();
  if (countTween) {
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(countTween.get());
    countTween.reset();
  }
  if (overBtn) {
    overBtn->RemoveAllEventListeners();
    overBtn->Dispose();
    overBtn.reset();
  }
  platform::core::DisposeAndReset(currencyTitle);
  if (armature) {
    SharedArmature::Release(armature);
    // Dropping the pointer keeps a later Release, such as the destructor's after Dispose, from
    // giving back a hold that belongs to the other counter.
    armature.reset();
  }
}

void CurrencyWidget::Dispose() {
  if (IsDisposed()) return;
  Release();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
