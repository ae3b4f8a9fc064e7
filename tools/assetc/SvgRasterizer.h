// Turns SVG art into RGBA pixels with librsvg and cairo.
#pragma once

#include <filesystem>
#include <string>

#include "platform/image/PixelImage.h"

namespace tools::assetc {

struct SvgSize {
  double width = 0;
  double height = 0;
  // The user-space point at the document's top-left corner (the view box origin, 0 without one),
  // and user units per document unit, so art drawn around (0, 0) can be placed by that point.
  double x = 0;
  double y = 0;
  double unitsX = 1;
  double unitsY = 1;
};

// The intrinsic size of the document in its own units (the width and height attributes, or
// the view box when they are missing), with its view box.
SvgSize MeasureSvg(const std::filesystem::path& file);
// The document drawn at scale (output pixels per document unit); the image is the scaled
// intrinsic size rounded up, at least 1 x 1. Colours come out not premultiplied.
platform::image::PixelImage RasterizeSvg(const std::filesystem::path& file, double scale);
// The document stretched to exactly width x height pixels.
platform::image::PixelImage RasterizeSvgToSize(const std::filesystem::path& file, int width, int height);

}  // namespace tools::assetc
