// How a texture is sampled when it is drawn scaled.
#pragma once

namespace platform::display {

enum class TextureSmoothing { None, Bilinear, Trilinear };

}  // namespace platform::display
