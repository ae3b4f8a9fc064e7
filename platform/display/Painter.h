// The renderer's pass over the tree. It keeps the current matrix, alpha and blend mode,
// collects triangles into one batch per state (texture, blend mode, smoothing, shader, mask
// and filter boundaries) and flushes a batch when the state changes, so consecutive images of
// one atlas cost one draw call. Without a GL context (gpu = false) it builds the same batches
// and counts them but draws nothing: the batching rules and their CPU cost can be measured
// headless. Display objects call the Draw functions from their Render overrides; custom
// drawing (CustomDisplayObject) uses them too.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/display/RenderStats.h"
#include "platform/display/TextureSmoothing.h"
#include "platform/display/Vertex.h"
#include "platform/image/PixelImage.h"

namespace platform::display {

class DisplayObject;
class Texture;
class FragmentFilter;

namespace detail {
class GlBackend;
}

class Painter {
 public:
  explicit Painter(bool gpu);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  bool HasGpu() const { return backend != nullptr; }

  // Starts a frame into the default framebuffer: `viewport` in device pixels, the logical
  // stage size mapped onto it, and the clear colour.
  void BeginFrame(const Rectangle& viewport, int framebufferWidth, int framebufferHeight, double stageWidth,
                  double stageHeight, std::uint32_t clearColor, double clearAlpha = 1);
  void EndFrame();
  const RenderStats& Stats() const { return stats; }

  // Draws a child with its transform, alpha, blend mode, filter and mask; skips it when it is
  // invisible or (culling) outside the target.
  void RenderObject(DisplayObject& object);

  // --- state ---
  const Matrix& CurrentMatrix() const { return state.matrix; }
  double CurrentAlpha() const { return state.alpha; }
  BlendMode CurrentBlendMode() const { return state.blend; }

  // --- drawing in the current object's space ---
  // Corners 0 top left, 1 top right, 2 bottom left, 3 bottom right; uv in the texture's own 0..1
  // space; colours 0xRRGGBB with their alphas (the painter multiplies the current alpha in).
  void DrawQuad(const std::array<Point, 4>& corners, const std::array<Point, 4>& uv,
                const std::array<std::uint32_t, 4>& colors, const std::array<double, 4>& alphas, const Texture* texture,
                TextureSmoothing smoothing = TextureSmoothing::Bilinear);
  // Untextured triangles of one colour: positions and indices into them.
  void DrawTriangles(std::span<const Point> positions, std::span<const std::uint16_t> indices, std::uint32_t color,
                     double alpha);
  // Sends the current batch now.
  void Flush();

  // --- render targets (RenderTexture, filters) ---
  // Draws `object` into a texture-backed target of `width` x `height` points at `scale`. The
  // matrix places the object in the target; nullptr draws with its own transform.
  void DrawToTarget(const std::shared_ptr<Texture>& target, DisplayObject& object, const Matrix* matrix, double alpha,
                    bool clear, std::uint32_t clearColor = 0, double clearAlpha = 0);

  // Fills a texture-backed target with one colour.
  void ClearTarget(const std::shared_ptr<Texture>& target, std::uint32_t color, double alpha);

  // Forgets every GL object (the context was lost); the next frame makes them again and
  // uploads textures from their kept pixels.
  void ContextLost();

  // The default framebuffer as RGBA rows top to bottom.
  image::PixelImage ReadPixels(int width, int height) const;

  struct State {
    Matrix matrix;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
  };

  // The largest number of vertices in one batch (indices are 16 bits).
  static constexpr std::size_t MAX_BATCH_VERTICES = 65532;

 private:
  void RenderAt(DisplayObject& object, const Matrix& matrix, double alpha);
  void RenderMasked(DisplayObject& object);
  void RenderFiltered(DisplayObject& object, FragmentFilter& filter);

  State state;
  RenderStats stats;
  std::unique_ptr<detail::GlBackend> backend;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace platform::display
