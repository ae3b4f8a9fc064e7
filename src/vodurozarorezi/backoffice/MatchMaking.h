// The back office's matchmaking and private rooms: enter matchmaking and poll once a second for
// a room, leave it, create a private room, look one up and mark one deleted. Static, with a
// dispatcher of its own; rooms arrive as MatchMakingResult params of BackOfficeEvents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/codec/XmlDocument.h"
#include "platform/core/StaticDispatcher.h"
#include "vodurozarorezi/backoffice/MatchMakingResult.h"

namespace vodurozarorezi::backoffice {

class MatchMaking : public platform::core::StaticDispatcher<MatchMaking> {
 public:
  static constexpr double POLL_DELAY = 1000;

  // Operation 1; on success "match_making_register_success", then the poll starts (its first
  // request one period later); else "match_making_register_failed".
  static void RegisterMatchMaking(std::int32_t level, double version, std::int32_t stageId = 0,
                                  bool allowFlexibleStageId = false);
  // When the poll runs: stops it and leaves matchmaking (operation 3); else nothing.
  static void Stop();
  static bool IsRunning();
  // Operation 4: "match_making_create_room_ready" with the room, or "..._failed".
  static void CreatePrivateRoom();
  // Leaves matchmaking, then operation 5: "match_making_get_room_info_ready" with the room, or
  // "..._failed" (at once, with no look-up sent, for an id not in the issued form).
  static void GetPrivateRoomInfo(const std::string& strRoomId);
  // Operation 6, fire and forget; nothing for an id not in the issued form.
  static void MarkRoomAsDeleted(const std::string& strRoomId);

  // The room of a reply document's `message`.
  static std::optional<MatchMakingResult> GetMatchMakingResultFromXml(const platform::codec::XmlDocument& reply);

  // Stops the poll without a request and forgets the timer (tests, and the end of the run).
  static void Reset();
};

}  // namespace vodurozarorezi::backoffice
