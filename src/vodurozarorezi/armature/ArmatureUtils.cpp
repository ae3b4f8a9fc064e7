// Placeholder rectangles and the fit modes.
#include "vodurozarorezi/armature/ArmatureUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::armature {

namespace {

using platform::display::DisplayObject;
using platform::display::Rectangle;

// Guards the division by the scale in MaskWithPlaceholder: zero, negative, infinite and NaN values
// are refused.
bool Usable(double scale) { return std::isfinite(scale) && scale > 0; }

// Taking the placeholder's own index pushes the placeholder one place up, so the object lies
// directly below it. A bone without a display, or one whose display is not a child of the
// container, gives -1, and the object goes on top.
void Insert(const std::shared_ptr<DisplayObject>& object, platform::skeleton::Bone& bone) {
  platform::skeleton::Armature* armature = bone.GetArmature();
  if (armature == nullptr) {
    platform::core::Trace("armature: placeholder " + bone.Name() + " belongs to no armature");
    return;
  }
  const auto& container = armature->Display();
  auto placeholder = bone.Display();
  const int index = placeholder ? container->GetChildIndex(placeholder.get()) : -1;
  if (index >= 0) {
    container->AddChildAt(object, index);
  } else {
    container->AddChild(object);
  }
}

// The placeholder image's texture as the mask of the object scaled by s: in the object's space,
// sized so that it shows the texture's own size, centred on the rectangle.
void MaskWithPlaceholder(DisplayObject& object, platform::skeleton::Bone& bone, double s, const Rectangle& r) {
  // The mask lives in the object's space, so its scale and offset are divided by s to cancel the
  // object's scale. For a texture 100 wide, s = 2, object.x = 0 and a rectangle at x 10 with width
  // 200: the mask's scale is 0.5 and its x (10 + 100 - 50) / 2 = 30, which shows at 60 to 160,
  // centred on 110.
  auto image = std::dynamic_pointer_cast<platform::display::Image>(bone.Display());
  if (!image) {
    platform::core::Trace("armature: placeholder " + bone.Name() + " has no image to mask with");
    return;
  }
  auto mask = std::make_shared<platform::display::Image>(image->GetTexture());
  mask->scaleX = mask->scaleY = 1 / s;
  const double w = mask->Width() * s;  // the texture's own size
  const double h = mask->Height() * s;
  mask->x = (r.x + r.width / 2 - w / 2 - object.x) / s;
  mask->y = (r.y + r.height / 2 - h / 2 - object.y) / s;
  object.SetMask(mask);
}

}  // namespace

// The placeholder's picture marks the box wherever the art pins it on the bone; texts use the
// same box, so widgets and titles placed on one bone line up.
Rectangle ArmatureUtils::GetRectFromBone(const platform::skeleton::Bone& bone) {
  return vodurozarorezi::utils::BoneTitle::BoxOfBone(bone);
}

Rectangle ArmatureUtils::AddObjectAtPlaceHolder(const std::shared_ptr<DisplayObject>& object,
                                                platform::skeleton::Bone& bone, const std::string& fitType,
                                                bool removePlaceHolder, std::optional<Rectangle> rect,
                                                std::optional<Rectangle> objectRect) {
  const Rectangle r = rect ? *rect : GetRectFromBone(bone);
  // With no object the rectangle is still returned, and the placeholder is left untouched.
  if (!object) return r;
  const Rectangle o = objectRect ? *objectRect : Rectangle{0, 0, object->Width(), object->Height()};
  Insert(object, bone);
  const bool masked = fitType == FIT_CENTER_MASK || fitType == FIT_CENTER_MAX_MASK;
  if (fitType == FIT_CENTER || fitType == FIT_CENTER_MAX || masked) {
    // For a rectangle of 200 x 100 and an object of 50 x 50, sx is 4 and sy is 2. Fitting inside
    // takes 2 and gives 100 x 100, 50 in from the left; covering takes 4 and gives 200 x 200,
    // starting 50 above the rectangle.
    const double sx = r.width / o.width;
    const double sy = r.height / o.height;
    const bool cover = fitType == FIT_CENTER_MAX || fitType == FIT_CENTER_MAX_MASK;
    double s = cover ? std::max(sx, sy) : std::min(sx, sy);
    // A zero object size makes the divisions above infinite or NaN, which is caught here. A scale
    // of 0, from an empty rectangle, is accepted, and Usable then skips the mask.
    if (o.width > 0 && o.height > 0 && std::isfinite(s) && s >= 0) {
      object->scaleX = object->scaleY = s;
    } else {
      s = 1;  // a zero-size object stays unscaled
    }
    // A given objectRect also decides the centring, through its scaled size; otherwise the display
    // is measured again after scaling.
    const double w = objectRect ? o.width * s : object->Width();
    const double h = objectRect ? o.height * s : object->Height();
    object->x = r.x + r.width / 2 - w / 2;
    object->y = r.y + r.height / 2 - h / 2;
    if (masked && Usable(s)) MaskWithPlaceholder(*object, bone, s, r);
  } else if (fitType == FIT_FULL) {
    // Each axis is stretched on its own, so proportions may change; an axis of size 0 is skipped.
    // Centring uses the size actually reached.
    if (object->Width() > 0) object->SetWidth(r.width);
    if (object->Height() > 0) object->SetHeight(r.height);
    object->x = r.x + r.width / 2 - object->Width() / 2;
    object->y = r.y + r.height / 2 - object->Height() / 2;
  } else if (fitType == FIT_NO_RESIZE) {
    object->x = r.x;
    object->y = r.y;
  } else if (fitType == FIT_NO_RESIZE_CENTER) {
    object->x = r.x + r.width / 2 - o.width / 2;
    object->y = r.y + r.height / 2 - o.height / 2;
  }
  // The placeholder goes last, because Insert needs its index and the mask its image.
  platform::skeleton::Armature* armature = bone.GetArmature();
  if (removePlaceHolder && armature != nullptr && !armature->IsLight()) {
    armature->RemoveBone(&bone);
  } else if (auto placeholder = bone.Display()) {
    placeholder->alpha = 0;
    placeholder->touchable = false;
  }
  return r;
}

}  // namespace vodurozarorezi::armature
