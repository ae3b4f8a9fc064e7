// The attribute row's texts and icon.
#include "vodurozarorezi/hedgewick/interfaces/components/AttributeWidget.h"

#include <cmath>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

using themes::HedgewickTheme;

// Fills one attribute row from plain numbers. CurrentText and GainText turn the values into texts
// without needing a row, and the constructor puts those texts and the icon on the armature's
// bones. Release serves both Dispose and the destructor and clears what it lets go, so it may run
// twice. A zero value reads as not available even for a cooldown, since that test comes first;
// 2500 ms becomes 2.5 before it enters the seconds text.
std::string AttributeWidget::CurrentText(double currentPoints, bool valueAsSeconds) {
  if (currentPoints == 0) return WidgetText::Get("Attributes.NA");
  if (valueAsSeconds) return WidgetText::Get("Attributes.Cooldown.Text", WidgetText::Number(currentPoints / 1000));
  return WidgetText::Number(currentPoints);
}

// The gain with its own sign: a stat that falls shows "-", one that rises "+" (a cooldown that
// falls is the usual gain of a trap level).
std::string AttributeWidget::GainText(double newPoints, bool valueAsSeconds) {
  // The sign is taken before fabs drops it, so the number that follows never brings a second one.
  // Zero would get "+", but the constructor asks for no gain text then.
  const std::string sign = newPoints < 0 ? "-" : "+";
  // Only gains in seconds are rounded, to one decimal: -1240 ms gives -1.24, then "-" and 1.2.
  if (valueAsSeconds) return sign + WidgetText::Number(utils::Utils::roundWithDecimals(std::fabs(newPoints / 1000), 1));
  return sign + WidgetText::Number(std::fabs(newPoints));
}

AttributeWidget::AttributeWidget(std::shared_ptr<platform::skeleton::Armature> rowArmature,
                                 std::shared_ptr<platform::display::DisplayObject> iconImage,
                                 const std::string& titleText, double currentPoints, double newPoints,
                                 bool valueAsSeconds)
    : armature(std::move(rowArmature)), icon(std::move(iconImage)) {
  // Without an armature the row stays empty and its titles null, though the icon is still held and
  // released.
  if (!armature) return;
  if (auto bone = armature->GetBone("Icon"); bone && icon) {
    buttons::ArmatureBones::PlaceCentered(icon, *bone, true);
  }
  title = std::make_shared<utils::BoneTitle>(armature->GetBone("Title"), titleText,
                                             HedgewickTheme::UiBlackCenterTextFormat);
  currentTitle =
      std::make_shared<utils::BoneTitle>(armature->GetBone("CurrentPoints"), CurrentText(currentPoints, valueAsSeconds),
                                         HedgewickTheme::AttributePointsTextFormat);
  currentTitle->AddFakeShadow(2, 2, 0xFAE900, 1);
  // With no gain newTitle stays null, and the bone is hidden so that its placeholder does not
  // show.
  if (newPoints != 0) {
    newTitle = std::make_shared<utils::BoneTitle>(armature->GetBone("NewPoints"), GainText(newPoints, valueAsSeconds),
                                                  HedgewickTheme::AttributeExtraPointsTextFormat);
    newTitle->AddFakeShadow();
  } else {
    buttons::ArmatureBones::Show(*armature, "NewPoints", false);
  }
  armature->UpdatePose();
}

AttributeWidget::~AttributeWidget() { Release(); }

void AttributeWidget::Release() {
  platform::core::DetachAndDispose(icon);
  // The loop goes over the addresses of the fields, so reset clears the fields themselves and not
  // copies. newTitle may be null and is then skipped.
  for (auto* t : {&title, &currentTitle, &newTitle}) {
    if (*t) (*t)->Dispose();
    t->reset();
  }
  // The armature goes last, because the icon and the titles sit on its bones.
  armature::ArmatureRelease::Release(armature);
}

void AttributeWidget::Dispose() {
  if (IsDisposed()) return;
  Release();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
