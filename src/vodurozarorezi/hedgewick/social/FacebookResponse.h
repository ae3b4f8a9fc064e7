// One game request named in the launch arguments, as the Graph API answered for it. Lists of
// requests are sorted by date with NewerFirst, which puts a request without a date last.
#pragma once

#include <cmath>
#include <limits>
#include <string>

namespace vodurozarorezi::hedgewick::social {

struct FacebookResponse {
  std::string Id;
  // The request's data (the invitation's room link).
  std::string Data;
  // The request's creation, ms since the epoch (UTC); NaN until read.
  double DateTime = std::numeric_limits<double>::quiet_NaN();
  bool Completed = false;

  bool HasDate() const { return std::isfinite(DateTime); }
  // Newest first; requests without a date after every dated one, in their order.
  static bool NewerFirst(const FacebookResponse& a, const FacebookResponse& b) {
    if (!a.HasDate() || !b.HasDate()) return a.HasDate() && !b.HasDate();
    return a.DateTime > b.DateTime;
  }
};

}  // namespace vodurozarorezi::hedgewick::social
