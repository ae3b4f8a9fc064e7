// The services the profile uses.
#include "vodurozarorezi/userprofile/ProfileServices.h"

namespace vodurozarorezi::userprofile {

ProfileServices& ProfileServices::Current() {
  static ProfileServices services;
  return services;
}

}  // namespace vodurozarorezi::userprofile
