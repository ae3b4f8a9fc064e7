// Building, showing and releasing a message box.
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"

#include <algorithm>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

using armature::ArmatureUtils;
using platform::display::Rectangle;
using themes::HedgewickTheme;

namespace {

// Puts the object over a placeholder bone of a full armature, directly below the placeholder's
// display, scaled to fit inside the placeholder's picture and centred on it by the object's own
// bounds (so that objects drawn around their origin land where objects drawn from their corner
// do); the placeholder bone is removed.
void FitAtPlaceHolder(const std::shared_ptr<platform::display::DisplayObject>& object,
                      platform::skeleton::Armature& owner, platform::skeleton::Bone& bone) {
  // Copied before the bone goes, as the placement below still needs it.
  const Rectangle r = utils::BoneTitle::BoxOfBone(bone);
  const auto& container = owner.Display();
  auto placeholder = bone.Display();
  const int index = placeholder ? container->GetChildIndex(placeholder.get()) : -1;
  if (index >= 0)
    container->AddChildAt(object, index);
  else
    container->AddChild(object);
  object->scaleX = object->scaleY = 1;
  const Rectangle own = object->GetBounds(object.get());
  double scale = 1;
  // The smaller ratio wins: a 200 x 50 object on a 120 x 60 placeholder takes min(0.6, 1.2) = 0.6
  // and shows as 120 x 30. Smaller objects are enlarged by the same rule, and empty bounds keep
  // scale 1.
  if (own.width > 0 && own.height > 0) scale = std::min(r.width / own.width, r.height / own.height);
  object->scaleX = object->scaleY = scale;
  // An object 200 wide drawn around its origin has its own centre at 0, so its origin lands on the
  // placeholder's centre. Drawn from its corner, its centre is at 100, and at scale 0.6 the origin
  // lands 60 further left.
  object->x = r.x + r.width / 2 - (own.x + own.width / 2) * scale;
  object->y = r.y + r.height / 2 - (own.y + own.height / 2) * scale;
  // Last, because both the box and the child index are read from this bone.
  owner.RemoveBone(&bone);
}

}  // namespace

std::string MessageBox::IconRegion(int iconType) {
  switch (iconType) {
    case ICON_TYPE_COINS: return "Icons/GoldExchange2";
    case ICON_TYPE_INTERNET: return "Icons/Internet";
    case ICON_TYPE_GEMS: return "Icons/InAppItem4";
    case ICON_TYPE_BRO_QUIT: return "Icons/Speed";
    // BuildContent tells the two empty cases apart: ICON_TYPE_NULL hides the icon bone and shifts
    // the text, while an unknown type leaves both as the art has them.
    default: return "";
  }
}

MessageBox::MessageBox(const std::string& message, int iconType,
                       std::shared_ptr<::vodurozarorezi::buttons::BaseButton> leftButton,
                       std::shared_ptr<::vodurozarorezi::buttons::BaseButton> rightButton,
                       std::optional<std::vector<double>> borderColor, std::uint32_t backColor)
    : InfoPanel("MessageBox"), left(std::move(leftButton)), right(std::move(rightButton)) {
  // Comes before the button code, which looks up its bones in the content built here.
  BuildContent(message, iconType, left || right);
  if (content) {
    auto leftBone = content->GetBone("LeftButton");
    auto rightBone = content->GetBone("RightButton");
    if (left && right && leftBone && rightBone) {
      FitAtPlaceHolder(left, *content, *leftBone);
      FitAtPlaceHolder(right, *content, *rightBone);
    } else {
      // In a box without buttons the placeholders are removed, or their art would show under the
      // text.
      if (leftBone) content->RemoveBone(leftBone.get());
      if (rightBone) content->RemoveBone(rightBone.get());
    }
  }
  // Only a missing table selects the red theme; an empty one counts as given and colours with four
  // zeros.
  SetColorTable(borderColor ? *borderColor : HedgewickTheme::InfoPanel_Red);
  // As 0 stands for no tint, pure black cannot be asked for here.
  if (backColor > 0) ChangeBackColor(backColor);
}

MessageBox::~MessageBox() = default;

// Measures the bones of a fresh content armature, replaces or hides its icon, places the text,
// then sizes the frame from the content's "Back". Without a factory or armature it returns early,
// leaving content null and the frame at its original size.
void MessageBox::BuildContent(const std::string& message, int iconType, bool withButtons) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  content = factory ? factory->BuildArmature(ARMATURE) : nullptr;
  if (!content) return;
  content->UpdatePose();
  auto textBone = content->GetBone("Text");
  auto iconBone = content->GetBone("Icon");
  Rectangle textRect = textBone ? utils::BoneTitle::BoxOfBone(*textBone) : Rectangle{};
  if (iconBone) {
    // The text box is shifted, not widened: at x 150 and 300 wide beside a 100 wide icon, it moves
    // to x 50 and stays 300 wide.
    if (iconType == ICON_TYPE_NULL) {
      // The text takes the icon's room on the left.
      textRect.x -= ArmatureUtils::GetRectFromBone(*iconBone).width;
      iconBone->visible = false;
      iconBone->InvalidUpdate();
      content->UpdatePose();
    } else if (const std::string region = IconRegion(iconType); !region.empty()) {
      iconImage = factory->GetTextureDisplay(region);
      if (iconImage) FitAtPlaceHolder(iconImage, *content, *iconBone);
    }
  }
  // Half its height up makes room for the buttons: a box at y 40 and 120 high moves to y -20.
  if (withButtons) textRect.y -= textRect.height / 2;
  if (textBone)
    messageText =
        std::make_unique<utils::BoneTitle>(textBone, message, HedgewickTheme::UiBlackCenterTextFormat, false, textRect);
  auto back = content->GetBone("Back");
  // Without a "Back" bone the bounds of the whole content serve as the measure.
  const Rectangle backRect = back ? utils::BoneTitle::BoxOfBone(*back) : content->Display()->GetBounds(nullptr);
  // Must precede AddContent, which fits into the innerRect set here. Both get the same rectangle
  // size, so the content keeps scale 1. The call is virtual, but during construction an override
  // in a class derived from MessageBox is not reached.
  SetSize(backRect.width, backRect.height);
  AddContent(content->Display(), backRect);
  // The bone has served as the measure; the frame's own inner back now lies behind the content.
  if (back) content->RemoveBone(back.get());
}

// The returned box can take listeners. When it is left through its close button, Close disposes
// it, so the caller need not.
std::shared_ptr<MessageBox> MessageBox::Show(const std::string& message, int iconType, double factor) {
  auto box = std::make_shared<MessageBox>(message, iconType);
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->ResizeScaleRatio *= factor;
  popups::PopUpManager::AddPopUp(box, options);
  return box;
}

// Works from the inside out: the buttons leave before the content that holds them is disposed,
// then text, icon and content go, and the frame follows in InfoPanel::Dispose.
void MessageBox::Dispose() {
  if (IsDisposed()) return;
  // The buttons are their creator's to release.
  if (left) left->RemoveFromParent();
  if (right) right->RemoveFromParent();
  left.reset();
  right.reset();
  if (messageText) messageText->Dispose();
  platform::core::DetachAndDispose(iconImage);
  if (content) {
    // This display sits inside the frame armature's display, so it is detached before the frame is
    // released.
    content->Display()->RemoveFromParent();
    content->Dispose();
    content.reset();
  }
  RemoveFromParent();
  InfoPanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
