// Bitmap text fitted into a box: the box of a placeholder bone of an armature, or a rectangle the
// caller gives. The format's size is the largest size; the text shrinks until it fits the box.
// The title is not a display object: it owns a text sprite that it puts into the armature's
// display right above the bone's display (or into an extra container the caller gives), and
// offers a drop shadow, a stroke, a hard-shadow copy, a vertical gradient, an animated number
// and two typographic rules: the no-break last word (always) and the last-line rule (on request).
//
// Sections: construction | properties | text | effects | animations | baking and dispose
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Rectangle.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/Bone.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::utils {

class BoneTitle {
 public:
  // --- construction ---
  // titleBone: a bone of a full or light armature, or null. rect replaces the bone's box.
  // addText receives the text sprite (only together with a bone). removeBone hides (light) or
  // removes (full armature) the placeholder bone once the text is built.
  BoneTitle(std::shared_ptr<platform::skeleton::Bone> titleBone, const std::string& title, const TextFormat& textFormat,
            bool addShadow = false, std::optional<platform::display::Rectangle> rect = std::nullopt,
            std::shared_ptr<platform::display::DisplayObjectContainer> addText = nullptr, bool removeBone = true,
            bool fixLastLine = false);
  ~BoneTitle();
  BoneTitle(const BoneTitle&) = delete;
  BoneTitle& operator=(const BoneTitle&) = delete;

  // --- properties ---
  // The text field (null when the title has neither bone nor rectangle, and after Dispose).
  const std::shared_ptr<platform::display::TextField>& Text() const { return textField; }
  const std::shared_ptr<platform::display::Sprite>& TextSprite() const { return textSprite; }
  const platform::display::Rectangle& BoneRect() const { return boneRect; }
  bool Visible() const;
  void SetVisible(bool value);
  platform::display::VAlign vAlign() const { return verticalAlign; }
  void SetVAlign(platform::display::VAlign value);
  bool FixLastLine() const { return fixLastLine; }
  // True applies the rule again (only on a title made with the rule on); false does nothing.
  void SetFixLastLine(bool value);
  // The hard-shadow copy, or null.
  const std::shared_ptr<platform::display::TextField>& FakeShadow() const { return fakeShadow; }
  // The filters in place (null when none).
  const std::shared_ptr<platform::display::BlurFilter>& Shadow() const { return shadow; }
  const std::shared_ptr<platform::display::BlurFilter>& Stroke() const { return stroke; }
  // The gradient's masked container, or null.
  const std::shared_ptr<platform::display::Sprite>& GradientContainer() const { return gradientMask; }
  const std::shared_ptr<platform::display::Quad>& GradientQuad() const { return gradientQuad; }
  const std::shared_ptr<platform::display::Image>& BakedImage() const { return bakedImage; }
  bool IsDisposed() const { return disposed; }

  // The glyph-count and word-count thresholds of the last-line rule.
  int MinWordLastLine = 2;
  int MinCharLastLine = 5;
  // The shown value of a number animation.
  double transitNumber = 0;

  // --- text ---
  // Shows a new text: the conversions and rules, then the effects follow the new text.
  void UpdateText(const std::string& text, bool updateShadowDistance = false, bool forceNoFixLastLine = false);
  // Puts the text sprite on the box (through global space into the extra container, if any).
  void Place();
  // Shifts the text field and the box.
  void Move(double x, double y);
  // Font, size and colour of the text field (not its alignment, not the copy's).
  void SetTextFormat(const TextFormat& value);
  // Has no effect: the box is fixed at construction.
  void Resize(double width, double height);

  // --- effects ---
  void AddShadow(double distance = 2, double angle = 0.785, std::uint32_t color = 0, double alpha = 0.5,
                 double blur = 1, double resolution = 1);
  void UpdateShadowOnSize();
  void AddStroke(double size = 10, double resolution = 1, std::uint32_t color = 0xFFFFFF);
  void AddFakeShadow(double xOffset = 2, double yOffset = 2, std::uint32_t shadowColor = 0, double alpha = 1);
  void AddGradient(std::uint32_t topColor = 0, std::uint32_t bottomColor = 0xFFFFFF);
  void RemoveGradient();
  // Draws the shadow and the stroke into their caches again.
  void CacheEffet();
  void RemoveEffect();

  // --- animations (on the frame loop's juggler; at once without one) ---
  // Counts the shown number to `number` in `speed` seconds, keeping a "%" the text carries.
  void SetNumber(double number, double speed);
  void ChangeColor(std::uint32_t newColor, double speed = 0);

  // --- baking and dispose ---
  // Bakes the text with its effects into one image (needs a GL painter; traces without one).
  void Render(double padding = 10);
  // Releases everything the title owns; a hidden or removed placeholder bone stays so. Idempotent.
  void Dispose();

  // The conversions every text goes through: none is empty, the typed pair backslash-n is a line
  // break, and a one-character last word is bound to the word before it by U+00A0.
  static std::string ConvertText(const std::string& text);
  static std::string NoBreakLastWord(const std::string& text);
  // The box of a placeholder bone in its armature's space: the top-left corner of the
  // placeholder's picture (the bone's origin when the art pins the picture there), and the
  // picture's own size times the bone's global scale.
  static platform::display::Rectangle BoxOfBone(const platform::skeleton::Bone& bone);

 private:
  struct ShadowParams {
    double distance, angle;
    std::uint32_t color;
    double alpha, blur, resolution;
  };
  void AlignmentSetUp(platform::display::TextField& field);
  void ApplyLastLineRule();
  void ApplyFormatAlignment(platform::display::TextField& field) const;
  void StopAnimations();
  static double ContentScale();

  TextFormat format;
  std::string text;
  std::weak_ptr<platform::skeleton::Bone> bone;
  std::weak_ptr<platform::skeleton::Armature> armature;
  std::weak_ptr<platform::display::DisplayObjectContainer> extraContainer;
  bool hasBone = false;
  bool hasExtraContainer = false;
  platform::display::Rectangle boneRect;
  std::shared_ptr<platform::display::Sprite> textSprite;
  std::shared_ptr<platform::display::TextField> textField;
  std::shared_ptr<platform::display::TextField> fakeShadow;
  bool fixLastLine;
  platform::display::VAlign verticalAlign = platform::display::VAlign::Center;
  std::optional<ShadowParams> shadowParams;
  std::shared_ptr<platform::display::BlurFilter> shadow;
  std::shared_ptr<platform::display::BlurFilter> stroke;
  std::uint32_t gradientTop = 0;
  std::uint32_t gradientBottom = 0xFFFFFF;
  std::shared_ptr<platform::display::Quad> gradientQuad;
  std::unique_ptr<platform::display::RenderTexture> gradientTexture;
  std::shared_ptr<platform::display::Image> gradientImage;
  std::shared_ptr<platform::display::Sprite> gradientMask;
  std::unique_ptr<platform::display::RenderTexture> bakedTexture;
  std::shared_ptr<platform::display::Image> bakedImage;
  std::shared_ptr<platform::tween::Tween> numberTween;
  std::shared_ptr<platform::tween::Tween> colorTween;
  platform::core::Lifetime life;  // animations die with the title
  bool disposed = false;
};

}  // namespace vodurozarorezi::utils
