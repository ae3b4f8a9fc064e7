// What a drop needs of the hero who comes near it: he takes it (the hero implements it).
#pragma once

#include <memory>

namespace vodurozarorezi::hedgewick::stages::drops {

class DropBase;

class IDropTaker {
 public:
  virtual ~IDropTaker() = default;
  // The drop dies; the device of this hero credits its amount.
  virtual void TakeDrop(const std::shared_ptr<DropBase>& drop) = 0;
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
