// What the HUD and cloud tests share: one headless application per test program with a 711 x 400
// point stage on the manual clock, the frame juggler, a sound engine on the null backend, the
// global bundle the build made (fonts, texts, theme), the HUD bundle and the spring season's
// factory, the game tables with their built-in records, a root double with a wallet and a hero,
// and a stage double handed to the HUD. Each test gets a fresh stage double, root and HUD.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "doubles/GameRootDouble.h"
#include "doubles/HudStageDouble.h"
#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/image/PixelImage.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/sound/SoundEngine.h"
#include "support/sound/NullBackend.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/QuillonAssetManager.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace hud_test {

namespace fs = std::filesystem;

class HudWorld : public ::testing::Environment {
 public:
  static constexpr int WIDTH = 711;
  static constexpr int HEIGHT = 400;

  static HudWorld& Get() {
    static HudWorld* world = static_cast<HudWorld*>(::testing::AddGlobalTestEnvironment(new HudWorld));
    return *world;
  }

  void SetUp() override {
    auto options = harness::Harness::DefaultOptions();
    options.width = WIDTH;
    options.height = HEIGHT;
    harnessPtr = std::make_unique<harness::Harness>(options);
    if (!harnessPtr->Ready()) return;
    host = std::make_unique<platform::app::StageHost>(harnessPtr->App(), WIDTH, HEIGHT);
    juggler = std::make_unique<platform::app::JugglerHookup>(harnessPtr->App());
    engine = std::make_unique<platform::sound::SoundEngine>(std::make_unique<platform::sound::NullBackend>());
    engine->AttachTo(harnessPtr->App());
    // The root advances the animation clock every frame; here the world does.
    harnessPtr->App().AddFrameHook(platform::runtime::FramePhase::Frame, [](double ms) {
      vodurozarorezi::armature::AnimationClock::Current().AdvanceTime(ms / 1000);
    });
    vodurozarorezi::utils::ScaleRatio::getInstance()->Resolution = "high";
    previousDir = fs::current_path();
    fs::current_path(HW_BUILT_ASSETS_ROOT);
    auto settings = std::make_shared<vodurozarorezi::hedgewick::settings::GameSettings>();
    settings->Lang = "en";
    global = std::make_shared<vodurozarorezi::hedgewick::assets::GlobalAsset>(
        vodurozarorezi::hedgewick::assets::GlobalAsset::SaveAccess{[settings] { return settings; },
                                                                   [settings] { return settings; }});
    global->Load();
    Settle(global->GetAssetManager());
    const auto& globalFactory = vodurozarorezi::hedgewick::assets::GlobalAsset::GlobalFactory;
    if (!globalFactory) return;
    theme = vodurozarorezi::themes::HedgewickTheme::Make(globalFactory->GetTextureAtlas("texture"), true, 1, 1, 1);

    manager = std::make_shared<vodurozarorezi::utils::QuillonAssetManager>();
    auto hudOptions = manager->DefaultOptions();
    hudOptions.scale = 1.5;
    manager->EnqueueWithName("assets/hud/high/texture.atf", "hud", hudOptions);
    manager->EnqueueWithName("assets/hud/high/texture.json", "hud", hudOptions);
    manager->EnqueueWithName("assets/hud/skeleton.json", "hudSkeleton");
    auto seasonOptions = manager->DefaultOptions();
    seasonOptions.scale = 0.9;
    manager->EnqueueWithName("assets/maps/map1/spring/high/texture.atf", "spring", seasonOptions);
    manager->EnqueueWithName("assets/maps/map1/spring/high/texture.json", "spring", seasonOptions);
    manager->EnqueueWithName("assets/maps/map1/spring/skeleton.json", "springSkeleton");
    manager->loadQueue([](double) {});
    Settle(manager);
    hudAtlas = manager->GetTextureAtlas("hud");
    hudSkeleton = Parse("hudSkeleton");
    if (auto springSkeleton = Parse("springSkeleton"); springSkeleton && manager->GetTextureAtlas("spring")) {
      season = std::make_shared<platform::skeleton::SkeletonFactory>();
      season->AddSkeletonData(springSkeleton, "skeleton");
      season->AddTextureAtlas(manager->GetTextureAtlas("spring"), "texture");
    }
  }

  void TearDown() override {
    if (host) host->GetStage()->RemoveChildren();
    vodurozarorezi::armature::ArmaturePooler::getInstance()->DisposeAll();
    season.reset();
    hudAtlas.reset();
    hudSkeleton.reset();
    if (manager) manager->dispose();
    manager.reset();
    if (global) global->Dispose();
    global.reset();
    vodurozarorezi::hedgewick::assets::GlobalAsset::GlobalFactory.reset();
    vodurozarorezi::hedgewick::assets::GlobalAsset::TutorialFactory.reset();
    vodurozarorezi::sounds::SoundManager::getInstance()->destroy();
    theme.reset();
    engine.reset();
    juggler.reset();
    host.reset();
    harnessPtr.reset();
    if (!previousDir.empty()) fs::current_path(previousDir);
  }

  bool Ready() const {
    return harnessPtr && harnessPtr->Ready() && vodurozarorezi::hedgewick::assets::GlobalAsset::GlobalFactory &&
           hudAtlas && hudSkeleton && season;
  }

  static void Settle(const std::shared_ptr<vodurozarorezi::utils::QuillonAssetManager>& loader) {
    for (int i = 0; loader && i < 4000000 && (loader->Pump() || loader->IsLoading()); ++i) std::this_thread::yield();
  }

  std::shared_ptr<platform::skeleton::SkeletonData> Parse(const std::string& name) {
    auto json = manager->GetObject(name);
    if (!json) return nullptr;
    auto parsed = platform::skeleton::SkeletonData::Parse(*json);
    return parsed ? parsed.Value() : nullptr;
  }

  harness::Harness& H() { return *harnessPtr; }
  platform::display::Stage& GetStage() { return *host->GetStage(); }
  platform::app::StageHost& Host() { return *host; }
  platform::tween::Juggler& GetJuggler() { return juggler->GetJuggler(); }

  std::unique_ptr<harness::Harness> harnessPtr;
  std::unique_ptr<platform::app::StageHost> host;
  std::unique_ptr<platform::app::JugglerHookup> juggler;
  std::unique_ptr<platform::sound::SoundEngine> engine;
  std::shared_ptr<vodurozarorezi::hedgewick::assets::GlobalAsset> global;
  std::shared_ptr<vodurozarorezi::themes::HedgewickTheme> theme;
  std::shared_ptr<vodurozarorezi::utils::QuillonAssetManager> manager;
  std::shared_ptr<platform::display::TextureAtlas> hudAtlas;
  std::shared_ptr<platform::skeleton::SkeletonData> hudSkeleton;
  std::shared_ptr<platform::skeleton::SkeletonFactory> season;
  fs::path previousDir;
};

inline HudWorld* const REGISTERED = &HudWorld::Get();

// The base of every test: skips without GL or the built bundles; installs a fresh root and stage
// double, registers every HUD sound as a long tone (so that "is playing" tells what was played),
// and clears the stage, the clock, the pool and the pop-ups after.
class HudTest : public ::testing::Test {
 protected:
  using HudUI = vodurozarorezi::hedgewick::stages::hud::HudUI;

  void SetUp() override {
    if (!world.Ready()) GTEST_SKIP() << "no GL context or no built HUD bundle";
    vodurozarorezi::utils::ScaleRatio::getInstance()->Scale = 1;
    vodurozarorezi::hedgewick::info::DefaultInfo::SetDefaultInfo(tables);
    vodurozarorezi::hedgewick::save::IGameRoot::SetInstance(root.get());
    for (const std::string sound :
         {"assets/sounds/Hud_AttackButton.mp3", "assets/sounds/Button_Click.mp3",
          "assets/sounds/Hud_TrapButton_Enable.mp3", "assets/sounds/Hud_HouseHit.mp3", "assets/sounds/Hud_GoldUp.mp3",
          "assets/sounds/Hud_GemUp.mp3", "assets/sounds/Hud_LevelUp.mp3", "assets/sounds/Hud_Ping_HelpMe.mp3",
          "assets/sounds/UpWoosh.mp3", "assets/sounds/Cloud.mp3"})
      AddTone(sound);
  }

  void TearDown() override {
    if (hud) hud->Dispose();
    hud.reset();
    vodurozarorezi::popups::PopUpManager::Reset();
    vodurozarorezi::hedgewick::save::IGameRoot::SetInstance(nullptr);
    if (world.host) world.GetStage().RemoveChildren();
    world.GetStage().SetStageSize(HudWorld::WIDTH, HudWorld::HEIGHT);
    vodurozarorezi::armature::AnimationClock::Current().Clear();
    vodurozarorezi::armature::ArmaturePooler::getInstance()->DisposeAll();
    world.GetJuggler().Purge();
    for (const auto& id : tones) vodurozarorezi::sounds::SoundManager::getInstance()->removeSound(id);
    tones.clear();
  }

  // A long tone under the sound's id (in place of what the bundle registered there).
  void AddTone(const std::string& id) {
    const auto frames = static_cast<std::size_t>(platform::sound::Sound::RATE * 10);
    vodurozarorezi::sounds::SoundManager::getInstance()->removeSound(id);
    vodurozarorezi::sounds::SoundManager::getInstance()->addSound(
        id, {{"sound", std::make_shared<const platform::sound::Sound>(std::vector<std::int16_t>(2 * frames, 1000))}});
    tones.push_back(id);
  }
  static bool Playing(const std::string& id) {
    return vodurozarorezi::sounds::SoundManager::getInstance()->soundIsPlaying(id);
  }
  static void Silence() { vodurozarorezi::sounds::SoundManager::getInstance()->stopAllPlayingSounds(); }

  // A HUD on the real art, initialised and on the stage, with the spring minimap.
  std::shared_ptr<HudUI> MakeHud(bool withMinimap = true) {
    hud = std::make_shared<HudUI>(world.hudAtlas, world.hudSkeleton, stage);
    hud->Init();
    if (withMinimap) hud->SetMinimap(world.season);
    world.GetStage().AddChild(hud);
    return hud;
  }

  // A factory over the HUD bundle, as the HUD's own.
  std::shared_ptr<platform::skeleton::SkeletonFactory> HudFactory() {
    auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
    factory->AddSkeletonData(world.hudSkeleton, "skeleton");
    factory->AddTextureAtlas(world.hudAtlas, "texture");
    return factory;
  }

  // Frames of `ms` on the manual clock (tweens, delayed calls and the animation clock move).
  void Step(int frames = 1, double ms = 16) { world.H().Step(frames, ms); }

  HudWorld& world = HudWorld::Get();
  vodurozarorezi::hedgewick::info::InfoManager tables{platform::codec::XmlDocument()};
  std::shared_ptr<doubles::GameRootDouble> root = std::make_shared<doubles::GameRootDouble>();
  std::shared_ptr<doubles::HudStageDouble> stage = std::make_shared<doubles::HudStageDouble>();
  std::shared_ptr<HudUI> hud;
  std::vector<std::string> tones;
};

// The texts shown below a display, depth first.
inline void CollectTexts(const platform::display::DisplayObject& object,
                         std::vector<const platform::display::TextField*>& out) {
  if (auto* field = dynamic_cast<const platform::display::TextField*>(&object)) out.push_back(field);
  if (auto* container = dynamic_cast<const platform::display::DisplayObjectContainer*>(&object))
    for (const auto& child : container->Children()) CollectTexts(*child, out);
}

}  // namespace hud_test
