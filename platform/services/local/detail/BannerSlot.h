// The one notification banner a service may have on show: a new one replaces it, and each hides
// itself once its time is up unless replaced or hidden first.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/services/local/OverlayLayer.h"

namespace platform::services::local {

class BannerSlot {
 public:
  explicit BannerSlot(OverlayLayer& overlay) : overlay(overlay) {}
  BannerSlot(const BannerSlot&) = delete;
  BannerSlot& operator=(const BannerSlot&) = delete;
  ~BannerSlot() { Hide(); }

  // Shows the banner in place of the one on show; pass the ticket to Expire when its time is up.
  std::uint64_t Show(std::shared_ptr<display::DisplayObject> next);
  // Hides the banner if it is still the one shown with that ticket.
  void Expire(std::uint64_t ticket);
  void Hide();
  display::DisplayObject* Get() const { return banner.get(); }

 private:
  OverlayLayer& overlay;
  std::shared_ptr<display::DisplayObject> banner;
  std::uint64_t generation = 0;
};

}  // namespace platform::services::local
