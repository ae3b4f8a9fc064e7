// The render pass: state, culling, batching by state, masks and render targets.
#include "platform/display/Painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/detail/ClipRectangle.h"
#include "platform/display/detail/PainterImpl.h"

namespace platform::display {

namespace {
using detail::BatchKey;
using detail::Program;
using detail::StencilMode;
using detail::Target;
using detail::TextureRoot;
using detail::WithTarget;

// Turns a walk over the display tree into batches of vertices, sent when the state key changes,
// the batch fills up or the stencil or target is about to change. RenderObject combines matrix and
// alpha, RenderAt culls and chooses the filter or mask path, and the object's Render comes back
// through DrawQuad or DrawTriangles. `state` is saved and restored around each object, so settings
// reach descendants but not siblings. BeginFrame has to come first, as it sets the screen target
// and cull area, and EndFrame sends the last batch. Without a backend the same path runs and still
// counts statistics.
std::uint32_t PackColor(std::uint32_t rgb, double alpha) {
  double a = std::clamp(alpha, 0.0, 1.0);
  // Channels are premultiplied by alpha and rounded, and red ends up in the lowest byte: 0xFF8000
  // at alpha 0.5 becomes red 128, green 64, blue 0, alpha 128, packed as 0x80004080.
  auto ch = [&](int shift) { return static_cast<std::uint32_t>(((rgb >> shift) & 255) * a + 0.5); };
  auto a8 = static_cast<std::uint32_t>(a * 255 + 0.5);
  return ch(16) | (ch(8) << 8) | (ch(0) << 16) | (a8 << 24);
}

bool Overlaps(const Rectangle& a, const Rectangle& b) {
  // Touching edges count as overlap, so an object of zero size on the border is not culled.
  return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

// The rectangle a mask lets through in target space, when it is one: a plain quad whose every
// corner passes the mask's alpha test, kept upright (or turned by quarter turns) by `toTarget`,
// and not inverted. Other masks need the stencil.
std::optional<Rectangle> MaskRectangle(const DisplayObject& mask, const Matrix& toTarget, bool inverted) {
  // The type must match exactly: a subclass such as Image may have transparent pixels that a plain
  // rectangle would ignore.
  if (inverted || typeid(mask) != typeid(Quad)) return std::nullopt;
  const auto& quad = static_cast<const Quad&>(mask);
  for (int corner = 0; corner < 4; ++corner)
    if (!(quad.VertexAlpha(corner) >= 0.5)) return std::nullopt;
  // Within rounding: a quarter turn leaves cosines of about 1e-17, not 0.
  auto negligible = [](double v, double beside) { return std::abs(v) <= 1e-12 * std::abs(beside); };
  // Upright means x' depends on x alone, quarter-turned that it depends on y alone; in both cases
  // the sides stay parallel to the axes. The tolerance is relative, so it works at any scale.
  const bool upright = negligible(toTarget.b, toTarget.a) && negligible(toTarget.c, toTarget.d);
  const bool quarterTurned = negligible(toTarget.a, toTarget.b) && negligible(toTarget.d, toTarget.c);
  if (!upright && !quarterTurned) return std::nullopt;
  return quad.BoundsIn(toTarget);
}

Rectangle Intersect(const Rectangle& a, const Rectangle& b) {
  const double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const double right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  // Rectangles that do not meet give a size of zero, never a negative one.
  return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

bool Inside(const Vertex& v, const Rectangle& r) {
  return v.x >= r.x && v.x <= r.Right() && v.y >= r.y && v.y <= r.Bottom();
}

}  // namespace

Painter::Painter(bool gpu) : impl(std::make_unique<Impl>()) {
  if (gpu) backend = std::make_unique<detail::GlBackend>();
}

Painter::~Painter() = default;

void Painter::BeginFrame(const Rectangle& viewport, int framebufferWidth, int framebufferHeight, double stageWidth,
                         double stageHeight, std::uint32_t clearColor, double clearAlpha) {
  (void)framebufferWidth;
  stats = RenderStats{};
  impl->targets.clear();
  impl->clip.reset();
  impl->lastTexture = nullptr;
  Target screen;
  screen.x = static_cast<int>(std::lround(viewport.x));
  screen.y = static_cast<int>(std::lround(viewport.y));
  screen.width = static_cast<int>(std::lround(viewport.width));
  screen.height = static_cast<int>(std::lround(viewport.height));
  screen.framebufferHeight = framebufferHeight;
  screen.pointWidth = stageWidth;
  screen.pointHeight = stageHeight;
  impl->targets.push_back(screen);
  impl->cull = {0, 0, stageWidth, stageHeight};
  state = State{};
  if (backend) {
    backend->SetTarget(nullptr, screen.x, screen.y, screen.width, screen.height, framebufferHeight, stageWidth,
                       stageHeight);
    backend->SetStencil(StencilMode::Off, 0);
    backend->Clear(clearColor, clearAlpha);
  }
}

void Painter::EndFrame() {
  Flush();
  for (auto it = impl->caches.begin(); it != impl->caches.end();) {
    if (it->second.first.expired()) {
      it = impl->caches.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::RenderObject(DisplayObject& object) {
  if (!object.HasVisibleArea()) return;
  Matrix m = object.TransformationMatrix();
  // The object's matrix applies first, then the one inherited from its ancestors. Alpha multiplies
  // on the way down: 0.5 inside 0.5 draws at 0.25.
  m.Concat(state.matrix);
  RenderAt(object, m, state.alpha * object.alpha);
}

void Painter::RenderAt(DisplayObject& object, const Matrix& matrix, double alpha) {
  State saved = state;
  state.matrix = matrix;
  state.alpha = alpha;
  // Auto leaves the blend mode inherited from the parent in place.
  if (object.blendMode != BlendMode::Auto) state.blend = object.blendMode;
  bool leaf = dynamic_cast<DisplayObjectContainer*>(&object) == nullptr;
  // Only leaves are tested; the children of a container outside the view are culled one by one.
  // Filtered objects are exempt because a blur or shadow can reach into view from outside.
  if (leaf && !impl->drawingMask && !object.Filter() && !Overlaps(object.BoundsIn(matrix), impl->cull)) {
    ++stats.culled;
  } else if (object.Filter() && !impl->drawingMask) {
    RenderFiltered(object, *object.Filter());
  } else {
    RenderMasked(object);
  }
  state = saved;
}

void Painter::RenderMasked(DisplayObject& object) {
  const auto& mask = object.Mask();
  // While a mask is being drawn, masks on it or inside it are ignored.
  if (!mask || impl->drawingMask || impl->targets.empty()) {
    object.Render(*this);
    return;
  }
  Matrix toTarget = mask->TransformationMatrix();
  toTarget.Concat(state.matrix);
  if (auto rectangle = MaskRectangle(*mask, toTarget, object.MaskInverted())) {
    // A rectangular mask is cut on the CPU, so it needs no stencil change or flush and batching
    // goes on. Nested ones intersect with the outer clip, which is put back afterwards.
    const std::optional<Rectangle> outer = impl->clip;
    impl->clip = outer ? Intersect(*outer, *rectangle) : *rectangle;
    object.Render(*this);
    impl->clip = outer;
    return;
  }
  // Pending vertices belong to the stencil setting so far and must be sent before it changes.
  Flush();
  auto drawMask = [&](StencilMode mode, int ref) {
    if (backend) backend->SetStencil(mode, ref);
    bool wasMask = impl->drawingMask;
    impl->drawingMask = true;
    Matrix mm = mask->TransformationMatrix();
    mm.Concat(state.matrix);
    State saved = state;
    state.matrix = mm;
    // The alpha of the masked object is left out, so fading that object does not push its mask
    // below the alpha test.
    state.alpha = 1;
    mask->Render(*this);
    Flush();
    state = saved;
    impl->drawingMask = wasMask;
  };
  auto apply = [&]() {
    const Target& t = impl->targets.back();
    if (backend) backend->SetStencil(t.masks > 0 ? StencilMode::TestEqual : StencilMode::Off, t.stencilRef);
  };
  int oldRef = impl->targets.back().stencilRef;
  drawMask(StencilMode::WriteIncrement, oldRef);
  // From an old reference of 0, a normal mask tests its content against 1 and an inverted one
  // against 0.
  impl->targets.back().stencilRef = object.MaskInverted() ? oldRef : oldRef + 1;
  // The count is kept apart from the reference because an inverted mask can leave the reference at
  // 0 while the test must still be on.
  ++impl->targets.back().masks;
  apply();
  object.Render(*this);
  Flush();
  // The same shape is drawn again to take back the increment, so what follows finds the stencil as
  // it was.
  drawMask(StencilMode::WriteDecrement, oldRef + 1);
  impl->targets.back().stencilRef = oldRef;
  --impl->targets.back().masks;
  apply();
}

void Painter::DrawQuad(const std::array<Point, 4>& corners, const std::array<Point, 4>& uv,
                       const std::array<std::uint32_t, 4>& colors, const std::array<double, 4>& alphas,
                       const Texture* texture, TextureSmoothing smoothing) {
  TextureRoot* root = nullptr;
  if (texture) {
    root = texture->Root().get();
    if (root->disposed || !root->HasSource()) return;
  }
  BatchKey k{root, state.blend, smoothing != TextureSmoothing::None, impl->drawingMask};
  if (!(k == impl->key) || impl->vertices.size() + 4 > MAX_BATCH_VERTICES) {
    Flush();
    impl->key = k;
  }
  const Matrix& m = state.matrix;
  std::array<Vertex, 4> quad;
  for (int i = 0; i < 4; ++i) {
    // Transforming here lets objects with different matrices share a batch, and mapping
    // coordinates to the root texture lets regions of one atlas do so too.
    Point p = m.TransformPoint(corners[i]);
    Point t = texture ? texture->RootTexCoords(uv[i]) : Point{};
    quad[i] = Vertex{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(t.x), static_cast<float>(t.y),
                     PackColor(colors[i], alphas[i] * state.alpha)};
  }
  // Corners run top left, top right, bottom left, bottom right, so the two triangles share the
  // diagonal from 1 to 2.
  static constexpr std::array<std::uint16_t, 6> QUAD{0, 1, 2, 1, 3, 2};
  const auto inside = [&](const Vertex& v) { return Inside(v, *impl->clip); };
  // A rectangle is convex: with all four corners inside, the whole quad is, and it can take the
  // plain path below.
  if (impl->clip && !std::all_of(quad.begin(), quad.end(), inside)) {
    // Makes room for the largest result of clipping both triangles before any vertex is added.
    if (impl->vertices.size() + 2 * detail::MAX_CLIPPED_VERTICES > MAX_BATCH_VERTICES) Flush();
    const std::size_t before = impl->indices.size();
    detail::AppendClipped(quad, QUAD, *impl->clip, impl->vertices, impl->indices);
    if (impl->indices.size() > before) ++stats.quads;
    return;
  }
  auto base = static_cast<std::uint16_t>(impl->vertices.size());
  impl->vertices.insert(impl->vertices.end(), quad.begin(), quad.end());
  for (std::uint16_t i : QUAD) impl->indices.push_back(static_cast<std::uint16_t>(base + i));
  ++stats.quads;
}

void Painter::DrawTriangles(std::span<const Point> positions, std::span<const std::uint16_t> indices,
                            std::uint32_t color, double alpha) {
  if (positions.empty() || indices.empty()) return;
  BatchKey k{nullptr, state.blend, true, impl->drawingMask};
  if (!(k == impl->key) || impl->vertices.size() + positions.size() > MAX_BATCH_VERTICES) {
    Flush();
    impl->key = k;
  }
  if (positions.size() > MAX_BATCH_VERTICES) return;
  std::uint32_t c = PackColor(color, alpha * state.alpha);
  if (impl->clip) {
    // `clipped` holds the transformed input vertices; the surviving pieces are appended to the
    // batch triangle by triangle.
    impl->clipped.clear();
    for (const Point& p : positions) {
      Point q = state.matrix.TransformPoint(p);
      impl->clipped.push_back(Vertex{static_cast<float>(q.x), static_cast<float>(q.y), 0, 0, c});
    }
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t t = 0; t < triangles; ++t) {
      const auto triangle = indices.subspan(t * 3, 3);
      // One index out of range drops its whole triangle, before AppendClipped could read past the
      // vertices.
      if (std::any_of(triangle.begin(), triangle.end(), [&](std::uint16_t i) { return i >= positions.size(); }))
        continue;
      if (impl->vertices.size() + detail::MAX_CLIPPED_VERTICES > MAX_BATCH_VERTICES) Flush();
      detail::AppendClipped(impl->clipped, triangle, *impl->clip, impl->vertices, impl->indices);
    }
    stats.quads += static_cast<int>(indices.size() / 6);
    return;
  }
  // Indices count from the start of the batch: with 8 vertices pending, a shape's index 2 becomes
  // 10.
  auto base = static_cast<std::uint16_t>(impl->vertices.size());
  for (const Point& p : positions) {
    Point q = state.matrix.TransformPoint(p);
    impl->vertices.push_back(Vertex{static_cast<float>(q.x), static_cast<float>(q.y), 0, 0, c});
  }
  for (std::uint16_t i : indices)
    if (i < positions.size()) impl->indices.push_back(static_cast<std::uint16_t>(base + i));
  stats.quads += static_cast<int>(indices.size() / 6);
}

void Painter::Flush() {
  if (impl->indices.empty()) {
    impl->vertices.clear();
    return;
  }
  const BatchKey& k = impl->key;
  // Untextured batches leave lastTexture alone, so texture A, plain colour, then A again counts
  // one switch.
  if (k.texture && k.texture != impl->lastTexture) ++stats.textureSwitches;
  if (k.texture) impl->lastTexture = k.texture;
  ++stats.drawCalls;
  if (backend) {
    Program p = k.texture ? (k.mask ? Program::TexturedMask : Program::Textured)
                          : (k.mask ? Program::ColoredMask : Program::Colored);
    backend->Draw(p, k.texture, k.linear, k.blend, impl->vertices, impl->indices);
  }
  impl->vertices.clear();
  impl->indices.clear();
}

void Painter::DrawToTarget(const std::shared_ptr<Texture>& target, DisplayObject& object, const Matrix* matrix,
                           double alpha, bool clear, std::uint32_t clearColor, double clearAlpha) {
  if (!target || !target->Root()->renderTarget || target->IsDisposed()) return;
  Flush();
  State saved = state;
  Rectangle savedCull = impl->cull;
  const std::optional<Rectangle> savedClip = std::exchange(impl->clip, std::nullopt);  // in other points
  auto* root = target->Root().get();
  WithTarget(backend.get(), impl->targets, root, clear, clearColor, clearAlpha, [&] {
    // The cull area becomes the target's size in points: 512 pixels at scale 2 make 256.
    impl->cull = {0, 0, root->width / root->scale, root->height / root->scale};
    // A fresh state draws the object as a root, without the matrix, alpha or blend mode of the
    // interrupted pass.
    state = State{};
    if (object.HasVisibleArea())
      RenderAt(object, matrix ? *matrix : object.TransformationMatrix(), alpha * object.alpha);
    // The batch must go out inside the callback, while this target is still the current one.
    Flush();
  });
  state = saved;
  impl->cull = savedCull;
  impl->clip = savedClip;
}

void Painter::ClearTarget(const std::shared_ptr<Texture>& target, std::uint32_t color, double alpha) {
  if (!target || !target->Root()->renderTarget || target->IsDisposed()) return;
  Flush();
  WithTarget(backend.get(), impl->targets, target->Root().get(), true, color, alpha, [] {});
}

void Painter::ContextLost() {
  Flush();
  if (backend) backend->ContextLost();
  // Pooled and cached textures belong to the lost context, so they are dropped and not reused.
  impl->pool.clear();
  impl->caches.clear();
  impl->lastTexture = nullptr;
}

image::PixelImage Painter::ReadPixels(int width, int height) const {
  // Without a backend the caller still gets an image of the requested size.
  if (!backend) return image::PixelImage(width, height);
  return backend->ReadPixels(width, height);
}

}  // namespace platform::display
