// One target record of a targeting pass: the candidate and its distances. An object keeps the
// records of its last pass and reuses spare ones from a pool.
#pragma once

#include "vodurozarorezi/hedgewick/stages/isovellobject/HeldObject.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {

class IsoVellObject;

class IsoVellObjectDistance {
 public:
  HeldObject<IsoVellObject> Target;
  // The targeting distance, and the same measure taken from the object's centre point.
  double Distance = 0;
  double DistanceFromCenter = 0;

  void Dispose() { Target.Reset(); }
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
