// Internal: the pixels and GPU object behind every texture of one root.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/TextureFormat.h"
#include "platform/image/PixelImage.h"

namespace platform::display::detail {

class TextureRoot {
 public:
  TextureRoot(int width, int height, double scale, TextureFormat format, bool mipMapping, bool repeat);
  ~TextureRoot();
  TextureRoot(const TextureRoot&) = delete;
  TextureRoot& operator=(const TextureRoot&) = delete;

  bool HasSource() const { return pixels.has_value() || !packed.empty() || renderTarget; }
  // Frees the GPU objects (when their context still lives) and the kept pixels.
  void Release();
  void ReleaseGpu();

  int width;
  int height;
  double scale;
  TextureFormat format;
  bool mipMapping;
  bool repeat;
  bool renderTarget = false;
  bool disposed = false;
  std::optional<image::PixelImage> pixels;  // RGBA8, straight alpha
  std::vector<std::uint16_t> packed;        // RGBA4444, straight alpha

  // GL objects, valid while `generation` equals the backend's current one.
  unsigned glTexture = 0;
  unsigned framebuffer = 0;
  unsigned stencil = 0;
  std::uint64_t generation = 0;
  bool smoothingLinear = true;  // the filter set on the GL texture

  static inline int liveCount = 0;
  static inline int uploadedCount = 0;
};

// Bumped whenever GL objects made before become invalid (a new context, a lost one); 0 means no
// context is current.
std::uint64_t& CurrentGlGeneration();

}  // namespace platform::display::detail
