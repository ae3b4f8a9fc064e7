// The art of one bundle: every SVG below a folder, rasterised at each resolution of the
// bundle and packed into RES/texture.png (or .atf) with RES/texture.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools::assetc {

struct Resolution {
  std::string folder;  // "low" or "high"
  double scale = 1;    // texture pixels per logical point (the SVG unit)
};

enum class TextureKind { Png, Atf };

struct AtlasJob {
  std::filesystem::path artDir;  // region names are the SVG paths below it without ".svg"
  std::filesystem::path outDir;  // the bundle folder: outDir/RES/texture.*
  std::vector<Resolution> resolutions;
  TextureKind kind = TextureKind::Png;
};

// Parses "low=0.5,high=0.75".
std::vector<Resolution> ParseResolutions(const std::string& text);
void CompileAtlas(const AtlasJob& job);

}  // namespace tools::assetc
