// How one pop-up is shown: the shared shade and its alpha, a private shade, scaling to the
// screen with a ratio and a margin, centring, the layout size, closing on a tap on a shade, and
// the opening and closing animation. One instance per AddPopUp.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Quad.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/popups/PopUpAnimationType.h"

namespace vodurozarorezi::popups {

class PopUpOptions {
 public:
  PopUpOptions();

  bool ResizeToScreen = true;
  bool CenterToScreen = true;
  double ResizeScaleRatio = 2;
  double Padding;  // 10 x the device scale when made
  bool Modal = true;
  double ModalAlpha = 0.5;
  bool PrivateModeal = false;
  double PrivateModealAlpha = 0.5;
  // Set by the manager: the private shade and its tap handling.
  std::shared_ptr<buttons::BaseButton> privateModalButton;
  std::shared_ptr<platform::display::Quad> privateModalObject;
  bool ModalCloseOnTap = false;
  std::function<void()> CallOnFinish;
  double Height = 0;  // the layout size, used only when both are above 0
  double Width = 0;
  double RealHeight = 0;  // when not 0: the height the scale rule fits instead of Height
  std::string AnimationType = PopUpAnimationType::ANIMATION_SCALEUP;

  // The device scale (ScaleRatio's Scale) that padding and the scale rule use; a set value
  // replaces it (a device profile chosen in code).
  static double DeviceScale();
  static void SetDeviceScale(std::optional<double> value);
};

}  // namespace vodurozarorezi::popups
