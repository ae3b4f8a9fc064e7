// A panel with a stretchable frame (the nine-slice back with borders of a quarter of the picture),
// a close button on its "Close" bone and a content area on "PanelInnerPlaceHolder". The frame is
// sized around the content; the content area is centred in the frame, keeping the offset from
// the frame's centre that the art gives the placeholder.
#pragma once

#include <memory>
#include <string>

#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/BasePanel.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

class FormattedBasePanel : public BasePanel {
 public:
  FormattedBasePanel(const std::string& pageName, std::shared_ptr<platform::skeleton::Armature> armature,
                     int addChildAt = 0);
  ~FormattedBasePanel() override;

  // The close path of every panel: removal through the pop-up manager with the closing
  // animation, then "popup_close" with params false on the panel, then Dispose. A panel that is
  // no longer on the stack is left alone.
  virtual void Close();
  void Dispose() override;

  // The content area in the armature's space, as last sized.
  const platform::display::Rectangle& InnerRect() const { return innerRect; }
  const std::shared_ptr<::vodurozarorezi::buttons::BaseButton>& CloseButton() const { return closeButton; }

 protected:
  // Frame of (width + widthPadding) x (height + heightPadding) around content of width x height;
  // the close button sits closeButtonPadding right of the frame's right edge less half its width.
  virtual void SetFormattedSize(double width, double height, double widthPadding, double heightPadding,
                                double closeButtonPadding = 0, utils::BoneTitle* title = nullptr);
  // Fits content into the content area, centred: contentRect (in the content's own space) is
  // the part that must fill it, as a rule the content's "Back" box. The placeholder is hidden.
  void AddContent(const std::shared_ptr<platform::display::DisplayObject>& content,
                  const platform::display::Rectangle& contentRect);

  platform::display::Rectangle innerRect;

 private:
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> closeButton;
  platform::display::Point innerOffset;  // the placeholder's centre less the back's, in the art
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
