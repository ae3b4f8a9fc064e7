// The one set of services of the widgets.
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

ComponentServices& ComponentServices::Current() {
  static ComponentServices services;
  return services;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
