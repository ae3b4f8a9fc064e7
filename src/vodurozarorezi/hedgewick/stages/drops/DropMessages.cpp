// DropMessages: the checks and the replay of a pick-up.
#include "vodurozarorezi/hedgewick/stages/drops/DropMessages.h"

#include <string>

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/stages/drops/DropBase.h"
#include "vodurozarorezi/hedgewick/stages/drops/IDropTaker.h"

namespace vodurozarorezi::hedgewick::stages::drops {

// Repeats on the receiving device a pick-up that the host has decided, ending in the same TakeDrop
// call that DropBase::FollowObject makes. The checks run before anything is changed, so a refused
// record leaves the drop and the hero as they were.
bool DropMessages::ApplyTakeObject(isovellobject::IVellObjectStage& stage,
                                   const socketgamedata::SocketGameDataInfo& record) {
  const auto refuse = [&record](const std::string& why) {
    platform::core::Trace("drops: pick-up of " + record.Id + " dropped: " + why);
    return false;
  };
  // The host decides pick-ups: it takes none from the other device.
  if (stage.IsHost()) return refuse("this device decides pick-ups");
  const auto drop = std::dynamic_pointer_cast<DropBase>(stage.GetObjectById(record.Id));
  if (!drop || !drop->ObjectInfo) return refuse("no such drop");
  // A repeated message stops here once the drop is inactive, so it is not taken twice.
  if (!drop->ObjectInfo->IsActive) return refuse("already taken");
  if (record.TargetsHitInfo.empty() || !record.TargetsHitInfo.front()) return refuse("no hero named");
  const auto hero = stage.GetObjectById(record.TargetsHitInfo.front()->TargetId);
  // A dynamic_cast of null gives null, so an unknown id and an object that takes no drops are
  // refused alike, before hero is dereferenced.
  auto* taker = dynamic_cast<IDropTaker*>(hero.get());
  if (!taker || !hero->ObjectInfo) return refuse("no such hero");
  taker->TakeDrop(drop);
  return true;
}

}  // namespace vodurozarorezi::hedgewick::stages::drops
