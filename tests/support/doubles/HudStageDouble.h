// The running match as the HUD sees it, with every answer settable and every call counted: the
// map description, the object list, the spawner's spots, the players, the local hero and the
// placer's ghost. Hand it to the HUD in a std::shared_ptr.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/hud/IHudStage.h"

namespace doubles {

// Stands in for the match behind the HUD: queries return the public fields a test has set, and
// commands only raise counters or append to lists. Nothing here simulates a match, so pausing, for
// example, changes no other answer. The exception is a trap request, which can also change the
// ghost returned afterwards.
class HudStageDouble : public vodurozarorezi::hedgewick::stages::hud::IHudStage {
 public:
  using TilePoint = vodurozarorezi::hedgewick::stages::spawns::TilePoint;
  using MinimapObject = vodurozarorezi::hedgewick::stages::hud::MinimapObject;

  bool IsOnlineGame() const override { return online; }
  bool IsTutorialRunning() const override { return tutorial; }
  void PauseStage() override { ++pauses; }
  void ResumeStage() override { ++resumes; }
  void SetHardQuitted() override { hardQuitted = true; }
  void EndStage() override { ++endStages; }
  void UnloadGameTutorial() override { ++tutorialUnloads; }
  void ForceCloseConnection() override { ++connectionCloses; }
  std::shared_ptr<vodurozarorezi::popups::IPopUp> MakeSettingsPanel() override {
    // Counted even when makePanel is unset and the caller gets null.
    ++panelsMade;
    return makePanel ? makePanel() : nullptr;
  }
  void EvaluateAchievement(std::int32_t kind) override { achievements.push_back(kind); }

  // Null until SetMap is called or map is set. The pointer doesn't own the map, so one kept from
  // before a later SetMap may dangle.
  vodurozarorezi::isoengine::IsoMapInfo* MapInfo() const override { return map.get(); }
  std::size_t MapObjectCount() const override { return objects.size(); }
  MinimapObject MapObjectAt(std::size_t index) const override {
    // Recorded before the bounds check, so an index past the end is still logged before at()
    // throws std::out_of_range. The list is mutable because this query is const.
    visited.push_back(index);
    return objects.at(index);
  }
  const std::vector<std::shared_ptr<vodurozarorezi::hedgewick::stages::spawns::SpawnSpot>>* ActiveSpawnSpots()
      override {
    // Null and an empty list are different answers: hasSpots = false gives null, while an
    // untouched double gives a pointer to an empty list.
    return hasSpots ? &spots : nullptr;
  }
  std::vector<std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo>> AllPlayersInfo() const override {
    return players;
  }

  TilePoint MainPlayerTile() const override { return heroTile; }
  std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo> MainPlayerInfo() const override { return hero; }
  void AddTrapToMainPlayer(std::uint32_t trapId, TilePoint tile) override {
    ghostRequests.push_back({trapId, tile});
    // Without a ghostOnRequest the current ghost stays as it was, so a test can leave the request
    // unanswered and set ghost later.
    if (ghostOnRequest) ghost = ghostOnRequest;
  }
  std::shared_ptr<platform::display::DisplayObject> TrapGhost() const override { return ghost; }
  void UpdateTrapPosition(TilePoint tile) override { ghostTiles.push_back(tile); }
  void SendPing(TilePoint tile) override { pings.push_back(tile); }

  // A square map of 64-point tiles, `columns` wide, at the engine's angle.
  void SetMap(std::int32_t columns, std::int32_t tileWidth = 64) {
    // A new object each time, so fields a test changed on the previous map don't carry over.
    // SetMap(10) gives 10 columns, 10 rows and a tile width of 64.
    map = std::make_shared<vodurozarorezi::isoengine::IsoMapInfo>();
    map->TileWidth = tileWidth;
    map->TileAngle = 2;
    map->Column = map->Row = columns;
  }

  struct GhostRequest {
    std::uint32_t trapId;
    TilePoint tile;
  };

  bool online = false;
  bool tutorial = false;
  int pauses = 0, resumes = 0, endStages = 0, tutorialUnloads = 0, connectionCloses = 0, panelsMade = 0;
  bool hardQuitted = false;
  std::function<std::shared_ptr<vodurozarorezi::popups::IPopUp>()> makePanel;
  std::vector<std::int32_t> achievements;

  std::shared_ptr<vodurozarorezi::isoengine::IsoMapInfo> map;
  std::vector<MinimapObject> objects;
  mutable std::vector<std::size_t> visited;
  bool hasSpots = true;
  std::vector<std::shared_ptr<vodurozarorezi::hedgewick::stages::spawns::SpawnSpot>> spots;
  std::vector<std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo>> players;

  TilePoint heroTile;
  std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo> hero;
  std::vector<GhostRequest> ghostRequests;
  // The ghost the placer holds; ghostOnRequest becomes it when a ghost is asked for.
  std::shared_ptr<platform::display::DisplayObject> ghost;
  // Not cleared by a request, so repeated requests hand out the same object until the test changes
  // it.
  std::shared_ptr<platform::display::DisplayObject> ghostOnRequest;
  std::vector<TilePoint> ghostTiles;
  std::vector<TilePoint> pings;
};

}  // namespace doubles
