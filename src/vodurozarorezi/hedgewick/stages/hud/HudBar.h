// A progress bar of the HUD laid over a placeholder bone: a nine-slice back, a fill tinted with
// the bar's colour and an untinted glow over it, filling from the left ("fill_left",
// "fill_full") or anchored at the right edge ("fill_right"). A "nofill" bar is only its back.
// The three pictures ("BarBack", "BarInner", "BarGlow") come from the factory's atlas and share
// the grid of the back: with b = its width / 9, the centre is (b, b, width - 2b, height - 2b).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/NineSliceImage.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/tween/Tween.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudBar {
 public:
  static inline const std::string BAR_NOFILL = "nofill";
  static inline const std::string BAR_FILL_LEFT = "fill_left";
  static inline const std::string BAR_FILL_FULL = "fill_full";
  static inline const std::string BAR_FILL_RIGHT = "fill_right";
  // Seconds of a fill change unless told otherwise.
  static constexpr double DEFAULT_TIME = 0.25;

  // The bar goes into the bone's armature display right above the bone's display, which it hides.
  // Throws std::invalid_argument without a bone or without the three pictures.
  HudBar(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
         const std::shared_ptr<platform::skeleton::Bone>& barBone, std::string barType = BAR_NOFILL,
         std::uint32_t barColor = 0xFF0000, double scaleFactor = 1);
  ~HudBar();
  HudBar(const HudBar&) = delete;
  HudBar& operator=(const HudBar&) = delete;

  // The fill covers percent of the back (not clamped; not-a-number counts as 0), tweened in
  // `time` seconds on the frame's juggler (at once for 0 or without a juggler).
  void UpdateBar(double percent, double time = DEFAULT_TIME);
  // Releases the pictures and the sprite; idempotent.
  void Dispose();

  const std::shared_ptr<platform::display::Sprite>& BarSprite() const { return barSprite; }
  const std::shared_ptr<platform::display::NineSliceImage>& BarBack() const { return barBack; }
  // Null for a "nofill" bar.
  const std::shared_ptr<platform::display::NineSliceImage>& BarInner() const { return barInner; }
  const std::shared_ptr<platform::display::NineSliceImage>& BarGlow() const { return barGlow; }
  const std::string& BarType() const { return barType; }

 private:
  void SetFill(double x, double width);

  std::shared_ptr<platform::display::Sprite> barSprite;
  std::shared_ptr<platform::display::NineSliceImage> barBack;
  std::shared_ptr<platform::display::NineSliceImage> barInner;
  std::shared_ptr<platform::display::NineSliceImage> barGlow;
  std::shared_ptr<platform::tween::Tween> fillTween;
  std::string barType;
  double scaleFactor;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
