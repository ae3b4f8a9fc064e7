// The key of the enciphered configuration file, from the build setting HEDGEWICK_CONFIG_KEY.
// It is used only to decipher that file and is never traced.
#pragma once

#include <string_view>

namespace vodurozarorezi::hedgewick::assets::detail {

std::string_view ConfigKey();

}  // namespace vodurozarorezi::hedgewick::assets::detail
