// Writes fixture bundle trees (the packaged-files layout under assets/) for the bundle tests, and
// the test helpers they share: a working directory per process, pumping a bundle's load.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bundles::fixtures {

namespace fs = std::filesystem;

// A fresh folder below the test binary folder for this process, made the working directory
// (the game's asset paths are relative to it); Leave goes back and removes it.
class WorkDir {
 public:
  explicit WorkDir(const std::string& name);
  ~WorkDir();
  const fs::path& Path() const { return dir; }

 private:
  fs::path dir;
  fs::path previous;
};

// RES/texture.png or .atf + RES/texture.json at both resolutions in `folder` (which ends in
// "/"), each region a 16 x 16 pixel square; noResolution writes texture.* into the folder itself.
void Atlas(const std::string& folder, const std::vector<std::string>& regions, bool atf, bool noResolution = false);
// A skeleton file with one armature per name, each showing the first region.
void Skeleton(const std::string& path, const std::vector<std::string>& armatures, const std::string& region);
void Sound(const std::string& path);
// The three fonts of a character set at both resolutions, line height 20.
void Fonts(const std::string& charset);
// A language file with the entries (key, text).
void Lang(const std::string& culture, const std::vector<std::pair<std::string, std::string>>& entries);
// The configuration file: the XML enciphered under the key, as hexadecimal text.
void Config(const std::string& xml, const std::string& key);
void GameService();

// The whole global bundle: every culture but "it" has a language file whose "Greeting" is the
// culture code; the tutorial files are written when withTutorial.
void GlobalTree(const std::string& configKey, bool withTutorial = true);
// The home-screen bundle and the twelve skins' folders.
void HomescreenTree();
void SkinTree(const std::string& skinName);

}  // namespace bundles::fixtures
