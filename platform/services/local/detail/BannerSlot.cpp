/*
 * Keeps one banner on the overlay and numbers each Show, so a late Expire with ticket 1 leaves the
 * banner of ticket 2 alone.
 */
#include "platform/services/local/detail/BannerSlot.h"

#include <utility>

namespace platform::services::local {

std::uint64_t BannerSlot::Show(std::shared_ptr<display::DisplayObject> next) {
  if (banner) overlay.Hide(banner);
  banner = std::move(next);
  overlay.Show(banner);
  return ++generation;
}

void BannerSlot::Expire(std::uint64_t ticket) {
  if (ticket == generation) Hide();
}

void BannerSlot::Hide() {
  if (banner) overlay.Hide(banner);
  banner.reset();
}

}  // namespace platform::services::local
