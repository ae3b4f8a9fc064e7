// Building from the global factory.
#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

namespace {
// Builds armatures by name through the shared global factory, with Full and Light differing only
// in the flag they pass. The factory is looked up at each call, so a request made before it exists
// gets nullptr and a later one can succeed.
std::shared_ptr<platform::skeleton::Armature> Build(const std::string& name, bool light) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  if (!factory) {
    platform::core::Trace("buttons: no global factory to build " + name);
    return nullptr;
  }
  // The result can be null here too, when the art is lacking, so callers must check it.
  return light ? factory->BuildLightArmature(name) : factory->BuildArmature(name);
}
}  // namespace

std::shared_ptr<platform::skeleton::Armature> BuiltArmature::Full(const std::string& name) {
  return Build(name, false);
}

std::shared_ptr<platform::skeleton::Armature> BuiltArmature::Light(const std::string& name) {
  return Build(name, true);
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
