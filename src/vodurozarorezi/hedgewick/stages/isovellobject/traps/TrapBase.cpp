// TrapBase: stats, layers, the skin, readiness, the ambient sound and the attack return.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"

#include <stdexcept>

#include "platform/skeleton/AnimationEvent.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKinds.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {
namespace {

using isoengine::IsoLayerName;

// Carries a trap from its kind's table entry to its removal. The constructor loads stats and
// sounds, Build adds layers, skin and kind settings, and TrapReady makes it active. AttackAnim
// then starts a countdown that Update runs down; at zero AttackReturn plays the return animation,
// whose COMPLETE event leads to AttackAnimationFinish. Ambient sounds are registered by path,
// return sounds by trap id and path, and Dispose cleans up each accordingly.
const std::string RETURN_LISTENER = "attackReturn";

sounds::SoundManager& Sounds() { return *sounds::SoundManager::getInstance(); }

const TrapKind& KindOf(std::int32_t typeId) {
  const auto* kind = TrapKinds::Find(typeId);
  if (!kind) throw std::logic_error("TrapBase: " + std::to_string(typeId) + " is no trap kind");
  return *kind;
}

std::shared_ptr<info::TrapInfo> StatsOf(std::int32_t typeId, std::int32_t lvl) {
  // The level is raised to at least 1 before the cast, as -1 would turn into 4294967295.
  auto stats = upgrades::UpgradeManager::GetTrapInfoAtLvl(static_cast<std::uint32_t>(typeId),
                                                          static_cast<std::uint32_t>(std::max(lvl, 1)));
  if (!stats) throw std::logic_error("TrapBase: the game tables have no trap " + std::to_string(typeId));
  return stats;
}

// The sound data registered under the path, else the path's file.
std::any SoundData(const std::string& path) {
  if (const auto shared = Sounds().getSound(path); shared && shared->SoundObject()) return shared->SoundObject();
  return utils::Utils::GetFilePath(path);
}

}  // namespace

// The base is initialised first, so missing stats throw before the kind is looked up. The sound
// paths read kind, which must therefore stay declared ahead of them. trapInfo points to the same
// object as Info.
TrapBase::TrapBase(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage)
    : IsoVellObject(std::move(id), typeId, StatsOf(typeId, lvl), stage),
      kind(KindOf(typeId)),
      trapLvl(lvl),
      trapSoundUrl(kind.trapSoundUrl),
      attackFinishSoundUrl(kind.attackFinishSoundUrl),
      trapInfo(std::static_pointer_cast<info::TrapInfo>(Info)) {
  auto& flags = *ObjectInfo;
  flags.AutoAttack = true;
  flags.AttackObjectType.push_back(VellObjectType::MONSTER);
  flags.ObjectType = VellObjectType::TRAP;
  flags.CanMove = false;
  // Stays off until TrapReady, so a trap still being placed is not active.
  flags.IsActive = false;
  createCollision = true;
  // The id in the name keeps the attack sounds of two traps of one kind apart.
  if (!kind.attackSound.empty()) attackSound.emplace_back(Id + kind.attackSoundSuffix, kind.attackSound);
}

void TrapBase::Build() {
  auto* map = stage ? stage->MapInfo() : nullptr;
  // Returning here leaves soundListOnly true, which tells subclasses that there are no layers and
  // no skin.
  if (!ObjectInfo || !map || stage->MapChanging()) return;
  soundListOnly = false;
  CollisionLayerInfo = map->GetLayerInfoByName(kind.layer);
  MovingLayerInfo = map->GetLayerInfoByName(IsoLayerName::LAYER_COLLISION_MONSTER);
  // Replaces the constructor's true with the kind's own choice.
  createCollision = kind.blocksCell;
  if (const auto factory = stage->TrapFactory()) {
    auto skin =
        armature::ArmaturePooler::getInstance()->GetLightArmature(factory, ARMATURE_PREFIX + kind.name, POOL_TYPE);
    // A virtual call: the subclass's SetSkin runs here, before the kind settings are applied.
    // Without a factory the trap gets no skin, but still its settings.
    SetSkin(map, std::move(skin));
  }
  ApplyKindSettings();
}

void TrapBase::ApplyKindSettings() {
  auto& flags = *ObjectInfo;
  flags.ObjectType = kind.objectType;
  flags.ShowHealthBar = kind.showHealthBar;
  // Optional values are written only when the kind has them; otherwise the object's own defaults
  // stand.
  if (kind.underAttackTime) flags.UnderAttackTime = *kind.underAttackTime;
  if (kind.maxFollower) flags.MaxFollower = *kind.maxFollower;
  if (kind.overwriteFollowDistance) flags.OverwriteFollowDistance = *kind.overwriteFollowDistance;
  const auto& first = Info->AttackProperties.empty() ? nullptr : Info->AttackProperties.front();
  // Comes after the fixed follow distance, so the first attack's range wins when a kind sets both.
  if (kind.followDistanceIsOwnRange && first) flags.OverwriteFollowDistance = first->AttackRange;
  if (kind.singleTarget && first) first->AttackMultipleTarget = false;
  ShowAlphaMiddleScreen = kind.showAlphaMiddleScreen;
  flags.HealthBarOffset.y = kind.barOffsetY;
  flags.AutoAttack = kind.autoAttack;
  if (kind.projectileId != 0) projectileId = kind.projectileId;
  attackReturnTime = kind.attackReturnTime;
  if (flags.ShowHealthBar) Init();
}

void TrapBase::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                       bool cache) {
  IsoVellObject::SetSkin(mapInfo, std::move(objectArmature), cache);
  if (!ObjectInfo || !mapInfo) return;
  // Dividing by 0.9 makes the bar wider than the tile: 90 px gives 100.
  ObjectInfo->HealthBarWidth = mapInfo->TileWidth / BAR_WIDTH_DIVISOR;
  if (const auto& skin = ObjectArmature()) skin->Display()->scaleX = skin->Display()->scaleY = 1;
  PlaceOverObject(mapInfo);
}

double TrapBase::VolumeForMainPlayer() {
  const auto hero = stage ? stage->MainPlayer() : nullptr;
  return hero ? GetVolumeForDistance(0, maxSoundVolume, 0, maxSoundDistance, *hero) : 0;
}

void TrapBase::TrapReady() {
  if (!ObjectInfo) return;
  trapIsReady = true;
  touchable = false;
  StartAmbient();
  ObjectInfo->IsActive = true;
  // The centre takes its height from PositionCenter, so that is refreshed first; x is the trap's
  // own.
  if (auto* map = stage ? stage->MapInfo() : nullptr) UpdatePositionCenter(*map);
  center = platform::display::Point{x, PositionCenter.y};
}

void TrapBase::StartAmbient() {
  if (trapSoundUrl.empty()) return;
  auto& registry = Sounds();
  // Traps with the same path share one registration, so it is added only when absent.
  if (!registry.soundIsAdded(trapSoundUrl))
    registry.addSound(trapSoundUrl, {{"sound", SoundData(trapSoundUrl)},
                                     {"volume", AMBIENT_REGISTRATION_VOLUME},
                                     {"timesToPlay", 0.0},
                                     {"group", SFX_GROUP}});
  // Its volume is known before it starts; it plays once, unless the trap's attack stops it first.
  registry.playSound(trapSoundUrl, VolumeForMainPlayer(), 1);
  ambientStarted = true;
}

void TrapBase::StopAmbient() {
  ambientStarted = false;
  // The flag is cleared even when the sound is no longer registered, so Dispose does not stop it a
  // second time.
  if (!trapSoundUrl.empty() && Sounds().soundIsAdded(trapSoundUrl)) Sounds().stopSound(trapSoundUrl);
}

void TrapBase::AttackAnim(bool checkAttackAnimationFinish) {
  if (!ObjectInfo) return;
  IsoVellObject::AttackAnim(checkAttackAnimationFinish);
  StopAmbient();
  // A return time of 0 means the kind has no return step. A new attack during the countdown starts
  // it afresh.
  if (attackReturnTime != 0) currentAttackReturnTime = attackReturnTime;
}

void TrapBase::Update(IVellObjectStage* s, double time) {
  if (!ObjectInfo) return;
  if (!trapSoundUrl.empty() && trapIsReady && Sounds().soundIsAdded(trapSoundUrl))
    Sounds().setVolume(trapSoundUrl, VolumeForMainPlayer());
  if (currentAttackReturnTime > 0) {
    currentAttackReturnTime -= time;
    if (currentAttackReturnTime <= 0) {
      // Reset before the call so the return runs once per countdown: with 10 ms left, a 16 ms
      // frame gives -6, which becomes 0 and fires.
      currentAttackReturnTime = 0;
      AttackReturn();
    }
  }
  // AttackReturn may have led to the object's end, hence the second test.
  if (ObjectInfo) IsoVellObject::Update(s, time);
}

void TrapBase::AttackReturn() {
  if (!ObjectInfo) return;
  const double returnVolume = VolumeForMainPlayer();
  auto& registry = Sounds();
  if (!attackFinishSoundUrl.empty()) {
    const auto id = AttackReturnSoundId();
    if (!registry.soundIsAdded(id))
      registry.addSound(
          id, {{"sound", SoundData(attackFinishSoundUrl)}, {"volume", OWN_SOUND_VOLUME}, {"group", SFX_GROUP}});
    registry.playSound(id, returnVolume, 1);
  }
  const auto& skin = ObjectArmature();
  // Without a skin only the sound plays: no listener is set, so AttackReturnFinish is not called
  // from here.
  if (!skin) return;
  // Kinds with attack directions have one return animation for each, named by the direction
  // followed by "AttackReturn".
  const std::string name =
      ObjectInfo->GotStandardAttackDirection ? CurrentAnimationDirectionName() + ATTACK_RETURN : ATTACK_RETURN;
  currentAnimationState = skin->GetAnimation().GotoAndPlay(name);
  if (currentAnimationState) currentAnimationState->tweenEnabled = false;
  // Drops a listener left by a return that was cut short, so one completion does not finish the
  // attack twice.
  skin->RemoveEventListener(platform::skeleton::AnimationEvent::COMPLETE, this, RETURN_LISTENER);
  // The armature holds the listener, so a shared pointer in it would keep the trap alive; the weak
  // one lets it go and is checked on each event.
  std::weak_ptr<TrapBase> weak = std::static_pointer_cast<TrapBase>(Self());
  skin->AddEventListener(
      platform::skeleton::AnimationEvent::COMPLETE,
      [weak](platform::core::Event& event) {
        event.StopPropagation();
        if (const auto trap = weak.lock(); trap && trap->ObjectInfo) trap->AttackReturnFinish();
      },
      0, this, RETURN_LISTENER);
}

void TrapBase::AttackReturnFinish() {
  if (const auto& skin = ObjectArmature())
    skin->RemoveEventListener(platform::skeleton::AnimationEvent::COMPLETE, this, RETURN_LISTENER);
  // Virtual, so the kind decides what follows: an explosive trap marks itself dead here.
  AttackAnimationFinish();
}

void TrapBase::Dispose() {
  // Listeners go first, so no animation event reaches a trap that is being taken down.
  if (const auto& skin = ObjectArmature()) skin->RemoveEventListenersOf(this);
  // A trap taken away before its attack (a lit fuse at a season's end) stops what it started.
  if (ambientStarted) StopAmbient();
  // Worked out before the base Dispose, since ObjectInfo may not outlast it.
  const bool ownReturnSound = ObjectInfo && !attackFinishSoundUrl.empty();
  IsoVellObject::Dispose();
  if (!ownReturnSound) return;
  auto& registry = Sounds();
  // The sound is registered only at the first return, so a trap that never got that far has
  // nothing to remove.
  if (registry.soundIsAdded(AttackReturnSoundId())) {
    registry.stopSound(AttackReturnSoundId());
    registry.removeSound(AttackReturnSoundId());
  }
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
