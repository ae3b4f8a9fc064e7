// The boundary check of every game-data message that arrives from the other device: the class
// of each payload element, texts (capped, never holding the frame tag), type ids the object
// factory builds, levels and indices within their tables and lists, attack types the attacker
// has, non-empty target lists, and who may send what: the host's decisions are taken only on
// the guest, nobody speaks for this device's own hero or player, and the join exchange runs in
// its order. It answers why a message is refused, or nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/multiplayer/IGameDataStage.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameData.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"

namespace vodurozarorezi::hedgewick::multiplayer {

class SocketGameDataCheck {
 public:
  // Longest text of a record (names, ids, versions, countries).
  static constexpr std::size_t MAX_TEXT = 64;
  // Most points in one path, records in one message, nodes in one spawner tree.
  static constexpr std::size_t MAX_PATH = 1024;
  static constexpr std::size_t MAX_RECORDS = 4096;
  // Players of a room; skins of a hero; the furthest season index (99 years of four seasons).
  static constexpr std::int32_t MAX_PLAYERS = 2;
  static constexpr std::int32_t MAX_SKIN = 11;
  static constexpr std::int32_t MAX_SEASON_INDEX = 99 * 4 - 1;
  // Attack type ids: 0 primary, 1 secondary, 2 projectile, 3 any.
  static constexpr std::int32_t MAX_ATTACK_TYPE = 3;

  struct Context {
    std::string ownId;
    bool isHost = false;
    // The host waits for the guest's join; the guest has sent its join.
    bool hostWaiting = false;
    bool joinSent = false;
    const std::vector<std::shared_ptr<info::PlayerInfo>>* players = nullptr;
    // Null while no stage exists.
    const IGameDataStage* stage = nullptr;
  };

  static std::optional<std::string> Refusal(const socketgamedata::SocketGameData& message, const Context& context);

  // A text a record may carry.
  static bool ValidText(const std::string& text);
  static std::optional<std::string> PlayerRefusal(const info::PlayerInfo& player, const Context& context);
  static std::optional<std::string> ObjectRefusal(const socketgamedata::SocketGameDataInfo& record,
                                                  const Context& context);
};

}  // namespace vodurozarorezi::hedgewick::multiplayer
