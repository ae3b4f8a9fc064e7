// The font description file: character sets from the language files, one job per font,
// character set and resolution, run in parallel.
#include <map>
#include <nlohmann/json.hpp>

#include "tools/assetc/Files.h"
#include "tools/assetc/FontBuilder.h"
#include "tools/assetc/LanguageFile.h"
#include "tools/assetc/Parallel.h"

namespace tools::assetc {

namespace {

// Turns the font description into a flat list of jobs and builds them in parallel. For each
// character set it first gathers the code points from the language files, then adds a job for each
// font and size, with the face files looked up by name below the font folder. The jobs share the
// finished character sets and write to folders named after character set, font and resolution.
fs::path FindFont(const fs::path& fontDir, const std::string& file) {
  for (const auto& entry : fs::recursive_directory_iterator(fontDir)) {
    if (entry.is_regular_file() && entry.path().filename() == file) return entry.path();
  }
  throw AssetError("font: " + file + " not found below " + fontDir.string());
}

}  // namespace

void CompileFonts(const fs::path& description, const fs::path& langDir, const fs::path& fontDir,
                  const fs::path& outDir) {
  const auto fontSet = nlohmann::json::parse(ReadText(description));
  struct Job {
    FontStyle style;
    std::string charset;
    std::string resolution;
  };
  std::vector<Job> jobs;
  std::map<std::string, std::set<char32_t>> characters;
  for (const auto& [charset, cultures] : fontSet.at("charsets").items()) {
    std::set<char32_t>& set = characters[charset];
    for (char32_t c = 32; c < 127; ++c) set.insert(c);
    for (const auto& culture : cultures) {
      const auto points = LanguageFile::Load(langDir / (culture.get<std::string>() + ".xml")).CodePoints();
      for (char32_t c : points) {
        // Drops control characters such as line breaks and tabs, which appear in texts but need no
        // glyph.
        if (c >= 32) set.insert(c);
      }
    }
    for (const auto& font : fontSet.at("fonts")) {
      for (const auto& [resolution, size] : font.at("size").items()) {
        Job job;
        job.charset = charset;
        job.resolution = resolution;
        job.style.name = font.at("name");
        const auto& faces =
            font.at("faces").contains(charset) ? font.at("faces").at(charset) : font.at("faces").at("default");
        for (const auto& file : faces) job.style.faces.push_back(FindFont(fontDir, file));
        // Outline and shadow are given for the "low" size and grow with the others, so a font
        // needs a "low" entry. From 24 to 36 the factor is 1.5, and an outline of 1 becomes 1 *
        // 1.5 + 0.5 = 2 pixels.
        const double factor = size.get<double>() / font.at("size").at("low").get<double>();
        job.style.size = size;
        job.style.outline = static_cast<int>(font.value("outline", 0) * factor + 0.5);
        job.style.shadow = static_cast<int>(font.value("shadow", 0) * factor + 0.5);
        jobs.push_back(job);
      }
    }
  }
  ParallelFor(jobs.size(), [&](std::size_t i) {
    const Job& j = jobs[i];
    // The map is complete before the jobs start, and at() only looks up, so parallel jobs never
    // change it.
    BuildFont(j.style, characters.at(j.charset), outDir / j.charset / j.style.name / j.resolution);
  });
}

}  // namespace tools::assetc
