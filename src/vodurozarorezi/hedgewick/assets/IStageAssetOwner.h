// What the stage bundle needs of the match that owns it: the players, the tutorial flag and the
// trap kinds of the root, the throw-away objects it reads kinds' sounds from, the record of the
// objects' last played sounds, and the HUD. The stage implements it and outlives its bundle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonData.h"
#include "vodurozarorezi/hedgewick/assets/ISoundListObject.h"
#include "vodurozarorezi/hedgewick/assets/IStageHud.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"

namespace vodurozarorezi::hedgewick::assets {

class IStageAssetOwner {
 public:
  virtual ~IStageAssetOwner() = default;
  // The players of the match in order, the local player first.
  virtual std::vector<std::shared_ptr<info::PlayerInfo>> AllPlayersInfo() const = 0;
  // Whether the first-stage tutorial is pending in the player's settings.
  virtual bool IsTutorialRunning() const = 0;
  // The type id of every trap kind of the game tables, in table order.
  virtual std::vector<std::int32_t> TrapKinds() const = 0;
  // An object of the kind, not put on the map and without display, or null for a kind the
  // stage cannot build. The bundle disposes it at once.
  virtual std::shared_ptr<ISoundListObject> CreateObject(const std::string& id, std::int32_t kindId) = 0;
  // Forgets when each object sound last started; called whenever a season map is released.
  virtual void ClearSoundsLastPlayed() = 0;
  // The HUD over the HUD atlas and skeleton data; either is null when its file did not load.
  virtual std::shared_ptr<IStageHud> CreateHud(std::shared_ptr<platform::display::TextureAtlas> atlas,
                                               std::shared_ptr<platform::skeleton::SkeletonData> skeleton) = 0;
};

}  // namespace vodurozarorezi::hedgewick::assets
