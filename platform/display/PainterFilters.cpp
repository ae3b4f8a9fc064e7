// The painter's filter passes: the object into an offscreen texture, the filter's passes through
// pooled textures, and the result drawn (or kept in the filter's cache) where the object is.
#include <algorithm>
#include <cmath>

#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/detail/PainterImpl.h"

namespace platform::display {
namespace {
using detail::Program;
using detail::WithTarget;

constexpr double MAX_FILTER_PIXELS = 2048;
const std::array<std::uint16_t, 6> QUAD_INDICES{0, 1, 2, 1, 3, 2};

// Gaussian weights of 15 taps spaced `spacing` pixels apart, centre first.
std::array<float, 8> BlurWeights(double sigmaPixels, double spacing) {
  std::array<float, 8> w{};
  if (sigmaPixels <= 0.01) {
    w[0] = 1;
    return w;
  }
  double sum = 0;
  for (int i = 0; i < 8; ++i) {
    double d = i * spacing;
    double v = std::exp(-(d * d) / (2 * sigmaPixels * sigmaPixels));
    w[i] = static_cast<float>(v);
    sum += i == 0 ? v : 2 * v;
  }
  for (auto& v : w) v = static_cast<float>(v / sum);
  return w;
}

// How far a cached picture may be stretched, either way, while its object changes shape.
constexpr double MAX_STRETCH = 2;

// The same scale, rotation and skew (a move is not a change of shape).
bool SameShape(const Matrix& then, const Matrix& now) {
  auto near = [](double x, double y) { return std::abs(x - y) <= 1e-6 * std::max({1.0, std::abs(x), std::abs(y)}); };
  return near(then.a, now.a) && near(then.b, now.b) && near(then.c, now.c) && near(then.d, now.d);
}

// Whether a cached picture stands for its object under `now`. It follows a move. While the
// object's shape changes from frame to frame (a button growing, a pop-up opening) it is drawn
// stretched by at most MAX_STRETCH; once the shape holds still the object is filtered again, so
// a picture at rest is never a stretched one, and one filtered at a hundredth of the size is
// never spread over the screen.
bool CacheFits(const detail::CacheEntry& cache, const Matrix& now) {
  if (SameShape(cache.matrix, now)) return true;
  if (SameShape(cache.lastMatrix, now)) return false;
  const double then = std::abs(cache.matrix.a * cache.matrix.d - cache.matrix.b * cache.matrix.c);
  const double area = std::abs(now.a * now.d - now.b * now.c);
  if (!(then > 0) || !(area > 0)) return false;
  const double stretch = std::sqrt(area / then);
  return stretch <= MAX_STRETCH && stretch >= 1 / MAX_STRETCH;
}

std::array<Vertex, 4> QuadOver(const Texture& t, double dx, double dy) {
  auto x0 = static_cast<float>(dx), y0 = static_cast<float>(dy);
  auto x1 = static_cast<float>(dx + t.Width()), y1 = static_cast<float>(dy + t.Height());
  return {Vertex{x0, y0, 0, 0, 0xFFFFFFFFu}, Vertex{x1, y0, 1, 0, 0xFFFFFFFFu}, Vertex{x0, y1, 0, 1, 0xFFFFFFFFu},
          Vertex{x1, y1, 1, 1, 0xFFFFFFFFu}};
}
}  // namespace

void Painter::RenderFiltered(DisplayObject& object, FragmentFilter& filter) {
  Flush();
  if (!backend || impl->targets.empty()) {
    // Headless: the object draws unfiltered, in batches of its own as it would with a filter.
    RenderMasked(object);
    Flush();
    return;
  }
  auto pad = filter.Padding();
  Rectangle b = object.BoundsIn(state.matrix);
  b = {std::floor(b.x - pad.left), std::floor(b.y - pad.top), std::ceil(b.width + pad.left + pad.right) + 1,
       std::ceil(b.height + pad.top + pad.bottom) + 1};
  const auto& cur = impl->targets.back();
  double res = std::max(0.05, filter.resolution) * (cur.width / cur.pointWidth);
  res = std::min(res, MAX_FILTER_PIXELS / std::max(b.width, b.height));

  auto cacheIt = impl->caches.find(&filter);
  std::shared_ptr<Texture> output;
  Rectangle drawBounds = b;
  Matrix place;  // from the picture's space at filtering time to now
  if (filter.IsCached() && FilterAccess::CacheValid(filter) && cacheIt != impl->caches.end() &&
      CacheFits(cacheIt->second.second, state.matrix)) {
    cacheIt->second.second.lastMatrix = state.matrix;
    output = cacheIt->second.second.texture;
    drawBounds = cacheIt->second.second.bounds;
    place = cacheIt->second.second.matrix.Inverted();
    place.Concat(state.matrix);
  } else {
    auto input = impl->FilterInput(*this, object, b, res);
    output = impl->ApplyFilter(*this, filter, input);
    impl->Release(input);
    if (filter.IsCached()) {
      if (cacheIt != impl->caches.end()) impl->Release(cacheIt->second.second.texture);
      impl->caches[&filter] = {std::weak_ptr<FragmentFilter>(object.Filter()),
                               detail::CacheEntry{output, b, state.matrix, state.matrix}};
      FilterAccess::SetCacheValid(filter, true);
    }
  }
  double w = output->Width(), h = output->Height();
  std::array<Point, 4> corners{Point{drawBounds.x, drawBounds.y}, Point{drawBounds.x + w, drawBounds.y},
                               Point{drawBounds.x, drawBounds.y + h}, Point{drawBounds.x + w, drawBounds.y + h}};
  for (auto& c : corners) c = place.TransformPoint(c);
  State saved = state;
  state.matrix = Matrix{};
  static const std::array<Point, 4> uv{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
  DrawQuad(corners, uv, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {1, 1, 1, 1}, output.get());
  Flush();
  state = saved;
  if (!filter.IsCached()) impl->Release(output);
}

std::shared_ptr<Texture> Painter::Impl::FilterInput(Painter& p, DisplayObject& object, const Rectangle& bounds,
                                                    double scale) {
  auto input = Acquire(bounds.width, bounds.height, scale);
  Matrix toInput = p.state.matrix;
  toInput.Translate(-bounds.x, -bounds.y);
  State saved = p.state;
  Rectangle savedCull = cull;
  const std::optional<Rectangle> savedClip = std::exchange(clip, std::nullopt);  // in the target's points
  WithTarget(p.backend.get(), targets, input->Root().get(), true, 0, 0, [&] {
    cull = {0, 0, input->Width(), input->Height()};
    p.state = State{toInput, 1, BlendMode::Normal};
    p.RenderMasked(object);
    p.Flush();
  });
  p.state = saved;
  cull = savedCull;
  clip = savedClip;
  return input;
}

void Painter::Impl::FilterPass(Painter& p, const std::shared_ptr<Texture>& dst, const std::shared_ptr<Texture>& src,
                               Program program, const detail::ProgramParams* params, double dx, double dy, bool clear) {
  WithTarget(p.backend.get(), targets, dst->Root().get(), clear, 0, 0, [&] {
    auto v = QuadOver(*src, dx, dy);
    p.backend->Draw(program, src->Root().get(), true, BlendMode::Normal, v, QUAD_INDICES, params);
    ++p.stats.drawCalls;
    ++p.stats.filterPasses;
  });
}

std::shared_ptr<Texture> Painter::Impl::ApplyFilter(Painter& p, FragmentFilter& filter,
                                                    const std::shared_ptr<Texture>& input) {
  const auto& r = *input->Root();
  auto output = Acquire(input->Width(), input->Height(), r.scale);
  if (auto* cm = dynamic_cast<ColorMatrixFilter*>(&filter)) {
    detail::ProgramParams params;
    for (int i = 0; i < 20; ++i)  // offsets are 0..255 in the filter and 0..1 in the shader
      params.colorMatrix[i] = static_cast<float>(i % 5 == 4 ? cm->Matrix()[i] / 255.0 : cm->Matrix()[i]);
    FilterPass(p, output, input, Program::ColorMatrix, &params, 0, 0, true);
  } else if (auto* blur = dynamic_cast<BlurFilter*>(&filter)) {
    Blur(p, *blur, input, output);
  } else {
    FilterPass(p, output, input, Program::Textured, nullptr, 0, 0, true);
  }
  return output;
}

void Painter::Impl::Blur(Painter& p, const BlurFilter& blur, const std::shared_ptr<Texture>& input,
                         const std::shared_ptr<Texture>& output) {
  double res = input->Root()->scale;
  auto tmp = Acquire(input->Width(), input->Height(), res);
  auto blurred = Acquire(input->Width(), input->Height(), res);
  auto run = [&](const std::shared_ptr<Texture>& dst, const std::shared_ptr<Texture>& src, double blurPoints,
                 bool horizontal) {
    double sigma = blurPoints * BlurFilter::SIGMA_PER_BLUR * res;
    double spacing = std::max(1.0, 3 * sigma / 7);
    detail::ProgramParams params;
    params.blurWeights = BlurWeights(sigma, spacing);
    const auto& root = *src->Root();
    params.blurStep = {horizontal ? static_cast<float>(spacing / root.width) : 0.f,
                       horizontal ? 0.f : static_cast<float>(spacing / root.height)};
    FilterPass(p, dst, src, Program::Blur, &params, 0, 0, true);
  };
  run(tmp, input, blur.blurX, true);
  run(blurred, tmp, blur.blurY, false);
  if (blur.uniformColor) {
    detail::ProgramParams params;
    double a = blur.alpha;  // may exceed 1: the shader clamps after multiplying
    params.color = {static_cast<float>(((blur.color >> 16) & 255) / 255.0 * a),
                    static_cast<float>(((blur.color >> 8) & 255) / 255.0 * a),
                    static_cast<float>((blur.color & 255) / 255.0 * a), static_cast<float>(a)};
    FilterPass(p, output, blurred, Program::UniformColor, &params, blur.offsetX, blur.offsetY, true);
  } else {
    FilterPass(p, output, blurred, Program::Textured, nullptr, 0, 0, true);
  }
  if (blur.drawObject) FilterPass(p, output, input, Program::Textured, nullptr, 0, 0, false);
  Release(tmp);
  Release(blurred);
}

}  // namespace platform::display
