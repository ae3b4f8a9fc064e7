// What the two traps that blow themselves up share: a fuse counted down on each device while it
// burns, its seconds shown over the trap, and one blast when it ends (the host decides the hits:
// a forced attack of the first attack on every minion of its last target refresh). The trap ends
// when its blast animation has finished.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

class ExplosiveTrap : public TrapBase {
 public:
  ExplosiveTrap(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage, double fuseTime);

  // Ends the trap: removed from the map at its next update.
  void AttackAnimationFinish() override;
  void Dispose() override;

  // ms left on the fuse.
  double ExplosionTime() const { return explosionTime; }
  // The countdown text, null once removed.
  const utils::BoneTitle* TimerText() const { return timerText.get(); }
  // The fuse has ended (the blast came, or is awaited from the host).
  bool FuseEnded() const { return fuseEnded; }

 protected:
  // Builds the countdown over the armature's timer bone, showing the fuse's seconds.
  void BuildText(bool shown);
  void ShowText();
  void RemoveText();
  // One frame of a burning fuse; at its end the blast, once.
  void Burn(IVellObjectStage& s, double time);

 private:
  std::unique_ptr<utils::BoneTitle> timerText;
  std::string shownText;
  double explosionTime;
  bool fuseEnded = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
