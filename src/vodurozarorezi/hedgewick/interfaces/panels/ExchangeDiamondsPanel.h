// The coin exchange: sells exactly the coins a buy lacks, one diamond per 20 coins rounded up.
// The panel only shows the offer and checks the diamonds: with enough it sends "completed" with
// the coins (std::int32_t) and the navigator carries the exchange out and closes it; with too few
// it opens the resources shop on top and stays. Made only by the navigator (std::make_shared).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/interfaces/buttons/DiamondButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class ExchangeDiamondsPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "Panels/ExchangeDiamondsPanel";

  ExchangeDiamondsPanel(std::int32_t goldValue, std::int32_t diamondValue);
  ~ExchangeDiamondsPanel() override;

  std::int32_t GoldValue() const { return goldValue; }
  std::int32_t DiamondValue() const { return diamondValue; }
  const std::shared_ptr<buttons::DiamondButton>& PriceButton() const { return priceButton; }
  // What a tap on the price button does.
  void OnPriceTapped();
  void Dispose() override;

 private:
  std::int32_t goldValue;
  std::int32_t diamondValue;
  std::shared_ptr<platform::skeleton::Armature> content;
  std::shared_ptr<buttons::DiamondButton> priceButton;
  std::unique_ptr<utils::BoneTitle> message;
  std::unique_ptr<utils::BoneTitle> value;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
