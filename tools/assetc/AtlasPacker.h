// Packs sprites into one power-of-two atlas page: transparent borders trimmed, 2 pixels of
// padding (with `extrude`, each sprite's edge pixels repeated into the pixel next to it), the
// trim frame of each sprite kept for the atlas description.
#pragma once

#include <string>
#include <vector>

#include "platform/image/PixelImage.h"

namespace tools::assetc {

struct Sprite {
  std::string name;
  platform::image::PixelImage image;
};

struct AtlasFrame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // the trimmed pixels in the page
  int offsetX = 0, offsetY = 0;             // where the trimmed pixels lie in the source image
  int sourceWidth = 0, sourceHeight = 0;    // the untrimmed image
  bool Trimmed() const { return width != sourceWidth || height != sourceHeight; }
};

struct Atlas {
  platform::image::PixelImage page;
  std::vector<AtlasFrame> frames;  // in the order of the sprites given
};

struct PackOptions {
  int padding = 2;
  int maxPageSize = 4096;
  // Repeats every sprite's edge pixels one pixel outward, so that a filtered sample at the edge
  // of a region drawn repeated (a ground texture) reads its own colour, not the transparent gap.
  bool extrude = false;
};

// The smallest rectangle holding every pixel with alpha above 0 (a 1 x 1 corner for an
// image that has none).
struct TrimRect {
  int x = 0, y = 0, width = 1, height = 1;
};
TrimRect FindOpaqueBounds(const platform::image::PixelImage& image);

// Throws AssetError when the sprites do not fit the largest page.
Atlas PackAtlas(const std::vector<Sprite>& sprites, const PackOptions& options = {});

// The atlas description the game reads ("frames" layout); image is the page's file name.
std::string AtlasJson(const Atlas& atlas, const std::string& image, double scale);

}  // namespace tools::assetc
