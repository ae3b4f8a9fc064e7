// Rasterises a bundle's art at each resolution and writes its atlas pages.
#include "tools/assetc/AtlasCompiler.h"

#include <sstream>

#include "tools/assetc/AtfWriter.h"
#include "tools/assetc/AtlasPacker.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/NamedFiles.h"
#include "tools/assetc/Parallel.h"
#include "tools/assetc/SvgRasterizer.h"

namespace tools::assetc {

std::vector<Resolution> ParseResolutions(const std::string& text) {
  std::vector<Resolution> result;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    // An empty item, as between two commas in a row, has no "=" and is refused here.
    const auto eq = item.find('=');
    if (eq == std::string::npos) throw AssetError("atlas: bad resolution '" + item + "'");
    Resolution r{item.substr(0, eq), std::stod(item.substr(eq + 1))};
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (r.folder.empty() || !(r.scale > 0)) throw AssetError("atlas: bad resolution '" + item + "'");
    result.push_back(r);
  }
  if (result.empty()) throw AssetError("atlas: no resolutions");
  return result;
}

// Works in two passes: the first rasterises every file at each resolution, the second packs and
// writes one page per resolution. Folder names must differ between resolutions, since each page is
// written under the same file name in its folder.
void CompileAtlas(const AtlasJob& job) {
  const std::vector<NamedFile> files = CollectNamedFiles(job.artDirs, ".svg", "atlas: region");
  if (files.empty()) throw AssetError("atlas: no art for " + job.outDir.string());
  const std::size_t n = files.size();
  // All places exist before the parallel work starts, so each job fills its own element and no
  // vector grows meanwhile.
  std::vector<std::vector<Sprite>> sprites(job.resolutions.size(), std::vector<Sprite>(n));
  ParallelFor(n * job.resolutions.size(), [&](std::size_t i) {
    // One index covers both loops: with 3 files, i = 7 is resolution 2 and file 1.
    const std::size_t res = i / n, file = i % n;
    sprites[res][file] = {files[file].name, RasterizeSvg(files[file].file, job.resolutions[res].scale)};
  });
  ParallelFor(job.resolutions.size(), [&](std::size_t res) {
    const Resolution& r = job.resolutions[res];
    PackOptions options;
    options.extrude = job.extrude;
    const Atlas atlas = PackAtlas(sprites[res], options);
    const fs::path dir = job.outDir / r.folder;
    const std::string image = job.kind == TextureKind::Png ? "texture.png" : "texture.atf";
    if (job.kind == TextureKind::Png) {
      fs::create_directories(dir);
      if (!atlas.page.SavePng((dir / image).string()))
        throw AssetError("atlas: cannot write " + (dir / image).string());
    } else {
      WriteBytes(dir / image, EncodeAtf(atlas.page));
    }
    // The description names the image file written just before it and records the scale that the
    // art was rasterised at.
    WriteText(dir / "texture.json", AtlasJson(atlas, image, r.scale));
  });
}

}  // namespace tools::assetc
