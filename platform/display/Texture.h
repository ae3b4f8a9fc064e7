// Pixels to draw with: a whole (root) texture made from decoded pixels, an ".atf" container or a
// render target, or a sub-texture that shows a region of another one (an atlas region, perhaps
// trimmed with a frame and rotated by 90 degrees). Sizes are in points: native pixels divided by
// the scale factor. Textures are shared: sub-textures keep their parent alive, and the GPU copy
// is released when the last holder lets go (or at Dispose). Uploading happens on first draw, so
// textures are made and measured without GL; after a context loss the renderer uploads them
// again from the pixels they keep. A headless texture has a size and a scale and maybe CPU
// pixels; without pixels it draws nothing.
//
// Sections: making textures | size and region | pixels | lifetime
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Result.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextureFormat.h"
#include "platform/image/PixelImage.h"

namespace platform::display {

namespace detail {
class TextureRoot;
}

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  // --- making textures ---
  // From decoded RGBA8 pixels (not premultiplied). With Rgba4444 the pixels are packed first.
  static std::shared_ptr<Texture> FromImage(const image::PixelImage& pixels, const TextureOptions& options = {});
  // From packed RGBA4444 pixels, one uint16 per pixel (r in the top nibble, a in the lowest).
  static std::shared_ptr<Texture> FromRgba4444(int width, int height, std::vector<std::uint16_t> pixels,
                                               const TextureOptions& options = {});
  // From the bytes of an ".atf" file (docs/atf-format.md); the error names the offset.
  static core::Result<std::shared_ptr<Texture>> FromAtf(std::span<const std::uint8_t> data,
                                                        const TextureOptions& options = {});
  // One colour (0xRRGGBB) with an alpha, width and height in points.
  static std::shared_ptr<Texture> FromColor(double width, double height, std::uint32_t color, double alpha = 1,
                                            double scale = 1);
  // A texture made without GL for loaders and layout: a size, a scale and maybe pixels. Given
  // pixels are uploaded if it is ever drawn; without pixels it draws nothing.
  static std::shared_ptr<Texture> Headless(int nativeWidth, int nativeHeight, double scale = 1,
                                           std::optional<image::PixelImage> pixels = {});
  // A region of `parent` (in the parent's points). `frame` places the region in a larger,
  // untrimmed rectangle: frame.x, frame.y are the (usually negative) offset of the frame from the
  // region, frame.width/height its size. With rotated the region holds the picture turned 90
  // degrees clockwise (as atlas packers store it) and the texture turns it back upright. A null
  // parent throws std::invalid_argument.
  static std::shared_ptr<Texture> FromTexture(std::shared_ptr<Texture> parent, const Rectangle& region,
                                              std::optional<Rectangle> frame = {}, bool rotated = false);

  // --- size and region ---
  // The frame size when there is a frame, else the region's (swapped when rotated), in points.
  double Width() const;
  double Height() const;
  // The size of the region as shown (upright), without the frame, in points.
  double ContentWidth() const;
  double ContentHeight() const;
  // Width and Height in pixels of the root.
  double NativeWidth() const { return Width() * Scale(); }
  double NativeHeight() const { return Height() * Scale(); }
  // File pixels per point of the root.
  double Scale() const;
  TextureFormat Format() const;
  bool MipMapping() const;
  bool Repeat() const;
  const std::optional<Rectangle>& Frame() const { return frame; }
  bool Rotated() const { return rotated; }
  // The region in the parent's points (the whole texture for a root).
  const Rectangle& Region() const { return region; }
  const std::shared_ptr<Texture>& Parent() const { return parent; }
  bool IsRoot() const { return parent == nullptr; }
  bool IsHeadless() const;
  // Maps this texture's 0..1 coordinates to its root's 0..1 coordinates.
  const Matrix& TransformationMatrixToRoot() const { return toRoot; }
  Point RootTexCoords(const Point& uv) const { return toRoot.TransformPoint(uv); }

  // --- pixels ---
  // The root's CPU pixels (RGBA8, not premultiplied), or nullptr when none are kept (or they are
  // kept packed as RGBA4444).
  const image::PixelImage* RootPixels() const;
  // Colour of a point of this texture (in points, within its frame), from the kept pixels; an
  // alpha of 0 where none are kept or outside the region. Texture masks and tests read this.
  image::Rgba SamplePixel(double px, double py) const;

  // --- lifetime ---
  // Frees the GPU copy and the kept pixels of the root; idempotent. Sub-textures that share the
  // root then draw nothing. A sub-texture's Dispose does nothing to the root.
  void Dispose();
  bool IsDisposed() const;

  // Root textures alive, and how many are uploaded to the GPU (tests of release counts).
  static int LiveRootCount();
  static int UploadedCount();

  // The renderer's access to the root.
  const std::shared_ptr<detail::TextureRoot>& Root() const { return root; }

  Texture(std::shared_ptr<detail::TextureRoot> root, std::shared_ptr<Texture> parent, Rectangle region,
          std::optional<Rectangle> frame, bool rotated);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

 private:
  std::shared_ptr<detail::TextureRoot> root;
  std::shared_ptr<Texture> parent;
  Rectangle region;
  std::optional<Rectangle> frame;
  bool rotated;
  Matrix toRoot;
};

}  // namespace platform::display
