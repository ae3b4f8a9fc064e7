// The time limits and bounds of the room and notification servers.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace server::link {

struct LinkSettings {
  using Ms = std::chrono::milliseconds;
  // A player of a full room silent this long is reported to the other as having link trouble.
  Ms linkTrouble{2500};
  // A connection silent this long is closed (the room link's keep-alive runs every second, the
  // notification link's every ten; a stage in the background stops it for up to ten).
  Ms idleClose{60000};
  // A connection that has not signed in by then is closed.
  Ms signInTimeout{10000};
  // How often silence is looked for.
  Ms sweepPeriod{250};
  // Bytes a connection may send without a frame tag, and may have waiting to be written to it.
  std::size_t maxFrameBytes = std::size_t{1} << 20;
  std::size_t maxPendingWrite = std::size_t{4} << 20;
  std::size_t maxConnections = 10000;
  std::size_t maxRoomIdLength = 128;
};

}  // namespace server::link
