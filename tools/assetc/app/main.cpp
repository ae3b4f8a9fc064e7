// assetc: the asset compiler. One command per asset kind; the build runs each when one of
// its sources changes and touches the stamp file it is given when the command succeeds.
//
//   assetc atlas    --src ART [--src PART/art]... --out BUNDLE --res low=0.5,high=0.75 [--atf] [--extrude]
//   assetc skeleton --src armatures.json [--src PART/armatures.json]... [--art ART]... --out skeleton.json
//   assetc fonts    --src fonts.json --lang LANGDIR --font-dir /usr/share/fonts --out FONTS
//   assetc lang     --src LANGDIR --out LANGDIR
//   assetc config   --src Hedgewick.xml --key-file KEY --out Hedgewick.dat
//   assetc copy     --src FILE --out FILE [--bom]
//   assetc sounds   --src RECIPES [--src PART/sounds]... --out SOUNDS
//   assetc flags    --src FLAGSVGS --aliases FILE --size 64x48 --out FLAGS
//   assetc pictures --src list.json --out DIR
//   assetc map      --src map.txt --out map.bin
//   assetc manifest --root APPDIR --list manifest.txt [--code DIR]...
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/assetc/AtlasCompiler.h"
#include "tools/assetc/ConfigCipher.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/FontBuilder.h"
#include "tools/assetc/LanguageFile.h"
#include "tools/assetc/ManifestCheck.h"
#include "tools/assetc/MapCompiler.h"
#include "tools/assetc/PictureCompiler.h"
#include "tools/assetc/SkeletonCompiler.h"
#include "tools/assetc/SoundSynth.h"

namespace fs = std::filesystem;
using namespace tools::assetc;

namespace {

struct Args {
  std::multimap<std::string, std::string> values;
  std::string Get(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) throw AssetError("missing --" + key);
    return it->second;
  }
  bool Has(const std::string& key) const { return values.count(key) > 0; }
  std::vector<std::string> All(const std::string& key) const {
    std::vector<std::string> out;
    for (auto [a, b] = values.equal_range(key); a != b; ++a) out.push_back(a->second);
    return out;
  }
  std::vector<fs::path> Paths(const std::string& key, bool required = true) const {
    std::vector<fs::path> out;
    for (const auto& p : All(key)) out.emplace_back(p);
    if (required && out.empty()) throw AssetError("missing --" + key);
    return out;
  }
};

Args Parse(int argc, char** argv) {
  Args args;
  for (int i = 2; i < argc; ++i) {
    std::string key = argv[i];
    if (key.rfind("--", 0) != 0) throw AssetError("unexpected argument " + key);
    key = key.substr(2);
    const bool flag = i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0;
    args.values.emplace(key, flag ? "" : argv[++i]);
  }
  return args;
}

void Lang(const Args& a) {
  const fs::path src = a.Get("src"), out = a.Get("out");
  const LanguageFile english = LanguageFile::Load(src / "en.xml");
  std::vector<std::string> problems;
  for (const auto& file : ListFiles(src, ".xml")) {
    for (auto& p : CompareKeySets(english, LanguageFile::Load(file))) problems.push_back(p);
    if (fs::absolute(src) != fs::absolute(out)) WriteText(out / file.filename(), ReadText(file));
  }
  if (!problems.empty()) {
    std::string message = "lang: key sets differ from en.xml:";
    for (const auto& p : problems) message += "\n  " + p;
    throw AssetError(message);
  }
}

void Copy(const Args& a) {
  const std::string text = ReadText(a.Get("src"));
  if (a.Has("bom") && text.rfind("\xEF\xBB\xBF", 0) != 0)
    throw AssetError("copy: " + a.Get("src") + " has no byte-order mark");
  WriteText(a.Get("out"), text);
}

void Flags(const Args& a) {
  const std::string size = a.Get("size");
  const auto x = size.find('x');
  CompileFlags(a.Get("src"), a.Get("aliases"), std::stoi(size.substr(0, x)), std::stoi(size.substr(x + 1)),
               a.Get("out"));
}

void Manifest(const Args& a) {
  std::vector<std::string> paths = ReadManifest(a.Get("list"));
  const std::vector<std::string> pending = ReadPending(a.Get("list"));
  for (const auto& dir : a.All("code")) {
    for (auto& p : CollectCodePaths(dir)) {
      const bool later =
          std::any_of(pending.begin(), pending.end(), [&](const auto& prefix) { return p.rfind(prefix, 0) == 0; });
      if (!later) paths.push_back(p);
    }
  }
  const auto missing = MissingPaths(a.Get("root"), paths);
  if (!missing.empty()) {
    std::string message = "manifest: the game references assets that the build did not produce:";
    for (const auto& m : missing) message += "\n  " + m;
    throw AssetError(message);
  }
}

void Run(const std::string& command, const Args& a) {
  if (command == "atlas") {
    CompileAtlas({a.Paths("src"), a.Get("out"), ParseResolutions(a.Get("res")),
                  a.Has("atf") ? TextureKind::Atf : TextureKind::Png, a.Has("extrude")});
  } else if (command == "skeleton") {
    CompileSkeletonFiles(a.Paths("src"), a.Paths("art", false), a.Get("out"));
  } else if (command == "fonts") {
    CompileFonts(a.Get("src"), a.Get("lang"), a.Get("font-dir"), a.Get("out"));
  } else if (command == "lang") {
    Lang(a);
  } else if (command == "config") {
    CompileConfig(a.Get("src"), a.Get("key-file"), a.Get("out"));
  } else if (command == "copy") {
    Copy(a);
  } else if (command == "sounds") {
    CompileSounds(a.Paths("src"), a.Get("out"));
  } else if (command == "flags") {
    Flags(a);
  } else if (command == "pictures") {
    CompilePictures(a.Get("src"), a.Get("out"));
  } else if (command == "map") {
    CompileMapFile(a.Get("src"), a.Get("out"));
  } else if (command == "manifest") {
    Manifest(a);
  } else {
    throw AssetError("unknown command " + command);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: assetc COMMAND --option value ...\n";
    return 2;
  }
  try {
    const Args args = Parse(argc, argv);
    Run(argv[1], args);
    if (args.Has("stamp")) WriteText(args.Get("stamp"), "");
  } catch (const std::exception& e) {
    std::cerr << "assetc " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
