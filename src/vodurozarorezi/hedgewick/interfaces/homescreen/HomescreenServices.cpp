/*
 * Builds the one shared set on first use, so wiring and reading touch the same object.
 */
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

HomescreenServices& HomescreenServices::Current() {
  static HomescreenServices services;
  return services;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
