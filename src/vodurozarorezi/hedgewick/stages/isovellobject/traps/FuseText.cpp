// FuseText: the countdown's box and its text.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/FuseText.h"

#include <cmath>

#include "platform/display/Image.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {

// Makes the countdown title: it reads the timer bone's place and scaled image size, widens them by
// a margin and hands the box to a BoneTitle. A bone that shows no image gives a box of the margin
// alone.
std::unique_ptr<utils::BoneTitle> FuseText::Build(platform::skeleton::Armature& armature, const std::string& text) {
  const auto bone = armature.GetBone(TIMER_BONE);
  if (!bone) return nullptr;
  // The bone's global values are read below, so the pose must be current.
  armature.UpdatePose();
  double width = 0, height = 0;
  if (const auto image = std::dynamic_pointer_cast<platform::display::Image>(bone->Display())) {
    width = image->GetTexture()->Width() * bone->global.scaleX;
    height = image->GetTexture()->Height() * bone->global.scaleY;
  }
  const auto* ratio = utils::ScaleRatio::getInstance();
  const double margin = MARGIN * (ratio ? ratio->Scale : 1);
  // At scale 1, a 40 x 30 image at (100, 200) gives x 75, y 150, width 90, height 80; the bottom
  // stays at 230.
  const platform::display::Rectangle box{bone->global.x - margin / 2, bone->global.y - margin, width + margin,
                                         height + margin};
  return std::make_unique<utils::BoneTitle>(bone, text, themes::HedgewickTheme::HudCenterTextFormat, false, box);
}

std::string FuseText::SecondsLeft(double ms) {
  // Time below zero is clamped, so an overrun fuse reads "0"; 1 ms still reads "1".
  return std::to_string(static_cast<long long>(std::ceil(std::max(ms, 0.0) / 1000)));
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
