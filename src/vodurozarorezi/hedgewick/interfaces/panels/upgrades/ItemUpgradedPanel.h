// The short celebration of an item upgraded, unlocked or won: its picture, one line of text, the
// unlock sound and a Close button; a tap on it anywhere closes it. It decides nothing: the
// upgraded-item queue builds it and shows the next queued one when it closes.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/BasePanel.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class ItemUpgradedPanel : public base::BasePanel, public shop::IShopPanel {
 public:
  static inline const std::string ARMATURE = "ItemUpgraded";

  ItemUpgradedPanel(std::shared_ptr<platform::display::Image> icon, const std::string& title);
  ~ItemUpgradedPanel() override;

  // The size of the "Back" bone, which the queue shows the pop-up at.
  double Width = 0;
  double Height = 0;

  platform::core::EventDispatcher& Dispatcher() override { return *this; }
  double PanelWidth() const override { return Width; }
  double PanelHeight() const override { return Height; }
  // Removes the pop-up; once it is gone sends "popup_close" (false) and disposes itself.
  void Close() override;

  const std::shared_ptr<buttons::GreenButton>& CloseButton() const { return closeButton; }
  const std::shared_ptr<::vodurozarorezi::buttons::BaseButton>& TapArea() const { return tapArea; }
  utils::BoneTitle* TitleText() const { return titleText.get(); }
  const std::shared_ptr<platform::display::Image>& Picture() const { return icon; }
  void Dispose() override;

 private:
  std::shared_ptr<platform::display::Image> icon;
  std::shared_ptr<buttons::GreenButton> closeButton;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> tapArea;
  std::unique_ptr<utils::BoneTitle> titleText;
  bool closing = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
