// PlayerMessages: the checks and the replay of the revive messages.
#include "vodurozarorezi/hedgewick/stages/player/PlayerMessages.h"

#include <string>

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"

namespace vodurozarorezi::hedgewick::stages::player {

using Type = socketgamedata::SocketGameDataType;

// Checks a revive message against the current heroes and replays it on them, returning whether it
// was applied. The record's Id names the acting hero, or for REVIVE_OBJECT the one who gets up,
// and FollowId names the fallen hero of a hold. Each refusal is traced and changes no hero.
bool PlayerMessages::ApplyRevive(isovellobject::IVellObjectStage& stage, std::int32_t messageType,
                                 const socketgamedata::SocketGameDataInfo& record) {
  const auto refuse = [&](const std::string& why) {
    platform::core::Trace("player: revive message " + std::to_string(messageType) + " for " + record.Id +
                          " dropped: " + why);
    return false;
  };
  // The cast also yields null for an object that is not a hero, so one test covers an unknown id
  // and a wrong kind.
  const auto hero = std::dynamic_pointer_cast<Player>(stage.GetObjectById(record.Id));
  if (!hero || !hero->ObjectInfo) return refuse("no such hero");
  if (messageType == Type::REVIVE_OBJECT) {
    if (!hero->IsInReviveMode()) return refuse("the hero is not down");
    // The false here and in the two hold calls stops the replay from sending the message out
    // again.
    hero->Revive(false);
    return true;
  }
  if (messageType != Type::REVIVE_STARTED && messageType != Type::REVIVE_ENDED) return refuse("not a revive message");
  // A hold is the other player's: his hero holds one of ours.
  if (hero == stage.MainPlayer()) return refuse("this device's hero holds nobody from there");
  const auto fallen = std::dynamic_pointer_cast<Player>(stage.GetObjectById(record.FollowId));
  // A hero named as his own helper is refused as well.
  if (!fallen || !fallen->ObjectInfo || fallen == hero) return refuse("no fallen hero named");
  if (!fallen->IsInReviveMode()) return refuse("the named hero is not down");
  if (messageType == Type::REVIVE_STARTED) {
    hero->StartRevive(false, fallen);
  } else {
    hero->EndRevive(false, fallen);
  }
  return true;
}

}  // namespace vodurozarorezi::hedgewick::stages::player
