// The standard text button: a green back (red beneath it), a label with a hard shadow, optional
// wide backs. Without a given armature it borrows a light one from the armature pool and hands it
// back on Dispose; a given armature (a panel's child armature) stays its owner's.
#pragma once

#include <memory>
#include <string>

#include "platform/display/NineSliceImage.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class GreenButton : public armature::ArmatureButton {
 public:
  static inline const std::string ARMATURE = "Buttons/GreenButton";
  static inline const std::string ARMATURE_WIDE = "Buttons/GreenButtonWide";
  static inline const std::string ARMATURE_WIDE_WIDE = "Buttons/GreenButtonWideWide";

  // The pool's armature is taken from the global factory; without it the button throws
  // std::invalid_argument (as any button without an armature).
  explicit GreenButton(const std::string& text, std::shared_ptr<platform::skeleton::Armature> buttonArmature = nullptr,
                       bool red = false, bool textNoResize = false, bool wide = false, bool wideWide = false);
  ~GreenButton() override;

  // The pool's armature name for the width options.
  static const std::string& ArmatureNameFor(bool wide, bool wideWide);

  const std::shared_ptr<utils::BoneTitle>& Title() const { return title; }
  const std::string& Text() const { return text; }
  void UpdateText(const std::string& text, bool updateShadowDistance = false) override;

  // Whether the green back shows; false shows the red one beneath.
  bool Active() const;
  void SetActive(bool value);
  // Greys the button for good; it still takes taps.
  void Disable();
  // Puts a nine-slice copy of the back's picture under the armature in its place.
  void SetWide();

  bool IsPooled() const { return pooled; }
  const std::shared_ptr<platform::display::NineSliceImage>& WideBack() const { return wideBack; }

  void Dispose() override;

 protected:
  // Never: a pooled armature goes back to the pool, a given one stays its owner's.
  bool OwnsDisplay() const override { return false; }

 private:
  static std::shared_ptr<platform::skeleton::Armature> Take(const std::shared_ptr<platform::skeleton::Armature>& given,
                                                            bool wide, bool wideWide);

  std::shared_ptr<utils::BoneTitle> title;
  std::string text;
  std::shared_ptr<platform::display::NineSliceImage> wideBack;
  bool pooled;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
