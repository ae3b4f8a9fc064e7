// The largest image a decoder here makes, checked against a file's header before any pixels
// are allocated: a small file must not be able to ask for gigabytes.
#pragma once

#include <cstdint>
#include <string>

namespace platform::image {

class PixelBudget {
 public:
  // Above any texture side a phone's GPU takes.
  static constexpr std::uint64_t MAX_SIDE = 16384;

  // The HEDGEWICK_MAX_IMAGE_PIXELS setting: width times height (default 4096 x 4096, the
  // largest atlas page the asset compiler writes).
  static std::uint64_t MaxPixels();

  // Empty when an image of this size may be decoded, else why it may not.
  static std::string Refusal(std::uint64_t width, std::uint64_t height);
};

}  // namespace platform::image
