// Repeats a texture, or an atlas region, over a given size with a texture scale. Regions cannot
// use GL wrapping, so each repetition is its own quad (clipped at the right and bottom edges);
// all of them batch into one draw call.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/SizedDisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace platform::display {

class TiledImage : public SizedDisplayObject {
 public:
  // A null texture throws std::invalid_argument.
  TiledImage(std::shared_ptr<Texture> texture, double width, double height, double textureScale = 1);

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  void SetTexture(std::shared_ptr<Texture> value);
  double textureScale;
  std::uint32_t color = 0xFFFFFF;
  TextureSmoothing smoothing = TextureSmoothing::Bilinear;

  void Render(Painter& painter) override;

 private:
  std::shared_ptr<Texture> texture;
};

}  // namespace platform::display
