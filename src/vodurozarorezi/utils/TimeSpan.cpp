// TimeSpan parts.
#include "vodurozarorezi/utils/TimeSpan.h"

#include <cmath>

#include "platform/core/NumberConversion.h"

namespace vodurozarorezi::utils {

namespace {
std::int32_t Whole(double v) { return platform::core::ToInt32(v); }
}  // namespace

// Flooring moves negative fractions away from zero: -0.5 becomes -1.
TimeSpan::TimeSpan(double milliseconds) : totalMs(std::floor(milliseconds)) {}

std::int32_t TimeSpan::days() const { return Whole(totalMs / MILLISECONDS_IN_DAY); }
// Whole hours are counted first, then full days removed: 90000000 ms is 25 hours, so 1. fmod keeps
// the sign, so -5400000 ms gives -1 hour and -30 minutes.
std::int32_t TimeSpan::hours() const { return Whole(std::fmod(std::trunc(totalMs / MILLISECONDS_IN_HOUR), 24)); }
std::int32_t TimeSpan::minutes() const { return Whole(std::fmod(std::trunc(totalMs / MILLISECONDS_IN_MINUTE), 60)); }
std::int32_t TimeSpan::seconds() const { return Whole(std::fmod(std::trunc(totalMs / MILLISECONDS_IN_SECOND), 60)); }
std::int32_t TimeSpan::milliseconds() const { return Whole(std::fmod(totalMs, 1000)); }

}  // namespace vodurozarorezi::utils
