// Measuring a panel, its nine-slice back, forced close and release.
#include "vodurozarorezi/hedgewick/interfaces/panels/base/BasePanel.h"

#include <algorithm>

#include "platform/core/Dispose.h"
#include "platform/display/Image.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/utils/BoneTitle.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

using platform::display::Rectangle;

// Measures an armature by its "Back" bone and sets the coordinates the derived panels build on.
// backBox holds the back's box in armature space and the armature's display is shifted by the
// negated corner of that box, so the two must change together. The constructor sets up both and
// may put a nine-slice copy into the armature's display; SetBackSize later resizes that copy and
// moves the shift along. ForceClose only announces a close, while Dispose does the teardown.
// Adding the armature's display to the panel is left to the derived class.
BasePanel::BasePanel(const std::string& pageName, std::shared_ptr<platform::skeleton::Armature> panelArmature,
                     bool scale9Back, double scale9BorderScale, double scale9TextureScale, int addChildAt)
    : armature(std::move(panelArmature)) {
  analytics::Analytics::AddPageView(pageName);
  if (!armature) return;
  armature->UpdatePose();
  auto back = armature->GetBone("Back");
  // Without a "Back" bone the panel keeps its NaN size and gets no nine-slice.
  if (!back) return;
  backBox = utils::BoneTitle::BoxOfBone(*back);
  BackWidth = backBox.width;
  BackHeight = backBox.height;
  armature->Display()->x = -backBox.x;
  armature->Display()->y = -backBox.y;
  if (!scale9Back) return;
  auto picture = std::dynamic_pointer_cast<platform::display::Image>(back->Display());
  if (!picture || !picture->GetTexture() || scale9BorderScale <= 0) return;
  const auto& texture = picture->GetTexture();
  const double tw = texture->Width(), th = texture->Height();
  // The divisor sets the fixed border: a 200 wide texture with 4 gives borders of 50 and a
  // stretchable middle of 100. A divisor of 2 would leave the middle no width.
  const double bw = tw / scale9BorderScale, bh = th / scale9BorderScale;
  scale9 = std::make_shared<platform::display::NineSliceImage>(texture, Rectangle{bw, bh, tw - 2 * bw, th - 2 * bh},
                                                               scale9TextureScale);
  scale9->SetSize(BackWidth, BackHeight);
  scale9->x = backBox.x;
  scale9->y = backBox.y;
  scale9->touchable = false;
  const auto& container = armature->Display();
  // Clamped, so an index beyond the last child appends the copy on top.
  container->AddChildAt(scale9, std::clamp(addChildAt, 0, container->NumChildren()));
  // Only the stretchable copy shows.
  picture->alpha = 0;
  picture->touchable = false;
}

BasePanel::~BasePanel() = default;

void BasePanel::SetColor(double hue, double saturation, double brightness, double contrast) {
  if (scale9) utils::ColorizeObject::Colorize(*scale9, hue, saturation, brightness, contrast);
}

void BasePanel::SetColorTable(const std::vector<double>& table) {
  auto at = [&table](std::size_t i) { return i < table.size() ? table[i] : 0.0; };
  SetColor(at(0), at(1), at(2), at(3));
}

// The back keeps its top edge and its horizontal centre, where the art lays out what lies over
// the frame (title ribbon, badge); the panel's origin follows its top-left corner.
void BasePanel::SetBackSize(double width, double height) {
  if (armature) {
    // A back at x 10 and 200 wide has its centre at 110; widened to 300 it starts at -40, and the
    // display moves to x 40.
    const double centre = backBox.x + backBox.width / 2;
    backBox = {centre - width / 2, backBox.y, width, height};
    if (armature) armature->Display()->x = -backBox.x;
  }
  if (scale9) {
    scale9->SetSize(width, height);
    scale9->x = backBox.x;
  }
  BackWidth = width;
  BackHeight = height;
}

void BasePanel::ForceClose() {
  // The true sets a forced close apart from FormattedBasePanel::Close, which sends false.
  events::PopUpEvent closed(events::PopUpEvent::POPUP_CLOSE, true);
  DispatchEvent(closed);
}

void BasePanel::Dispose() {
  // The overrides above test the same flag before calling down, so it must stay unset until
  // Sprite::Dispose at the end.
  if (IsDisposed()) return;
  // The copy is a child of the armature's display, so it comes off before the armature is
  // released.
  platform::core::DetachAndDispose(scale9);
  armature::ArmatureRelease::Release(armature);
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
