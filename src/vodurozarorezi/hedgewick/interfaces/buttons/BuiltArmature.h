// Armatures the game buttons build for themselves from the global bundle's factory.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class BuiltArmature {
 public:
  // A new full armature of that name, or nullptr (traced) without the global factory or the art.
  static std::shared_ptr<platform::skeleton::Armature> Full(const std::string& name);
  static std::shared_ptr<platform::skeleton::Armature> Light(const std::string& name);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
