// What the common library's profile manager needs of the game: which records are the game's
// saves and what a registration reads of one, the device's language, and the build settings it
// sends. The root installs them at start-up.
#pragma once

#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::hedgewick::save {

class ProfileSaveRules {
 public:
  static void Install(userprofile::ProfileManagerServices& services);
};

}  // namespace vodurozarorezi::hedgewick::save
