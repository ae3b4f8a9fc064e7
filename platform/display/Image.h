// A quad showing a texture (or an atlas region), its colour multiplying the texture's (a tint).
// Its size is the texture's frame size in points; a trimmed region keeps its frame offset.
#pragma once

#include <memory>

#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace platform::display {

class Image : public Quad {
 public:
  // A null texture throws std::invalid_argument.
  explicit Image(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  // Keeps the current size; call ReadjustSize to take the new texture's size.
  void SetTexture(std::shared_ptr<Texture> value);
  // Takes the size of the texture's frame.
  void ReadjustSize();

  TextureSmoothing smoothing = TextureSmoothing::Bilinear;

  // Texture coordinates of a corner (0..3 as in Quad), in the texture's own 0..1 space.
  Point TexCoords(int corner) const;
  void SetTexCoords(int corner, const Point& uv);

  void Render(Painter& painter) override;

 protected:
  std::array<Point, 4> Corners() const override;

 private:
  std::shared_ptr<Texture> texture;
  std::array<Point, 4> texCoords{Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
};

}  // namespace platform::display
