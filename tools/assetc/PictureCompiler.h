// Single pictures from SVG: the country flags (one PNG per two-letter code, upper case, plus
// "XX" for an unknown country) and images of a fixed pixel size such as the launch images.
#pragma once

#include <filesystem>

namespace tools::assetc {

// flagDir holds "de.svg" and the like; "_generic.svg" becomes "XX.png". Aliases (UK for GB)
// come from the aliases file, lines "UK=GB".
void CompileFlags(const std::filesystem::path& flagDir, const std::filesystem::path& aliases, int width, int height,
                  const std::filesystem::path& outDir);
// list: [{"svg": "landscape.svg", "file": "Default-Landscape.png", "width": 1024, "height": 768}],
// SVG paths relative to the list's folder.
void CompilePictures(const std::filesystem::path& list, const std::filesystem::path& outDir);

}  // namespace tools::assetc
