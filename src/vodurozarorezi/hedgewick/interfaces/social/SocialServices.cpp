/*
 * Holds the process's single set of hooks, built with every hook empty on first use.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/SocialServices.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

SocialServices& SocialServices::Current() {
  static SocialServices services;
  return services;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
