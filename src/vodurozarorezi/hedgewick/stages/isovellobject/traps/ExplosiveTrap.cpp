// ExplosiveTrap: the fuse, its countdown text and the single blast.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/ExplosiveTrap.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/FuseText.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

// Runs a fuse down to a single blast. A subclass builds the text when its skin is set and calls
// Burn each frame; at zero the host attacks, and the end of the attack animation marks the trap
// dead.
ExplosiveTrap::ExplosiveTrap(std::string id, std::int32_t typeId, std::int32_t lvl, IVellObjectStage* stage,
                             double fuseTime)
    : TrapBase(std::move(id), typeId, lvl, stage), explosionTime(fuseTime) {}

void ExplosiveTrap::BuildText(bool shown) {
  // A skin set again must not leave the former title behind.
  RemoveText();
  const auto& skin = ObjectArmature();
  if (!skin) return;
  shownText = FuseText::SecondsLeft(explosionTime);
  timerText = FuseText::Build(*skin, shownText);
  if (timerText) timerText->SetVisible(shown);
}

void ExplosiveTrap::ShowText() {
  if (timerText) timerText->SetVisible(true);
}

void ExplosiveTrap::RemoveText() { platform::core::DisposeAndReset(timerText); }

void ExplosiveTrap::Burn(IVellObjectStage& s, double time) {
  if (fuseEnded || !ObjectInfo) return;
  explosionTime -= time;
  if (explosionTime > 0) {
    const auto text = FuseText::SecondsLeft(explosionTime);
    // The title is redrawn only when the whole second changes: from 5000 ms, a 16 ms frame leaves
    // 4984, still "5".
    if (timerText && text != shownText) timerText->UpdateText(text);
    shownText = text;
    return;
  }
  // The fuse ends once: one blast, then the trap waits for its animation to finish.
  fuseEnded = true;
  if (s.IsHost()) Attack(std::nullopt, -1, true);
  if (!ObjectInfo) return;
  RemoveText();
  // Set on both host and guest, so the subclasses' Update no longer calls Burn.
  ObjectInfo->IsActive = false;
}

void ExplosiveTrap::AttackAnimationFinish() {
  if (!ObjectInfo) return;
  TrapBase::AttackAnimationFinish();
  if (ObjectInfo) ObjectInfo->IsDeath = true;
}

void ExplosiveTrap::Dispose() {
  RemoveText();
  TrapBase::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
