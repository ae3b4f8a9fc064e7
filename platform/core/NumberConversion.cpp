/*
 * Folds reals into 32 bits; the signed form reinterprets the unsigned result.
 */
#include "platform/core/NumberConversion.h"

#include <cmath>

namespace platform::core {

std::uint32_t ToUint32(double value) {
  if (!std::isfinite(value)) return 0;
  double whole = std::fmod(std::trunc(value), 4294967296.0);
  // fmod keeps the sign: -1 becomes 4294967295 here, and ToInt32 turns it back into -1.
  if (whole < 0) whole += 4294967296.0;
  return static_cast<std::uint32_t>(whole);
}

std::int32_t ToInt32(double value) { return static_cast<std::int32_t>(ToUint32(value)); }

}  // namespace platform::core
