// A quick-upgrade icon of the home screen (the hero's skills, the traps): a tap target on its
// armature's display, its title and a bubble with the number of recommended upgrades. A tap
// clears the bubble, then sends "item_tapped" from the icon; an "item_tapped" that someone else
// sends on the icon (the home tutorial) reaches the home screen without clearing it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class QuickUpgradeIcon : public platform::core::EventDispatcher {
 public:
  QuickUpgradeIcon(std::shared_ptr<platform::skeleton::Armature> armature, const std::string& title,
                   const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer);
  ~QuickUpgradeIcon() override;
  QuickUpgradeIcon(const QuickUpgradeIcon&) = delete;
  QuickUpgradeIcon& operator=(const QuickUpgradeIcon&) = delete;

  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& Button() const { return button; }
  utils::BoneTitle* IconText() const { return iconText.get(); }
  utils::BoneTitle* IndicatorText() const { return indicatorText.get(); }
  std::int32_t Count() const { return count; }
  bool IndicatorShown() const;

  void Place();
  void UpdateNotificationIndicator(std::int32_t count);
  void Dispose();

 private:
  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> button;
  std::unique_ptr<utils::BoneTitle> iconText;
  std::unique_ptr<utils::BoneTitle> indicatorText;
  std::int32_t count = 0;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
