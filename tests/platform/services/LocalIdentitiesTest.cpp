// The local identity directory: ids count up, names are checked.
#include <gtest/gtest.h>

#include "platform/services/local/detail/LocalIdentities.h"
#include "support/services/MemoryServiceStore.h"

using namespace platform::services;

TEST(LocalIdentities, CreatesWithCheckedNames) {
  MemoryServiceStore store;
  local::LocalIdentities ids(store);
  struct Case {
    std::string name;
    std::optional<std::string> kept;
  };
  // Spaces at both ends are trimmed before the check, so a name of spaces alone counts as empty.
  // Control characters such as a newline and a length of 21 are refused, while a space inside a
  // name is kept.
  for (const auto& c : std::vector<Case>{{"  Ann  ", "Ann"},
                                         {"", std::nullopt},
                                         {"   ", std::nullopt},
                                         {"a\nb", std::nullopt},
                                         {std::string(21, 'x'), std::nullopt},
                                         {"Zoe Q", "Zoe Q"}}) {
    auto made = ids.Create(c.name);
    EXPECT_EQ(made ? std::optional<std::string>(made->name) : std::nullopt, c.kept) << c.name;
  }
  auto all = ids.All();
  ASSERT_EQ(all.size(), 2u);
  // Refused names use up no id: six attempts made two identities, and their ids are consecutive.
  EXPECT_EQ(all[0].id, "100001");
  EXPECT_EQ(all[1].id, "100002");
  EXPECT_EQ(ids.Find("100002")->name, "Zoe Q");
  EXPECT_FALSE(ids.Find("1"));
}

TEST(LocalIdentities, DamagedDirectoryReadsEmptyAndIsRebuilt) {
  MemoryServiceStore store;
  // This is a valid JSON array in which no entry is usable: a numeric id, a bare string, and an
  // object without an id. Each is passed over without an error.
  store.values[local::LocalIdentities::KEY] = R"([{"id":7},"x",{"name":"no id"}])";
  local::LocalIdentities ids(store);
  EXPECT_TRUE(ids.All().empty());
  // With no usable entry left, numbering starts again at the first id.
  EXPECT_EQ(ids.Create("Ann")->id, "100001");
}

TEST(LocalIdentities, NameThatIsNotUtf8IsKeptWithReplacement) {
  MemoryServiceStore store;
  local::LocalIdentities ids(store);
  // The byte 0xFF can't occur in UTF-8. Unlike a newline it does not get the name refused; it is
  // stored as U+FFFD, whose three UTF-8 bytes are expected below.
  ASSERT_TRUE(ids.Create("Bad\xFF"));
  ASSERT_EQ(ids.All().size(), 1u);
  EXPECT_EQ(ids.All()[0].name, "Bad\xEF\xBF\xBD");
}
