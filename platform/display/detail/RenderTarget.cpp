// Internal: making render-target textures.
#include "platform/display/detail/RenderTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/display/detail/TextureRoot.h"

namespace platform::display::detail {

// Builds a blank RGBA texture that can be drawn into, turning a size in points into whole pixels
// between 1 and 4096 a side.
std::shared_ptr<Texture> MakeRenderTarget(double width, double height, double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  // The small epsilon absorbs floating-point noise before rounding up: 100 points at scale 0.07
  // come out as 7.000000000000001 and must give 7 pixels, not 8.
  int w = std::clamp(static_cast<int>(std::ceil(width * scale - 1e-9)), 1, 4096);
  int h = std::clamp(static_cast<int>(std::ceil(height * scale - 1e-9)), 1, 4096);
  auto root = std::make_shared<TextureRoot>(w, h, scale, TextureFormat::Rgba8, false, false);
  // Makes HasSource() true although the root keeps no pixels.
  root->renderTarget = true;
  Rectangle full{0, 0, w / scale, h / scale};
  return std::make_shared<Texture>(std::move(root), nullptr, full, std::nullopt, false);
}

}  // namespace platform::display::detail
