// SVG rasterisation through librsvg into a cairo image surface.
#include "tools/assetc/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

// Loads SVG files with librsvg, works out their size and draws them into RGBA bytes. Each public
// call opens the file afresh; MeasureSvg and RasterizeSvg rely on Measure, while
// RasterizeSvgToSize goes straight to Render and so needs no intrinsic size. Handle drops its
// librsvg reference on every exit, thrown errors included, but cairo objects and GErrors are
// released by hand, so a new early exit must free them too.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle Open(const std::filesystem::path& file) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!handle) {
    // Copied first, because freeing the GError frees its text.
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    throw AssetError("svg: " + file.string() + ": " + message);
  }
  return Handle(handle);
}

SvgSize Measure(RsvgHandle* handle, const std::filesystem::path& file) {
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength width, height;
  RsvgRectangle viewBox{};
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
  // An empty view box counts as none, so it can't supply a zero size.
  const bool box = hasViewBox && viewBox.width > 0 && viewBox.height > 0;
  SvgSize size;
  gdouble w = 0, h = 0;
  // Percentage lengths have no pixel size by themselves, so such documents fall through to the
  // view box.
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) {
    size.width = w;
    size.height = h;
  } else if (box) {
    size.width = viewBox.width;
    size.height = viewBox.height;
  } else {
    throw AssetError("svg: " + file.string() + " has no size");
  }
  if (box) {
    size.x = viewBox.x;
    size.y = viewBox.y;
    // A view box 200 wide in a document 100 wide gives 2 user units per document unit.
    size.unitsX = viewBox.width / size.width;
    size.unitsY = viewBox.height / size.height;
  }
  return size;
}

platform::image::PixelImage Render(RsvgHandle* handle, const std::filesystem::path& file, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);
  if (!ok) {
    std::string message = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    throw AssetError("svg: " + file.string() + ": " + message);
  }
  platform::image::PixelImage image(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::uint8_t* out = image.Bytes().data();
  for (int y = 0; y < height; ++y) {
    // Cairo may pad rows, so each is found by stride, while out runs on without gaps.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x, out += 4) {
      const std::uint32_t p = row[x];  // premultiplied ARGB in native order
      const std::uint32_t a = p >> 24;
      // Divides by alpha, rounding to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128. Fully transparent pixels become 0.
      auto unpremultiply = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
      out[0] = unpremultiply((p >> 16) & 0xff);
      out[1] = unpremultiply((p >> 8) & 0xff);
      out[2] = unpremultiply(p & 0xff);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  // The surface owns the memory behind data, so it goes only after the copy.
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace

SvgSize MeasureSvg(const std::filesystem::path& file) {
  Handle handle = Open(file);
  return Measure(handle.get(), file);
}

platform::image::PixelImage RasterizeSvg(const std::filesystem::path& file, double scale) {
  Handle handle = Open(file);
  const SvgSize size = Measure(handle.get(), file);
  // The small subtraction absorbs floating-point error: 100 * 0.07 comes out just above 7 and
  // would otherwise round up to 8.
  const int w = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-6)));
  const int h = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-6)));
  return Render(handle.get(), file, w, h);
}

platform::image::PixelImage RasterizeSvgToSize(const std::filesystem::path& file, int width, int height) {
  if (width <= 0 || height <= 0) throw AssetError("svg: bad output size for " + file.string());
  Handle handle = Open(file);
  return Render(handle.get(), file, width, height);
}

}  // namespace tools::assetc
