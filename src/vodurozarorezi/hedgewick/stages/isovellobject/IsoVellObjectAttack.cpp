// IsoVellObject's attacks and their cooldowns, thrown projectiles, hits with their delay,
// immunity, knock-back and flash, the attack animation, death and the arrival at the house.
#include <cmath>

#include "platform/core/NumberConversion.h"
#include "platform/core/Trace.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IProjectile.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using platform::display::Point;
using platform::tween::Ease;
using platform::tween::Juggler;

// Attack hands this type to ThrowProjectile instead of calling UnderAttack on the targets, and
// ThrowProjectile looks up the same type for its cooldown.
constexpr std::int32_t THROWN = 2;
constexpr std::int32_t PROJECTILE_ID_LENGTH = 8;
// Keys the delayed end of a knock-back, so that a new push can withdraw the pending one before
// scheduling its own.
const std::string REMOVE_UNDER_ATTACK_MOVING = "RemoveIsUnderAttackMoving";

// A tick of -1 means no cooldown is running; an attack sets it to 0. With a Cooldown of 1000,
// ticks 0 to 999 refuse the attack and 1000 is ready again. A Cooldown of 0 never blocks, since 0
// < 0 is false.
bool CoolingDown(const info::AttackInfo& attack) {
  return attack.AttackCooldownTick != -1 && attack.AttackCooldownTick < attack.Cooldown;
}

}  // namespace

bool IsoVellObject::CheckIfAttackCooldownReady(const info::AttackInfo& attack) const {
  // A disposed object has no switches to read and takes this branch too. Without
  // SeparateAttackCooldown one cooling attack blocks its siblings: with A at 200 of 1000 and B at
  // -1, B is refused as well.
  if (!ObjectInfo || ObjectInfo->SeparateAttackCooldown) return !CoolingDown(attack);
  for (const auto& other : Info->AttackProperties)
    if (other && CoolingDown(*other)) return false;
  return true;
}

std::vector<std::shared_ptr<IsoVellObject>> IsoVellObject::LiveTargets(const info::AttackInfo& attack) {
  std::vector<std::shared_ptr<IsoVellObject>> live;
  // The result holds strong pointers, so a target stays in memory while the caller walks the list,
  // even if a hit makes the stage drop it. Expired and disposed targets are left out.
  for (const auto& target : attack.ObjectToAttack)
    if (const auto held = HeldObject<IsoVellObject>(target.lock()).Get()) live.push_back(held);
  return live;
}

IsoVellObject::AttackPtr IsoVellObject::FindAttack(std::int32_t attackTypeId) const {
  if (Info->AttackProperties.empty()) return nullptr;
  // The default is turned into a type id first, so both cases go through the same lookup; the
  // empty test above must precede front().
  if (attackTypeId == -1) attackTypeId = Info->AttackProperties.front()->AttackTypeId;
  return Info->GetAttackPropertiesById(attackTypeId);
}

bool IsoVellObject::Attack(std::optional<TargetList> objectsToAttack, std::int32_t attackTypeId, bool force,
                           bool dispatch) {
  if (!ObjectInfo) return false;
  const auto attack = FindAttack(attackTypeId);
  if (!attack) {
    platform::core::Trace("objects: " + Id + " has no attack of type " + std::to_string(attackTypeId));
    return false;
  }
  // Set before the cooldown test, so it names the attack last asked for, even when that attack is
  // then refused.
  Info->CurrentAttackProperties = attack;
  if (!CheckIfAttackCooldownReady(*attack) && !force) return false;
  auto& flags = *ObjectInfo;
  // Both one-time requests are used up as soon as the cooldown allows the attack, even if
  // inactivity or a lack of accepting targets refuses it below.
  flags.AutoAttackOneTime = false;
  flags.AutoFollowOneTime = false;
  if (!flags.IsActive && !force) return false;
  // A list passed in replaces the attack's own and stays there after the call; without one, the
  // targets already stored are used.
  if (objectsToAttack) attack->ObjectToAttack = std::move(*objectsToAttack);
  const auto self = Self();
  const auto targets = LiveTargets(*attack);
  if (attack->AttackTypeId == THROWN) {
    if (!targets.empty()) {
      SetAngleOfAttackObject(*targets.front());
      // The projectile is created on the host alone, which announces it to the other device;
      // elsewhere this call just turns, starts the cooldown and plays the animation.
      if (stage && stage->IsHost()) ThrowProjectile(targets.front());
    }
  } else {
    bool accepted = false;
    // The loop does not stop at the first acceptance, so an area attack reaches each live target
    // in its list.
    for (const auto& target : targets)
      if (target->UnderAttack(attack, force, attack->UnderAttackWait)) accepted = true;
    // When inactive or immune targets refuse the hit, the cooldown is not started and the attack
    // can be tried again at once. A forced attack goes on regardless.
    if (!accepted && !force) return false;
  }
  // A hit without delay lands inside UnderAttack and may kill, inform the stage and lead to this
  // object's disposal. flags refers into ObjectInfo, so it must not be used before this test; the
  // test after DispatchAttack is there for the same reason.
  if (!ObjectInfo) return false;
  if (flags.AutoAttack) attack->IsAttacking = true;
  attack->AttackedTarget = true;
  attack->AttackCooldownTick = 0;
  // The list is read again because the hits above may have disposed targets or emptied it.
  if (const auto first = LiveTargets(*attack); !first.empty()) SetAngleOfAttackObject(*first.front());
  if (dispatch && stage) stage->DispatchAttack(self, false);
  if (!ObjectInfo) return false;
  if (!flags.AutoAttack) ResetDirection();
  AttackAnim();
  return true;
}

double IsoVellObject::SetAngleOfAttackObject(const IsoVellObject& attackObject) {
  UpdateAngle(attackObject.x, attackObject.y, true);
  if (ObjectInfo && (ObjectInfo->GotStandardAttackDirection || ObjectInfo->GotStandardMovementDirection))
    SetDirection();
  // The next update sees no turn and keeps the animation.
  previousDirection = currentDirection;
  return currentAngle;
}

bool IsoVellObject::ThrowProjectile(const std::shared_ptr<IsoVellObject>& objectToAttack) {
  const auto thrown = ObjectInfo ? Info->GetAttackPropertiesById(THROWN) : nullptr;
  if (!thrown || !CheckIfAttackCooldownReady(*thrown) || !objectToAttack || !stage) return false;
  auto* map = stage->MapInfo();
  const double tileHeight = map ? map->TileHeight : 0;
  // The aim is half a tile below the target's y and the start a quarter of the thrower's height
  // above its position. With a tile height of 40, a target at (300, 200) gives the end (300, 220);
  // a thrower at (100, 240) with height 80 starts at (100, 220), so the angle is 0. The angle is
  // in radians, unlike currentAngle.
  const Point end{objectToAttack->x, objectToAttack->y + tileHeight / 2};
  const Point start{PositionX, PositionY - Height() / 4};
  const double distance = isoengine::IsoUtils::PointDistanceFast(start, end);
  const double angle = std::atan2(end.y - start.y, end.x - start.x);
  const auto object = stage->CreateObject(utils::Utils::GenerateRandomString(PROJECTILE_ID_LENGTH), projectileId,
                                          platform::core::ToInt32(Info->Level));
  // projectileId is plain data and may name a type that cannot fly. Such an object has not been
  // added to the stage, so it is disposed here, and the cooldown does not start.
  auto* flight = dynamic_cast<IProjectile*>(object.get());
  if (!flight) {
    platform::core::Trace("objects: type " + std::to_string(projectileId) + " is no projectile; " + Id +
                          " throws nothing");
    if (object) object->Dispose();
    return false;
  }
  // Position, flight and owner are set before AddObject, so the stage never receives a
  // half-prepared projectile.
  object->x = start.x;
  object->y = start.y;
  flight->SetProjectileInfo(distance, angle);
  // The projectile gets the thrower's owner, not the thrower, so a kill counts for whoever placed
  // the thrower.
  object->SetOwner(Owner());
  stage->AddObject(object);
  // The function is stored in the projectile itself; a strong pointer captured in it would form a
  // cycle and keep the projectile alive.
  std::weak_ptr<IsoVellObject> weak = object;
  object->CallFunctionAtDestination = [weak] {
    const auto p = weak.lock();
    auto* f = p ? dynamic_cast<IProjectile*>(p.get()) : nullptr;
    if (!f || !p->ObjectInfo || f->ProjectileAttacked()) return;
    // Clearing the function can destroy this closure along with its captured pointer, so the code
    // below uses only the locals p and f.
    p->CallFunctionAtDestination = nullptr;
    const Point at = f->EndPosition();
    // The projectile is put exactly on its end point before the targeting pass, which measures
    // from its position. The pass fills the attack's own target list, and the forced attack then
    // uses that list because it is given none.
    p->x = at.x;
    p->y = at.y;
    p->RefreshObjectInRange(p->Stage());
    if (p->ObjectInfo && p->Stage() && p->Stage()->IsHost()) p->Attack(std::nullopt, -1, true);
  };
  projectile = object;
  stage->DispatchObjectChange(object, true);
  // Attack sets these two as well; here they serve a caller that throws directly.
  thrown->AttackedTarget = true;
  thrown->AttackCooldownTick = 0;
  return true;
}

void IsoVellObject::StopMoving() {
  if (!ObjectInfo) return;
  ObjectInfo->IsMoving = false;
  MoveSound(false);
}

void IsoVellObject::StopAttack(const AttackPtr& attackInfo) {
  if (!Info) return;
  for (const auto& attack : Info->AttackProperties) {
    // Null selects every attack. The cooldown ticks are left alone, so stopping does not make an
    // attack ready sooner.
    if (!attack || (attackInfo && attack != attackInfo)) continue;
    attack->ObjectToAttack.clear();
    attack->IsAttacking = false;
  }
}

// True means the hit was accepted, not that health will fall: an invincible target accepts too,
// and a delayed hit may still be dropped. Immunity is tested here but begins in LandHit, so two
// delayed hits accepted before the first lands can both land.
bool IsoVellObject::UnderAttack(const AttackPtr& attackerInfo, bool force, double underAttackWait) {
  if (!ObjectInfo || !attackerInfo) return false;
  if ((!ObjectInfo->IsActive || ObjectInfo->IsUnderAttack) && !force) return false;
  auto* juggler = Juggler::getInstance();
  // Without a juggler nothing could run the delayed call, so the hit lands at once.
  if (underAttackWait > 0 && juggler) {
    std::weak_ptr<IsoVellObject> weak = Self();
    auto call = juggler->DelayCall(
        [weak, attackerInfo] {
          const auto target = weak.lock();
          // A hit that lands later spares an object that left play meanwhile (dead, or at the
          // house, where it must not be killed and pay a reward).
          if (target && target->ObjectInfo && target->ObjectInfo->IsActive) target->LandHit(attackerInfo);
        },
        underAttackWait / 1000);
    call->SetOwner(this);
  } else {
    LandHit(attackerInfo);
  }
  return true;
}

void IsoVellObject::LandHit(const AttackPtr& attackerInfo) {
  if (!ObjectInfo) return;
  // Keeps the object in memory to the end of the method, even if the stage lets go of it during
  // the calls below.
  const auto self = Self();
  auto& health = Info->Health;
  // Health stops at 0: 30 minus 50 gives 0. Health that is not a number becomes 0, and so does the
  // result of such a damage value, because std::max returns its first argument when the comparison
  // fails; keep 0.0 first. An invincible object skips the loss but still gets the immunity, flash
  // and push.
  if (!ObjectInfo->IsInvincible) health = std::isnan(health) ? 0 : std::max(0.0, health - attackerInfo->Damage);
  if (ObjectInfo->ObjectType == VellObjectType::PLAYER && stage) stage->UpdatePlayerHealth(self);
  UpdateHealthBar();
  // Written as a negation so that health that is not a number counts as dead; health <= 0 would
  // let it live.
  if (!(health > 0)) {
    Death(attackerInfo);
    return;
  }
  ObjectInfo->IsUnderAttack = true;
  if (auto* juggler = Juggler::getInstance()) {
    std::weak_ptr<IsoVellObject> weak = self;
    // UnderAttackTime is in ms and the juggler takes seconds, so 500 becomes 0.5.
    juggler
        ->DelayCall(
            [weak] {
              if (const auto target = weak.lock()) target->RemoveIsUnderAttack();
            },
            ObjectInfo->UnderAttackTime / 1000.0)
        ->SetOwner(this);
  }
  UnderAttackAnim(attackerInfo);
}

void IsoVellObject::UnderAttackAnim(const AttackPtr& attack) {
  // The activity test also protects the arrival fade: it runs on this same display object, and the
  // RemoveTweens below would take it away before it could set IsDeath.
  if (!ObjectInfo || !ObjectInfo->IsActive || !attack) return;
  auto& flags = *ObjectInfo;
  const auto* attacker = attack->Attacker;
  Point end{x, y};
  // While a push is pending its end point is kept, so further hits do not carry the object
  // farther. Otherwise the end lies Force away on the line from the attacker: with AddPos at 0, an
  // attacker at (0, 0), this object at (30, 40) and Force 10, it is (36, 48).
  if (flags.UnderAttackGoingPosition) {
    end = *flags.UnderAttackGoingPosition;
  } else if (attacker) {
    const double angle = std::atan2((y - AddPos.y) - attacker->y, (x - AddPos.x) - attacker->x);
    end = {x + attack->Force * std::cos(angle), y + attack->Force * std::sin(angle)};
  }
  hitBrightness = FLASH_BRIGHTNESS;
  auto* juggler = Juggler::getInstance();
  // Tweens are found by the address of their target, so the pointer is converted to the
  // DisplayObject base first, as in CollisionDetected.
  const auto* self = static_cast<const platform::display::DisplayObject*>(this);
  if (juggler) {
    juggler->RemoveTweens(self);
    juggler->RemoveTweens(&hitBrightness);
  }
  std::weak_ptr<IsoVellObject> weak = Self();
  auto remove = [weak] {
    if (const auto target = weak.lock()) target->RemoveIsUnderAttackMoving();
  };
  if (!flags.CanMove || !flags.CanMoveOnAttack || attack->Force == 0 || !attacker) {
    // An object that cannot be pushed records its present place, so hits within the next 0.5 s
    // keep it there; IsUnderAttackMoving is not set.
    flags.UnderAttackGoingPosition = Point{x, y};
    if (juggler) juggler->DelayCallKeyed(this, REMOVE_UNDER_ATTACK_MOVING, remove, UNDER_ATTACK_MOVING_TIME);
  } else {
    flags.UnderAttackGoingPosition = end;
    flags.IsUnderAttackMoving = true;
    if (juggler) {
      juggler->RemoveDelayedCalls(this, REMOVE_UNDER_ATTACK_MOVING);
      // The push lasts 0.3 s and this call comes after 0.5 s, so the object is held for another
      // 0.2 s where it landed.
      juggler->DelayCallKeyed(this, REMOVE_UNDER_ATTACK_MOVING, remove, UNDER_ATTACK_MOVING_TIME);
      auto push = platform::tween::TweenDisplay(*juggler, Self(), KNOCK_BACK_TIME);
      push->MoveTo(end.x, end.y);
      push->SetOwner(this);
    }
  }
  if (juggler) {
    // The tween's target is a field of this object and its accessors capture this, so the
    // condition must end the tween once the object is gone or disposed.
    auto flash = juggler->MakeTween(
        &hitBrightness, [weak] { return !weak.expired() && weak.lock()->ObjectInfo != nullptr; }, nullptr, FLASH_TIME,
        Ease::Jittery(JITTER_POINTS));
    flash->Animate("hitBrightness", 0,
                   {[this] { return hitBrightness; }, [this](double value) { hitBrightness = value; }});
    flash->OnUpdate([weak] {
      if (const auto target = weak.lock(); target && target->ObjectInfo) target->UpdateHitAnim();
    });
    flash->OnComplete([weak] {
      if (const auto target = weak.lock(); target && target->ObjectInfo) target->RemoveHitAnim();
    });
    flash->SetOwner(this);
  }
  CreateHitAnim();
  ShowHitEffect();
}

void IsoVellObject::CreateHitAnim() {
  if (ObjectSprite()) ObjectSprite()->blendMode = platform::display::BlendMode::Screen;
}

void IsoVellObject::RemoveHitAnim() {
  if (ObjectSprite()) ObjectSprite()->blendMode = platform::display::BlendMode::Normal;
}

void IsoVellObject::RemoveIsUnderAttackMoving() {
  if (ObjectInfo) {
    ObjectInfo->UnderAttackGoingPosition.reset();
    // AttackAnim sets IsUnderAttackMoving too. While its animation is awaited the flag belongs to
    // the attack, and AttackAnimationFinish clears it; ending the push here would release the
    // attacker too early.
    if (!isWaitingAttackAnimFinish) {
      ObjectInfo->IsUnderAttackMoving = false;
      ObjectInfo->IsMoving = false;
    }
  }
  forceRefreshFollow = true;
}

void IsoVellObject::RemoveIsUnderAttack() {
  if (ObjectInfo) ObjectInfo->IsUnderAttack = false;
}

void IsoVellObject::CollisionDetected() {
  // The push is stopped where the collision occurred, and its state ends now instead of at the
  // delayed call.
  if (auto* juggler = Juggler::getInstance())
    juggler->RemoveTweens(static_cast<const platform::display::DisplayObject*>(this));
  RemoveIsUnderAttackMoving();
}

void IsoVellObject::AttackAnim(bool checkAttackAnimationFinish) {
  if (!ObjectInfo) return;
  StopMoving();
  AttackSound();
  auto& flags = *ObjectInfo;
  // The knock-back flag also holds the walk during the object's own attack; AttackAnimationFinish
  // releases it.
  flags.IsUnderAttackMoving = true;
  if (checkAttackAnimationFinish) {
    isWaitingAttackAnimFinish = true;
    attackTimerTick = 0;
  }
  const auto& skin = ObjectArmature();
  // An attack animation per direction is preferred to a single one. With neither, the attack is
  // finished at once, since there is no animation to wait for.
  if (skin && flags.GotStandardAttackDirection) {
    ForceStopMoving = true;
    KeepAnimation(skin->GetAnimation().GotoAndPlay(currentAnimationDirectionName + "Attack"));
  } else if (skin && flags.GotAttack) {
    KeepAnimation(skin->GetAnimation().GotoAndPlay("Attack"));
  } else if (checkAttackAnimationFinish) {
    AttackAnimationFinish();
  }
  if (skin)
    if (const auto& state = skin->GetAnimation().LastAnimationState()) state->tweenEnabled = false;
}

void IsoVellObject::AttackAnimationFinish() {
  if (!ObjectInfo) return;
  // These arguments stop counting the sound ids without cutting the sound, so a sound longer than
  // the animation plays out.
  StopSound(attackSound, true, false);
  attackTimerTick = -1;
  isWaitingAttackAnimFinish = false;
  ObjectInfo->IsUnderAttackMoving = false;
  ForceStopMoving = false;
  ForceMovementRedraw = true;
  if (PauseBetweenAnimation != 0 && ObjectInfo->StopArmatureOnStopMoving) StartMovementAnimation();
}

void IsoVellObject::Death(const AttackPtr& attackerInfo, bool showDeathBoom, bool dispatch) {
  if (!ObjectInfo || DeathCalled) return;
  // Set before anything else, because the calls below reach overrides and the stage and could lead
  // back here; a second call then returns at once.
  DeathCalled = true;
  const auto self = Self();
  if (attackerInfo && attackerInfo->Attacker)
    killedBy = std::static_pointer_cast<isoengine::IsoObject>(attackerInfo->Attacker->Self());
  touchable = false;
  Info->Health = 0;
  ObjectInfo->IsActive = false;
  StopAttack();
  StopFollow();
  StopMoving();
  ResetDirection();
  if (ObjectInfo->RemoveOnDeath) RemoveHealthBar(false);
  DeathAnim(showDeathBoom);
  if (stage) stage->ObjectDeath(self);
  // ObjectInfo is tested again because ObjectDeath may have disposed this object.
  if (dispatch && stage && ObjectInfo) stage->DispatchDeath(self, ObjectInfo->ObjectType != VellObjectType::PLAYER);
}

void IsoVellObject::DeathAnim(bool showDeathBoom) {
  if (!ObjectInfo) return;
  if (const auto& skin = ObjectArmature()) skin->GetAnimation().Stop();
  RemoveHealthBar(true);
  // Only the skin's display fades here, while FinishDestination fades the whole object. Without a
  // skin FadeOut gets null and just waits.
  FadeOut(ObjectArmature() ? ObjectArmature()->Display() : nullptr, DEATH_FADE_TIME, Ease::Jittery(JITTER_POINTS));
  if (showDeathBoom) ShowBoom();
}

void IsoVellObject::FinishDestination() {
  if (!ObjectInfo) return;
  touchable = false;
  Info->Health = 0;
  ObjectInfo->IsActive = false;
  StopAttack();
  StopFollow();
  ResetDirection();
  FadeOut(Self(), ARRIVAL_FADE_TIME, Ease::Default);
  RemoveHealthBar(false);
}

// IsDeath is set on each of the three paths: at once without a juggler, after the same time
// without a display, otherwise when the fade completes. An object disposed meanwhile is skipped.
void IsoVellObject::FadeOut(const std::shared_ptr<platform::display::DisplayObject>& display, double seconds,
                            platform::tween::EaseFunction ease) {
  std::weak_ptr<IsoVellObject> weak = Self();
  auto ended = [weak] {
    if (const auto object = weak.lock(); object && object->ObjectInfo) object->ObjectInfo->IsDeath = true;
  };
  auto* juggler = Juggler::getInstance();
  if (!juggler) {
    ended();
    return;
  }
  if (!display) {
    // Nothing to fade: the end comes all the same, so that the object leaves the map.
    juggler->DelayCall(ended, seconds)->SetOwner(this);
    return;
  }
  auto fade = platform::tween::TweenDisplay(*juggler, display, seconds, std::move(ease));
  fade->FadeTo(0);
  fade->OnComplete(ended);
  fade->SetOwner(this);
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
