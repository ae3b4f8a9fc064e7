// Dog: the switches of a moving guard, its run sound and its size.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Dog.h"

#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoSoundInfo.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

// Sets up a moving guard: the constructor gives it a continuous run sound, Build switches on
// following and attacking monsters, and SetSkin enlarges the armature. The base Build already
// calls SetSkin, so the skin is in place before these switches are set.
Dog::Dog(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage)
    : TrapBase(std::move(id), typeId, lvl, stage) {
  movementSoundType = isoengine::IsoSoundInfo::TYPE_CONTINIOUS;
  movementSound.emplace_back(Id + "movement", MOVE_SOUND);
}

void Dog::Build() {
  TrapBase::Build();
  if (SoundListOnly() || !ObjectInfo) return;
  auto& flags = *ObjectInfo;
  flags.AutoFollow = true;
  // Must follow the base Build, whose kind settings write AutoAttack too.
  flags.AutoAttack = true;
  flags.StopArmatureOnStopMoving = true;
  flags.CanMoveOnAttack = false;
  flags.RemoveAtDestination = false;
  flags.FollowObjectType.push_back(VellObjectType::MONSTER);
  if (!Info->AttackProperties.empty() && Info->AttackProperties.front())
    Info->AttackProperties.front()->HitRange = HIT_RANGE;
}

void Dog::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                  bool cache) {
  TrapBase::SetSkin(mapInfo, std::move(objectArmature), cache);
  if (!ObjectInfo || !mapInfo) return;
  // The base SetSkin resets the scale to 1, so 1.2 is applied after it and the armature placed
  // again.
  if (const auto& skin = ObjectArmature()) skin->Display()->scaleX = skin->Display()->scaleY = SCALE;
  PlaceOverObject(mapInfo);
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
