// The hero of one player on the map. The hero of this device (the stage's MainPlayer) is the
// only one whose targeting and attacks run here; the partner's hero follows the other device's
// messages. The hero attacks only on the attack button, all his attacks share one cooldown,
// he sets traps and takes drops, and when he falls he lies on the map: in an online game his
// partner revives him by holding a finger on him for 3 s from within 2.5 tiles.
//
// Sections: constants | construction | overrides | own operations | state read by the stage
// The revive is in PlayerRevive.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TouchEvent.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/stages/drops/DropBase.h"
#include "vodurozarorezi/hedgewick/stages/drops/IDropTaker.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/isoengine/IsoImage.h"

namespace vodurozarorezi::hedgewick::stages::player {

class Player : public isovellobject::IsoVellObject, public drops::IDropTaker {
 public:
  // --- constants ---
  static constexpr double REVIVE_TIME = 3000;
  static constexpr double REVIVE_DISTANCE_TILES = 2.5;
  static constexpr std::int32_t UNDER_ATTACK_TIME = 1000;
  // A name longer than this many characters shows its first TAG_NAME_KEPT ones and "...".
  static constexpr std::size_t TAG_NAME_MAX = 15;
  static constexpr std::size_t TAG_NAME_KEPT = 13;
  static constexpr double SKIN_SCALE = 1.05;
  static constexpr double BAR_TILES = 1.8;
  // Seconds a shot flies per map pixel; the delay of the hit sound after a shot.
  static constexpr double SHOT_SECONDS_PER_PX = 0.0007;
  static constexpr double SHOT_HIT_SOUND_DELAY = 0.15;
  static inline const std::string SKIN_FOLDER = "assets/brothers/";
  static inline const std::string FOOTSTEP = "/FootStep.mp3";
  static inline const std::string ATTACK_RANGE = "/AttackRange.mp3";
  static inline const std::string ATTACK_MELEE_HIT = "/AttackMeleeHit.mp3";
  static inline const std::string ATTACK_MELEE_MISS = "/AttackMeleeMiss.mp3";
  static inline const std::string MONSTER_HIT_SOUND = "assets/sounds/Monster_Hit.mp3";
  static inline const std::vector<std::string> HIT_SOUNDS = {
      "assets/sounds/Brother_Hit1.mp3", "assets/sounds/Brother_Hit2.mp3", "assets/sounds/Brother_Hit3.mp3",
      "assets/sounds/Brother_Hit4.mp3"};
  static inline const std::string DEATH_SOUND = "assets/sounds/BrotherDeath.mp3";
  static inline const std::string ADD_TRAP_SOUND = "assets/sounds/AddTrap.mp3";
  static inline const std::string REVIVE_TIMER_SOUND = "assets/sounds/BrotherReviveTimer.mp3";
  static inline const std::string REVIVE_SOUND = "assets/sounds/BrotherRevive.mp3";
  static inline const std::string SHOT_TEXTURE = "Projectile/Projectile";
  static inline const std::string DEATH_ANIMATION = "FrontLeftDeath";
  static inline const std::string ADD_TRAP_ANIMATION = "FrontLeftAddTrap";
  static inline const std::string STILL_ANIMATION = "FrontLeftStill";
  static inline const std::string REVIVE_TEXT = "Brother.Revive";
  static inline const std::string REVIVE_TOO_FAR_TEXT = "Brother.ReviveTooFar";
  static inline const std::string REVIVE_DIAL = "Revive";
  static constexpr std::int32_t RANGED = 0;
  static constexpr std::int32_t MELEE = 1;

  // --- construction ---
  // id: the user's id; typeId: the skin id; the record's energy is its maximum. Bar and name
  // tag for a hero of another user; the revive dial in an online game.
  Player(std::string id, std::int32_t typeId, std::shared_ptr<info::PlayerInfo> playerInfo,
         isovellobject::IVellObjectStage* stage);

  // The name on a tag: whole up to 15 characters, else its first 13 followed by "...".
  static std::string TagName(const std::string& name);

  // --- overrides ---
  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
  // While the stage replaces its map the hero survives: only bar and tags leave the map.
  void Dispose() override;
  void Update(isovellobject::IVellObjectStage* stage, double time) override;
  void AttackAnim(bool checkAttackAnimationFinish = true) override;
  void UnderAttackAnim(const AttackPtr& attack) override;
  void DeathAnim(bool showDeathBoom = true) override;
  // Full health and energy, out of any revive state, without messages.
  void Reset() override;

  // --- own operations ---
  void AddEnergy(std::int32_t energyCount);
  void ForceDeath();
  bool HitMelee(double angle);
  void TakeDrop(const std::shared_ptr<drops::DropBase>& drop) override;
  void AddTrapAnim();
  void ShowRevive();
  void OnTouch(platform::display::TouchEvent& event);
  void StartRevive(bool dispatch = true, std::shared_ptr<Player> playerToRevive = nullptr);
  void EndRevive(bool dispatch = true, std::shared_ptr<Player> playerToRevive = nullptr);
  void UpdateReviveArmature(double percent);
  void Revive(bool dispatch = true, bool isTrueRevive = true);

  // --- state read by the stage and the tests ---
  const std::shared_ptr<info::PlayerInfo>& PlayerRecord() const { return playerInfo; }
  const std::shared_ptr<platform::skeleton::Armature>& ReviveArmature() const { return reviveArmature; }
  bool ReviveStarted() const { return reviveStarted; }
  double ReviveTimer() const { return reviveTimer; }
  bool ReviveTouched() const { return reviveTouched; }
  bool IsInReviveMode() const { return isInReviveMode; }
  bool PlayerCloseEnough() const { return playerCloseEnough; }
  // The ids under which the hero's own copies of the skin's attack sounds are registered.
  const std::vector<std::string>& AttackSoundCopies() const { return soundCopies; }
  // The last hit sound and shot picture (null once it has landed).
  const std::string& LastHitSound() const { return lastHitSound; }
  std::shared_ptr<isoengine::IsoImage> Shot() const {
    auto picture = shot.lock();
    return picture && !picture->IsDisposed() ? picture : nullptr;
  }

 private:
  std::shared_ptr<Player> SelfPlayer();
  // Keeps the state of an animation that started; a name the skin lacks changes nothing.
  void KeepState(std::shared_ptr<platform::skeleton::AnimationState> state) {
    if (state) currentAnimationState = std::move(state);
  }
  bool IsLocal() const;
  std::string SkinFolder() const;
  void RegisterCopy(const std::string& path);
  void PlayCopy(const std::string& path);
  static void PlayFile(const std::string& path, double volume);
  void Shoot(const IsoVellObject& target);
  void MakeNameTag();
  std::shared_ptr<isoengine::IsoTicker> MakeLabel(const std::string& text, double width, double height);
  void SetReviveLabel(bool close);
  void ReviveStep(double time);
  Player* TagHolderFor(const Player& fallen);

  std::shared_ptr<info::PlayerInfo> playerInfo;
  bool reviveStarted = false;
  double reviveTimer = 0;
  std::shared_ptr<platform::skeleton::Armature> reviveArmature;
  std::shared_ptr<platform::skeleton::AnimationState> reviveAnimationState;
  std::weak_ptr<Player> playerToRevive;
  bool reviveTouched = false;
  bool isInReviveMode = false;
  bool playerCloseEnough = false;
  bool labelShown = false;
  std::vector<std::string> soundCopies;
  std::string lastHitSound;
  std::weak_ptr<isoengine::IsoImage> shot;
};

}  // namespace vodurozarorezi::hedgewick::stages::player
