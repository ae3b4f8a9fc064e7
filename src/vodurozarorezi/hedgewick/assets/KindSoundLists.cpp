// The paths of a kind's sound lists.
#include "vodurozarorezi/hedgewick/assets/KindSoundLists.h"

#include <algorithm>

namespace vodurozarorezi::hedgewick::assets {

// Flattens a kind's sounds into one list of paths in order of first appearance: attack sounds "a"
// and "b" with a throwSound of "a" give "a", "b", and a kind without sounds gives an empty list.
std::vector<std::string> KindSoundLists::Paths() const {
  std::vector<std::string> paths;
  auto add = [&](const std::string& path) {
    if (!path.empty() && std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  };
  for (const auto* list : {&movementSound, &movementEndSound, &attackSound, &randomSound})
    for (const KindSound& sound : *list) add(sound.Path);
  for (const auto* text : {&throwSound, &trapSoundUrl, &attackFinishSoundUrl})
    if (*text) add(**text);
  return paths;
}

}  // namespace vodurozarorezi::hedgewick::assets
