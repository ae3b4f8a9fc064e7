// The base of every pop-up panel: one armature whose "Back" bone gives the panel's size, and,
// when asked, a stretchable nine-slice copy of the "Back" picture. The armature's display is
// moved so that the back's top-left corner is the panel's origin: the back covers (0, 0) to
// (BackWidth, BackHeight), the layout rectangle the pop-up manager centres. A resized back keeps
// its top edge and its horizontal centre in the armature. Every construction
// records an analytics page view named after the concrete panel class. The pop-up interface is a
// virtual base, so that a panel can also be what the launcher or the stage asks of their pop-up.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/NineSliceImage.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

class BasePanel : public platform::display::Sprite, public virtual popups::IPopUp {
 public:
  // pageName: the concrete class's name, for the page view ("MessageBox", "SettingsPanel").
  BasePanel(const std::string& pageName, std::shared_ptr<platform::skeleton::Armature> armature,
            bool scale9Back = false, double scale9BorderScale = 10, double scale9TextureScale = 1, int addChildAt = 0);
  ~BasePanel() override;

  // The panel's size: the "Back" bone's scaled picture at first (unset without one), then what
  // SetBackSize was last given.
  double BackWidth = std::numeric_limits<double>::quiet_NaN();
  double BackHeight = std::numeric_limits<double>::quiet_NaN();

  // Colours the nine-slice back (hue, saturation, brightness, contrast).
  virtual void SetColor(double hue = 0, double saturation = 0, double brightness = 0, double contrast = 0);
  // A colour table of the theme spread as the four arguments; missing values are 0.
  void SetColorTable(const std::vector<double>& table);
  // Resizes the nine-slice back (when there is one) and sets BackWidth and BackHeight.
  virtual void SetBackSize(double width, double height);
  // Sends "popup_close" with params true on the panel; removes and disposes nothing.
  void ForceClose() override;
  // Releases the back, the armature and the panel; idempotent.
  void Dispose() override;

  const std::shared_ptr<platform::display::NineSliceImage>& Scale9Back() const { return scale9; }
  const std::shared_ptr<platform::skeleton::Armature>& PanelArmature() const { return armature; }

 protected:
  std::shared_ptr<platform::skeleton::Armature> armature;
  // The "Back" picture's box in the armature's space (its top-left is the panel's origin).
  platform::display::Rectangle backBox;

 private:
  std::shared_ptr<platform::display::NineSliceImage> scale9;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
