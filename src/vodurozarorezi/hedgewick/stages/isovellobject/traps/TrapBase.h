// The base of the nine trap kinds: a game object of type 100 that a hero sets on a tile. It needs
// its layer's cell free there and blocks it once it is down; from TrapReady on it attacks the
// minions that come within reach (on the host), may play an attack-return animation a fixed time
// after each attack, and may hum an ambient sound whose volume follows the distance to this
// device's hero.
//
// Construction is two steps, as the minions': the constructor sets stats, switches and sounds;
// Build, called by Make once the object is shared, gives it its layers and skin when the stage
// has its map (else the object is only read for its sound lists).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKind.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class TrapBase : public IsoVellObject {
 public:
  static inline const std::string ARMATURE_PREFIX = "Traps/";
  static inline const std::string POOL_TYPE = "100";
  static inline const std::string ATTACK_RETURN = "AttackReturn";
  static inline const std::string THROW_SOUND = "assets/sounds/traps/Ballista_Arrow.mp3";
  static constexpr double BAR_WIDTH_DIVISOR = 0.9;
  // Volumes of the registrations a trap makes itself.
  static constexpr double AMBIENT_REGISTRATION_VOLUME = 0.25;
  static constexpr double OWN_SOUND_VOLUME = 0.5;

  template <class T = TrapBase>
  static std::shared_ptr<T> Make(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage) {
    auto trap = std::make_shared<T>(std::move(id), typeId, lvl, stage);
    static_cast<TrapBase&>(*trap).Build();
    return trap;
  }

  // Throws std::logic_error for a type id that is no trap kind, or one the tables lack.
  TrapBase(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage);

  void AttackAnim(bool checkAttackAnimationFinish = true) override;
  // Put down: untouchable, the ambient sound on, active, its targeting centre where it stands.
  virtual void TrapReady();
  // The end of the attack-return animation.
  virtual void AttackReturnFinish();
  void SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
               bool cache = true) override;
  void Update(IVellObjectStage* s, double time) override;
  void Dispose() override;

  const TrapKind& Kind() const { return kind; }
  std::int32_t TrapLvl() const { return trapLvl; }
  const std::shared_ptr<info::TrapInfo>& GetTrapInfo() const { return trapInfo; }
  bool TrapIsReady() const { return trapIsReady; }
  bool SoundListOnly() const { return soundListOnly; }
  // The paths the stage bundle registers for the kind (empty: none).
  const std::string& ThrowSound() const { return throwSound; }
  const std::string& TrapSoundUrl() const { return trapSoundUrl; }
  const std::string& AttackFinishSoundUrl() const { return attackFinishSoundUrl; }
  // The registration id of this trap's own attack-return sound.
  std::string AttackReturnSoundId() const { return Id + attackFinishSoundUrl; }
  double AttackReturnTime() const { return attackReturnTime; }

 protected:
  virtual void Build();
  // The volume for the distance to this device's hero (0 without one).
  double VolumeForMainPlayer();

  const TrapKind& kind;
  std::int32_t trapLvl;
  std::string throwSound = THROW_SOUND;
  std::string trapSoundUrl;
  std::string attackFinishSoundUrl;
  double attackReturnTime = 0;
  bool trapIsReady = false;

 private:
  void ApplyKindSettings();
  void AttackReturn();
  void StartAmbient();
  void StopAmbient();

  std::shared_ptr<info::TrapInfo> trapInfo;
  double currentAttackReturnTime = 0;
  bool soundListOnly = true;
  // This trap started the ambient sound and has not stopped it yet.
  bool ambientStarted = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
