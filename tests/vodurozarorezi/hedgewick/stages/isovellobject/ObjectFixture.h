// The game objects' test world: the headless application on the manual clock with its frame
// juggler, a fresh animation clock, a sound engine on the null backend and a fixed bitmap font;
// a fixture map of 16 x 16 cells (TileWidth 64, TileHeight 32) shown in a view of 800 x 400;
// the scripted stage double; and a fixture skeleton for the units and effects.
//
// Every frame (Step) runs as the program's does: the juggler's tweens and delayed calls, then
// the animation clock, the stage's pass over the live objects and the view's step.
//
// Skeleton: "Walker" (first animation "Front"; walks Front, FrontLeft, Left, BackLeft, Back of
// 12 frames looping, stills F + "Still", attacks F + "Attack" of 6 frames, 250 ms, once),
// "Plain" ("Still" looping, "Attack" of 12 frames, 500 ms, once), "Bare" (only "Idle"), the
// effects "Effects/EnemyHit" (first slot 32 px wide; "EnemyHit", 8 frames) and
// "Effects/EnemyDeath" (64 px wide; "EnemyDeath", 14 frames), and the bar textures
// "HealthBarBack" and "HealthBar" (64 x 12).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "../../../utils/ToolkitFixtures.h"
#include "doubles/VellStageDouble.h"
#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/sound/SoundEngine.h"
#include "support/sound/NullBackend.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoLayerType.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::fixture {

using platform::display::Point;

inline std::string Facings(const std::string& suffix, int frames, int playTimes) {
  std::string out;
  for (const char* facing : {"Front", "FrontLeft", "Left", "BackLeft", "Back"}) {
    if (!out.empty()) out += ",";
    out += R"({ "name": ")" + std::string(facing) + suffix + R"(", "duration": )" + std::to_string(frames) +
           R"(, "playTimes": )" + std::to_string(playTimes) + " }";
  }
  return out;
}

inline std::string ObjectSkeleton() {
  return R"({ "format": "hw-skeleton", "version": 1, "armatures": [
    { "name": "MapAsset", "bones": [ { "name": "A" } ],
      "slots": [ { "name": "A", "bone": "A", "displays": [ { "type": "image", "name": "tile" } ] } ] },
    { "name": "Walker", "bones": [ { "name": "body" } ],
      "slots": [ { "name": "body", "bone": "body",
        "displays": [ { "type": "image", "name": "body", "pivot": { "x": 10, "y": 40 } } ] } ],
      "animations": [ )" +
         Facings("", 12, 0) + "," + Facings("Still", 12, 0) + "," + Facings("Attack", 6, 1) + R"( ] },
    { "name": "Plain", "bones": [ { "name": "body" } ],
      "slots": [ { "name": "body", "bone": "body",
        "displays": [ { "type": "image", "name": "body", "pivot": { "x": 10, "y": 40 } } ] } ],
      "animations": [ { "name": "Still", "duration": 12, "playTimes": 0 },
                      { "name": "Attack", "duration": 12, "playTimes": 1 } ] },
    { "name": "Bare", "bones": [ { "name": "body" } ],
      "slots": [ { "name": "body", "bone": "body", "displays": [ { "type": "image", "name": "body" } ] } ],
      "animations": [ { "name": "Idle", "duration": 12, "playTimes": 0 } ] },
    { "name": "Effects/EnemyHit", "bones": [ { "name": "Burst" }, { "name": "Spark" } ],
      "slots": [ { "name": "Burst", "bone": "Burst", "displays": [ { "type": "image", "name": "burst" } ] },
                 { "name": "Spark", "bone": "Spark", "displays": [ { "type": "image", "name": "boom" } ] } ],
      "animations": [ { "name": "EnemyHit", "duration": 8, "playTimes": 1 } ] },
    { "name": "Effects/EnemyDeath", "bones": [ { "name": "Boom" } ],
      "slots": [ { "name": "Boom", "bone": "Boom", "displays": [ { "type": "image", "name": "boom" } ] } ],
      "animations": [ { "name": "EnemyDeath", "duration": 14, "playTimes": 1 } ] }
  ] })";
}

// A factory of the skeleton text over a headless atlas of the named regions.
inline std::shared_ptr<platform::skeleton::SkeletonFactory> HeadlessFactory(
    const std::string& skeleton, int width, int height,
    std::initializer_list<std::pair<const char*, platform::display::Rectangle>> regions) {
  auto data = platform::skeleton::SkeletonData::Parse(skeleton);
  if (!data) throw std::runtime_error(data.Error().message);
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::Headless(width, height));
  for (const auto& [name, region] : regions) atlas->AddRegion(name, region);
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(data.Value(), "skeleton");
  factory->AddTextureAtlas(atlas, "texture");
  return factory;
}

inline std::shared_ptr<platform::skeleton::SkeletonFactory> ObjectFactory() {
  return HeadlessFactory(ObjectSkeleton(), 256, 256,
                         {{"tile", {0, 0, 40, 60}},
                          {"body", {64, 0, 20, 40}},
                          {"burst", {96, 0, 32, 16}},
                          {"boom", {128, 0, 64, 64}},
                          {"HealthBarBack", {0, 128, 64, 12}},
                          {"HealthBar", {0, 144, 64, 12}}});
}

// 16 x 16 cells, border 1; "collision" blocks the cells given.
inline std::shared_ptr<isoengine::IsoMapInfo> ObjectMap(const std::vector<std::pair<int, int>>& blocked = {}) {
  using isoengine::IsoLayerName;
  using isoengine::IsoLayerType;
  auto map = std::make_shared<isoengine::IsoMapInfo>();
  map->TileWidth = 64, map->TileHeight = 32, map->TileAngle = 2, map->Column = 16, map->Row = 16, map->Border = 1;
  for (const auto& [name, type] : {std::pair{IsoLayerName::LAYER_COLLISION, IsoLayerType::LAYERTYPE_COLLISION},
                                   std::pair{IsoLayerName::LAYER_BACKGROUND, IsoLayerType::LAYERTYPE_STANDARD},
                                   std::pair{IsoLayerName::LAYER_FOREGROUND, IsoLayerType::LAYERTYPE_STANDARD}}) {
    auto layer = std::make_shared<isoengine::IsoLayerInfo>();
    layer->LayerName = name, layer->LayerType = type;
    map->AllLayerInfo.push_back(layer);
  }
  map->CreateEmptyData();
  for (const auto& [column, row] : blocked)
    map->GetLayerInfoByName(IsoLayerName::LAYER_COLLISION)->LayerData[0][column][row]->TextureName = "A";
  map->TextureList()->AddTextures(ObjectFactory());
  map->Init();
  return map;
}

// The top vertex of a cell (where a walker's anchor stands on it).
inline Point Node(double column, double row) {
  Point p{column * 64, row * 64};
  isoengine::IsoUtils::cartToIso(p, 2);
  return p;
}

// A unit of the tests: its type code, switches and sounds are set by the test; the protected
// state the families reach is open here.
class Unit : public IsoVellObject {
 public:
  Unit(std::string id, std::shared_ptr<info::InfoBase> stats, IVellObjectStage* owner, std::int32_t type)
      : IsoVellObject(std::move(id), 1000, std::move(stats), owner) {
    ObjectInfo->ObjectType = type;
  }
  using IsoVellObject::attackSound;
  using IsoVellObject::attackTime;
  using IsoVellObject::dispatchChange;
  using IsoVellObject::maxSoundDistance;
  using IsoVellObject::movementEndSound;
  using IsoVellObject::movementSound;
  using IsoVellObject::movementSoundType;
  using IsoVellObject::nextRandomSoundTime;
  using IsoVellObject::nextRandomSoundTimerTick;
  using IsoVellObject::projectileId;
  using IsoVellObject::randomSound;
  using IsoVellObject::underAttackSound;
  using IsoVellObject::updateFollowAttackTick;
  // Targeting passes run so far.
  int passes = 0;
  void RefreshObjectInRange(IVellObjectStage* s, bool force = false) override {
    ++passes;
    IsoVellObject::RefreshObjectInRange(s, force);
  }
  // Counts the flashes and their steps.
  int flashes = 0;
  void CreateHitAnim() override {
    ++flashes;
    IsoVellObject::CreateHitAnim();
  }
};

// Stats with one attack (more with Attack), health 100 and speed 5 ms per pixel.
inline std::shared_ptr<info::InfoBase> Stats(double health = 100, double speed = 5) {
  auto stats = std::make_shared<info::InfoBase>();
  stats->Health = health;
  stats->Speed = speed;
  return stats;
}

class ObjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Ready());
    armature::AnimationClock::Install(animationClock);
    engine->AttachTo(h.App());
    platform::display::BitmapFontRegistry::Register(toolkit_test::FixedFont("Fixed"));
    savedFormat = themes::HedgewickTheme::HudCenterTextFormat;
    themes::HedgewickTheme::HudCenterTextFormat = {"Fixed", 10, 0xFFFFFF, "center"};
    utils::Random::Seed(7);
    IsoVellObject::AllSoundsLastPlayed.clear();
    stage.view = view;
    stage.mapFactory = factory;
    stage.trapFactory = factory;
    Show(ObjectMap());
    frameHook = h.App().AddFrameHook(platform::runtime::FramePhase::Frame, [this](double ms) {
      animationClock->AdvanceTime(ms / 1000);
      stage.UpdateObjects(ms);
      view->Update();
    });
  }
  void TearDown() override {
    h.App().RemoveFrameHook(frameHook);
    IsoVellObject::SetSoundObject(nullptr);
    IsoVellObject::AllSoundsLastPlayed.clear();
    view->Dispose();
    armature::ArmaturePooler::getInstance()->DisposeAll();
    armature::AnimationClock::Install(nullptr);
    sounds::SoundManager::getInstance()->destroy();
    themes::HedgewickTheme::HudCenterTextFormat = savedFormat;
    platform::display::BitmapFontRegistry::Clear();
  }

  void Show(std::shared_ptr<isoengine::IsoMapInfo> info) {
    stage.map = std::move(info);
    view->SetMapInfo(stage.map);
    view->Update();
  }
  std::shared_ptr<isoengine::IsoLayerInfo> Collision() const {
    return stage.map->GetLayerInfoByName(isoengine::IsoLayerName::LAYER_COLLISION);
  }

  // A unit on the map standing on a cell, with a skin from the fixture skeleton (none with an
  // empty name) and its bar built when showBar.
  std::shared_ptr<Unit> Make(const std::string& id, std::int32_t type, Point cell,
                             std::shared_ptr<info::InfoBase> stats = Stats(), const std::string& skin = "Walker",
                             bool showBar = false) {
    auto unit = std::make_shared<Unit>(id, std::move(stats), &stage, type);
    unit->CollisionLayerInfo = Collision();
    unit->ObjectInfo->ShowHealthBar = showBar;
    view->AddObject(unit);
    unit->MoveToTileNow(*stage.map, cell);
    unit->Init();
    if (!skin.empty()) unit->SetSkin(stage.map.get(), factory->BuildLightArmature(skin));
    return unit;
  }
  // Runs `frames` frames of `ms` each.
  void Step(int frames = 1, double ms = 16) { h.Step(frames, ms); }

  // A constant tone registered under the file's path, as the stage bundle registers sounds.
  void AddFileSound(const std::string& path, double ms = 1000) {
    const auto frames = static_cast<std::size_t>(ms * platform::sound::Sound::RATE / 1000);
    auto tone =
        std::make_shared<platform::sound::Sound>(std::vector<std::int16_t>(2 * std::max<std::size_t>(frames, 1), 8000));
    sounds::SoundManager::getInstance()->addSound(
        path, {{"sound", std::shared_ptr<const platform::sound::Sound>(tone)}, {"group", std::string("SFX")}});
  }
  static bool Playing(const std::string& id) { return sounds::SoundManager::getInstance()->soundIsPlaying(id); }
  static bool Registered(const std::string& id) { return sounds::SoundManager::getInstance()->soundIsAdded(id); }

  harness::Harness h;
  platform::app::JugglerHookup hookup{h.App()};
  std::shared_ptr<platform::skeleton::WorldClock> animationClock = std::make_shared<platform::skeleton::WorldClock>();
  std::unique_ptr<platform::sound::SoundEngine> engine =
      std::make_unique<platform::sound::SoundEngine>(std::make_unique<platform::sound::NullBackend>());
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory = ObjectFactory();
  std::shared_ptr<isoengine::IsoView> view = std::make_shared<isoengine::IsoView>(800, 400);
  doubles::VellStageDouble stage;
  platform::runtime::Application::HookId frameHook{};
  utils::TextFormat savedFormat;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::fixture
