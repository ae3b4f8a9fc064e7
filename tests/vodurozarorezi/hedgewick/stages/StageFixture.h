// The match's test world: the HUD world (headless application on the manual clock, the built
// global bundle, theme and HUD art, the working folder at the built assets), a root double,
// one local player with the hero's real stats, and a stage on the real spring bundle whose
// objects come from scripted kinds. The root's frame callback is played by a frame hook that
// calls UpdateStage, as the root does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HudFixture.h"
#include "doubles/ScriptedUnits.h"
#include "doubles/StageRootDouble.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/save/IGameRoot.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Info.h"
#include "vodurozarorezi/hedgewick/stages/transitions/CloudTransition.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/utils/Random.h"

namespace stage_test {

namespace hw = vodurozarorezi::hedgewick;
using hw::match::StageEvent;
using hw::stages::Stage;
using Multiplayer = hw::multiplayer::MultiplayerSettings;
using doubles::ScriptedUnit;
using hud_test::HudWorld;
using platform::display::Point;

class StageTest : public ::testing::Test {
 protected:
  static constexpr double FRAME_MS = 16;

  void SetUp() override {
    if (!world.Ready()) GTEST_SKIP() << "no GL context or no built bundles";
    vodurozarorezi::utils::ScaleRatio::getInstance()->Scale = 1;
    vodurozarorezi::utils::Random::Seed(11);
    hw::save::IGameRoot::SetInstance(gameRoot.get());
    doubles::RegisterScriptedKinds(kinds);
    Multiplayer::Reset();
    Multiplayer::OnlineGame = false;
    Multiplayer::IsHost = true;
    local = AddPlayer(root->user, 0);
    hook = world.H().App().AddFrameHook(platform::runtime::FramePhase::Frame, [this](double) {
      if (stage) stage->UpdateStage();
    });
  }

  void TearDown() override {
    if (!world.Ready()) return;
    world.H().App().RemoveFrameHook(hook);
    if (stage) {
      stage->RemoveFromParent();
      stage->Dispose();
    }
    stage.reset();
    Multiplayer::Reset();
    vodurozarorezi::popups::PopUpManager::Reset();
    hw::save::IGameRoot::SetInstance(nullptr);
    world.GetStage().RemoveChildren();
    vodurozarorezi::armature::AnimationClock::Current().Clear();
    vodurozarorezi::armature::ArmaturePooler::getInstance()->DisposeAll();
    world.GetJuggler().Purge();
    vodurozarorezi::sounds::SoundManager::getInstance()->stopAllPlayingSounds();
  }

  std::shared_ptr<hw::info::PlayerInfo> AddPlayer(std::shared_ptr<vodurozarorezi::users::UserInfo> user,
                                                  std::int32_t position) {
    auto player = hw::upgrades::UpgradeManager::GetPlayerInfoForAttributes(root->hero);
    player->InfoUser = std::move(user);
    player->PlayerPosition = position;
    player->Energy = player->MaxEnergy;
    Multiplayer::AllPlayersInfo.push_back(player);
    return player;
  }

  // Frames until done, or false after `seconds` of wall time (the loader decodes on a thread).
  bool StepUntil(const std::function<bool()>& done, int seconds = 240) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      world.H().Step(1, FRAME_MS);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  void Run(double ms, double frameMs = FRAME_MS) {
    for (double t = 0; t < ms; t += frameMs) world.H().Step(1, frameMs);
  }

  // A stage at the player's start season, loaded.
  void Load(std::int32_t startSeason = 0) {
    local->PlayerSelectedSeason = startSeason;
    stage = std::make_shared<Stage>(std::make_shared<hw::stages::stagemap::map1::Map1Info>(), root, kinds);
    world.GetStage().AddChildAt(stage, 0);
    for (const std::string& type :
         {StageEvent::STAGE_LOADED, StageEvent::STAGE_BEFORE_STARTED, StageEvent::STAGE_STARTED,
          StageEvent::STAGE_FINISH, StageEvent::STAGE_OBJECT_REMOVED, StageEvent::STAGE_TRAP_ADDED})
      stage->AddEventListener(type, [this, type](platform::core::Event&) { events.push_back(type); });
    stage->Load();
    ASSERT_TRUE(StepUntil([&] { return stage->IsLoaded(); })) << "the spring bundle never completed";
  }
  // Loaded, started, and in play once the first cloud has gone.
  void Play(std::int32_t startSeason = 0) {
    ASSERT_NO_FATAL_FAILURE(Load(startSeason));
    stage->StartStage();
    ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_STARTED) == 1; })) << "the first cloud never cleared";
  }

  int Count(const std::string& type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }

  // A scripted unit of the type put on the map on the cell (not yet updated: its tile is set
  // here, as its first update would).
  std::shared_ptr<ScriptedUnit> Put(std::int32_t typeId, Point cell) {
    auto unit = std::dynamic_pointer_cast<ScriptedUnit>(stage->CreateObject("u" + std::to_string(++made), typeId, 1));
    stage->AddObject(unit);
    unit->MoveToTileNow(*stage->MapInfo(), cell);
    unit->TilePos = cell;
    return unit;
  }
  // The house's neighbour cell a unit can stand on: the local hero's start cell.
  Point HeroCell() const {
    auto start = stage->CurrentStageMap()->PlayerStartPosition.at(0);
    return {static_cast<double>(start.x), static_cast<double>(start.y)};
  }
  // Kills the unit with an attack of `killer` (none: no killer).
  static void Kill(ScriptedUnit& unit, vodurozarorezi::hedgewick::stages::isovellobject::IsoVellObject* killer) {
    auto attack = std::make_shared<hw::info::AttackInfo>();
    attack->Attacker = killer;
    unit.Death(killer ? attack : nullptr);
  }

  HudWorld& world = HudWorld::Get();
  std::shared_ptr<doubles::StageRootDouble> root = std::make_shared<doubles::StageRootDouble>();
  std::shared_ptr<doubles::GameRootDouble> gameRoot = std::make_shared<doubles::GameRootDouble>();
  hw::stages::StageObjectFactory kinds;
  std::shared_ptr<hw::info::PlayerInfo> local;
  std::shared_ptr<Stage> stage;
  std::vector<std::string> events;
  platform::runtime::Application::HookId hook = 0;
  int made = 0;
};

}  // namespace stage_test
