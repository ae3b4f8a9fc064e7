// Showing and hiding the bones of an armature that no clock may be advancing: the change is
// posed at once, so a button or widget that sits still still looks right.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/Bone.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class ArmatureBones {
 public:
  // False (and a trace) when the armature has no such bone.
  static bool Show(platform::skeleton::Armature& armature, const std::string& boneName, bool visible);
  // Whether the bone is there and set to be shown.
  static bool IsShown(const platform::skeleton::Armature& armature, const std::string& boneName);
  // Removes a bone of a full armature (a light one only hides it).
  static void Remove(platform::skeleton::Armature& armature, const std::string& boneName);
  // Fits the object into the box of a placeholder bone (its picture's corner and size, whatever
  // the pivot of the art) and centres the object's drawn bounds on it, wherever the object's own
  // origin lies (a button or avatar drawn around its centre).
  static void PlaceCentered(const std::shared_ptr<platform::display::DisplayObject>& object,
                            platform::skeleton::Bone& placeholder, bool removePlaceHolder);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
