// The base of the controls: a container with an explicit size (its bounds are that rectangle,
// whatever it holds), a style name for the theme, and a validation step that lays it out. The
// theme is applied once, at the first validation; the controls validate when their layout is
// needed and at every frame while they are on the stage.
#pragma once

#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::controls {

class Control : public display::DisplayObjectContainer {
 public:
  // The kind the theme knows the control by ("ScrollContainer", "ScrollBar").
  virtual std::string Kind() const = 0;
  std::string styleName;

  double ExplicitWidth() const { return explicitWidth; }
  double ExplicitHeight() const { return explicitHeight; }
  void SetSize(double width, double height);
  void SetWidth(double value) override;
  void SetHeight(double value) override;

  // Applies the theme the first time, then lays out what changed.
  void Validate();
  void Invalidate() { invalid = true; }
  bool IsInvalid() const { return invalid; }
  bool IsStyled() const { return styled; }

  display::Rectangle BoundsIn(const display::Matrix& toSpace) const override;

 protected:
  Control();
  // Lays the control out; called by Validate while it is invalid.
  virtual void Draw() = 0;

 private:
  double explicitWidth = 0;
  double explicitHeight = 0;
  bool invalid = true;
  bool styled = false;
};

}  // namespace platform::controls
