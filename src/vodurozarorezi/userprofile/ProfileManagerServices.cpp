// The services the profile manager uses.
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace vodurozarorezi::userprofile {

ProfileManagerServices::ProfileManagerServices()
    : AppId(hedgewick::settings::StaticSettings::AppId()),
      Version(hedgewick::settings::StaticSettings::Version()),
      FacebookAppId(hedgewick::settings::StaticSettings::FacebookAppId()),
      FacebookPermissions(hedgewick::settings::StaticSettings::FacebookPermissions),
      AndroidGCMId(hedgewick::settings::StaticSettings::AndroidGCMId()) {}

ProfileManagerServices& ProfileManagerServices::Current() {
  static ProfileManagerServices services;
  return services;
}

}  // namespace vodurozarorezi::userprofile
