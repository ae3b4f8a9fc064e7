// Nine-slice drawing: fixed corners, stretched edges and centre.
#include "platform/display/NineSliceImage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Painter.h"

namespace platform::display {
namespace {
// Destination spans of the three columns (or rows): the fixed parts shrink together when the
// size is smaller than both of them.
std::array<double, 3> Spans(double size, double first, double last) {
  double fixed = first + last;
  if (fixed > size && fixed > 0) {
    // Size 30 with fixed parts 20 and 40 gives k = 0.5 and spans 10, 0, 20; a negative size gives
    // three zeros.
    double k = std::max(0.0, size) / fixed;
    return {first * k, 0, last * k};
  }
  return {first, size - fixed, last};
}
}  // namespace

NineSliceImage::NineSliceImage(std::shared_ptr<Texture> tex, const Rectangle& g, double textureScale)
    : SizedDisplayObject(0, 0), textureScale(textureScale), texture(std::move(tex)) {
  if (!texture) throw std::invalid_argument("display: a nine-slice image needs a texture");
  double tw = texture->ContentWidth(), th = texture->ContentHeight();
  // The origin is clamped first because the width and height limits are what remains beyond it.
  // That keeps those limits from going negative and the grid inside the content.
  grid.x = std::clamp(g.x, 0.0, tw);
  grid.y = std::clamp(g.y, 0.0, th);
  grid.width = std::clamp(g.width, 0.0, tw - grid.x);
  grid.height = std::clamp(g.height, 0.0, th - grid.y);
  SetSize(tw * textureScale, th * textureScale);
}

void NineSliceImage::CopySettings(const NineSliceImage& other) {
  texture = other.texture;
  // The grid travels with the texture, since it is measured in that texture's points and was
  // clamped to its content.
  grid = other.grid;
  textureScale = other.textureScale;
  color = other.color;
  smoothing = other.smoothing;
}

void NineSliceImage::Render(Painter& painter) {
  double tw = texture->ContentWidth(), th = texture->ContentHeight();
  if (tw <= 0 || th <= 0) return;
  // Cut lines as fractions of the content: width 100 with grid x 20 and grid width 60 gives 0,
  // 0.2, 0.8, 1.
  std::array<double, 4> u{0, grid.x / tw, (grid.x + grid.width) / tw, 1};
  std::array<double, 4> v{0, grid.y / th, (grid.y + grid.height) / th, 1};
  auto cols = Spans(width, grid.x * textureScale, (tw - grid.x - grid.width) * textureScale);
  auto rows = Spans(height, grid.y * textureScale, (th - grid.y - grid.height) * textureScale);
  // Running sums of the spans: with that grid, scale 1 and a drawn width of 200 they are 0, 20,
  // 180, 200. Neighbouring cells share these entries, so their edges meet exactly.
  std::array<double, 4> xs{0, cols[0], cols[0] + cols[1], cols[0] + cols[1] + cols[2]};
  std::array<double, 4> ys{0, rows[0], rows[0] + rows[1], rows[0] + rows[1] + rows[2]};
  const std::array<std::uint32_t, 4> colors{color, color, color, color};
  static const std::array<double, 4> alphas{1, 1, 1, 1};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // A row or column is empty when the grid touches an edge or the fixed parts use up the size;
      // it adds no quad.
      if (xs[c + 1] <= xs[c] || ys[r + 1] <= ys[r]) continue;
      std::array<Point, 4> corners{Point{xs[c], ys[r]}, Point{xs[c + 1], ys[r]}, Point{xs[c], ys[r + 1]},
                                   Point{xs[c + 1], ys[r + 1]}};
      std::array<Point, 4> uv{Point{u[c], v[r]}, Point{u[c + 1], v[r]}, Point{u[c], v[r + 1]},
                              Point{u[c + 1], v[r + 1]}};
      painter.DrawQuad(corners, uv, colors, alphas, texture.get(), smoothing);
    }
  }
}

}  // namespace platform::display
