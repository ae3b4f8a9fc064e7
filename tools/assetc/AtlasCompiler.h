// The art of one bundle: every SVG below its art folders (its own and its included parts'),
// rasterised at each resolution of the bundle and packed into RES/texture.png (or .atf) with
// RES/texture.json.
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
  // Region names are the SVG paths below each folder without ".svg"; a name twice is an error.
  std::vector<std::filesystem::path> artDirs;
  std::filesystem::path outDir;  // the bundle folder: outDir/RES/texture.*
  std::vector<Resolution> resolutions;
  TextureKind kind = TextureKind::Png;
  bool extrude = false;  // see PackOptions
};

// Parses "low=0.5,high=0.75".
std::vector<Resolution> ParseResolutions(const std::string& text);
void CompileAtlas(const AtlasJob& job);

}  // namespace tools::assetc
