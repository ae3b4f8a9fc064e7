// Where toasts of a style come from. Only "top_center" has a placement: the game uses no other.
#pragma once

#include <string>

namespace vodurozarorezi::tickers {

struct TickerDirection {
  static inline const std::string DIRECTION_LEFT = "left";
  static inline const std::string DIRECTION_RIGHT = "right";
  static inline const std::string DIRECTION_BOTTOM = "bottom";
  static inline const std::string DIRECTION_TOP_CENTER = "top_center";
  static inline const std::string DIRECTION_NONE = "none";
};

}  // namespace vodurozarorezi::tickers
