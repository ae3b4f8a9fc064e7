// An image cut into a 3x3 grid: the corners keep their size, the edges stretch along one axis
// and the centre along both, so a panel resizes without distorting its border. The grid is in
// points of the texture; textureScale scales the fixed parts (a density-dependent theme).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace platform::display {

class NineSliceImage : public DisplayObject {
 public:
  // A null texture throws std::invalid_argument; the grid is clamped into the texture.
  NineSliceImage(std::shared_ptr<Texture> texture, const Rectangle& grid, double textureScale = 1);

  // Width and height resize the image (not its scale).
  double Width() const override { return width; }
  void SetWidth(double value) override { width = value; }
  double Height() const override { return height; }
  void SetHeight(double value) override { height = value; }
  void SetSize(double w, double h) {
    width = w;
    height = h;
  }

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  const Rectangle& Grid() const { return grid; }
  double textureScale;
  std::uint32_t color = 0xFFFFFF;
  TextureSmoothing smoothing = TextureSmoothing::Bilinear;

  // Takes texture, grid, texture scale, colour and smoothing from another image (not its size).
  void CopySettings(const NineSliceImage& other);

  Rectangle BoundsIn(const Matrix& toSpace) const override;
  std::shared_ptr<DisplayObject> HitTest(const Point& local) override;
  void Render(Painter& painter) override;

 private:
  std::shared_ptr<Texture> texture;
  Rectangle grid;
  double width;
  double height;
};

}  // namespace platform::display
