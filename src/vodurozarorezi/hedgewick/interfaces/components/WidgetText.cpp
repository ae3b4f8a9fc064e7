// Texts and numbers of the widgets.
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"

#include <charconv>
#include <cmath>

#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

std::string WidgetText::Get(const std::string& key, const std::string& arg) {
  std::string text = resources::Resources::GetValue(key).value_or("");
  const std::string mark = "{0}";
  // The search goes on behind the inserted text, so an arg that itself contains "{0}" does not
  // loop for ever. Each mark is replaced, not just the first.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
    text.replace(at, mark.size(), arg);
  return text;
}

std::string WidgetText::Number(double value) {
  if (!std::isfinite(value)) return "0";
  if (value == 0) return "0";  // also -0
  // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars writes
  // no terminating zero, hence the string is made from the range up to result.ptr.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
