// Trimming, rectangle packing and the JSON description of an atlas page.
#include "tools/assetc/AtlasPacker.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/assetc/Files.h"

#define STB_RECT_PACK_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace tools::assetc {

// The bounds start inside out, with the minimum at the image size and the maximum at -1, so the
// first visible pixel sets all four. If none is found maxX is still -1, and the default 1 x 1
// corner is returned, which keeps an invisible sprite in the atlas.
TrimRect FindOpaqueBounds(const platform::image::PixelImage& image) {
  int minX = image.Width(), minY = image.Height(), maxX = -1, maxY = -1;
  const auto& bytes = image.Bytes();
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      // Alpha is the fourth of the 4 bytes of a pixel.
      if (bytes[(static_cast<std::size_t>(y) * image.Width() + x) * 4 + 3] == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

namespace {

// Writes positions into rects and returns true only if every one was placed. One node per pixel of
// width lets the packer work at full precision, without rounding widths up.
bool TryPack(std::vector<stbrp_rect>& rects, int width, int height) {
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
  stbrp_context context;
  stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
  return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

// Copies row by row because the two images differ in width. Nothing is clipped, so the target area
// must lie inside the page.
void Blit(const platform::image::PixelImage& from, const TrimRect& r, platform::image::PixelImage& to, int x, int y) {
  for (int row = 0; row < r.height; ++row) {
    const auto* src = &from.Bytes()[(static_cast<std::size_t>(r.y + row) * from.Width() + r.x) * 4];
    auto* dst = &to.Bytes()[(static_cast<std::size_t>(y + row) * to.Width() + x) * 4];
    std::copy(src, src + static_cast<std::ptrdiff_t>(r.width) * 4, dst);
  }
}

// Repeats the sprite's edge pixels one pixel outward into its padding.
void Extrude(platform::image::PixelImage& page, int x, int y, int w, int h) {
  // Walks the sprite's area plus a rim of one pixel, and skips the sprite itself and anything
  // beyond the page. Clamping finds the nearest sprite pixel, so a corner of the rim repeats the
  // sprite's corner.
  for (int row = y - 1; row <= y + h; ++row) {
    for (int col = x - 1; col <= x + w; ++col) {
      if (row >= y && row < y + h && col >= x && col < x + w) continue;
      if (row < 0 || col < 0 || row >= page.Height() || col >= page.Width()) continue;
      page.Set(col, row, page.At(std::clamp(col, x, x + w - 1), std::clamp(row, y, y + h - 1)));
    }
  }
}

}  // namespace

// Trims every sprite, then tries page sizes from small to large until one holds them all. Frames
// are returned in the order of the sprites.
Atlas PackAtlas(const std::vector<Sprite>& sprites, const PackOptions& options) {
  std::vector<TrimRect> trims;
  std::vector<stbrp_rect> rects;
  long long area = 0;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    trims.push_back(FindOpaqueBounds(sprites[i].image));
    stbrp_rect r{};
    r.id = static_cast<int>(i);
    // The padding is added on the right and bottom only; the left and top get theirs from the
    // shift at placing. With padding 2 a sprite 10 wide takes 12: put at 0, it covers 2 to 11, and
    // the next one starts at 14.
    r.w = trims.back().width + options.padding;
    r.h = trims.back().height + options.padding;
    area += static_cast<long long>(r.w) * r.h;
    rects.push_back(r);
  }
  // Page sizes in order of area; the first that holds every sprite wins.
  std::vector<std::pair<int, int>> sizes;
  // Pages are square or twice as wide as high, from 64 x 64 up: 128 x 64, 128 x 128 and so on.
  // Sizes with less area than the padded sprites need are left out early.
  for (int w = 64; w <= options.maxPageSize; w *= 2) {
    for (int h = w / 2; h <= w; h *= 2) {
      if (h >= 64 && static_cast<long long>(w) * h >= area) sizes.emplace_back(w, h);
    }
  }
  std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) { return a.first * a.second < b.first * b.second; });
  for (auto [w, h] : sizes) {
    // Each size starts from a fresh copy, since packing writes positions into the rectangles.
    std::vector<stbrp_rect> attempt = rects;
    // The page is offered smaller by one padding, which makes room for the shift by that amount
    // below and leaves a gap at the far edges too.
    if (!TryPack(attempt, w - options.padding, h - options.padding)) continue;
    Atlas atlas;
    atlas.page = platform::image::PixelImage(w, h);
    atlas.frames.resize(sprites.size());
    for (const stbrp_rect& r : attempt) {
      // The id is the sprite's index and ties a rectangle to its trim and frame whatever order the
      // packer leaves them in.
      const auto i = static_cast<std::size_t>(r.id);
      const TrimRect& t = trims[i];
      const int x = r.x + options.padding, y = r.y + options.padding;
      Blit(sprites[i].image, t, atlas.page, x, y);
      // Must follow the copy, because it reads the sprite's pixels from the page. With padding 2
      // the rims of two neighbours do not overlap.
      if (options.extrude) Extrude(atlas.page, x, y, t.width, t.height);
      atlas.frames[i] = {sprites[i].name,          x, y, t.width, t.height, t.x, t.y, sprites[i].image.Width(),
                         sprites[i].image.Height()};
    }
    return atlas;
  }
  throw AssetError("atlas: " + std::to_string(sprites.size()) + " sprites do not fit a page of " +
                   std::to_string(options.maxPageSize) + " pixels");
}

// "frame" is the place in the page, while "spriteSourceSize" says where the trimmed pixels sat in
// the untrimmed image, so a reader can restore the original position. Sprites are only moved when
// packed, so "rotated" is false throughout.
std::string AtlasJson(const Atlas& atlas, const std::string& image, double scale) {
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  for (const AtlasFrame& f : atlas.frames) {
    frames.push_back({{"filename", f.name},
                      {"frame", {{"x", f.x}, {"y", f.y}, {"w", f.width}, {"h", f.height}}},
                      {"rotated", false},
                      {"trimmed", f.Trimmed()},
                      {"spriteSourceSize", {{"x", f.offsetX}, {"y", f.offsetY}, {"w", f.width}, {"h", f.height}}},
                      {"sourceSize", {{"w", f.sourceWidth}, {"h", f.sourceHeight}}}});
  }
  nlohmann::ordered_json doc;
  doc["frames"] = frames;
  doc["meta"] = {{"image", image},
                 {"format", "RGBA8888"},
                 {"size", {{"w", atlas.page.Width()}, {"h", atlas.page.Height()}}},
                 {"scale", scale}};
  return doc.dump(1) + "\n";
}

}  // namespace tools::assetc
