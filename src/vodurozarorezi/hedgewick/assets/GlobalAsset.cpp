// The global bundle: start-up load, culture switches, the tutorial files and the configuration.
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>

#include "platform/codec/XmlDocument.h"
#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/runtime/Device.h"
#include "vodurozarorezi/hedgewick/assets/detail/ConfigKey.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/RC4Decrypt.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

using platform::display::BitmapFontRegistry;

const std::string LANG_XML = "langXml";
const std::string LANG_XML_DEFAULT = "langXml_Default";
const std::string GAME_SERVICE_CONFIG = "gameServiceConfig";
const std::string CONFIG_DAT = "hedgewickConfigDat";
const std::string LANG_PATH = "assets/lang/";
const std::string FONTS_PATH = "assets/fonts/";
const std::string CONFIG_PATH = "assets/config/Hedgewick.dat";
const std::string GAME_SERVICE_PATH = "assets/config/GameService.xml";
const std::string GLOBAL_SKELETON = GlobalAsset::GLOBAL_PATH + "skeleton";
const std::string TUTORIAL_SKELETON = GlobalAsset::TUTORIAL_PATH + "skeleton";

// Load enqueues and LoadEnded registers from this same list, so a sound added here gets both
// steps; the array size must grow with it.
const std::array<const std::string*, 8> INTERFACE_SOUNDS = {
    &GlobalAsset::BUTTON_CLICK_URL,       &GlobalAsset::MAIL_NOTIFICATION,      &GlobalAsset::ITEM_UPGRADED_SOUND,
    &GlobalAsset::MATCHMAKING_EYES_BLINK, &GlobalAsset::WAITING_STEP,           &GlobalAsset::MUMBLE,
    &GlobalAsset::END_STAGE_PANEL,        &GlobalAsset::END_STAGE_PANEL_COUNTER};

// Takes the first two characters in lower case, so "RU-ru" gives "ru" and an empty language text
// gives an empty code. The cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF.
std::string DeviceCulture() {
  std::string code = platform::runtime::Device::Language().substr(0, 2);
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

std::string AtlasName(const std::string& folder) { return folder + BaseAsset::Resolution() + "/texture"; }

// Corrections to a registered font; an unset value leaves that metric as it is.
struct FontFix {
  std::optional<double> lineHeight;
  std::optional<double> offsetY;
};

void Fix(const std::string& font, const FontFix& fix) {
  auto registered = BitmapFontRegistry::Get(font);
  if (!registered) return;
  if (fix.lineHeight) registered->SetLineHeight(*fix.lineHeight);
  if (fix.offsetY) registered->SetOffsetY(*fix.offsetY);
}

}  // namespace

GlobalAsset::GlobalAsset(SaveAccess saveAccess) : access(std::move(saveAccess)) {}

// Runs the full teardown while the members of this class still exist; the base destructor comes
// too late for that and releases only the manager.
GlobalAsset::~GlobalAsset() { GlobalAsset::Dispose(); }

bool GlobalAsset::IsCulture(const std::string& code) {
  return std::find(CULTURES.begin(), CULTURES.end(), code) != CULTURES.end();
}

// Picks the folder under the fonts path. Every code other than "ru" and "zh" shares the latin
// fonts.
std::string GlobalAsset::CharacterSetOf(const std::string& code) {
  if (code == "ru") return "russian";
  if (code == "zh") return "chinese";
  return "latin";
}

// The save's language wins if it is a known culture, then the device's, then "en". The result is
// always a code that IsCulture accepts or "en" itself.
std::string GlobalAsset::ChooseCulture() const {
  auto save = access.SaveSettings ? access.SaveSettings() : nullptr;
  if (save && IsCulture(save->Lang)) return save->Lang;
  if (save) platform::core::Trace("assets: the save's language is not one of the eight; using the device's");
  const std::string device = DeviceCulture();
  return IsCulture(device) ? device : "en";
}

bool GlobalAsset::TutorialWanted() const {
  auto save = access.SaveSettings ? access.SaveSettings() : nullptr;
  // Without a save the player counts as new, so the tutorial files are loaded; otherwise either
  // pending tutorial is enough.
  return !save || save->ShowGameTutorial || save->ShowHomescreenTutorial;
}

// --- loads ---

void GlobalAsset::Load() {
  if (IsDisposed()) return;
  assetManager->keepAtlasXmls = true;
  assetManager->keepFontXmls = true;
  const std::string chosen = ChooseCulture();
  Run(
      [this, chosen] {
        // Only enqueues here, since this already runs inside a job; passing true would put a
        // second job behind this one instead of adding the culture to this load.
        AddCulture(chosen, false);
        for (const std::string* sound : INTERFACE_SOUNDS) EnqueueSound(*sound);
        platform::display::TextureOptions options = assetManager->DefaultOptions();
        options.scale = ByResolution(0.5, 0.75);
        const std::string atlas = AtlasName(GLOBAL_PATH);
        assetManager->EnqueueWithName(atlas + ".json", atlas, options);
        assetManager->EnqueueWithName(atlas + ".png", atlas, options);
        assetManager->EnqueueWithName(GLOBAL_SKELETON + ".json", GLOBAL_SKELETON);
        if (TutorialWanted()) EnqueueTutorial();
        // English is loaded under a name of its own beside the chosen language, so ApplyTexts has
        // something to fall back on when the chosen file fails.
        assetManager->EnqueueWithName(LANG_PATH + "en.xml", LANG_XML_DEFAULT);
        assetManager->EnqueueWithName(GAME_SERVICE_PATH, GAME_SERVICE_CONFIG);
        assetManager->EnqueueWithName(CONFIG_PATH, CONFIG_DAT);
      },
      [this] { LoadEnded(); });
}

void GlobalAsset::AddCulture(const std::string& code, bool loadQueue) {
  if (IsDisposed()) return;
  std::string checked = code;
  if (!IsCulture(checked)) {
    platform::core::Trace("assets: no language file for the culture '" + code + "'; using en");
    checked = "en";
  }
  if (!loadQueue) {
    EnqueueCulture(checked);
    return;
  }
  // The files are enqueued when the job starts, not now, so a switch asked for during another load
  // does not mix its files or its culture fields into that load.
  Run([this, checked] { EnqueueCulture(checked); },
      [this, checked] {
        loadErrors.clear();
        auto lang = assetManager->GetXml(LANG_XML);
        if (!lang) Missing(LANG_PATH + checked + ".xml");
        resources::Resources::Init(lang);
        ApplyFontFix(checked);
        TraceFontsNotReplaced();
        // Sent after the texts and font corrections are in place, so listeners that redraw their
        // labels already get the new ones.
        DispatchEventWith(ADDED);
      });
}

void GlobalAsset::EnqueueCulture(const std::string& code) {
  // Remembers the fonts registered before the load; TraceFontsNotReplaced compares against them to
  // see which ones the load really replaced.
  for (std::size_t i = 0; i < FONTS.size(); ++i) previousFonts[i] = BitmapFontRegistry::Get(FONTS[i]);
  // Drops the former language file first, so that if the new one fails GetXml gives null and not
  // the old culture's texts.
  assetManager->RemoveXml(LANG_XML);
  culture = code;
  // Kept apart from culture because ApplyTexts may set culture back to "en" while the fonts loaded
  // are still those of the requested code.
  fontCulture = code;
  charset = CharacterSetOf(code);
  const std::string resolution = Resolution();
  // The packed format takes 16 bits per pixel instead of 32. It is meant for the font images
  // alone, so the default goes back to "bgra" once they are enqueued.
  assetManager->SetDefaultTextureFormat("bgraPacked4444");
  for (const std::string& font : FONTS) {
    const std::string base = FONTS_PATH + charset + "/" + font + "/" + resolution + "/" + font;
    assetManager->Enqueue(base + ".png");
    assetManager->Enqueue(base + ".xml");
  }
  assetManager->SetDefaultTextureFormat("bgra");
  assetManager->EnqueueWithName(LANG_PATH + code + ".xml", LANG_XML);
}

void GlobalAsset::EnqueueTutorial() {
  platform::display::TextureOptions options = assetManager->DefaultOptions();
  options.scale = ByResolution(0.5, 1.25);
  const std::string atlas = AtlasName(TUTORIAL_PATH);
  assetManager->EnqueueWithName(atlas + ".json", atlas, options);
  assetManager->EnqueueWithName(atlas + ".atf", atlas, options);
  assetManager->EnqueueWithName(TUTORIAL_SKELETON + ".json", TUTORIAL_SKELETON);
  EnqueueSound(TUTORIAL_BUBBLEWOOSH_URL);
  EnqueueSound(TUTORIAL_ARROW_NOTIFICATION_URL);
  EnqueueSound(TUTORIAL_DOOR_KNOCK_URL);
}

void GlobalAsset::LoadTutorial(std::function<void()> onLoaded) {
  if (IsDisposed()) return;
  // With the factory already built the callback runs at once, inside this call; otherwise it runs
  // after the load, even when the skeleton is missing.
  if (TutorialFactory) {
    if (onLoaded) onLoaded();
    return;
  }
  Run([this] { EnqueueTutorial(); },
      [this, onLoaded] {
        if (assetManager->GetObject(TUTORIAL_SKELETON)) {
          MakeTutorialFactory();
        } else {
          Missing(TUTORIAL_SKELETON + ".json");
        }
        if (onLoaded) onLoaded();
      });
}

// Jobs run one at a time in the order they were asked for, because they share one loader queue.
// With nothing running, the job's enqueue step is called before Run returns.
void GlobalAsset::Run(std::function<void()> enqueue, std::function<void()> onLoaded) {
  jobs.push_back(Job{std::move(enqueue), std::move(onLoaded)});
  StartNext();
}

void GlobalAsset::StartNext() {
  if (running || jobs.empty() || IsDisposed()) return;
  Job job = std::move(jobs.front());
  jobs.pop_front();
  running = true;
  job.enqueue();
  // The callback is guarded, so after Dispose neither onLoaded nor the next job runs.
  assetManager->loadQueue(Guarded([this, onLoaded = std::move(job.onLoaded)](double ratio) {
    if (ratio != 1) return;
    // Cleared before onLoaded so that a job requested from inside it can start at once. If that
    // happens, running is set again and the StartNext below returns without doing anything;
    // otherwise it takes up the next waiting job.
    running = false;
    onLoaded();
    StartNext();
  }));
}

// --- the end of the start-up load ---

void GlobalAsset::LoadEnded() {
  // Builds everything from the finished load, and a failed file is recorded in loadErrors without
  // stopping the rest. COMPLETE must stay last, since its listeners read the texts, configuration
  // and factories made here.
  loadErrors.clear();
  ApplyTexts();
  ReadConfiguration();
  GameServiceConfig = assetManager->GetXml(GAME_SERVICE_CONFIG);
  if (!GameServiceConfig) Missing(GAME_SERVICE_PATH);
  // Uses fontCulture, not culture: if the Chinese texts fail, culture is now "en" but the loaded
  // fonts are Chinese and must not get the latin metrics.
  ApplyFontFix(fontCulture);
  TraceFontsNotReplaced();
  Built global = MakeFactory(GLOBAL_SKELETON, AtlasName(GLOBAL_PATH));
  // MakeFactory has already traced these files, so they are only added to the list; calling
  // Missing would trace them twice.
  if (!global.skeleton) loadErrors.push_back(GLOBAL_SKELETON + ".json");
  if (!global.atlas) loadErrors.push_back(AtlasName(GLOBAL_PATH) + ".png");
  GlobalFactory = global.factory;
  if (assetManager->GetObject(TUTORIAL_SKELETON)) MakeTutorialFactory();
  for (const std::string* sound : INTERFACE_SOUNDS) RegisterSound(*sound, "SFX", 1);
  DispatchEventWith(COMPLETE);
}

void GlobalAsset::ApplyTexts() {
  std::string used = culture;
  auto lang = assetManager->GetXml(LANG_XML);
  // When the chosen file is missing, both the texts and the stored language become English, so the
  // setting agrees with what the player sees.
  if (!lang) {
    Missing(LANG_PATH + culture + ".xml");
    lang = assetManager->GetXml(LANG_XML_DEFAULT);
    if (!lang) Missing(LANG_PATH + "en.xml");
    used = "en";
    culture = "en";
  }
  resources::Resources::Init(lang);
  SetLang(used);
}

void GlobalAsset::SetLang(const std::string& code) const {
  // The root's settings take precedence and the save's are used only when there are none. With
  // neither, the language is not stored.
  auto target = access.RootSettings ? access.RootSettings() : nullptr;
  if (!target && access.SaveSettings) target = access.SaveSettings();
  if (target && target->Lang != code) target->Lang = code;
}

void GlobalAsset::ReadConfiguration() {
  // Cleared first, so every early return below leaves the configuration null. Each stage that can
  // fail (file, hexadecimal text, XML) has its own trace, and all three add the same path to
  // loadErrors.
  HedgewickConfig.reset();
  auto bytes = assetManager->GetByteArray(CONFIG_DAT);
  if (!bytes) {
    Missing(CONFIG_PATH);
    return;
  }
  auto text = utils::RC4Decrypt::decrypt(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                         detail::ConfigKey());
  if (!text) {
    platform::core::Trace("assets: " + CONFIG_PATH + " is not hexadecimal text (at byte " +
                          std::to_string(text.Error().offset) + ")");
    loadErrors.push_back(CONFIG_PATH);
    return;
  }
  auto doc = platform::codec::XmlDocument::ParseTree(text.Value());
  if (!doc) {
    platform::core::Trace("assets: " + CONFIG_PATH + " does not decipher to an XML document (" + doc.Error().message +
                          ")");
    loadErrors.push_back(CONFIG_PATH);
    return;
  }
  HedgewickConfig = std::move(doc).Value();
}

// Must run after the fonts are loaded, because it changes the fonts registered at that moment.
// Chinese fonts keep their own metrics, and Russian ones get only a vertical offset.
void GlobalAsset::ApplyFontFix(const std::string& code) const {
  if (code == "zh") return;
  if (code == "ru") {
    Fix("Vuzazero", {std::nullopt, 4});
    Fix("VuzazeroShadow", {std::nullopt, 2});
    return;
  }
  const bool low = Resolution() == utils::ScaleRatio::RESOLUTION_LOW;
  // Line heights double with the resolution: 30 on low becomes 60 here, and 26 becomes 52 for the
  // shadow font.
  Fix("Vuzazero", {low ? 30 : 60, -4});
  Fix("VuzazeroShadow", {low ? 26 : 52, low ? -4 : -6});
}

void GlobalAsset::TraceFontsNotReplaced() {
  for (std::size_t i = 0; i < FONTS.size(); ++i) {
    auto now = BitmapFontRegistry::Get(FONTS[i]);
    // A font still registered under the same pointer is the one from before the load, so its
    // replacement failed just as surely as if none were registered.
    if (!now || now == previousFonts[i])
      Missing(FONTS_PATH + charset + "/" + FONTS[i] + "/" + Resolution() + "/" + FONTS[i] + ".png");
    // Lets go of the old font, which would otherwise be held until the next culture load.
    previousFonts[i].reset();
  }
}

void GlobalAsset::Missing(const std::string& path) {
  TraceMissing(path);
  loadErrors.push_back(path);
}

// --- the tutorial files ---

void GlobalAsset::MakeTutorialFactory() {
  // Two LoadTutorial requests queued before the first finishes both end up here, so the earlier
  // factory is disposed before it is replaced.
  if (TutorialFactory) TutorialFactory->Dispose();
  TutorialFactory = MakeFactory(TUTORIAL_SKELETON, AtlasName(TUTORIAL_PATH)).factory;
  RegisterSound(TUTORIAL_BUBBLEWOOSH_URL, "SFX", 1);
  RegisterSound(TUTORIAL_ARROW_NOTIFICATION_URL, "SFX", 1);
}

// Registers the sound under an id of the caller's choice, whereas RegisterSound uses the path. The
// sound must already have been loaded with the tutorial files.
bool GlobalAsset::RegisterTutorialSound(const std::string& id, const std::string& path) const {
  auto sound = assetManager ? assetManager->GetSound(path) : nullptr;
  if (!sound) {
    TraceMissing(path);
    return false;
  }
  sounds::SoundManager::getInstance()->addSound(id, {{"sound", sound}, {"group", std::string("SFX")}, {"volume", 1.0}});
  return true;
}

void GlobalAsset::DisposeTutorial() {
  // Resetting the factory also makes a later LoadTutorial load the files again instead of calling
  // back at once.
  platform::core::DisposeAndReset(TutorialFactory);
  auto* registry = sounds::SoundManager::getInstance();
  registry->removeSound(TUTORIAL_ARROW_NOTIFICATION_URL);
  registry->removeSound(TUTORIAL_BUBBLEWOOSH_URL);
  if (!assetManager) return;
  assetManager->RemoveTextureAtlas(AtlasName(TUTORIAL_PATH), false);
  assetManager->RemoveObject(AtlasName(TUTORIAL_PATH));
  assetManager->RemoveObject(TUTORIAL_SKELETON);
  assetManager->RemoveSound(TUTORIAL_ARROW_NOTIFICATION_URL);
  assetManager->RemoveSound(TUTORIAL_BUBBLEWOOSH_URL);
  assetManager->RemoveSound(TUTORIAL_DOOR_KNOCK_URL);
}

// --- the end ---

std::shared_ptr<platform::skeleton::Armature> GlobalAsset::GetOptionsPanel() const {
  return GlobalFactory ? GlobalFactory->BuildArmature("OptionsPanel", "skeleton", "texture") : nullptr;
}

void GlobalAsset::Dispose() {
  if (IsDisposed()) return;
  // Waiting jobs are dropped here; the callback of a running one is silenced when the base ends
  // its lifetime.
  jobs.clear();
  platform::core::DisposeAndReset(GlobalFactory);
  platform::core::DisposeAndReset(TutorialFactory);
  HedgewickConfig.reset();
  GameServiceConfig.reset();
  for (const std::string& font : FONTS) BitmapFontRegistry::Unregister(font);
  // Comes last because it marks the bundle as disposed and drops the manager the factories were
  // built from.
  BaseAsset::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::assets
