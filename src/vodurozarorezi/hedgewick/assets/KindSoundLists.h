// The sounds a game object declares for its kind in its constructor: four lists of sound records
// and, for a trap, three more sound files, each set or not. The stage bundle reads them from a
// throw-away object of each kind to load and register those sounds for the match or the season.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vodurozarorezi::hedgewick::assets {

// One sound of a kind: the id of the object's own registration and the file's path.
struct KindSound {
  std::string Id;
  std::string Path;
};

struct KindSoundLists {
  std::vector<KindSound> movementSound;
  std::vector<KindSound> movementEndSound;
  std::vector<KindSound> attackSound;
  std::vector<KindSound> randomSound;
  // Traps only.
  std::optional<std::string> throwSound;
  std::optional<std::string> trapSoundUrl;
  std::optional<std::string> attackFinishSoundUrl;

  // Every Path of the four lists in that order, then each trap text that is set; a path given
  // twice is listed once, empty ones are left out.
  std::vector<std::string> Paths() const;
};

}  // namespace vodurozarorezi::hedgewick::assets
