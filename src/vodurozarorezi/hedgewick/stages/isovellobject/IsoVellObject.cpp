// IsoVellObject: construction, the skin and its animation names, and the per-frame update.
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/isoengine/IsoView.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

// Runs a game object of the match: it takes over its stats, reads from its skin which animations
// exist, and advances it frame by frame. Update handles death, attack timing, the route and
// movement first, then redraws the walk, and last repeats attacks and looks for targets. The steps
// share ObjectInfo's flags, and dispatchChange gathers whether the state has to be sent. Calls on
// the way may end the object, so ObjectInfo is tested again between steps.
std::string Lower(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

bool ObjectGone(const isoengine::IsoObject& object) {
  if (object.IsDisposed()) return true;
  const auto* game = IsoVellObject::Of(&object);
  return game && !game->ObjectInfo;
}

IsoVellObject::IsoVellObject(std::string id, std::int32_t assetTypeId, std::shared_ptr<info::InfoBase> info,
                             IVellObjectStage* stage)
    : IsoObject(std::move(id), assetTypeId),
      Info(std::move(info)),
      ObjectInfo(std::make_shared<IsoVellObjectInfo>()),
      stage(stage) {
  if (!Info) throw std::logic_error("IsoVellObject: an object needs its stats");
  MarkGameObject();
  // The health the stats arrive with counts as full health.
  Info->MaxHealth = Info->Health;
  SetSpeed(Info->Speed);
  for (const auto& attack : Info->AttackProperties) {
    if (!attack) continue;
    // A plain back pointer, which the destructor clears again. Targets left in the record are
    // dropped, so the object starts without any.
    attack->Attacker = this;
    attack->ObjectToAttack.clear();
    NearestTriggerAttackDistance = std::min(NearestTriggerAttackDistance, attack->TriggerAttackDistance);
  }
  if (stage && stage->MapInfo()) maxSoundDistance = SOUND_DISTANCE_TILES * stage->MapInfo()->TileWidth;
  nextRandomSoundTime = utils::Random::GetRandomNumberByMinMax(randomSoundMinTime, randomSoundMaxTime);
  nextRandomSoundTimerTick = 0;
}

IsoVellObject::~IsoVellObject() {
  // A delayed hit may still hold one of the attacks: it must not reach this object any more.
  if (Info)
    for (const auto& attack : Info->AttackProperties)
      if (attack && attack->Attacker == this) attack->Attacker = nullptr;
  // The juggler can outlive the object, so nothing may stay scheduled that points here. The
  // brightness tween is removed by the address of the member it changes.
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->RemoveByOwner(this);
    juggler->RemoveTweens(&hitBrightness);
  }
}

// Null while no shared_ptr owns the object, as during construction.
std::shared_ptr<IsoVellObject> IsoVellObject::Self() {
  return std::static_pointer_cast<IsoVellObject>(weak_from_this().lock());
}

// The pivot is in the sprite's unscaled units, hence the division by the scale: a tile 64 high at
// scaleX 0.5 gives a pivotY of -64.
void IsoVellObject::SetSkin(isoengine::IsoMapInfo* mapInfo,
                            std::shared_ptr<platform::skeleton::Armature> objectArmature, bool cache) {
  if (!ObjectInfo) return;
  IsoObject::SetSkin(mapInfo, objectArmature, cache);
  // The figure stands on the feet, half a tile below the anchor.
  if (mapInfo && scaleX != 0) objectSprite->pivotY = -(mapInfo->TileHeight / 2.0) / scaleX;
  PlaceOverObject(mapInfo, true);
  if (ObjectArmature()) ReadAnimationNames(*ObjectArmature());
}

void IsoVellObject::ReadAnimationNames(platform::skeleton::Armature& skin) {
  auto& flags = *ObjectInfo;
  std::shared_ptr<const platform::skeleton::AnimationData> facingAttack, plainAttack;
  for (const auto& data : skin.GetAnimation().AnimationList()) {
    if (!data) continue;
    const std::string name = Lower(data->name);
    // Matches any name containing this text, and the last match supplies the attack time; the
    // other names have to match whole.
    if (name.find("frontleftattack") != std::string::npos) {
      flags.GotStandardAttackDirection = true;
      facingAttack = data;
    }
    if (name == "frontleft") flags.GotStandardMovementDirection = true;
    if (name == "frontleftstill") flags.GotStandardStillMovementDirection = true;
    if (name == "attack") {
      flags.GotAttack = true;
      plainAttack = data;
    }
    if (name == "still") flags.GotStill = true;
  }
  // An attack with a facing takes precedence over the plain one. The length is multiplied by 1000,
  // so 0.8 becomes 800. With -1, for a skin with neither, a running attack timer ends on the next
  // Update.
  if (flags.GotStandardAttackDirection && facingAttack) {
    attackTime = facingAttack->totalTime * 1000;
  } else if (flags.GotAttack && plainAttack) {
    attackTime = plainAttack->totalTime * 1000;
  } else {
    attackTime = -1;
  }
}

// A null result keeps the former state, so Update can still read an animation time from it.
void IsoVellObject::KeepAnimation(std::shared_ptr<platform::skeleton::AnimationState> state) {
  if (state) currentAnimationState = std::move(state);
}

// Values above DIRECTION_BACKLEFT are ignored. With both directions set alike, Update sees no
// turn, so ForceMovementRedraw is what brings the new facing to the screen.
void IsoVellObject::OverwriteDirection(std::uint32_t direction) {
  if (direction > DIRECTION_BACKLEFT) return;
  currentDirection = direction;
  previousDirection = direction;
  SetDirection();
  ForceMovementRedraw = true;
}

// A device decides for its own hero even when it is not the host.
bool IsoVellObject::HasAuthority(IVellObjectStage& s) {
  const auto main = s.MainPlayer();
  return main.get() == this || s.IsHost();
}

bool IsoVellObject::Moving() const { return addTo.x != 0 || addTo.y != 0; }

void IsoVellObject::Update(IVellObjectStage* s, double time) {
  dispatchChange = false;
  dispatchFollowChange = false;
  if (!s || !ObjectInfo) return;
  // Keeps the object alive to the end of this call, even if the stage lets go of it on the way.
  const auto self = Self();
  auto* view = s->IsometricView();
  auto* map = s->MapInfo();
  if (view) CheckIfObjectInView(*view);
  auto& flags = *ObjectInfo;
  if (flags.IsDeath && flags.RemoveOnDeath) {
    s->RemoveObject(self);
    return;
  }
  if (attackTimerTick != -1) {
    attackTimerTick += time;
    if (attackTimerTick >= attackTime) {
      // -1 means no attack is being timed. It is set before the call, so a timer started inside
      // AttackAnimationFinish is not wiped.
      attackTimerTick = -1;
      AttackAnimationFinish();
    }
  }
  // The attack's end may have dropped ObjectInfo, and flags refers into it; the later tests guard
  // against the same.
  if (!ObjectInfo) return;
  if (flags.ShowHealthBar || OverTicker || UnderTicker) PlaceOverObject(map, false);
  if (!flags.IsActive) return;
  if (nextRandomSoundTimerTick != -1) {
    nextRandomSoundTimerTick += time;
    if (nextRandomSoundTimerTick >= nextRandomSoundTime) {
      nextRandomSoundTimerTick = -1;
      Voice();
    }
  }
  // Only the host chooses the next route tile, while UpdatePosition below moves the object on
  // other devices too.
  if (s->IsHost()) RouteStep(*s);
  if (!ObjectInfo) return;
  if (view && map && UpdatePosition(*map, time)) dispatchChange = true;
  if (!ObjectInfo) return;
  if (currentAnimationState) currentAnimationTime = currentAnimationState->CurrentTime();
  const bool moving = Moving();
  // An object standing still is marked as moving so that UpdateMovementState takes its stopping
  // branch and shows the still pose in the new facing. A moving one keeps the request for
  // RedrawWalk.
  if (ForceMovementRedraw && !moving) {
    flags.IsMoving = true;
    ForceMovementRedraw = false;
  }
  const bool facingChanged = currentDirection != previousDirection;
  // Must come before UpdateMovementState, which raises IsMoving: the first moving frame is
  // recognised by that flag still being down.
  RedrawWalk(facingChanged, moving);
  UpdateMovementState(facingChanged, moving);
  if (const auto& skin = ObjectArmature())
    if (const auto& state = skin->GetAnimation().LastAnimationState()) state->tweenEnabled = false;
  // Only an attack marked AttackedTarget cools down; RepeatAttacks clears the mark once the
  // cooldown is full.
  for (const auto& attack : Info->AttackProperties)
    if (attack && attack->AttackedTarget) attack->AttackCooldownTick += time;

  // Another device's hero stops here: its attacks and targets are not worked out on this device,
  // even on the host.
  if (flags.ObjectType == VellObjectType::PLAYER && s->MainPlayer().get() != this) {
    SetVolume();
    return;
  }
  const bool authority = HasAuthority(*s);
  if (authority) RepeatAttacks();
  if (!ObjectInfo) return;
  // Targeting runs once in TARGETING_PERIOD frames. With a period of 3, one full frame is followed
  // by two that only send changes, and then the counter returns to 0.
  if (updateFollowAttackTick == TARGETING_PERIOD) updateFollowAttackTick = 0;
  if (updateFollowAttackTick != 0) {
    // The flag limits sending to the host for everything but heroes, which their own device sends.
    if (dispatchChange) s->DispatchObjectChange(self, flags.ObjectType != VellObjectType::PLAYER);
    ++updateFollowAttackTick;
    return;
  }
  ++updateFollowAttackTick;
  SetVolume();
  if (flags.AutoAttackOneTime) {
    const auto& current = Info->CurrentAttackProperties;
    const auto first = current && !current->ObjectToAttack.empty() ? current->ObjectToAttack.front().lock() : nullptr;
    // An empty target list counts like a target that is gone.
    if (!first || ObjectGone(*first)) StopFollow();
  }
  if (flags.CanAttack || flags.AutoAttack || flags.AutoFollow || flags.AutoAttackOneTime || flags.AutoFollowOneTime) {
    if (authority) RefreshObjectInRange(s);
    if (!ObjectInfo) return;
    sameSpotRefollow = false;
    FollowStick();
    FollowRule(*s, authority);
    AttackTriggers(authority);
  }
  if (!ObjectInfo) return;
  if (dispatchChange || dispatchFollowChange) s->DispatchObjectChange(self, flags.ObjectType != VellObjectType::PLAYER);
}

// Leads to the next tile of the final route once MovePath returns false. On a route of 3 tiles the
// indices up to 2 lead on; index 3 makes the object inactive and reports its arrival.
void IsoVellObject::RouteStep(IVellObjectStage& s) {
  auto& flags = *ObjectInfo;
  if (!IsPathMovingTowardFinalDestination || MovePath() || !flags.RemoveAtDestination) return;
  ++DestinationFinalPathIndex;
  const auto size = static_cast<std::int32_t>(DestinationFinalPath.size());
  // An index past the route (an empty route included) is the end of it.
  if (DestinationFinalPathIndex >= size) {
    flags.IsActive = false;
    s.ObjectAtDestination(Self(), true);
  } else if (auto* map = s.MapInfo()) {
    MoveToTile(*map, DestinationFinalPath[static_cast<std::size_t>(DestinationFinalPathIndex)]);
  }
  dispatchChange = true;
}

void IsoVellObject::RedrawWalk(bool facingChanged, bool moving) {
  auto& flags = *ObjectInfo;
  // The walk restarts on a turn, on the first moving frame or on request; otherwise the running
  // animation is left alone.
  if (!(facingChanged || (moving && !flags.IsMoving) || ForceMovementRedraw) || flags.IsUnderAttackMoving) return;
  ForceMovementRedraw = false;
  const auto& skin = ObjectArmature();
  if (!skin) return;
  auto& animation = skin->GetAnimation();
  if (flags.GotStandardMovementDirection) {
    SetDirection();
    KeepAnimation(animation.GotoAndPlay(currentAnimationDirectionName, -1, AnimationPlayTime, 0));
  } else {
    // A skin without facings also walks in its "Still" animation.
    KeepAnimation(animation.GotoAndPlay("Still", -1, AnimationPlayTime, 1));
  }
  // A walk keeps its phase when the object turns.
  if (currentAnimationState) currentAnimationState->SetCurrentTime(currentAnimationTime);
}

void IsoVellObject::UpdateMovementState(bool facingChanged, bool moving) {
  auto& flags = *ObjectInfo;
  if ((moving || facingChanged) && !flags.IsUnderAttackMoving) {
    flags.IsMoving = true;
    MoveSound(true);
  }
  // Passed when movement has just stopped, and also after a turn on the spot, where the block
  // above raised IsMoving so that the still pose follows the facing.
  if (moving || !flags.IsMoving) return;
  StopMoving();
  const auto& skin = ObjectArmature();
  if (!skin || !flags.StopArmatureOnStopMoving) return;
  auto& animation = skin->GetAnimation();
  if (flags.GotStandardMovementDirection) {
    SetDirection();
    if (currentAnimationDirectionName.empty()) return;
    // Without a still animation for the facing, the walk is held at its start.
    if (flags.GotStandardStillMovementDirection) {
      KeepAnimation(animation.GotoAndPlay(currentAnimationDirectionName + "Still", -1, -1, 0));
    } else {
      KeepAnimation(animation.GotoAndStop(currentAnimationDirectionName, 0));
    }
  } else if (flags.GotStill) {
    KeepAnimation(animation.GotoAndPlay("Still", -1, AnimationPlayTime, 0));
  }
}

void IsoVellObject::RepeatAttacks() {
  // By index: an attack may end in a death whose report changes what the object holds.
  for (std::size_t i = 0; ObjectInfo && i < Info->AttackProperties.size(); ++i) {
    // A copy of the pointer keeps the record alive through Attack, even if the list changes.
    const auto attack = Info->AttackProperties[i];
    if (!attack || attack->AttackCooldownTick < attack->Cooldown) continue;
    // Reset before Attack, so that what it marks for the new strike is not overwritten.
    attack->AttackCooldownTick = -1;
    attack->AttackedTarget = false;
    // Attack's result decides whether the repetition goes on: a false ends it.
    if (attack->IsAttacking) attack->IsAttacking = Attack(attack->ObjectToAttack, attack->AttackTypeId);
  }
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
