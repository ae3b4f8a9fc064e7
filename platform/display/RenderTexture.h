// An offscreen texture that display objects are drawn into (full-screen snapshots under pop-ups,
// baked effects). Show it with an Image of GetTexture(). Drawing needs the StageView's painter
// with a GL context; without one Draw traces and does nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

namespace platform::display {

class RenderTexture {
 public:
  // Size in points; scale is pixels per point (negative: the stage's content scale factor).
  RenderTexture(double width, double height, double scale = -1);
  ~RenderTexture();

  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  double Width() const { return texture->Width(); }
  double Height() const { return texture->Height(); }

  // Draws the object (and its subtree) with `matrix` (nullptr: the object's own transform),
  // multiplied by alpha, over what the texture already holds (or into a cleared texture).
  void Draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1, bool clear = false);
  // Fills the texture with one colour (transparent by default).
  void Clear(std::uint32_t color = 0, double alpha = 0);
  // Releases the texture; idempotent.
  void Dispose();

 private:
  std::shared_ptr<Texture> texture;
};

}  // namespace platform::display
