/*
 * Turns the width and height an image claims into a refusal message, or an empty string when the
 * size passes.
 */
#include "platform/image/PixelBudget.h"

namespace platform::image {

std::uint64_t PixelBudget::MaxPixels() { return HW_MAX_IMAGE_PIXELS; }

std::string PixelBudget::Refusal(std::uint64_t width, std::uint64_t height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width == 0 || height == 0) return "image: an empty size, " + size;
  if (width > MAX_SIDE || height > MAX_SIDE)
    return "image: " + size + " has a side above " + std::to_string(MAX_SIDE) + " pixels";
  // Both sides are at most 16384 here, so the product stays within 2^28 and cannot overflow.
  if (width * height > MaxPixels())
    return "image: " + size + " is above the budget of " + std::to_string(MaxPixels()) + " pixels";
  return {};
}

}  // namespace platform::image
