// What the HUD reads of the running match and asks of it. The stage implements it and hands
// itself to the HUD it builds; the HUD and its parts hold it weakly, so a HUD that outlives its
// stage does nothing. The HUD shows only what the stage pushes through its setters; what it
// reads here is the map it draws the minimap of, the local hero it puts ghosts next to, and the
// calls behind the options button, the trap slots' drags and the teammate's help button.
//
// Sections: the match | the map | the local hero and the trap placer | online
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/stages/hud/MinimapObject.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnSpot.h"
#include "vodurozarorezi/hedgewick/stages/spawns/TilePoint.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class IHudStage {
 public:
  virtual ~IHudStage() = default;

  // --- the match ---
  // An online match is running (its stage is never paused by the HUD).
  virtual bool IsOnlineGame() const = 0;
  // The stage tutorial is still pending in the player's settings.
  virtual bool IsTutorialRunning() const = 0;
  virtual void PauseStage() = 0;
  virtual void ResumeStage() = 0;
  // The player quit from the in-match settings: no interstitial and no offers follow.
  virtual void SetHardQuitted() = 0;
  virtual void EndStage() = 0;
  // Ends the stage tutorial through its quit transition.
  virtual void UnloadGameTutorial() = 0;
  // Closes the room connection at once (nothing when there is none).
  virtual void ForceCloseConnection() = 0;
  // A new in-match settings pop-up (a display object that sends "stage_finish" when quitting is
  // confirmed and "popup_close" when it closes), or null when none can be made.
  virtual std::shared_ptr<popups::IPopUp> MakeSettingsPanel() = 0;
  // The achievements of a kind test their condition (2: experience level reached).
  virtual void EvaluateAchievement(std::int32_t kind) = 0;

  // --- the map ---
  // The season's map description, null before the first one is set.
  virtual isoengine::IsoMapInfo* MapInfo() const = 0;
  // The map's object list, in its order: how many, and what the minimap needs of each.
  virtual std::size_t MapObjectCount() const = 0;
  virtual MinimapObject MapObjectAt(std::size_t index) const = 0;
  // The spawner's active spots; null when the season has no current wave.
  virtual const std::vector<std::shared_ptr<spawns::SpawnSpot>>* ActiveSpawnSpots() = 0;
  // The players of the match, the local one first.
  virtual std::vector<std::shared_ptr<info::PlayerInfo>> AllPlayersInfo() const = 0;

  // --- the local hero and the trap placer ---
  virtual spawns::TilePoint MainPlayerTile() const = 0;
  // The local hero's record (its current attack gives the attack button's cooldown); may be null.
  virtual std::shared_ptr<info::PlayerInfo> MainPlayerInfo() const = 0;
  // Asks the placer for a ghost of the trap on the tile.
  virtual void AddTrapToMainPlayer(std::uint32_t trapId, spawns::TilePoint tile) = 0;
  // The placer's ghost, null while it holds none; its parent is the space of map positions.
  virtual std::shared_ptr<platform::display::DisplayObject> TrapGhost() const = 0;
  // Moves the ghost onto the tile and checks whether the trap may stand there.
  virtual void UpdateTrapPosition(spawns::TilePoint tile) = 0;

  // --- online ---
  // Queues the help ping (message type 200) with the tile for the other device.
  virtual void SendPing(spawns::TilePoint tile) = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
