// Repeats a texture, or an atlas region, over a given size with a texture scale. Regions cannot
// use GL wrapping, so each repetition is its own quad (clipped at the right and bottom edges);
// all of them batch into one draw call.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace platform::display {

class TiledImage : public DisplayObject {
 public:
  // A null texture throws std::invalid_argument.
  TiledImage(std::shared_ptr<Texture> texture, double width, double height, double textureScale = 1);

  double Width() const override { return width; }
  void SetWidth(double value) override { width = value; }
  double Height() const override { return height; }
  void SetHeight(double value) override { height = value; }
  void SetSize(double w, double h) {
    width = w;
    height = h;
  }

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  void SetTexture(std::shared_ptr<Texture> value);
  double textureScale;
  std::uint32_t color = 0xFFFFFF;
  TextureSmoothing smoothing = TextureSmoothing::Bilinear;

  Rectangle BoundsIn(const Matrix& toSpace) const override;
  std::shared_ptr<DisplayObject> HitTest(const Point& local) override;
  void Render(Painter& painter) override;

 private:
  std::shared_ptr<Texture> texture;
  double width;
  double height;
};

}  // namespace platform::display
