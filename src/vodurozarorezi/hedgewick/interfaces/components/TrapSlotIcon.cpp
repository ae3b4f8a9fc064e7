// The trap slot's states, its picture and its taps.
#include "vodurozarorezi/hedgewick/interfaces/components/TrapSlotIcon.h"

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

namespace {
// Shows a trap slot as locked, empty, filled or disabled, and reports taps with the icon itself as
// the event's argument. UpdateTrapDisplay rebuilds the whole state on each call: it clears the old
// title and picture, then sets icons, glow and picture for the new one. The picture comes from the
// global factory's atlas and takes its place from the "BackIcon" bone. A glowing armature is
// registered with the shared animation clock, so Release must take it off again.
const std::string GLOW_ANIMATION = "glow";

// A missing bone, or one whose display is not an image, is passed over.
void Smooth(platform::skeleton::Armature& armature, const char* boneName) {
  auto bone = armature.GetBone(boneName);
  if (auto image = bone ? std::dynamic_pointer_cast<platform::display::Image>(bone->Display()) : nullptr)
    image->smoothing = platform::display::TextureSmoothing::Trilinear;
}

// Goes from asset id to name to the atlas texture "TrapIcons/Small/" plus the name. A gap at any
// step is traced and gives null, and the slot then appears without a picture.
std::shared_ptr<platform::display::Image> SmallTrapPicture(std::uint32_t assetId) {
  auto name = info::AssetTypeList::GetAssetByName(assetId);
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  auto atlas = factory ? factory->GetTextureAtlas("texture") : nullptr;
  auto texture = name && atlas ? atlas->GetTexture("TrapIcons/Small/" + *name) : nullptr;
  if (!texture) {
    platform::core::Trace("components: no small trap picture for " + std::to_string(assetId));
    return nullptr;
  }
  return std::make_shared<platform::display::Image>(texture);
}
}  // namespace

TrapSlotIcon::TrapSlotIcon(std::shared_ptr<platform::skeleton::Armature> trapSlotArmature, std::int32_t id)
    : slotId(id), armature(std::move(trapSlotArmature)) {
  if (!armature) return;
  // This bone stays hidden and only marks where the trap picture goes.
  Show("BackIcon", false);
  button = std::make_shared<vodurozarorezi::buttons::BaseButton>(armature->Display(), false);
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) {
    // Checked at the tap, because the button keeps its listener while the slot is disabled.
    if (disabled || IsDisposed()) return;
    // Needs the icon to be owned by a shared_ptr, which holds by the time of a tap but not yet in
    // the constructor. The reference also keeps the icon alive while listeners run.
    auto self = std::static_pointer_cast<TrapSlotIcon>(shared_from_this());
    events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED, self);
    DispatchEvent(tapped);
  });
}

TrapSlotIcon::~TrapSlotIcon() { Release(); }

void TrapSlotIcon::Show(const char* bone, bool visible) {
  if (armature) buttons::ArmatureBones::Show(*armature, bone, visible);
}

void TrapSlotIcon::ReleasePicture() { platform::core::DetachAndDispose(trapPicture); }

void TrapSlotIcon::UpdateTrapDisplay(bool isLocked, bool glow, bool displayUnlockIcon, std::uint32_t displayTrapAssetId,
                                     bool isDisabled) {
  if (!armature || IsDisposed()) return;
  auto& clock = armature::AnimationClock::Current();
  Show("UpgradingText", false);
  platform::core::DisposeAndReset(upgradingTitle);
  trapId = displayTrapAssetId;
  locked = isLocked;
  Smooth(*armature, "IconLocked");
  Smooth(*armature, "Glow");
  // Tests the previous glow state, so it must come before glowing is overwritten below.
  if (glowing && !glow) clock.Remove(armature.get());
  // Runs ahead of the early returns, so a slot that becomes locked or empty does not keep its old
  // trap picture.
  ReleasePicture();
  glowing = glow;
  if (locked) {
    Show("IconUnlocked", false);
    Show("IconLocked", true);
    Show("Glow", glow);
    if (glow) {
      clock.Add(armature);
      armature->GetAnimation().GotoAndPlay(GLOW_ANIMATION);
    }
    // A locked slot remembers trapId but shows no picture, and isDisabled is not looked at.
    return;
  }
  Show("Glow", glow);
  Show("IconUnlocked", displayUnlockIcon);
  Show("IconLocked", false);
  // Asset id 0 stands for an empty slot: the icons are set, but there is nothing to draw or
  // disable.
  if (displayTrapAssetId == 0) return;
  trapPicture = SmallTrapPicture(displayTrapAssetId);
  auto placeholder = armature->GetBone("BackIcon");
  if (trapPicture && placeholder) {
    buttons::ArmatureBones::PlaceCentered(trapPicture, *placeholder, false);
  }
  if (!isDisabled) return;
  // Blocks taps even when the picture could not be found; the tint needs a picture, the upgrading
  // title does not.
  disabled = true;
  if (trapPicture) utils::ColorizeObject::Colorize(*trapPicture, 0, -0.95, 0.1, 0);
  upgradingTitle = std::make_shared<utils::BoneTitle>(armature->GetBone("UpgradingText"),
                                                      WidgetText::Get("UpgradingWidget.Title.Short"),
                                                      themes::HedgewickTheme::UiWhiteCenterShadowTextFormat);
  armature->UpdatePose();
}

void TrapSlotIcon::Release() {
  // The clock is asked to drop the armature by its address, so this must happen while the pointer
  // is still held.
  if (armature && glowing) armature::AnimationClock::Current().Remove(armature.get());
  glowing = false;
  ReleasePicture();
  platform::core::DisposeAndReset(upgradingTitle);
  if (button) {
    button->RemoveAllEventListeners();
    button->Dispose();
    button.reset();
  }
  // The armature is let go without being disposed here. Once it is null, UpdateTrapDisplay and
  // Show do nothing, and a second Release finds nothing left to free.
  armature.reset();
}

void TrapSlotIcon::Dispose() {
  if (IsDisposed()) return;
  Release();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
