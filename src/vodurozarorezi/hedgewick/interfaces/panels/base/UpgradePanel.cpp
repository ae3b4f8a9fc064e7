// The titled frame and its star badge.
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"

#include <algorithm>

#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

using themes::HedgewickTheme;

namespace {
// Puts a title and an optional star badge on the formatted frame and lays the two out as one row.
// SetStar builds the badge on its first successful call and afterwards only changes its text;
// HideStar hides it without releasing it. SetSize gives the title its width and then calls
// SetStarPosition, which places both according to StarShown. SetStar and HideStar do not lay out
// the row themselves, so SetStarPosition has to run after them. The badge's armature stays on the
// shared animation clock until Dispose.
std::shared_ptr<platform::skeleton::Armature> Build(const std::string& name) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  return factory ? factory->BuildLightArmature(name) : nullptr;
}
}  // namespace

UpgradePanel::UpgradePanel(const std::string& title, const std::string& pageName)
    : FormattedBasePanel(pageName, Build(ARMATURE), 0) {
  if (!armature) return;
  if (auto placeholder = armature->GetBone("TitlePlaceHolder"))
    titleBone = std::make_unique<utils::BoneTitle>(placeholder, title, HedgewickTheme::PanelTitleTextFormat);
  if (auto star = armature->GetBone("Star")) {
    star->visible = false;
    star->InvalidUpdate();
    armature->UpdatePose();
    // Remembers the place the art gives the star, which SetStarPosition restores while no star is
    // shown.
    if (auto display = star->Display()) starHome = {display->x, display->y};
  }
}

UpgradePanel::~UpgradePanel() = default;

// Both flags count, because the bone and the number on it are switched separately.
bool UpgradePanel::StarShown() const {
  if (!starBone || !armature) return false;
  auto star = armature->GetBone("Star");
  return star && star->visible && starBone->Visible();
}

void UpgradePanel::HideStar() {
  if (!starBone || !armature) return;
  if (auto star = armature->GetBone("Star")) {
    star->visible = false;
    star->InvalidUpdate();
    armature->UpdatePose();
  }
  starBone->SetVisible(false);
}

void UpgradePanel::SetStar(const std::string& num) {
  if (!armature) return;
  auto star = armature->GetBone("Star");
  if (!star) return;
  if (!starBone) {
    auto* child = star->ChildArmature();
    // These early returns leave starBone null, so StarShown stays false and the next SetStar tries
    // again.
    if (!child) return;
    // Turns the bare pointer into a share of ownership, which the clock call and Dispose use
    // later.
    starArmature = child->shared_from_this();
    auto textBone = starArmature->GetBone("Text");
    if (!textBone) return;
    // The number sits on the "Text" bone of the badge, or of the armature that bone shows.
    if (auto* nested = textBone->ChildArmature())
      if (auto inner = nested->GetBone("Text")) textBone = inner;
    starBone = std::make_unique<utils::BoneTitle>(textBone, num, HedgewickTheme::AttributePointsTextFormat);
    starBone->AddFakeShadow(2, 2, 0xFAE900);
    starArmature->GetAnimation().GotoAndPlay("Star");
    // GotoAndPlay only starts the animation; the clock is what advances it.
    armature::AnimationClock::Current().Add(starArmature);
  } else {
    starBone->UpdateText(num);
  }
  star->visible = true;
  star->InvalidUpdate();
  armature->UpdatePose();
  starBone->SetVisible(true);
}

// Repeats the title rule of SetFormattedSize for the current BackWidth: a left margin of 80 in a
// 600 wide frame leaves 440.
void UpgradePanel::SetPanelTitleSize() {
  if (titleBone && titleBone->Text())
    titleBone->Text()->SetWidth(std::max(0.0, BackWidth - 2 * (titleBone->BoneRect().x - backBox.x)));
}

void UpgradePanel::HideBottomControls() {}

void UpgradePanel::SetSize(double width, double height) {
  // Content of 600 x 400 gives a frame of 663 x 540, and the -25 pulls the close button inwards.
  // Passing the title sets its width before SetStarPosition measures the text.
  SetFormattedSize(width, height, 63, 140, -25, titleBone.get());
  SetStarPosition();
}

void UpgradePanel::SetStarPosition() {
  if (!armature || !titleBone) return;
  auto star = armature->GetBone("Star");
  auto starDisplay = star ? star->Display() : nullptr;
  const auto& sprite = titleBone->TextSprite();
  if (StarShown() && starDisplay) {
    // The title moves left by the star's width to make room. With the title at x 100 and a 40 wide
    // star, the sprite goes to 60; text bounds of x 50 and width 200 then end at 310.
    sprite->x = titleBone->BoneRect().x - starDisplay->Width();
    const auto bounds = titleBone->Text()->TextBounds();
    // Half the star's width is added because its display is placed by its centre: here 310 +
    // STAR_GAP + 20.
    starDisplay->x = sprite->x + bounds.x + bounds.width + STAR_GAP + starDisplay->Width() / 2;
  } else {
    sprite->x = titleBone->BoneRect().x;
    if (starDisplay) {
      starDisplay->x = starHome.x;
      starDisplay->y = starHome.y;
    }
  }
}

void UpgradePanel::Dispose() {
  if (IsDisposed()) return;
  // Taken off the clock first, so that it stops advancing a badge that is about to be released.
  if (starArmature) armature::AnimationClock::Current().Remove(starArmature.get());
  starArmature.reset();
  if (titleBone) titleBone->Dispose();
  if (starBone) starBone->Dispose();
  FormattedBasePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
