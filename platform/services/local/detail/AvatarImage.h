// Profile pictures of local identities: a symmetric 5x5 pattern in a colour, both taken from the
// id, so every identity keeps its own picture.
#pragma once

#include <string>

#include "platform/image/PixelImage.h"

namespace platform::services::local {

class AvatarImage {
 public:
  // A square picture of `size` pixels (at least 5).
  static image::PixelImage Generate(const std::string& id, int size = 125);
};

}  // namespace platform::services::local
