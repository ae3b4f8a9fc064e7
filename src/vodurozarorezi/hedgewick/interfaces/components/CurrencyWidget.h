// The coins or the diamonds counter of the home screen's top bar. It counts up (or down) to each
// new total, and a tap opens the resources shop in the mode of its currency. The two counters
// share the panel armature they stand on; the last one disposed releases it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class CurrencyWidget : public platform::display::Sprite {
 public:
  static constexpr std::int32_t CURRENCY_COINS = 0;
  static constexpr std::int32_t CURRENCY_DIAMONDS = 1;
  // The resources shop's display modes the counters open.
  static constexpr std::int32_t DISPLAY_MODE_ALL = 0;
  static constexpr std::int32_t DISPLAY_MODE_GOLD = 2;
  static constexpr double COUNT_SECONDS = 0.5;

  CurrencyWidget(std::shared_ptr<platform::skeleton::Armature> armature, std::int32_t currencyType, std::int32_t total);
  ~CurrencyWidget() override;

  // Counts from the last total to newTotal in COUNT_SECONDS on the frame juggler (at once
  // without one); the same total changes nothing.
  void UpdateTotalCurrency(std::int32_t newTotal);
  // Puts the title on its bone again (after the home screen's intro has moved the panel).
  void Place();

  std::int32_t TotalCurrency() const { return totalCurrency; }
  std::int32_t CurrencyType() const { return currencyType; }
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& OverBtn() const { return overBtn; }
  const std::shared_ptr<utils::BoneTitle>& CurrencyBone() const { return currencyTitle; }
  std::shared_ptr<platform::skeleton::Bone> IconBone() const;

  void Dispose() override;

 private:
  void ShowCount(double value);
  void Release();

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::int32_t currencyType;
  std::string prefix;
  std::int32_t totalCurrency;
  double count;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> overBtn;
  std::shared_ptr<utils::BoneTitle> currencyTitle;
  std::shared_ptr<platform::tween::Tween> countTween;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
