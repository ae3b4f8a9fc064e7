#include "platform/image/PixelImage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/core/Trace.h"
#include "platform/image/PixelBudget.h"

namespace platform::image {
namespace {
// The size from the header, checked against the budget before stb allocates for the pixels.
std::string Refusal(int w, int h) {
  std::string refusal = PixelBudget::Refusal(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(h));
  if (!refusal.empty()) core::Trace(refusal);
  return refusal;
}
}  // namespace

PixelImage::PixelImage(int w, int h, Rgba fill) : width(std::max(0, w)), height(std::max(0, h)) {
  bytes.resize(static_cast<std::size_t>(width) * height * 4);
  if (fill == Rgba{}) return;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    bytes[i] = fill.r;
    bytes[i + 1] = fill.g;
    bytes[i + 2] = fill.b;
    bytes[i + 3] = fill.a;
  }
}

Rgba PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void PixelImage::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void PixelImage::FlipVertically() {
  std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = &bytes[y * row];
    std::uint8_t* b = &bytes[(height - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

namespace {
std::string StbFailure() {
  const char* reason = stbi_failure_reason();
  return std::string("png: ") + (reason != nullptr ? reason : "does not decode");
}

core::Result<PixelImage> FromStb(stbi_uc* pixels, int w, int h) {
  if (pixels == nullptr) return core::Error{StbFailure(), 0};
  PixelImage img(w, h);
  std::memcpy(img.Bytes().data(), pixels, img.Bytes().size());
  stbi_image_free(pixels);
  return img;
}
}  // namespace

core::Result<PixelImage> PixelImage::DecodePng(std::span<const std::uint8_t> data) {
  if (data.empty()) return core::Error{"png: no data", 0};
  if (data.size() > static_cast<std::size_t>(INT32_MAX)) return core::Error{"png: more than 2 GB of data", 0};
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &n))
    return core::Error{StbFailure(), 0};
  if (std::string refusal = Refusal(w, h); !refusal.empty()) return core::Error{refusal, 0};
  stbi_uc* pixels = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &n, 4);
  return FromStb(pixels, w, h);
}

core::Result<PixelImage> PixelImage::LoadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  if (!stbi_info(path.c_str(), &w, &h, &n)) return core::Error{StbFailure() + " (" + path + ")", 0};
  if (std::string refusal = Refusal(w, h); !refusal.empty()) return core::Error{refusal + " (" + path + ")", 0};
  auto image = FromStb(stbi_load(path.c_str(), &w, &h, &n, 4), w, h);
  if (!image) return core::Error{image.Error().message + " (" + path + ")", 0};
  return image;
}

bool PixelImage::SavePng(const std::string& path) const {
  if (Empty()) return false;
  return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}

int PixelImage::MaxChannelDifference(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return 255;
  int worst = 0;
  for (std::size_t i = 0; i < a.bytes.size(); ++i) {
    worst = std::max(worst, std::abs(int(a.bytes[i]) - int(b.bytes[i])));
  }
  return worst;
}

}  // namespace platform::image
