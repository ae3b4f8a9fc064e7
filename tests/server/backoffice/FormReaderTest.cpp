// Bounded reading of query strings and form bodies.
#include <gtest/gtest.h>

#include "server/backoffice/FormReader.h"

namespace server::backoffice {
namespace {

using Fields = std::map<std::string, std::string>;

TEST(FormReaderTest, ReadsPairsAndRefusesWhatIsOverALimitOrMalformed) {
  const std::string longValue(FormReader::MAX_VALUE, 'v');
  std::string manyFields;
  for (std::size_t k = 0; k <= FormReader::MAX_FIELDS; ++k) manyFields += "f" + std::to_string(k) + "=1&";
  const struct {
    std::string text;
    std::optional<Fields> fields;
  } cases[] = {
      {"", Fields{}},
      {"a=1&b=two+words&c=%3D%26%25&&d", Fields{{"a", "1"}, {"b", "two words"}, {"c", "=&%"}, {"d", ""}}},
      {"a=1&a=2", Fields{{"a", "1"}}},
      {"z%C3%AB=%E2%9C%93", Fields{{"z\xC3\xAB", "\xE2\x9C\x93"}}},
      {"k=" + longValue, Fields{{"k", longValue}}},
      {"k=" + longValue + "v", std::nullopt},
      {std::string(FormReader::MAX_NAME + 1, 'n') + "=1", std::nullopt},
      {manyFields, std::nullopt},
      {"a=%4", std::nullopt},
      {"a=%zz", std::nullopt},
      {"=nameless", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FormReader::Parse(c.text), c.fields) << c.text.substr(0, 60);
}

}  // namespace
}  // namespace server::backoffice
