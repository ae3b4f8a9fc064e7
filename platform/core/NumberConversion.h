// The one conversion of a real into an integer for every value that comes from a table, a file,
// a peer or a save: the fraction is cut towards zero, the result wraps modulo 2^32 (as the
// stored numbers were written), and NaN and infinities give 0. A plain cast of such a value is
// undefined behaviour when it does not fit; these never are.
#pragma once

#include <cstdint>

namespace platform::core {

std::int32_t ToInt32(double value);
std::uint32_t ToUint32(double value);

}  // namespace platform::core
