// Internal: the OpenGL ES 2 side of the painter. It owns its buffers and uses the shader programs
// that every painter of the context shares, uploads textures from their kept pixels, binds render
// targets and sends batches. All GL calls of the display library are here.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/display/BlendMode.h"
#include "platform/display/Vertex.h"
#include "platform/image/PixelImage.h"

namespace platform::display::detail {

class TextureRoot;

enum class Program { Colored, Textured, ColoredMask, TexturedMask, ColorMatrix, Blur, UniformColor, Count };

// Parameters of the filter programs.
struct ProgramParams {
  std::array<float, 20> colorMatrix{};  // rows r, g, b, a; offsets in 0..1
  std::array<float, 4> color{};         // UniformColor: premultiplied colour times alpha factor
  std::array<float, 2> blurStep{};      // Blur: texture-space step between taps
  std::array<float, 8> blurWeights{};   // Blur: centre tap first, then 7 taps to each side
};

enum class StencilMode { Off, WriteIncrement, WriteDecrement, TestEqual };

class GlBackend {
 public:
  GlBackend();
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  // Forgets GL objects; textures upload again on their next use.
  void ContextLost();

  // Binds the default framebuffer (target null) or a texture's framebuffer. Positions in points
  // map onto the target: pointWidth x pointHeight fill the viewport.
  void SetTarget(TextureRoot* target, int x, int y, int width, int height, int framebufferHeight, double pointWidth,
                 double pointHeight);
  // Binds the default framebuffer again after drawing into a texture outside a frame.
  void UnbindTarget();
  void Clear(std::uint32_t color, double alpha);
  void SetStencil(StencilMode mode, int ref);

  void Draw(Program program, TextureRoot* texture, bool linear, BlendMode blend, std::span<const Vertex> vertices,
            std::span<const std::uint16_t> indices, const ProgramParams* params = nullptr);

  image::PixelImage ReadPixels(int width, int height) const;

 private:
  void EnsureReady();
  bool Upload(TextureRoot& texture);
  unsigned ProgramFor(Program program);

  std::uint64_t generation = 0;
  std::array<unsigned, static_cast<int>(Program::Count)> programs{};
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  std::array<float, 4> projection{};
};

}  // namespace platform::display::detail
