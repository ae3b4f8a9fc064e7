// Flags and fixed-size pictures, rasterised in parallel.
#include "tools/assetc/PictureCompiler.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "tools/assetc/Files.h"
#include "tools/assetc/Parallel.h"
#include "tools/assetc/SvgRasterizer.h"

namespace tools::assetc {
namespace {

// Both entry points first gather a list of jobs, each a source, a target and a pixel size, and
// then hand it to Run, which rasterises them in parallel. Flags come from the two-letter files of
// a folder and from alias lines that draw another code's file again. A bad alias line throws while
// gathering, before any picture is written.
struct PictureJob {
  fs::path svg;
  fs::path out;
  int width, height;
};

void Run(const std::vector<PictureJob>& jobs) {
  ParallelFor(jobs.size(), [&](std::size_t i) {
    const auto image = RasterizeSvgToSize(jobs[i].svg, jobs[i].width, jobs[i].height);
    // A picture's file name may contain folders of its own, so the parent is made for each job.
    fs::create_directories(jobs[i].out.parent_path());
    if (!image.SavePng(jobs[i].out.string())) throw AssetError("picture: cannot write " + jobs[i].out.string());
  });
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values, hence the unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

void CompileFlags(const fs::path& flagDir, const fs::path& aliases, int width, int height, const fs::path& outDir) {
  std::vector<PictureJob> jobs;
  for (const auto& file : ListFiles(flagDir, ".svg")) {
    const std::string stem = file.stem().string();
    if (stem == "_generic") jobs.push_back({file, outDir / "XX.png", width, height});
    // The length alone decides; other stems are passed over.
    if (stem.size() == 2) jobs.push_back({file, outDir / (Upper(stem) + ".png"), width, height});
  }
  std::istringstream lines(ReadText(aliases));
  std::string line;
  while (std::getline(lines, line)) {
    // Files with Windows line ends keep a carriage return after getline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto letters = [](const std::string& s) {
      return s.size() == 2 && std::isalpha(static_cast<unsigned char>(s[0])) &&
             std::isalpha(static_cast<unsigned char>(s[1]));
    };
    const auto eq = line.find('=');
    // "UK=GB" splits into the code UK and the target GB. Without an equals sign the target is
    // empty and fails the letters check.
    const std::string code = line.substr(0, eq), target = eq == std::string::npos ? "" : line.substr(eq + 1);
    if (!letters(code) || !letters(target)) throw AssetError("flags: bad alias line '" + line + "'");
    // Flag files have lower-case names, which matters on case-sensitive file systems: UK=GB reads
    // gb.svg and writes UK.png.
    std::string lower = target;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const fs::path source = flagDir / (lower + ".svg");
    if (!fs::exists(source)) throw AssetError("flags: alias " + line + " names no flag");
    jobs.push_back({source, outDir / (Upper(code) + ".png"), width, height});
  }
  if (jobs.empty()) throw AssetError("flags: none in " + flagDir.string());
  Run(jobs);
}

void CompilePictures(const fs::path& list, const fs::path& outDir) {
  const auto entries = nlohmann::json::parse(ReadText(list));
  std::vector<PictureJob> jobs;
  for (const auto& e : entries) {
    jobs.push_back({list.parent_path() / e.at("svg").get<std::string>(), outDir / e.at("file").get<std::string>(),
                    e.at("width").get<int>(), e.at("height").get<int>()});
  }
  Run(jobs);
}

}  // namespace tools::assetc
