// The services the profile manager uses.
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::userprofile {

ProfileManagerServices& ProfileManagerServices::Current() {
  static ProfileManagerServices services;
  return services;
}

}  // namespace vodurozarorezi::userprofile
