// A button with a picture on the placeholder "Image" and a left-aligned label with a drop
// shadow (the settings panel's buttons). It owns the picture it is given, and the armature only
// when it built it.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class ImageButton : public armature::ArmatureButton {
 public:
  static inline const std::string ARMATURE = "Buttons/ImageGreenButton";

  explicit ImageButton(const std::string& text, std::shared_ptr<platform::display::DisplayObject> image = nullptr,
                       std::shared_ptr<platform::skeleton::Armature> buttonArmature = nullptr);
  ~ImageButton() override;

  const std::shared_ptr<utils::BoneTitle>& Title() const { return title; }
  const std::shared_ptr<platform::display::DisplayObject>& Picture() const { return picture; }
  void UpdateText(const std::string& text, bool updateShadowDistance = false) override;

  void Dispose() override;

 protected:
  bool OwnsDisplay() const override { return built && ArmatureButton::OwnsDisplay(); }

 private:
  static std::shared_ptr<platform::skeleton::Armature> BuildIfMissing(
      const std::shared_ptr<platform::skeleton::Armature>& given);

  std::shared_ptr<utils::BoneTitle> title;
  std::string text;
  std::shared_ptr<platform::display::DisplayObject> picture;
  bool built;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
