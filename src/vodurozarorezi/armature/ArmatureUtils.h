// Puts a display object of the game into an armature over a placeholder bone, fitted into the
// bone's rectangle by a fit mode, and then removes or hides the placeholder. A bone's rectangle
// lies in the space of its armature's display: x, y are the bone's global position (the
// placeholder image's top-left corner), width and height the placeholder display's own size
// times the bone's global scales.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"
#include "platform/skeleton/Bone.h"

namespace vodurozarorezi::armature {

class ArmatureUtils {
 public:
  // Uniform scale that fits inside, centred; with the mask, the placeholder's image clips it.
  static inline const std::string FIT_CENTER = "center";
  static inline const std::string FIT_CENTER_MASK = "center_mask";
  // Uniform scale that covers, centred; with the mask, the placeholder's image clips it.
  static inline const std::string FIT_CENTER_MAX = "center_max";
  static inline const std::string FIT_CENTER_MAX_MASK = "center_max_mask";
  // Stretched to the rectangle.
  static inline const std::string FIT_FULL = "full";
  // Unscaled, at the rectangle's top-left corner.
  static inline const std::string FIT_NO_RESIZE = "no_resize";
  // Unscaled, centred.
  static inline const std::string FIT_NO_RESIZE_CENTER = "no_resize_center";

  // The box of the bone's placeholder picture in the armature's space (its top-left corner and
  // its size); an empty rectangle at the bone for a bone without a display.
  static platform::display::Rectangle GetRectFromBone(const platform::skeleton::Bone& bone);

  // Inserts object directly below the placeholder's display and fits it by fitType (any other
  // text: inserted, not moved or scaled). rect replaces the bone's rectangle, objectRect the
  // object's own size in the arithmetic. An object without width or height is not scaled. The
  // placeholder bone is removed from a full armature when removePlaceHolder is true; otherwise
  // (and for light armatures) its display stays, fully transparent and untouchable. Returns the
  // rectangle used.
  static platform::display::Rectangle AddObjectAtPlaceHolder(
      const std::shared_ptr<platform::display::DisplayObject>& object, platform::skeleton::Bone& bonePlaceHolder,
      const std::string& fitType = FIT_CENTER, bool removePlaceHolder = true,
      std::optional<platform::display::Rectangle> rect = std::nullopt,
      std::optional<platform::display::Rectangle> objectRect = std::nullopt);
};

}  // namespace vodurozarorezi::armature
