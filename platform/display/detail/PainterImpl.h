// Internal: the painter's state between its source files (batches, targets, the offscreen pool
// and the filter caches).
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/BlurFilter.h"
#include "platform/display/FragmentFilter.h"
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"
#include "platform/display/detail/GlBackend.h"
#include "platform/display/detail/RenderTarget.h"
#include "platform/display/detail/TextureRoot.h"

namespace platform::display {

class FilterAccess {
 public:
  static bool CacheValid(const FragmentFilter& f) { return f.cacheValid; }
  static void SetCacheValid(FragmentFilter& f, bool v) { f.cacheValid = v; }
};

namespace detail {

struct BatchKey {
  TextureRoot* texture = nullptr;
  BlendMode blend = BlendMode::Normal;
  bool linear = true;
  bool mask = false;
  bool operator==(const BatchKey&) const = default;
};

struct Target {
  TextureRoot* root = nullptr;  // null: the default framebuffer
  int x = 0, y = 0, width = 0, height = 0, framebufferHeight = 0;
  double pointWidth = 0, pointHeight = 0;
  int stencilRef = 0;
  int masks = 0;
};

struct CacheEntry {
  std::shared_ptr<Texture> texture;
  Rectangle bounds;
  Matrix matrix;      // the object's matrix when it was filtered
  Matrix lastMatrix;  // and when the picture was last drawn
};

// Runs `draw` with `target` bound, then binds what was bound before.
template <class Fn>
inline void WithTarget(detail::GlBackend* backend, std::vector<Target>& targets, TextureRoot* root, bool clear,
                       std::uint32_t clearColor, double clearAlpha, Fn&& draw) {
  Target t;
  t.root = root;
  t.width = root->width;
  t.height = root->height;
  t.pointWidth = root->width / root->scale;
  t.pointHeight = root->height / root->scale;
  targets.push_back(t);
  if (backend) {
    backend->SetTarget(root, 0, 0, t.width, t.height, t.height, t.pointWidth, t.pointHeight);
    backend->SetStencil(detail::StencilMode::Off, 0);
    if (clear) backend->Clear(clearColor, clearAlpha);
  }
  draw();
  targets.pop_back();
  if (!backend) return;
  if (targets.empty()) {
    backend->UnbindTarget();
    return;
  }
  const Target& p = targets.back();
  backend->SetTarget(p.root, p.x, p.y, p.width, p.height, p.framebufferHeight, p.pointWidth, p.pointHeight);
  backend->SetStencil(p.masks > 0 ? detail::StencilMode::TestEqual : detail::StencilMode::Off, p.stencilRef);
}

}  // namespace detail

struct Painter::Impl {
  using BatchKey = detail::BatchKey;
  using Target = detail::Target;
  using CacheEntry = detail::CacheEntry;
  using TextureRoot = detail::TextureRoot;

  std::vector<Vertex> vertices;
  std::vector<std::uint16_t> indices;
  BatchKey key;
  const TextureRoot* lastTexture = nullptr;
  std::vector<Target> targets;
  bool drawingMask = false;
  // The rectangle masks around what is drawn, met in the current target's points: triangles are
  // cut to it as they join the batch.
  std::optional<Rectangle> clip;
  std::vector<Vertex> clipped;  // DrawTriangles' vertices in target space before cutting
  Rectangle cull;
  std::vector<std::shared_ptr<Texture>> pool;
  std::unordered_map<const FragmentFilter*, std::pair<std::weak_ptr<FragmentFilter>, CacheEntry>> caches;

  std::shared_ptr<Texture> Acquire(double width, double height, double scale) {
    auto probe = detail::MakeRenderTarget(width, height, scale);
    for (auto it = pool.begin(); it != pool.end(); ++it) {
      const auto& r = *(*it)->Root();
      if (r.width == probe->Root()->width && r.height == probe->Root()->height && r.scale == probe->Root()->scale) {
        auto t = *it;
        pool.erase(it);
        return t;
      }
    }
    return probe;
  }
  // Filter passes (PainterFilters.cpp).
  std::shared_ptr<Texture> FilterInput(Painter& p, DisplayObject& object, const Rectangle& bounds, double scale);
  std::shared_ptr<Texture> ApplyFilter(Painter& p, FragmentFilter& filter, const std::shared_ptr<Texture>& input);
  void FilterPass(Painter& p, const std::shared_ptr<Texture>& dst, const std::shared_ptr<Texture>& src,
                  detail::Program program, const detail::ProgramParams* params, double dx, double dy, bool clear);
  void Blur(Painter& p, const BlurFilter& blur, const std::shared_ptr<Texture>& input,
            const std::shared_ptr<Texture>& output);

  void Release(std::shared_ptr<Texture> t) {
    if (!t) return;
    pool.push_back(std::move(t));
    if (pool.size() > 8) pool.erase(pool.begin());
  }
};

}  // namespace platform::display
