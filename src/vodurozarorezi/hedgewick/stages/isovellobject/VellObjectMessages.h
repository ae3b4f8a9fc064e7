// The game objects' part of the messages the two devices exchange about attacks and deaths: what
// the sender writes into an object's record (each target with its knock-back end point, the
// killer), and how a received record is checked and applied. A record that names no live
// object, comes from a device that does not decide for that object, or names an attack the
// attacker lacks is traced and dropped.
#pragma once

#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IVellObjectStage.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {

class VellObjectMessages {
 public:
  // The object's record for a message of that update type: a projectile's with its flight, a
  // drop's with its amount, else a plain one; owner, id, type, position (whole numbers), copies
  // of its paths and destination (a standing object's destination is the point it stands on),
  // level, a minion's spawn indexes, the attack-in-range flag and the followed object; for 101
  // and 105 its attack's targets, for 113 its killer.
  static std::shared_ptr<socketgamedata::SocketGameDataInfo> GetSocketDataInfoFromObject(IsoVellObject& object,
                                                                                         std::int32_t updateType = 100);
  // An attack (message 101, and the pick-up 105): one hit record per live target of the current
  // attack, with the target's knock-back end point, which is taken off the target; the current
  // attack's type id.
  static void FillAttackHits(socketgamedata::SocketGameDataInfo& record, IsoVellObject& attacker);
  // A death (message 113): one hit record naming the killer, when there is one; the current
  // attack's type id.
  static void FillDeathKiller(socketgamedata::SocketGameDataInfo& record, const IsoVellObject& object);

  // Message 101: the attacker performs the same attack, forced and not sent again, on the named
  // targets found here (none found: no target, the animation and sound only); each target's end
  // point is kept on the map's grid. A projectile attacker first takes the record's position.
  // False when the record was dropped.
  static bool ApplyAttack(IVellObjectStage& stage, const socketgamedata::SocketGameDataInfo& record);
  // Message 113: the named object dies by its killer's current attack (or none), with the death
  // effect and not sent again. False when the record was dropped.
  static bool ApplyDeath(IVellObjectStage& stage, const socketgamedata::SocketGameDataInfo& record);

  // A map point kept on the grid (the feet inside its edge cells); none when it is not finite.
  static std::optional<platform::display::Point> OnGrid(platform::display::Point point,
                                                        const isoengine::IsoMapInfo& map);
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
