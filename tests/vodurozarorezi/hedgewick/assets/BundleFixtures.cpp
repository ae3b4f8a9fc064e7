// The fixture bundle writer.
#include "BundleFixtures.h"

#include <unistd.h>

#include "LoaderFixtures.h"
#include "platform/codec/Hex.h"
#include "platform/codec/Json.h"
#include "platform/codec/Rc4.h"

namespace bundles::fixtures {

namespace fx = platform::loader::fixtures;
using platform::image::Rgba;

// Writes a small made-up asset tree to disk: atlases, skeletons, sounds, fonts, language files and
// the encoded config. GlobalTree, HomescreenTree and SkinTree each put together one bundle from
// the smaller writers. The paths are relative, so a WorkDir should be alive first: it empties a
// directory named after the test and the process id, which keeps parallel runs apart, and makes it
// the current one. The current directory belongs to the whole process, so WorkDirs must end in the
// reverse order of their creation.
WorkDir::WorkDir(const std::string& name)
    : dir(fs::path(HW_TEST_BINARY_DIR) / (name + "-" + std::to_string(::getpid()))), previous(fs::current_path()) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::current_path(dir);
}

// Steps back out before deleting, since otherwise the process would be left in a directory that no
// longer exists.
WorkDir::~WorkDir() {
  fs::current_path(previous);
  fs::remove_all(dir);
}

// Puts the regions in one row of 16x16 cells, region i at x = 16 * i: two regions make a 32x16
// texture with the second at x = 16. The same content goes into low/ and high/, or once straight
// into the folder with noResolution. The folder is joined as plain text and must end in a slash.
void Atlas(const std::string& folder, const std::vector<std::string>& regions, bool atf, bool noResolution) {
  const std::vector<std::string> resolutions =
      noResolution ? std::vector<std::string>{""} : std::vector<std::string>{"low/", "high/"};
  for (const std::string& res : resolutions) {
    nlohmann::json frames = nlohmann::json::array();
    for (std::size_t i = 0; i < regions.size(); ++i) {
      frames.push_back({{"filename", regions[i]},
                        {"frame", {{"x", 16 * static_cast<int>(i)}, {"y", 0}, {"w", 16}, {"h", 16}}},
                        {"sourceSize", {{"w", 16}, {"h", 16}}}});
    }
    // With no regions the width is still 16, so the image never has a zero side.
    const int width = 16 * static_cast<int>(std::max<std::size_t>(1, regions.size()));
    fx::WriteText(folder + res + "texture.json", nlohmann::json{{"frames", frames}}.dump());
    if (atf) {
      fx::WriteBytes(folder + res + "texture.atf", fx::Atf(width, 16, 0, Rgba{200, 120, 40, 255}));
    } else {
      fx::WritePng(folder + res + "texture.png", width, 16, Rgba{40, 120, 200, 255});
    }
  }
}

// All armatures get the same shape: one bone, one slot and one image display that names the
// region. The callers here pass a region that they also give to Atlas for the same folder.
void Skeleton(const std::string& path, const std::vector<std::string>& armatures, const std::string& region) {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& name : armatures) {
    // The extra brace level around bones, slots and displays makes each an array holding one
    // object; with one level less the JSON library would build a plain object.
    list.push_back(
        {{"name", name},
         {"bones", {{{"name", "body"}}}},
         {"slots", {{{"name", "body"}, {"bone", "body"}, {"displays", {{{"type", "image"}, {"name", region}}}}}}}});
  }
  fx::WriteText(path, nlohmann::json{{"format", "hw-skeleton"}, {"version", 1}, {"armatures", list}}.dump());
}

void Sound(const std::string& path) { fx::WriteBytes(path, fx::SilentMp3(4)); }

// Writes twelve files for a charset, a page image and its description for three fonts in two
// resolutions, such as assets/fonts/latin/Vuzazero/low/Vuzazero.png. The description names the
// image by its bare file name, as the two lie side by side.
void Fonts(const std::string& charset) {
  for (const std::string font : {"Vuzazero", "VuzazeroBig", "VuzazeroShadow"}) {
    for (const std::string res : {"low", "high"}) {
      const std::string base = "assets/fonts/" + charset + "/" + font + "/" + res + "/" + font;
      fx::WritePng(base + ".png", 32, 32, Rgba{255, 255, 255, 255});
      fx::WriteText(base + ".xml", fx::FontXml(font, font + ".png"));
    }
  }
}

// Names and texts go into the XML as they are, so callers must pass text without "<" or "&", or
// already escaped.
void Lang(const std::string& culture, const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string xml = R"(<?xml version="1.0" encoding="utf-8" standalone="yes"?>)"
                    "\n<lang xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
  for (const auto& [key, text] : entries) xml += "  <resource name=\"" + key + "\">" + text + "</resource>\n";
  fx::WriteText("assets/lang/" + culture + ".xml", xml + "</lang>\n");
}

// Stores the XML as the hex text of its RC4 output. RC4 is symmetric, so a reader gets the XML
// back with the same key and a cipher at its start; the key stream moves on with use, hence a new
// cipher for each call.
void Config(const std::string& xml, const std::string& key) {
  platform::codec::Rc4 cipher(key);
  const std::vector<std::uint8_t> plain(xml.begin(), xml.end());
  fx::WriteText("assets/config/Hedgewick.dat", platform::codec::Hex::Encode(cipher.Process(plain)));
}

void GameService() {
  fx::WriteText("assets/config/GameService.xml",
                R"(<gamescore><leaderboard internalId="xp" playId="p" externalId="e"/></gamescore>)");
}

// The configKey must be the one the reader under test decodes with. Tutorial files are written
// only on request, so a tree without them can be tested too.
void GlobalTree(const std::string& configKey, bool withTutorial) {
  Atlas("assets/global/", {"Panels/Options", "Icons/Coin"}, false);
  Skeleton("assets/global/skeleton.json", {"OptionsPanel", "Buttons/GreenButton"}, "Panels/Options");
  for (const std::string charset : {"latin", "russian", "chinese"}) Fonts(charset);
  // Each text carries its culture, "de" and "Close-de" for German, so a looked-up string shows
  // which language file was loaded.
  for (const std::string culture : {"de", "en", "es", "fr", "pt", "ru", "zh"})
    Lang(culture, {{"Greeting", culture}, {"Button.Close", "Close-" + culture}});
  Config(R"(<?xml version="1.0" encoding="utf-8"?><config><hero level="1" health="100"/></config>)", configKey);
  GameService();
  for (const std::string sound : {"Button_Click", "Mail_Notification", "Unlock", "BlinkingEyes02", "WaitingStep",
                                  "Mumble", "EndStagePanel", "EndStagePanel_Counter"})
    Sound("assets/sounds/" + sound + ".mp3");
  if (withTutorial) {
    Atlas("assets/tutorial/", {"Tutorial/Bubble"}, true);
    Skeleton("assets/tutorial/skeleton.json", {"TutorialLeft", "TutorialRight"}, "Tutorial/Bubble");
    Sound("assets/sounds/BubbleWoosh.mp3");
    Sound("assets/sounds/Arrow_Notification.mp3");
  }
}

void HomescreenTree() {
  Atlas("assets/homescreen/", {"SpinWheel Files/SpinWheelGold", "SpinWheel Files/SpinWheelGem"}, true);
  Skeleton("assets/homescreen/skeleton.json", {"Homescreen", "FreeCoinsOptions", "SpinWheel"},
           "SpinWheel Files/SpinWheelGold");
  for (const std::string sound :
       {"UpWoosh", "Boom01", "Boom02", "Homescreen_BroSound01", "Homescreen_BroSound02", "Homescreen_Music"})
    Sound("assets/sounds/" + sound + ".mp3");
}

// With noResolution set, the atlas lies directly in the skin's folder with no low/ or high/ below
// it, and the sounds lie there too instead of in assets/sounds.
void SkinTree(const std::string& skinName) {
  const std::string folder = "assets/brothers/" + skinName + "/";
  Atlas(folder, {"Projectile/Projectile", "Bro/Body"}, false, true);
  Skeleton(folder + "skeleton.json", {"Bro"}, "Bro/Body");
  for (const std::string sound : {"FootStep", "AttackRange", "AttackMeleeHit", "AttackMeleeMiss"})
    Sound(folder + sound + ".mp3");
}

}  // namespace bundles::fixtures
