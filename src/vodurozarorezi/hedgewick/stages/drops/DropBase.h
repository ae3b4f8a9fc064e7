// A coin or a diamond a killed minion left on its tile. It cannot move, fight or be attacked; on
// the host, the first targeting pass that finds a hero within 1.5 tiles gives it to the nearest
// one (message 105), and the device of that hero credits its amount.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Texture.h"
#include "vodurozarorezi/hedgewick/info/DropInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"

namespace vodurozarorezi::hedgewick::stages::drops {

class DropBase : public isovellobject::IsoVellObject {
 public:
  static inline const std::string POOL_TYPE = "300";
  // A hero takes the drop within this many tile widths.
  static constexpr double PICKUP_TILES = 1.5;

  // `iconName` is a region of the trap factory's atlas "texture"; `lvl` is not read. The skin is
  // "Drops/" and the kind's asset name, from the pool, when the stage has a map.
  DropBase(std::string id, std::int32_t assetTypeId, std::int32_t lvl, isovellobject::IVellObjectStage* stage,
           const std::string& iconName);

  // The icon shown beside the amount when the drop is taken.
  const std::shared_ptr<platform::display::Texture>& DropTexture() const { return dropTexture; }
  std::int32_t Amount() const { return dropInfo ? dropInfo->Amount : 0; }
  void SetAmount(std::int32_t amount) {
    if (dropInfo) dropInfo->Amount = amount;
  }

  // What a drop of that kind is worth for a kill of that much experience (MatchRewards' shares).
  static std::int32_t AmountForKill(std::int32_t assetTypeId, double experience);
  // An amount the other device sent is kept only when it is a whole number above 0 and at most
  // what the rule gives for the largest experience a kill of the match can bring; otherwise the
  // drop is worth nothing (traced). True when kept.
  bool SetReceivedAmount(double amount, double maxKillExperience);

  // The pick-up in place of following: message 105 naming the hero, then the hero takes it.
  void FollowObject(const std::shared_ptr<IsoVellObject>& object, double dist = -1) override;
  void Dispose() override;

 private:
  std::shared_ptr<info::DropInfo> dropInfo;
  std::shared_ptr<platform::display::Texture> dropTexture;
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
