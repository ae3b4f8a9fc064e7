// Internal: lifetime of a root texture's pixels and GPU objects.
#include "platform/display/detail/TextureRoot.h"

#include <epoxy/gl.h>

namespace platform::display::detail {

// Manages the kept pixels and GL objects of a root texture. Release and the destructor both go
// through ReleaseGpu, which compares the root's generation with the current one to decide whether
// its GL names still mean anything.
std::uint64_t& CurrentGlGeneration() {
  static std::uint64_t generation = 0;
  return generation;
}

TextureRoot::TextureRoot(int width, int height, double scale, TextureFormat format, bool mipMapping, bool repeat)
    : width(width), height(height), scale(scale), format(format), mipMapping(mipMapping), repeat(repeat) {
  ++liveCount;
}

TextureRoot::~TextureRoot() {
  ReleaseGpu();
  --liveCount;
}

void TextureRoot::ReleaseGpu() {
  if (glTexture == 0 && framebuffer == 0 && stencil == 0) return;
  // Names from an earlier context may belong to other objects by now, so they are forgotten
  // without being deleted.
  if (generation != 0 && generation == CurrentGlGeneration()) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (stencil) glDeleteRenderbuffers(1, &stencil);
    if (glTexture) glDeleteTextures(1, &glTexture);
  }
  // Counted down even when the delete was skipped, because the texture is gone either way.
  if (glTexture) --uploadedCount;
  glTexture = framebuffer = stencil = 0;
  generation = 0;
}

void TextureRoot::Release() {
  ReleaseGpu();
  pixels.reset();
  packed.clear();
  packed.shrink_to_fit();
  disposed = true;
}

}  // namespace platform::display::detail
