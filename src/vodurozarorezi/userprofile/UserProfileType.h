// The profile types, the save priorities and the nearby-players consent states.
#pragma once

#include <cstdint>

namespace vodurozarorezi::userprofile {

struct UserProfileType {
  static constexpr std::int32_t GUEST = 0;
  static constexpr std::int32_t FACEBOOK = 1;
};

struct SavePriorityType {
  static constexpr std::int32_t LOW = 0;
  static constexpr std::int32_t HIGH = 1;
};

struct GeolocationStatus {
  static constexpr std::int32_t NONE = 0;
  static constexpr std::int32_t ACCEPTED = 1;
  static constexpr std::int32_t DENIED = 2;
};

}  // namespace vodurozarorezi::userprofile
