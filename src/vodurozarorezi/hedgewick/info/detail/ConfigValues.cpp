// Number reading of the configuration document.
#include "vodurozarorezi/hedgewick/info/detail/ConfigValues.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/NumberConversion.h"

namespace vodurozarorezi::hedgewick::info::detail {

namespace {
// Turns attribute text into numbers in layers: ReadReal answers 0 for an absent attribute and
// otherwise uses ParseNumber, and ReadRounded and ReadInt both build on ReadReal. Malformed text
// travels as NaN, which rounding passes on and the integer conversion turns into 0.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

double ParseNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return 0;
  // from_chars takes a leading minus but no plus, so the plus is dropped here; the check after it
  // keeps "+-5" from being read as -5.
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || text.front() == '-') return NOT_A_NUMBER;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12px" is NaN and not 12; the finite test also turns away
  // "inf", which from_chars accepts.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return NOT_A_NUMBER;
  return value;
}

std::int32_t ToInt32(double value) { return platform::core::ToInt32(value); }

double RoundHalfUp(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  const double scale = std::pow(10.0, decimals);
  // Halves go towards positive infinity, also below zero: 2.5 gives 3 and -2.5 gives -2.
  return std::floor(value * scale + 0.5) / scale;
}

double ReadReal(const platform::codec::XmlElement& element, std::string_view name) {
  if (!element.HasAttribute(name)) return 0;
  return ParseNumber(element.Attribute(name));
}

double ReadRounded(const platform::codec::XmlElement& element, std::string_view name, int decimals) {
  return RoundHalfUp(ReadReal(element, name), decimals);
}

std::int32_t ReadInt(const platform::codec::XmlElement& element, std::string_view name) {
  return ToInt32(ReadReal(element, name));
}

}  // namespace vodurozarorezi::hedgewick::info::detail
