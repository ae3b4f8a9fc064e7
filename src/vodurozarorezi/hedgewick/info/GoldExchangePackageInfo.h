// One pack of coins sold for diamonds.
#pragma once

#include <cstdint>
#include <string>

namespace vodurozarorezi::hedgewick::info {

class GoldExchangePackageInfo {
 public:
  std::int32_t Id = 0;
  std::int32_t Value = 0;
  std::string Text;
  std::int32_t Price = 0;
};

}  // namespace vodurozarorezi::hedgewick::info
