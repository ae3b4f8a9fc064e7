// A textured quad; a trimmed texture's picture sits inside its frame.
#include "platform/display/Image.h"

#include <stdexcept>

#include "platform/display/Painter.h"

namespace platform::display {

// Draws a texture stretched over the quad's size, working out the corners from the texture's frame
// at each Render. The base class is sized before `texture` is set, so a null argument has to
// survive the initializers until the body throws. Replacing the texture leaves the size alone
// until ReadjustSize is called.
Image::Image(std::shared_ptr<Texture> tex)
    : Quad(tex ? tex->Width() : 0, tex ? tex->Height() : 0, 0xFFFFFF), texture(std::move(tex)) {
  if (!texture) throw std::invalid_argument("display: an Image needs a texture");
}

void Image::SetTexture(std::shared_ptr<Texture> value) {
  if (!value) throw std::invalid_argument("display: an Image needs a texture");
  texture = std::move(value);
}

void Image::ReadjustSize() { Resize(texture->Width(), texture->Height()); }

Point Image::TexCoords(int corner) const {
  if (corner < 0 || corner > 3) throw std::out_of_range("display: a quad corner is 0..3");
  return texCoords[corner];
}

void Image::SetTexCoords(int corner, const Point& uv) {
  if (corner < 0 || corner > 3) throw std::out_of_range("display: a quad corner is 0..3");
  texCoords[corner] = uv;
}

std::array<Point, 4> Image::Corners() const {
  double tw = texture->Width(), th = texture->Height();
  double sx = tw > 0 ? quadWidth / tw : 1, sy = th > 0 ? quadHeight / th : 1;
  const auto& frame = texture->Frame();
  // A frame x of -5 with texture width 20, content width 10 and quad width 40 gives scale 2, so
  // the picture spans 10 to 30.
  double ox = frame ? -frame->x : 0, oy = frame ? -frame->y : 0;
  double l = ox * sx, t = oy * sy;
  double r = (ox + texture->ContentWidth()) * sx, b = (oy + texture->ContentHeight()) * sy;
  return {Point{l, t}, Point{r, t}, Point{l, b}, Point{r, b}};
}

void Image::Render(Painter& painter) {
  painter.DrawQuad(Corners(), texCoords, colors, alphas, texture.get(), smoothing);
}

}  // namespace platform::display
