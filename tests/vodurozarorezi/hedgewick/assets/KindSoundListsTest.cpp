// The paths of a kind's sound lists: the four lists in order, then the trap's texts; each path
// once, empty ones left out.
#include <gtest/gtest.h>

#include "vodurozarorezi/hedgewick/assets/KindSoundLists.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

using Text = std::optional<std::string>;

// The three texts default to unset, so a case spells out only the ones it needs. Passing {} leaves
// a text unset, while "" sets it to an empty path; the two are different inputs to Paths().
KindSoundLists Lists(std::vector<KindSound> move, std::vector<KindSound> end, std::vector<KindSound> attack,
                     std::vector<KindSound> random, Text throwSound = {}, Text trapSound = {}, Text finish = {}) {
  return KindSoundLists{move, end, attack, random, throwSound, trapSound, finish};
}

TEST(KindSoundListsTest, PathsInListOrderOnceEach) {
  struct Case {
    const char* name;
    KindSoundLists lists;
    std::vector<std::string> paths;
  };
  // In the last case "step.mp3" comes in through the move list, the attack list and the throw
  // text, and the end list and trap text are empty strings, so five entries shrink to one path.
  const std::vector<Case> cases = {
      {"no sounds", Lists({}, {}, {}, {}), {}},
      {"the four lists in order",
       Lists({{"m", "move.mp3"}}, {{"e", "end.mp3"}}, {{"a", "hit1.mp3"}, {"b", "hit2.mp3"}}, {{"r", "voice.mp3"}}),
       {"move.mp3", "end.mp3", "hit1.mp3", "hit2.mp3", "voice.mp3"}},
      {"trap texts after the lists, unset ones left out",
       Lists({}, {}, {{"a", "attack.mp3"}}, {}, "throw.mp3", {}, "return.mp3"),
       {"attack.mp3", "throw.mp3", "return.mp3"}},
      {"a path given twice is listed once, an empty one not at all",
       Lists({{"m", "step.mp3"}}, {{"e", ""}}, {{"a", "step.mp3"}}, {}, "step.mp3", ""),
       {"step.mp3"}},
  };
  // The vectors are compared whole, so order counts too.
  for (const Case& c : cases) EXPECT_EQ(c.lists.Paths(), c.paths) << c.name;
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
