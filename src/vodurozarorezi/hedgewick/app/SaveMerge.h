// The choice between the local record and a fetched cloud record, by their upload times and
// the hero's experience in each save. Ties of experience go to the cloud.
#pragma once

#include <memory>

#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::hedgewick::app {

class SaveMerge {
 public:
  enum class Decision { UploadLocal, AdoptCloud, Nothing };

  static Decision Decide(const userprofile::UserProfileData& local, const userprofile::UserProfileData& cloud);
};

}  // namespace vodurozarorezi::hedgewick::app
