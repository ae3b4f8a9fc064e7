// Bounded reading of query strings and form bodies.
#include <gtest/gtest.h>

#include <optional>

#include "server/backoffice/FormReader.h"

namespace server::backoffice {
namespace {

using Fields = std::map<std::string, std::string>;

// Runs a table of texts through FormReader::Parse, where an expected nullopt means a refusal and
// an empty map a successful read of nothing. Two refused texts are then parsed again to check the
// offset their error carries.
TEST(FormReaderTest, ReadsPairsAndRefusesWhatIsOverALimitOrMalformed) {
  const std::string longValue(FormReader::MAX_VALUE, 'v');
  std::string manyFields;
  // The loop runs to k == MAX_FIELDS inclusive, so the text holds one pair more than the limit.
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
  for (const auto& c : cases) {
    const auto read = FormReader::Parse(c.text);
    EXPECT_EQ(read ? std::optional<Fields>(*read) : std::nullopt, c.fields) << c.text.substr(0, 60);
  }
  // The error names the pair that does not read, by where it starts.
  const auto bad = FormReader::Parse("a=1&b=%zz&c=3");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().offset, 4u) << bad.Error().message;
  // The last pair is the one over the limit. It takes six characters, "f", two digits and "=1&",
  // so this offset holds while MAX_FIELDS has two digits.
  EXPECT_EQ(FormReader::Parse(manyFields).Error().offset, manyFields.size() - 6);
}

}  // namespace
}  // namespace server::backoffice
