// One candidate of a weighted random choice: the carried object and its whole-number weight.
#pragma once

#include <any>
#include <cstdint>

namespace vodurozarorezi::utils {

class RandomItem {
 public:
  // The weight is cut towards zero; NaN and infinities give 0.
  RandomItem(std::any item, double probability);

  const std::any& GetObject() const { return item; }
  std::int32_t Probability() const { return probability; }
  void Dispose() { item.reset(); }

 private:
  std::any item;
  std::int32_t probability;
};

}  // namespace vodurozarorezi::utils
