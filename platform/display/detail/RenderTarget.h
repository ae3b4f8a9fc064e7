// Internal: textures that can be drawn into (render textures and the filters' offscreen passes).
#pragma once

#include <memory>

#include "platform/display/Texture.h"

namespace platform::display::detail {

// A transparent texture of at least width x height points at `scale` pixels per point.
std::shared_ptr<Texture> MakeRenderTarget(double width, double height, double scale);

}  // namespace platform::display::detail
