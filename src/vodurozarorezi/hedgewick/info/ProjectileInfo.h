// A projectile in flight: how far it flies (map points) and its direction (radians), both unset
// until the shooter sets them.
#pragma once

#include <limits>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"

namespace vodurozarorezi::hedgewick::info {

class ProjectileInfo : public platform::codec::Record<ProjectileInfo, InfoBase> {
 public:
  double MaximumDistance = std::numeric_limits<double>::quiet_NaN();
  double Angle = std::numeric_limits<double>::quiet_NaN();

  static void DeclareMembers(platform::codec::Members<ProjectileInfo>& m) {
    m.Add("MaximumDistance", &ProjectileInfo::MaximumDistance).Add("Angle", &ProjectileInfo::Angle);
  }
};

}  // namespace vodurozarorezi::hedgewick::info
