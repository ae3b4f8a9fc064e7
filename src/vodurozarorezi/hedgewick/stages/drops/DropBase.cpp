// DropBase: the settings of a drop, its amount rule and check, and the pick-up.
#include "vodurozarorezi/hedgewick/stages/drops/DropBase.h"

#include <cmath>

#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/info/MatchRewards.h"
#include "vodurozarorezi/hedgewick/stages/drops/IDropTaker.h"

namespace vodurozarorezi::hedgewick::stages::drops {
namespace {

using info::AssetTypeList;
using isovellobject::VellObjectType;

// Sets up a drop as a game object that cannot move yet still targets players, so the targeting
// that would make another object walk ends in FollowObject, where the drop is handed over instead.
// The constructor fixes flags and reach and fetches the icon and the pooled skin. The amount comes
// separately, through SetAmount or SetReceivedAmount, and lives in the DropInfo that the base also
// holds as Info. Without a stage, factory or atlas there is simply no icon.
std::shared_ptr<platform::display::Texture> Icon(isovellobject::IVellObjectStage* stage, const std::string& name) {
  const auto factory = stage ? stage->TrapFactory() : nullptr;
  const auto atlas = factory ? factory->GetTextureAtlas("texture") : nullptr;
  return atlas ? atlas->GetTexture(name) : nullptr;
}

}  // namespace

DropBase::DropBase(std::string id, std::int32_t assetTypeId, std::int32_t, isovellobject::IVellObjectStage* stage,
                   const std::string& iconName)
    : IsoVellObject(std::move(id), assetTypeId, std::make_shared<info::DropInfo>(), stage),
      dropInfo(std::static_pointer_cast<info::DropInfo>(Info)),
      dropTexture(Icon(stage, iconName)) {
  auto& flags = *ObjectInfo;
  flags.CanMove = false;
  flags.ObjectType = VellObjectType::DROP;
  flags.FollowObjectType = {VellObjectType::PLAYER};
  flags.AutoFollow = true;
  auto* map = stage ? stage->MapInfo() : nullptr;
  // A map with tiles 80 wide gives a reach of 120; without a map the reach is 0.
  const double reach = map ? map->TileWidth * PICKUP_TILES : 0;
  Info->CurrentAttackProperties->FollowDistance = reach;
  Info->CurrentAttackProperties->AttackRange = reach;
  const auto factory = stage ? stage->TrapFactory() : nullptr;
  // Returning here leaves a drop without a skin whose flags, reach and icon are already set.
  if (!map || !factory) return;
  const auto name = AssetTypeList::GetAssetByName(static_cast<std::uint32_t>(assetTypeId));
  if (!name) return;
  auto skin = armature::ArmaturePooler::getInstance()->GetLightArmature(factory, "Drops/" + *name, POOL_TYPE);
  if (skin) SetSkin(map, std::move(skin));
}

// Rounds up, so a share that works out at 2.1 gives 3. Experience that is NaN or infinite counts
// as 0, which keeps the casts defined, and a kind other than coins or diamonds is worth 1.
std::int32_t DropBase::AmountForKill(std::int32_t assetTypeId, double experience) {
  if (!std::isfinite(experience)) experience = 0;
  if (assetTypeId == static_cast<std::int32_t>(AssetTypeList::DROP_COINS))
    return static_cast<std::int32_t>(std::ceil(experience * info::MatchRewards::COIN_SHARE));
  if (assetTypeId == static_cast<std::int32_t>(AssetTypeList::DROP_DIAMOND))
    return static_cast<std::int32_t>(std::ceil(experience * info::MatchRewards::DIAMOND_SHARE));
  return 1;
}

bool DropBase::SetReceivedAmount(double amount, double maxKillExperience) {
  const double limit = AmountForKill(assetTypeId, maxKillExperience);
  const bool whole = std::isfinite(amount) && amount == std::floor(amount);
  // With a limit of 5, an amount of 5 is kept while 0, 2.5 and 6 are refused. The limit itself
  // came from a 32-bit integer, so the cast below cannot overflow.
  if (whole && amount > 0 && amount <= limit) {
    SetAmount(static_cast<std::int32_t>(amount));
    return true;
  }
  platform::core::Trace("drops: " + Id + " refuses the amount it was sent (at most " +
                        std::to_string(static_cast<std::int32_t>(limit)) + ")");
  SetAmount(0);
  return false;
}

void DropBase::FollowObject(const std::shared_ptr<IsoVellObject>& object, double) {
  if (!ObjectInfo || !ObjectInfo->IsActive || !object || !object->ObjectInfo) return;
  auto* taker = dynamic_cast<IDropTaker*>(object.get());
  if (!taker) return;
  const auto self = std::static_pointer_cast<DropBase>(Self());
  // The message names the hero who takes it.
  Info->CurrentAttackProperties->ObjectToAttack = {object};
  // The message goes out before TakeDrop because taking the drop ends it, and the stage needs it
  // with its target still set.
  if (stage) stage->DispatchTakeObject(self);
  taker->TakeDrop(self);
}

void DropBase::Dispose() {
  // Once dropInfo is released below, Amount gives 0 and SetAmount does nothing.
  IsoVellObject::Dispose();
  dropTexture.reset();
  dropInfo.reset();
}

}  // namespace vodurozarorezi::hedgewick::stages::drops
