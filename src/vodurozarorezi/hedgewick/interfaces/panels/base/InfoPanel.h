// The frame of messages and offers ("Panels/InfoPanel"): 60 points wider and 63 points higher
// than its content, with an inner back the size of the content and a close button.
#pragma once

#include <cstdint>
#include <string>

#include "vodurozarorezi/hedgewick/interfaces/panels/base/FormattedBasePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

class InfoPanel : public FormattedBasePanel {
 public:
  static inline const std::string ARMATURE = "Panels/InfoPanel";

  explicit InfoPanel(const std::string& pageName = "InfoPanel");

  virtual void SetSize(double width, double height);
  // Hides the close button: the panel is then left only through its own buttons.
  virtual void HideCloseButton();
  // Tints the inner back.
  virtual void ChangeBackColor(std::uint32_t color);
  // The frame's colouring, and the same on the close button.
  void SetColor(double hue = 0, double saturation = 0, double brightness = 0, double contrast = 0) override;
  void Dispose() override;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
