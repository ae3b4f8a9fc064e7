// Utils: paths, random texts and numbers, numbers, records and dates.
#include "vodurozarorezi/utils/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/codec/Amf3.h"
#include "platform/codec/Base64.h"
#include "platform/codec/ClassRegistry.h"
#include "platform/core/NumberConversion.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Device.h"
#include "vodurozarorezi/utils/AmfPoint.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::utils {

namespace {

// Empty until SetPackagedRoot is called; file checks then resolve against the working directory.
std::string& PackagedRoot() {
  static std::string root;
  return root;
}

// The alphabet split into its UTF-8 characters.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone decides the length; a stray continuation byte counts as a character of
    // its own.
    std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text is shortened to the bytes that remain.
    n = std::min(n, text.size() - i);
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

std::string Draw(const std::vector<std::string>& chars) {
  if (chars.empty()) return {};
  auto index = static_cast<std::size_t>(std::floor(Random::Next() * static_cast<double>(chars.size())));
  // The cap keeps the index valid even if the product reaches the number of characters.
  return chars[std::min(index, chars.size() - 1)];
}

// Decimal digits of text[from, from + count) as a number; nullopt when any is no digit.
// A run of at most four decimal digits, so that no text can overflow the value.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
  if (count == 0 || count > 4 || from + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
double DaysFromCivil(long long y, long long m, long long d) {
  // Years are counted from March, so the leap day falls at the end of a year and January and
  // February belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years as well, which keeps `yoe` within 0 to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Days since 1 March, without a month table: for 1 April the month index is 1, and (153 + 2) / 5
  // = 31, the length of March.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 is the day number of 1970-01-01 counted from
  // 0000-03-01. For that date era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
  return static_cast<double>(era * 146097 + doe - 719468);
}

}  // namespace

bool Utils::IsPackagedPath(const std::string& path) {
  // The explicit length 3 makes the zero character part of the searched set; without it the view
  // would end before it. Backslashes and colons are refused on every platform.
  if (path.empty() || path.front() == '/' || path.find_first_of(std::string_view("\\:\0", 3)) != std::string::npos)
    return false;
  // Whole path parts are compared, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

std::string Utils::GetFilePath(const std::string& path, bool checkIfExist) {
  if (!IsPackagedPath(path)) {
    platform::core::Trace("utils: a path outside the packaged files is refused");
    return "";
  }
  if (!checkIfExist) return path;
  std::error_code error;
  const std::filesystem::path full = std::filesystem::path(PackagedRoot()) / path;
  // The error_code overload reports failures without throwing, so a missing or inaccessible file
  // gives "". The result is the path relative to the root, not the joined one.
  return std::filesystem::is_regular_file(full, error) ? path : std::string();
}

void Utils::SetPackagedRoot(const std::string& root) { PackagedRoot() = root; }

std::string Utils::GenerateRandomString(std::int32_t newLength, const std::string& alphabet) {
  // Splitting first makes `newLength` count characters, not bytes. An empty alphabet or a length
  // of zero or less gives "".
  const auto chars = Characters(alphabet);
  std::string out;
  for (std::int32_t i = 0; i < newLength; ++i) out += Draw(chars);
  return out;
}

std::string Utils::GenerateRandomNumberString(std::int32_t newLength, const std::string& alphabet) {
  if (newLength <= 0) return {};
  auto chars = Characters(alphabet);
  std::vector<std::string> first = chars;
  // Keeps the number from starting with 0, provided "0" comes first in the alphabet. An alphabet
  // of only "0" is left alone, since there would be nothing to draw from.
  if (!first.empty() && first.front() == "0" && first.size() > 1) first.erase(first.begin());
  std::string out = Draw(first);
  for (std::int32_t i = 1; i < newLength; ++i) out += Draw(chars);
  return out;
}

// Both ends can be drawn for whole bounds: with 1 and 6, a draw of 0.99 gives floor(5.94) + 1 = 6.
double Utils::RandomNumber(double low, double high) { return std::floor(Random::Next() * (1 + high - low)) + low; }

double Utils::roundWithDecimals(double num, std::int32_t decimals) {
  const double f = platform::core::ToInt32(std::pow(10.0, decimals));
  // Halves round up: 2.346 with 2 decimals gives floor(235.1) / 100 = 2.35.
  return std::floor(num * f + 0.5) / f;
}

std::uint32_t Utils::InterpolateColorsCompact(std::uint32_t a, std::uint32_t b, double lerp) {
  // The weight runs from 0 to 256, not 255, so that a `lerp` of 1 yields exactly `b`; values
  // outside 0 to 1 are clamped.
  const auto t = static_cast<std::uint32_t>(std::clamp(platform::core::ToInt32(256 * lerp), 0, 256));
  const std::uint32_t u = 256 - t;
  // Red and blue are blended in one multiplication: the weights add up to 256, so blue's sum stays
  // below red's bits and the whole fits 32 bits. The mask removes the fractions. Black to white at
  // 0.5 gives 0x7F7F7F; the top byte is always 0.
  const std::uint32_t rb = (((a & 0xFF00FF) * u + (b & 0xFF00FF) * t) >> 8) & 0xFF00FF;
  const std::uint32_t g = (((a & 0x00FF00) * u + (b & 0x00FF00) * t) >> 8) & 0x00FF00;
  return rb | g;
}

// Mind the argument order: both x values come first, then both y values.
double Utils::DistanceTwoPoints(double x1, double x2, double y1, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double Utils::GetPercentWithinRange(double bottomRange, double topRange, double valueInRange) {
  // Not clamped: in the range 10 to 20, a value of 25 gives 150. The two bounds must differ.
  return 100 * (valueInRange - bottomRange) / (topRange - bottomRange);
}

std::string Utils::GetNumberWithNumOfZero(double number, std::int32_t numOfZero) {
  // `numOfZero` is the least total width, not the number of zeros added: 7 with 3 gives "007".
  // Whole numbers below 1e15 are printed without decimals, others with the six that std::to_string
  // writes.
  std::string text = number == std::trunc(number) && std::fabs(number) < 1e15
                         ? std::to_string(static_cast<long long>(number))
                         : std::to_string(number);
  while (static_cast<std::int32_t>(text.size()) < numOfZero) text = "0" + text;
  return text;
}

platform::codec::ByteArray Utils::GetByteArrayFromString(const std::string& text) {
  return platform::codec::Base64::DecodePrefix(text);
}

std::string Utils::GetStringFromByteArray(const platform::codec::ByteArray& bytes) {
  return platform::codec::Base64::Encode(bytes);
}

platform::codec::AmfValue Utils::CloneInfo(const platform::codec::AmfValue& info) {
  auto copy = platform::codec::DeepCopy(info);
  // A value that cannot be copied comes back as null, so callers have to expect that.
  return copy ? copy.Value() : platform::codec::AmfValue(platform::codec::Null{});
}

void Utils::RegisterStandardClass() {
  // Stored records are read back through these aliases, so changing an alias or its type affects
  // data already saved.
  auto& registry = platform::codec::ClassRegistry::getInstance();
  registry.RegisterClassAlias<std::vector<platform::codec::AmfValue>>("aa");
  registry.RegisterClassAlias<AmfPoint>("bb");
  registry.RegisterClassAlias<std::vector<std::shared_ptr<AmfPoint>>>("cc");
  registry.RegisterClassAlias<std::string>("dd");
  registry.RegisterClassAlias<std::vector<std::string>>("ee");
  registry.RegisterClassAlias<std::int32_t>("ff");
  registry.RegisterClassAlias<bool>("gg");
}

std::optional<double> Utils::xsdDateTimeToDate(const std::string& text) {
  if (text.size() < 10) return std::nullopt;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  int hours = 0, minutes = 0;
  double seconds = 0;
  // Index at which a zone offset is looked for; for a bare date it stays right behind the day.
  std::size_t p = 10;
  if (text.size() > 10 && (text[10] == 'T' || text[10] == 't')) {
    const auto h = Digits(text, 11, 2), m = Digits(text, 14, 2);
    if (!h || !m) return std::nullopt;
    hours = *h;
    minutes = *m;
    std::size_t end = text.size();
    // Begins behind "YYYY-MM-DDThh:mm:ss", so the hyphens of the date are not taken for an offset
    // sign.
    for (std::size_t i = 19; i < text.size(); ++i) {
      const char c = text[i];
      if (c == 'Z' || c == 'z' || c == '+' || c == '-') {
        end = i;
        break;
      }
    }
    if (end > 17) {
      const std::string secondsText = text.substr(17, end - 17);
      char* parsedEnd = nullptr;
      seconds = std::strtod(secondsText.c_str(), &parsedEnd);
      // The number must use up the whole text between the minutes and the zone, so trailing
      // characters make the date invalid.
      if (parsedEnd != secondsText.c_str() + secondsText.size() || !std::isfinite(seconds)) return std::nullopt;
    }
    p = std::max<std::size_t>(end, 16);
  }
  // Stays 0 for "Z" and for a text without a zone, so both are read as UTC.
  double offsetMinutes = 0;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
    const double sign = text[p] == '-' ? -1 : 1;
    const std::string rest = text.substr(p + 1);
    const std::size_t colon = rest.find(':');
    // Without a ":" the offset is read as HH or HHMM.
    const std::string hh = colon != std::string::npos ? rest.substr(0, colon) : rest.substr(0, 2);
    const std::string mm = colon != std::string::npos ? rest.substr(colon + 1) : rest.size() > 2 ? rest.substr(2) : "";
    // An offset is two digits of hours and, when given, two of minutes.
    if (hh.size() != 2 || (!mm.empty() && mm.size() != 2)) return std::nullopt;
    const auto oh = Digits(hh, 0, hh.size());
    const auto om = mm.empty() ? std::optional<int>(0) : Digits(mm, 0, mm.size());
    if (!oh || !om) return std::nullopt;
    // The offset is subtracted at the end: 12:00 with "+02:00" becomes 10:00 UTC.
    offsetMinutes = sign * (*oh * 60 + *om);
  }
  const long long m0 = *month - 1;
  // Months out of range carry into the year: month 13 is January of the next year, month 0
  // December of the previous one.
  const long long y = *year + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
  const long long m = ((m0 % 12) + 12) % 12 + 1;
  // The day is added to the first of the month, so 31 April becomes 1 May.
  const double days = DaysFromCivil(y, m, 1) + (*day - 1);
  const double wholeSeconds = std::floor(seconds);
  // The small addition makes up for binary fractions: 1.001 - 1 is slightly less than 0.001 and
  // would otherwise be cut to 0 ms.
  const double millis = std::trunc((seconds - wholeSeconds) * 1000 + 1e-6);
  return ((days * 24 + hours) * 60 + minutes - offsetMinutes) * 60000 + wholeSeconds * 1000 + millis;
}

std::int32_t Utils::AndroidSdkVersion() { return platform::runtime::Device::AndroidSdkVersion(); }

}  // namespace vodurozarorezi::utils
