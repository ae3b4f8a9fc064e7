// A minimap holding one armature of the season factory it was built from, counting how often
// it is disposed and how often that released something.
#pragma once

#include "vodurozarorezi/armature/ArmaturePanel.h"

namespace doubles {

class MinimapDouble : public vodurozarorezi::armature::ArmaturePanel {
 public:
  explicit MinimapDouble(std::shared_ptr<platform::skeleton::Armature> armature) : ArmaturePanel(std::move(armature)) {}

  void Dispose() override {
    ++disposeCalls;
    if (armature) ++releases;
    ArmaturePanel::Dispose();
  }

  int disposeCalls = 0;
  int releases = 0;
};

}  // namespace doubles
