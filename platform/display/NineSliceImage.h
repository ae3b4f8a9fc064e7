// An image cut into a 3x3 grid: the corners keep their size, the edges stretch along one axis
// and the centre along both, so a panel resizes without distorting its border. The grid is in
// points of the texture; textureScale scales the fixed parts (a density-dependent theme).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/SizedDisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace platform::display {

class NineSliceImage : public SizedDisplayObject {
 public:
  // A null texture throws std::invalid_argument; the grid is clamped into the texture.
  NineSliceImage(std::shared_ptr<Texture> texture, const Rectangle& grid, double textureScale = 1);

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  const Rectangle& Grid() const { return grid; }
  double textureScale;
  std::uint32_t color = 0xFFFFFF;
  TextureSmoothing smoothing = TextureSmoothing::Bilinear;

  // Takes texture, grid, texture scale, colour and smoothing from another image (not its size).
  void CopySettings(const NineSliceImage& other);

  void Render(Painter& painter) override;

 private:
  std::shared_ptr<Texture> texture;
  Rectangle grid;
};

}  // namespace platform::display
