// A texture repeated over an area, one quad per repetition.
#include "platform/display/TiledImage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Painter.h"

namespace platform::display {
namespace {
// Covers an area with copies of a texture, row by row from the top left, and cuts the last column
// and row to fit. Render reads the size, texture and scale anew each time, so changes show at the
// next draw. This limit bounds the quads of one image.
constexpr int MAX_TILES = 16384;
}

TiledImage::TiledImage(std::shared_ptr<Texture> tex, double width, double height, double textureScale)
    : SizedDisplayObject(width, height), textureScale(textureScale), texture(std::move(tex)) {
  if (!texture) throw std::invalid_argument("display: a tiled image needs a texture");
}

void TiledImage::SetTexture(std::shared_ptr<Texture> value) {
  // Render uses the texture unchecked, so null must not get in.
  if (!value) throw std::invalid_argument("display: a tiled image needs a texture");
  texture = std::move(value);
}

void TiledImage::Render(Painter& painter) {
  double tw = texture->ContentWidth() * textureScale, th = texture->ContentHeight() * textureScale;
  // A zero tile size would also keep the loops below from advancing.
  if (tw <= 0 || th <= 0 || width <= 0 || height <= 0) return;
  // Above the limit nothing is drawn, not even part of the area.
  if ((width / tw) * (height / th) > MAX_TILES) return;
  const std::array<std::uint32_t, 4> colors{color, color, color, color};
  static const std::array<double, 4> alphas{1, 1, 1, 1};
  for (double y = 0; y < height; y += th) {
    // Size and texture coordinate shrink together, so the cut tile is not squeezed: height 25 with
    // tiles of 10 ends in a row 5 high with v 0.5.
    double h = std::min(th, height - y), v = h / th;
    for (double x = 0; x < width; x += tw) {
      double w = std::min(tw, width - x), u = w / tw;
      std::array<Point, 4> corners{Point{x, y}, Point{x + w, y}, Point{x, y + h}, Point{x + w, y + h}};
      std::array<Point, 4> uv{Point{0, 0}, Point{u, 0}, Point{0, v}, Point{u, v}};
      painter.DrawQuad(corners, uv, colors, alphas, texture.get(), smoothing);
    }
  }
}

}  // namespace platform::display
