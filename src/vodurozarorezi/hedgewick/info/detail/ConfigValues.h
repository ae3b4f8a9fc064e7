// How the configuration document's attribute texts become numbers: an absent or blank attribute
// is 0, a text that is no number is NaN for a real and 0 for an integer, an integer takes the
// whole part (towards zero, wrapped to 32 bits) and roundings send halves up.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/codec/XmlDocument.h"

namespace vodurozarorezi::hedgewick::info::detail {

double ParseNumber(std::string_view text);
std::int32_t ToInt32(double value);
// To `decimals` places, halves up; NaN stays NaN.
double RoundHalfUp(double value, int decimals = 0);

double ReadReal(const platform::codec::XmlElement& element, std::string_view name);
double ReadRounded(const platform::codec::XmlElement& element, std::string_view name, int decimals = 0);
std::int32_t ReadInt(const platform::codec::XmlElement& element, std::string_view name);

}  // namespace vodurozarorezi::hedgewick::info::detail
