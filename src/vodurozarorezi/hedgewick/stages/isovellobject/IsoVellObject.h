// The base of everything that fights or can be picked up on the map (heroes, minions, traps,
// projectiles, drops): the engine's movable object plus the unit's stats, a record of state flags
// and switches, targeting and following, attacks with cooldowns and delayed hits, knock-back,
// death and arrival at the house, sounds whose volume follows the distance to one listener, a
// health bar and floating labels. The stage updates every live object once a frame.
//
// Who decides: every device runs every object's update and applies damage itself, but only the
// object's authority decides (this device's hero for itself, the host for everything else) and
// tells the other device through the stage's sender of game data.
//
// A disposed object keeps valid memory, but its ObjectInfo is null: every delayed call of the
// object and every holder of it test that (HeldObject reads a disposed object as gone).
//
// Sections: types | construction | virtual hooks (in slot order; families override them) |
//           non-virtual operations | fields | protected state
// The implementation is split by concern: IsoVellObject.cpp (construction, skin, update),
// IsoVellObjectTargeting.cpp, IsoVellObjectAttack.cpp, IsoVellObjectEffects.cpp (hit and death
// effects), IsoVellObjectSound.cpp, IsoVellObjectBars.cpp (bar, labels, Reset, Dispose).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"
#include "platform/skeleton/Armature.h"
#include "platform/tween/Ease.h"
#include "vodurozarorezi/hedgewick/info/AttackInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/HeldObject.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObjectDistance.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObjectInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/SoundLastPlayedInfo.h"
#include "vodurozarorezi/isoengine/IsoObject.h"
#include "vodurozarorezi/isoengine/IsoSoundInfo.h"
#include "vodurozarorezi/isoengine/IsoTicker.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {

class IsoVellObject : public isoengine::IsoObject {
 public:
  // --- types ---
  using AttackPtr = std::shared_ptr<info::AttackInfo>;
  using TargetList = std::vector<std::weak_ptr<IsoVellObject>>;
  using SoundList = std::vector<isoengine::IsoSoundInfo>;
  using Ticker = std::shared_ptr<isoengine::IsoTicker>;

  // The distance a targeting pass starts from; nothing this far or farther becomes a target.
  static constexpr double NO_TARGET_DISTANCE = 1000;
  // NearestTriggerAttackDistance never exceeds this.
  static constexpr double MAX_TRIGGER_DISTANCE = 9999;
  // Targeting runs in the first update that gets that far and then in every this many.
  static constexpr std::uint32_t TARGETING_PERIOD = 10;
  // A voice comes after a random delay between these (ms).
  static constexpr double RANDOM_SOUND_MIN_TIME = 8000;
  static constexpr double RANDOM_SOUND_MAX_TIME = 15000;
  // No file starts twice within this many ms (voices: VOICE_GAP), nor with two ids counted.
  static constexpr double SOUND_GAP = 200;
  static constexpr double VOICE_GAP = 3000;
  static constexpr std::size_t MAX_SOUNDS_PER_FILE = 2;
  // Sounds are heard within this many tile widths of the listener.
  static constexpr double SOUND_DISTANCE_TILES = 12;
  static constexpr double MAX_SOUND_VOLUME = 0.5;
  // Seconds: the death fade, the arrival fade, the knock-back, the hold of walk changes after
  // a hit, the flash.
  static constexpr double DEATH_FADE_TIME = 0.5;
  static constexpr double ARRIVAL_FADE_TIME = 1;
  static constexpr double KNOCK_BACK_TIME = 0.3;
  static constexpr double UNDER_ATTACK_MOVING_TIME = 0.5;
  static constexpr double FLASH_TIME = 0.3;
  static constexpr double FLASH_BRIGHTNESS = 0.3;
  static constexpr int JITTER_POINTS = 10;
  // The pool type of effect armatures.
  static inline const std::string EFFECT_POOL_TYPE = "1000";
  static inline const std::string SFX_GROUP = "SFX";
  static inline const std::string APPEAR_SOUND = "assets/sounds/Appear.mp3";

  // The listener whose distance sets every object's volume (null: volumes keep their value).
  static std::shared_ptr<isoengine::IsoObject> SoundObject() { return soundObject.Get(); }
  static void SetSoundObject(const std::shared_ptr<isoengine::IsoObject>& listener) { soundObject = listener; }
  // Per sound file path: the ids counted as playing it and its last start. The stage empties it
  // per match, per season map and on retry.
  static inline std::unordered_map<std::string, SoundLastPlayedInfo> AllSoundsLastPlayed;

  // --- construction ---
  // `info` belongs to the object from now on; `stage` is the match that owns it (null for an
  // object built only to read its sound lists). Families set their switches and type lists
  // afterwards, then call Init and SetSkin.
  IsoVellObject(std::string id, std::int32_t assetTypeId, std::shared_ptr<info::InfoBase> info,
                IVellObjectStage* stage = nullptr);
  ~IsoVellObject() override;

  // --- virtual hooks, in slot order ---
  // Builds the health bar (textures "HealthBarBack", "HealthBar" of the season factory) and puts
  // bar and OverTicker on the map's top sprite; forceRedo rebuilds an existing bar.
  virtual void Init(bool forceRedo = false);
  // Places bar and labels over the figure; with scale the bar is first sized to HealthBarWidth.
  virtual void PlaceOverObject(isoengine::IsoMapInfo* mapInfo, bool scale = true);
  // A label over the object on the map's top sprite (icon right of the text, size replacing the
  // default box); animated, it rises and fades and is disposed after 0.8 s (small) or 1.2 s.
  virtual Ticker ShowTicker(const std::string& text, const std::shared_ptr<platform::display::Texture>& icon = nullptr,
                            bool isSmall = false, std::optional<platform::display::Rectangle> size = std::nullopt,
                            bool animate = true);
  // One rising step of a floating label: 1 px (small: 2 px) higher, moving with the object.
  virtual void PlaceTicker(const Ticker& ticker);
  virtual void RemoveTicker(const Ticker& ticker);
  // Forces a facing 0..7, applied now; the walk animation is redrawn at the next update.
  virtual void OverwriteDirection(std::uint32_t direction);
  // The frame step, `time` in ms.
  virtual void Update(IVellObjectStage* stage, double time);
  // Whether this object may follow `object` at distance `dist`.
  virtual bool ObjectCanBeFollowed(const std::shared_ptr<IsoVellObject>& object, double dist);
  // Walks back to the route to the house (or to the house when nearer to it).
  virtual void GetNextDestinationTile(IVellObjectStage* stage);
  // The targeting pass: distances to every live candidate, the nearest target, the attacks'
  // target lists.
  virtual void RefreshObjectInRange(IVellObjectStage* stage, bool force = false);
  // Sets ObjectInfo->AttackInRange (objects that do not attack by themselves).
  virtual void AttackInRange(bool value);
  // Performs the attack of that type id (-1: the first attack's) on the list (none: the attack's
  // own list); force skips the cooldown and activity tests; dispatch false sends nothing. True
  // when performed.
  virtual bool Attack(std::optional<TargetList> objectsToAttack = std::nullopt, std::int32_t attackTypeId = -1,
                      bool force = false, bool dispatch = true);
  // Turns toward the object; returns the new angle (degrees).
  virtual double SetAngleOfAttackObject(const IsoVellObject& attackObject);
  // Throws the object's projectile (projectileId) at the target; false while its attack of
  // type 2 cools down.
  virtual bool ThrowProjectile(const std::shared_ptr<IsoVellObject>& objectToAttack);
  // IsMoving off and the movement sound off.
  virtual void StopMoving();
  // Ends one attack (every attack with null): empties its targets, clears its IsAttacking.
  virtual void StopAttack(const AttackPtr& attackInfo = nullptr);
  // Asks this object to take a hit; true when accepted (it lands now or after underAttackWait ms).
  virtual bool UnderAttack(const AttackPtr& attackerInfo, bool force = false, double underAttackWait = 0);
  // The fill's width follows Health / MaxHealth.
  virtual void UpdateHealthBar();
  // Plays the attack animation and sound; with checkAttackAnimationFinish the attack ends after
  // attackTime ms (at once without an attack animation).
  virtual void AttackAnim(bool checkAttackAnimationFinish = true);
  // The knock-back, flash and hit effect of a hit by that attack.
  virtual void UnderAttackAnim(const AttackPtr& attack);
  // The flash: screen blending on, each step, normal blending again; the render-texture hook.
  virtual void CreateHitAnim();
  virtual void DrawObjectToRenderTexture() {}
  virtual void UpdateHitAnim() {}
  virtual void RemoveHitAnim();
  // The ends of the knock-back and of the immunity.
  virtual void RemoveIsUnderAttackMoving();
  virtual void RemoveIsUnderAttack();
  // Once per life: inactive, stops, fades out in 0.5 s (IsDeath at the end), reports the death
  // to the stage and, with dispatch, to the other device.
  virtual void Death(const AttackPtr& attackerInfo = nullptr, bool showDeathBoom = true, bool dispatch = true);
  virtual void DeathAnim(bool showDeathBoom = true);
  // The death effect with the appear sound (scripted minions appearing).
  virtual void AppearAnim();
  // Takes the death effect away at once.
  virtual void RemoveBoom();
  // Reached the house: inactive, fades out in 1 s (IsDeath at the end); no kill, no message.
  virtual void FinishDestination();
  // Walks after the object (dist -1: the straight distance).
  virtual void FollowObject(const std::shared_ptr<IsoVellObject>& object, double dist = -1);
  // Stops following and walks back to the route, if any.
  virtual void StopFollow();
  // Takes bar, back and labels off the display; with dispose they are disposed and forgotten.
  virtual void RemoveHealthBar(bool dispose = true);
  // The volume from the distance to the listener.
  virtual void SetVolume();
  // maxVolume falling linearly to 0 at maxDistance (the minimum arguments do not enter it).
  virtual double GetVolumeForDistance(double minVolume, double maxVolume, double minDistance, double maxDistance,
                                      const isoengine::IsoObject& objectToCheck);
  // The footstep loop on or off (movement sound kind "continious" only).
  virtual void MoveSound(bool on);
  virtual void AttackSound();
  // Plays one sound of the list at the object's volume, within the shared per-file limits;
  // returns the sound chosen (none for an empty list).
  virtual std::optional<isoengine::IsoSoundInfo> PlaySound(
      const SoundList& allSound, bool checkIfPlaying = false,
      const std::optional<isoengine::IsoSoundInfo>& checkPlayingSoundInfo = std::nullopt, double minTimeDif = SOUND_GAP,
      bool loop = false, bool addInArray = true);
  // Stops the list's playing sounds (every sound with forceRemoveFromArray) and stops counting
  // their ids; stopPlaying false only forgets the ids.
  virtual void StopSound(const SoundList& allSound, bool forceRemoveFromArray = false, bool stopPlaying = true);
  // The end of the attack animation.
  virtual void AttackAnimationFinish();
  // Alive again at full health with no followers (heroes at a season's end and on retry).
  virtual void Reset();

  // --- overrides of the engine object ---
  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
  void SetVisibility(bool value) override;
  void Pause() override;
  void Resume(bool force = false) override;
  // Effects, target records, bar and labels, the follow, the attacks, the sound registrations,
  // then the engine object; idempotent.
  void Dispose() override;

  // --- non-virtual operations ---
  // The game object a map object is, or null: read from the mark this class's constructor sets,
  // so the passes over every map object need no cast.
  static IsoVellObject* Of(isoengine::IsoObject* object) {
    return object && object->IsGameObject() ? static_cast<IsoVellObject*>(object) : nullptr;
  }
  static const IsoVellObject* Of(const isoengine::IsoObject* object) {
    return object && object->IsGameObject() ? static_cast<const IsoVellObject*>(object) : nullptr;
  }
  static std::shared_ptr<IsoVellObject> Of(const std::shared_ptr<isoengine::IsoObject>& object) {
    return object && object->IsGameObject() ? std::static_pointer_cast<IsoVellObject>(object) : nullptr;
  }
  // The attack is not cooling down; without SeparateAttackCooldown no attack may be.
  bool CheckIfAttackCooldownReady(const info::AttackInfo& attack) const;
  // The live targets of an attack's list, in order.
  static std::vector<std::shared_ptr<IsoVellObject>> LiveTargets(const info::AttackInfo& attack);
  IVellObjectStage* Stage() const { return stage; }
  // Results of the last targeting pass.
  std::shared_ptr<IsoVellObject> NearestTarget() const { return nearestTarget.Get(); }
  double NearestTargetDist() const { return nearestTargetDist; }
  const std::vector<IsoVellObjectDistance>& TargetRecords() const { return targetRecords; }
  // The object that placed or threw this one; a kill by this one counts for it.
  std::shared_ptr<isoengine::IsoObject> Owner() const { return owner.Get(); }
  void SetOwner(const std::shared_ptr<isoengine::IsoObject>& value) { owner = value; }
  // The attacker of the killing blow.
  std::shared_ptr<isoengine::IsoObject> KilledBy() const { return killedBy.Get(); }
  std::shared_ptr<IsoVellObject> FollowingObject() const { return followingObject.Get(); }
  // The last projectile thrown.
  std::shared_ptr<IsoVellObject> LastProjectile() const { return projectile.Get(); }
  // The sounds of the kind (the stage bundle registers their paths); volume none until the
  // first volume update.
  const SoundList& AttackSounds() const { return attackSound; }
  const SoundList& MovementSounds() const { return movementSound; }
  const SoundList& MovementEndSounds() const { return movementEndSound; }
  const SoundList& RandomSounds() const { return randomSound; }
  std::optional<double> Volume() const { return volume; }
  // The bar's fill and back, null when the object has none.
  const std::shared_ptr<platform::display::Image>& HealthBar() const { return healthBar; }
  const std::shared_ptr<platform::display::Image>& HealthBarBack() const { return healthBarBack; }
  // The hit and death effects while they show.
  const std::shared_ptr<platform::skeleton::Armature>& HitEffect() const { return hitEffect; }
  const std::shared_ptr<platform::skeleton::Armature>& DeathEffect() const { return deathEffect; }

  // --- fields ---
  std::shared_ptr<info::InfoBase> Info;
  // Null once disposed.
  std::shared_ptr<IsoVellObjectInfo> ObjectInfo;
  double FollowingObjectDistance = NO_TARGET_DISTANCE;
  double NearestTriggerAttackDistance = MAX_TRIGGER_DISTANCE;
  double NearestTargetDistFromCenter = NO_TARGET_DISTANCE;
  bool DeathCalled = false;
  // Redraw the walk animation at the next update.
  bool ForceMovementRedraw = false;
  // An object that does not attack by itself sends a change when a target first comes within
  // trigger distance.
  bool DispatchOnAttackRange = false;
  // Labels above the bar and under the object.
  Ticker OverTicker;
  Ticker UnderTicker;

 protected:
  std::shared_ptr<IsoVellObject> Self();
  // Takes an effect armature off the display and the clock, and gives it back to the pool (or
  // disposes it when the pool never held it).
  void ReleaseEffect(std::shared_ptr<platform::skeleton::Armature>& effect);
  void CollisionDetected() override;
  void SetObjectInView(bool value) override;
  // Hops of a "jump" mover: take-off and landing sounds.
  void MovementStart() override;
  void MovementEnd() override;

  // --- protected state for the families ---
  IVellObjectStage* stage = nullptr;
  HeldObject<IsoVellObject> nearestTarget;
  double nearestTargetDist = NO_TARGET_DISTANCE;
  std::uint32_t updateFollowAttackTick = 0;
  bool forceRefreshFollow = false;
  platform::display::Point latestFollowPos{0, 0};
  // The type id of the projectile the attack of type 2 throws.
  std::int32_t projectileId = 0;
  HeldObject<IsoVellObject> projectile;
  // ms of the skin's attack animation (-1: none); ms since it began (-1: none runs).
  double attackTime = -1;
  double attackTimerTick = -1;
  bool isWaitingAttackAnimFinish = false;
  double hitBrightness = 0;
  SoundList attackSound;
  SoundList underAttackSound;
  SoundList movementSound;
  SoundList movementEndSound;
  SoundList randomSound;
  std::string movementSoundType = isoengine::IsoSoundInfo::TYPE_CONTINIOUS;
  std::optional<isoengine::IsoSoundInfo> currentMovementSound;
  bool currentMovementSoundPlaying = false;
  std::optional<double> volume;
  double maxSoundVolume = MAX_SOUND_VOLUME;
  double maxSoundDistance = 0;
  double nextRandomSoundTimerTick = -1;
  double nextRandomSoundTime = -1;
  double randomSoundMinTime = RANDOM_SOUND_MIN_TIME;
  double randomSoundMaxTime = RANDOM_SOUND_MAX_TIME;
  // A change to send at the end of this update (state, follow).
  bool dispatchChange = false;
  bool dispatchFollowChange = false;

 private:
  static inline HeldObject<isoengine::IsoObject> soundObject;

  // Update helpers (IsoVellObject.cpp).
  bool HasAuthority(IVellObjectStage& s);
  void RouteStep(IVellObjectStage& s);
  void RedrawWalk(bool facingChanged, bool moving);
  void UpdateMovementState(bool facingChanged, bool moving);
  void RepeatAttacks();
  void ReadAnimationNames(platform::skeleton::Armature& skin);
  // Keeps the state of an animation that started; a name the skin lacks changes nothing.
  void KeepAnimation(std::shared_ptr<platform::skeleton::AnimationState> state);
  // Targeting helpers (IsoVellObjectTargeting.cpp).
  void ScanCandidates(isoengine::IsoMapInfo& map);
  void FollowStick();
  void FollowRule(IVellObjectStage& s, bool authority);
  void AttackTriggers(bool authority);
  // The places `object` holds back because it follows another object than this one (0 or 1),
  // or none when it can take this object as a follower.
  std::optional<std::int32_t> Reserve(const IsoVellObject& object) const;
  bool Moving() const;
  double StraightDistance(const isoengine::IsoObject& other) const;
  // Attack helpers (IsoVellObjectAttack.cpp).
  AttackPtr FindAttack(std::int32_t attackTypeId) const;
  void LandHit(const AttackPtr& attackerInfo);
  // Fades the display out; IsDeath at the end.
  void FadeOut(const std::shared_ptr<platform::display::DisplayObject>& display, double seconds,
               platform::tween::EaseFunction ease);
  // Effects (IsoVellObjectEffects.cpp).
  void ShowHitEffect();
  void RemoveHitEffect();
  void ShowBoom();
  std::shared_ptr<platform::skeleton::Armature> TakeEffect(const std::string& name);
  double FigureScaleY() const;
  // Sound helpers (IsoVellObjectSound.cpp).
  void Voice();
  void RegisterSound(const isoengine::IsoSoundInfo& sound);
  void RemoveSounds(SoundList& list);
  // Bars (IsoVellObjectBars.cpp).
  platform::display::DisplayObjectContainer* OverSprite() const;
  void AttachOverlays();

  std::shared_ptr<platform::display::Image> healthBar;
  std::shared_ptr<platform::display::Image> healthBarBack;
  std::shared_ptr<platform::skeleton::Armature> hitEffect;
  std::shared_ptr<platform::skeleton::Armature> deathEffect;
  HeldObject<isoengine::IsoObject> owner;
  HeldObject<isoengine::IsoObject> killedBy;
  HeldObject<IsoVellObject> followingObject;
  // Records of the last pass, by value in one block: a scan writes them over in order (the block
  // keeps its capacity, so a steady scan allocates nothing).
  std::vector<IsoVellObjectDistance> targetRecords;
  // A refollow of the same spot happened in this update's follow rule.
  bool sameSpotRefollow = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
