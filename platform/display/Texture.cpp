// Making textures from pixels, ".atf" containers and regions, and reading their geometry.
#include "platform/display/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/display/AtfImage.h"
#include "platform/display/detail/TextureRoot.h"

namespace platform::display {
namespace {
using detail::TextureRoot;

// Builds textures over a shared TextureRoot that holds the size, scale and pixels, and answers
// questions about their geometry. The factories that start from pixels or a size fill a new root
// and pass it to MakeRoot, which wraps it in a Texture without a parent; FromTexture shares the
// parent's root instead. The constructor folds a region into toRoot on top of the parent's matrix,
// so even a region of a region reaches root coordinates in one transform. SamplePixel follows that
// matrix back to a stored pixel.
std::uint16_t Pack4444(const std::uint8_t* p) {
  // Adding 127 rounds to the nearest of the 16 steps: 128 gives 2047 / 255 = 8, where plain
  // division would give 7.
  auto q = [](std::uint8_t c) { return static_cast<std::uint16_t>((c * 15 + 127) / 255); };
  return static_cast<std::uint16_t>((q(p[0]) << 12) | (q(p[1]) << 8) | (q(p[2]) << 4) | q(p[3]));
}

std::shared_ptr<Texture> MakeRoot(std::shared_ptr<TextureRoot> root) {
  // Regions are in points, so 256 pixels at scale 2 give a width of 128. This has to be worked out
  // before root is moved into the new texture.
  Rectangle full{0, 0, root->width / root->scale, root->height / root->scale};
  return std::make_shared<Texture>(std::move(root), nullptr, full, std::nullopt, false);
}

// Zero, negative, infinite and NaN scales become 1, because sizes are later divided by the scale.
double ValidScale(double scale) { return scale > 0 && std::isfinite(scale) ? scale : 1; }

}  // namespace

Texture::Texture(std::shared_ptr<detail::TextureRoot> root, std::shared_ptr<Texture> parent, Rectangle region,
                 std::optional<Rectangle> frame, bool rotated)
    : root(std::move(root)), parent(std::move(parent)), region(region), frame(frame), rotated(rotated) {
  // The parameter of the same name has been moved from, so the member must be read here and below.
  if (!this->parent) return;
  double pw = this->parent->ContentWidth(), ph = this->parent->ContentHeight();
  // For a picture stored turned clockwise, (u, v) becomes (1 - v, u): the upright top left (0, 0)
  // lands on the stored region's top right (1, 0). This must come before the scaling, while the
  // coordinates still span 0 to 1.
  if (rotated) {
    toRoot.Translate(0, -1);
    toRoot.Rotate(std::numbers::pi / 2);
  }
  // Turns 0..1 of the region into 0..1 of the parent's upright content. A region 32 wide at x 64
  // in a parent 128 wide gets scale 0.25 and offset 0.5. An empty parent gives 0 rather than a
  // division by zero.
  toRoot.Scale(pw > 0 ? region.width / pw : 0, ph > 0 ? region.height / ph : 0);
  toRoot.Translate(pw > 0 ? region.x / pw : 0, ph > 0 ? region.y / ph : 0);
  toRoot.Concat(this->parent->toRoot);
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromImage(const image::PixelImage& pixels, const TextureOptions& options) {
  int w = std::max(1, pixels.Width()), h = std::max(1, pixels.Height());
  auto root = std::make_shared<TextureRoot>(w, h, ValidScale(options.scale), options.format, options.mipMapping,
                                            options.repeat);
  // An empty image still yields a texture of at least 1 by 1, so the root's size is not zero.
  if (pixels.Empty()) {
    root->pixels = image::PixelImage(w, h);
  } else if (options.format == TextureFormat::Rgba4444) {
    root->packed.resize(static_cast<std::size_t>(w) * h);
    const auto& b = pixels.Bytes();
    for (std::size_t i = 0; i < root->packed.size(); ++i) root->packed[i] = Pack4444(&b[i * 4]);
  } else {
    root->pixels = pixels;
  }
  return MakeRoot(std::move(root));
}

std::shared_ptr<Texture> Texture::FromRgba4444(int width, int height, std::vector<std::uint16_t> pixels,
                                               const TextureOptions& options) {
  // Widening before the multiplication keeps large sizes from overflowing int. Unlike FromImage, a
  // size below 1 is refused here, not raised.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
    throw std::invalid_argument("display: RGBA4444 pixels do not match the size");
  auto root = std::make_shared<TextureRoot>(width, height, ValidScale(options.scale), TextureFormat::Rgba4444,
                                            options.mipMapping, options.repeat);
  root->packed = std::move(pixels);
  return MakeRoot(std::move(root));
}

core::Result<std::shared_ptr<Texture>> Texture::FromAtf(std::span<const std::uint8_t> data,
                                                        const TextureOptions& options) {
  auto decoded = AtfImage::Decode(data);
  if (!decoded) return decoded.Error();
  AtfImage& atf = **decoded;
  // The container decides the pixel format; options.format is not used here.
  auto root = std::make_shared<TextureRoot>(atf.width, atf.height, ValidScale(options.scale), atf.format,
                                            options.mipMapping, options.repeat);
  if (atf.pixels) root->pixels = std::move(*atf.pixels);
  root->packed = std::move(atf.packed);
  return MakeRoot(std::move(root));
}

std::shared_ptr<Texture> Texture::FromColor(double width, double height, std::uint32_t color, double alpha,
                                            double scale) {
  scale = ValidScale(scale);
  // Rounding up covers a partly used pixel, so the texture can be slightly larger than asked: 10.3
  // points at scale 2 become 21 pixels, which is 10.5 points.
  int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
  int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
  image::Rgba c{static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5)};
  TextureOptions o;
  o.scale = scale;
  return FromImage(image::PixelImage(w, h, c), o);
}

std::shared_ptr<Texture> Texture::Headless(int nativeWidth, int nativeHeight, double scale,
                                           std::optional<image::PixelImage> pixels) {
  int w = std::max(1, nativeWidth), h = std::max(1, nativeHeight);
  auto root = std::make_shared<TextureRoot>(w, h, ValidScale(scale), TextureFormat::Rgba8, false, false);
  // Pixels are kept only if they match the size exactly; otherwise they are dropped without an
  // error and the texture has just its size and scale.
  if (pixels && pixels->Width() == w && pixels->Height() == h) root->pixels = std::move(pixels);
  return MakeRoot(std::move(root));
}

std::shared_ptr<Texture> Texture::FromTexture(std::shared_ptr<Texture> parent, const Rectangle& region,
                                              std::optional<Rectangle> frame, bool rotated) {
  if (!parent) throw std::invalid_argument("display: a sub-texture needs a parent");
  // The root is copied out first because parent is moved from in the next statement.
  auto root = parent->root;
  return std::make_shared<Texture>(std::move(root), std::move(parent), region, frame, rotated);
}

double Texture::ContentWidth() const {
  if (!parent) return region.width;
  // A rotated region of 20 by 50 points in the parent is shown as 50 by 20, so the sides swap.
  return rotated ? region.height : region.width;
}

double Texture::ContentHeight() const {
  if (!parent) return region.height;
  return rotated ? region.width : region.height;
}

double Texture::Width() const { return frame ? frame->width : ContentWidth(); }
double Texture::Height() const { return frame ? frame->height : ContentHeight(); }
double Texture::Scale() const { return root->scale; }
TextureFormat Texture::Format() const { return root->format; }
bool Texture::MipMapping() const { return root->mipMapping; }
bool Texture::Repeat() const { return root->repeat && IsRoot(); }
bool Texture::IsHeadless() const { return !root->HasSource(); }
const image::PixelImage* Texture::RootPixels() const { return root->pixels ? &*root->pixels : nullptr; }

image::Rgba Texture::SamplePixel(double px, double py) const {
  // Moves from frame to region coordinates. With frame x at -3, px 0 becomes -3 and falls in the
  // trimmed margin, which returns the empty colour below.
  double cx = px + (frame ? frame->x : 0), cy = py + (frame ? frame->y : 0);
  double cw = ContentWidth(), ch = ContentHeight();
  if (cx < 0 || cy < 0 || cx >= cw || cy >= ch || cw <= 0 || ch <= 0) return {};
  Point uv = RootTexCoords({cx / cw, cy / ch});
  // A coordinate can reach exactly 1, as a rotated region at the root's right edge does for cy 0,
  // so the index is clamped to the last pixel.
  int ix = std::clamp(static_cast<int>(uv.x * root->width), 0, root->width - 1);
  int iy = std::clamp(static_cast<int>(uv.y * root->height), 0, root->height - 1);
  if (root->pixels) return root->pixels->At(ix, iy);
  if (!root->packed.empty()) {
    std::uint16_t v = root->packed[static_cast<std::size_t>(iy) * root->width + ix];
    // Multiplying by 17 spreads 0..15 over the full 0..255: 8 gives 136 and 15 gives 255.
    auto ex = [](int n) { return static_cast<std::uint8_t>(n * 17); };
    return {ex((v >> 12) & 15), ex((v >> 8) & 15), ex((v >> 4) & 15), ex(v & 15)};
  }
  return {};
}

void Texture::Dispose() {
  if (IsRoot()) root->Release();
}

// The flag lives in the shared root, so every sub-texture of that root reports the same answer.
bool Texture::IsDisposed() const { return root->disposed; }

int Texture::LiveRootCount() { return TextureRoot::liveCount; }
int Texture::UploadedCount() { return TextureRoot::uploadedCount; }

}  // namespace platform::display
