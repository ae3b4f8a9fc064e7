// A room found or created by the back office.
#pragma once

#include <cstdint>
#include <string>

namespace vodurozarorezi::hedgewick::app::services {

struct MatchMakingResult {
  std::string IpAddress;
  std::int32_t Port = 0;
  std::string RoomId;
};

}  // namespace vodurozarorezi::hedgewick::app::services
