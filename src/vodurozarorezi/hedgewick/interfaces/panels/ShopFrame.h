// A panel frame (the titled frame, the info frame or the plain base) as the shop managers open
// it: its own dispatcher, its back size as the pop-up size, and the frame's close path.
#pragma once

#include <string>
#include <utility>

#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

template <class Frame>
class ShopFrame : public Frame, public shop::IShopPanel {
 public:
  template <class... Args>
  explicit ShopFrame(Args&&... args) : Frame(std::forward<Args>(args)...) {}

  platform::core::EventDispatcher& Dispatcher() override { return *this; }
  double PanelWidth() const override { return this->BackWidth; }
  double PanelHeight() const override { return this->BackHeight; }
  void Close() override { Frame::Close(); }
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
