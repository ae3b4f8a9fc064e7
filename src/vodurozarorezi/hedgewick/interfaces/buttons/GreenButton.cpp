// The green button: its armature from the pool or the caller, the label and the backs.
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"

#include "platform/core/Dispose.h"
#include "platform/display/Image.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ButtonTitles.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

using platform::skeleton::Armature;
using themes::HedgewickTheme;

namespace {
// Runs a text button on an armature that the caller gives or the pool lends. Take chooses and
// resets the armature, then the constructor hides the bones it does not need and makes the title.
// The green back's state lives in the "Back" bone until SetWide has made wideBack, and from then
// on in wideBack. Dispose removes what the button added before a pooled armature goes back.
const std::string BACK = "Back";
const std::string TEXT = "Text";
const std::string TEXT_NO_RESIZE = "TextNoResize";
}  // namespace

// wideWide counts only together with wide: (true, true) gives the widest name, while (false, true)
// gives the plain one.
const std::string& GreenButton::ArmatureNameFor(bool wide, bool wideWide) {
  if (wide && wideWide) return ARMATURE_WIDE_WIDE;
  if (wide) return ARMATURE_WIDE;
  return ARMATURE;
}

std::shared_ptr<Armature> GreenButton::Take(const std::shared_ptr<Armature>& given, bool wide, bool wideWide) {
  if (given) return given;
  auto armature = armature::ArmaturePooler::getInstance()->GetLightArmature(assets::GlobalAsset::GlobalFactory,
                                                                            ArmatureNameFor(wide, wideWide));
  // The null goes on to the base constructor, which throws, so the constructor's body can use the
  // armature untested.
  if (!armature) return nullptr;
  // An earlier user may have greyed it or shown its red back.
  armature->Display()->SetFilter(nullptr);
  // SetWide leaves this bone hidden too, so without this line a reused armature could come with no
  // green back at all.
  ArmatureBones::Show(*armature, BACK, true);
  return armature;
}

// The parameter is not moved from, because its null state is read again for pooled after the base
// is built. It also hides the base's field of the same name, hence this-> in the body.
GreenButton::GreenButton(const std::string& buttonText, std::shared_ptr<Armature> buttonArmature, bool red,
                         bool textNoResize, bool wide, bool wideWide)
    : ArmatureButton(Take(buttonArmature, wide, wideWide), "", "", {}, !buttonArmature),
      text(buttonText),
      pooled(!buttonArmature) {
  Armature& armature = *this->buttonArmature;
  if (red) ArmatureBones::Show(armature, BACK, false);
  std::string textBone = TEXT;
  // The label sits on one of two bones and the other is hidden. An armature may lack
  // "TextNoResize", so the second branch looks for it first.
  if (textNoResize) {
    textBone = TEXT_NO_RESIZE;
    ArmatureBones::Show(armature, TEXT, false);
  } else if (armature.GetBone(TEXT_NO_RESIZE)) {
    ArmatureBones::Show(armature, TEXT_NO_RESIZE, false);
  }
  if (wideWide) SetWide();
  title = std::make_shared<utils::BoneTitle>(armature.GetBone(textBone), text, HedgewickTheme::GreenButtonMainText);
  title->AddFakeShadow(2, 2, 0, 1);
  armature.UpdatePose();
}

GreenButton::~GreenButton() = default;

void GreenButton::UpdateText(const std::string& newText, bool updateShadowDistance) {
  text = newText;
  if (title) title->UpdateText(newText, updateShadowDistance);
}

bool GreenButton::Active() const {
  if (!buttonArmature) return false;
  // wideBack is asked first because SetWide hides the bone, which would report false even while
  // the green copy shows.
  if (wideBack) return wideBack->visible;
  return ArmatureBones::IsShown(*buttonArmature, BACK);
}

void GreenButton::SetActive(bool value) {
  if (!buttonArmature) return;
  if (wideBack) {
    wideBack->visible = value;
  } else {
    ArmatureBones::Show(*buttonArmature, BACK, value);
  }
}

void GreenButton::Disable() {
  // The whole display is coloured, label and backs together; Take clears the filter before a
  // pooled armature serves another button.
  if (buttonArmature) utils::ColorizeObject::Colorize(*buttonArmature->Display(), 0, -0.95, 0.1, 0);
}

void GreenButton::SetWide() {
  // A second call would lay another copy over the first, so an existing wideBack ends it here.
  if (!buttonArmature || wideBack) return;
  auto bone = buttonArmature->GetBone(BACK);
  auto image = bone ? std::dynamic_pointer_cast<platform::display::Image>(bone->Display()) : nullptr;
  // If the back is not a plain image nothing changes, and Active and SetActive go on using the
  // bone.
  if (!image) return;
  const auto& texture = image->GetTexture();
  const double tw = texture->Width();
  const double th = texture->Height();
  // The stretching centre is the middle 80% each way: a 200 by 60 texture gets a centre of 160 by
  // 48 starting at (20, 6), which leaves corners of 20 by 6.
  wideBack = std::make_shared<platform::display::NineSliceImage>(
      texture, platform::display::Rectangle{tw / 10, th / 10, tw * 0.8, th * 0.8}, 1);
  const auto box = utils::BoneTitle::BoxOfBone(*bone);
  wideBack->SetSize(box.width, box.height);
  wideBack->x = box.x;
  wideBack->y = box.y;
  // In the back's own place, so that the red back beneath stays beneath.
  if (auto* container = image->Parent()) container->AddChildAt(wideBack, container->GetChildIndex(image.get()));
  // The picture itself stays whole for the pool's next user; only this button hides it.
  ArmatureBones::Show(*buttonArmature, BACK, false);
}

void GreenButton::Dispose() {
  if (IsDisposed()) return;
  // The copy was added inside the armature, so it must leave before the pool gets the armature
  // back, or the next user would find it there.
  platform::core::DetachAndDispose(wideBack);
  ButtonTitles::Release(title);
  if (pooled && buttonArmature) {
    // Off its parent and off the clock first, so that the armature is neither drawn nor advanced
    // while it waits in the pool.
    buttonArmature->Display()->RemoveFromParent();
    armature::AnimationClock::Current().Remove(buttonArmature.get());
    armature::ArmaturePooler::getInstance()->SetLightArmature(buttonArmature);
  }
  ArmatureButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
