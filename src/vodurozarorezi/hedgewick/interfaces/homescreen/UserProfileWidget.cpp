// The player's card.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/UserProfileWidget.h"

#include <algorithm>

#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

// Goes through Update(), so the first fill and later refreshes share one path.
UserProfileWidget::UserProfileWidget(const std::shared_ptr<users::UserInfo>& userInfo,
                                     std::shared_ptr<platform::skeleton::Armature> widgetArmature,
                                     std::shared_ptr<platform::display::DisplayObjectContainer> layer)
    : armature(std::move(widgetArmature)), textLayer(std::move(layer)) {
  Update(userInfo);
}

UserProfileWidget::~UserProfileWidget() { Dispose(); }

// Maps experience linearly onto the level's span. If a level ran from 100 to 300, 150 experience
// would give (150 - 100) / 200 = 0.25.
double UserProfileWidget::BarFraction(double experience, std::int32_t level) {
  // Level 0 stands for experience past the table's last entry: the bar is full.
  if (level <= 0) return 1;
  const double lo = info::InfoManager::GetCurrentXpLevel(level);
  const double hi = info::InfoManager::GetNextXpLevel(level);
  // Prevents a division by zero when both bounds are equal; written as a negation so that a NaN
  // bound also ends here.
  if (!(hi > lo)) return 1;
  // Experience below the level's start is lifted to it and gives 0; the clamp holds anything past
  // the end at 1.
  return std::clamp((std::max(experience, lo) - lo) / (hi - lo), 0.0, 1.0);
}

// A null user leaves the card as it is. The avatar is rebuilt on each call, while the titles are
// created once and then only get new text, so a refresh does not hide titles that Place() has
// already shown.
void UserProfileWidget::Update(const std::shared_ptr<users::UserInfo>& userInfo) {
  if (disposed || !armature || !userInfo) return;
  if (avatar) {
    avatar->Dispose();
    avatar.reset();
  }
  if (auto bone = armature->GetBone("Avatar")) {
    avatar = std::make_shared<components::Avatar>(userInfo);
    armature::ArmatureUtils::AddObjectAtPlaceHolder(avatar, *bone, armature::ArmatureUtils::FIT_CENTER_MAX_MASK, false);
  }
  if (!nameTitle) {
    nameTitle = std::make_unique<utils::BoneTitle>(armature->GetBone("Name"), userInfo->Name,
                                                   themes::HedgewickTheme::UserProfileWidgetTextFormat, false,
                                                   std::nullopt, textLayer);
    nameTitle->SetVisible(false);
  } else {
    nameTitle->UpdateText(userInfo->Name);
  }
  // Runs before the level title is created, because it moves the "Lvl" bone whose child carries
  // that title.
  PlaceBar(userInfo->Lvl);
  if (!levelTitle) {
    levelTitle = std::make_unique<utils::BoneTitle>(
        parts::ChildBone(armature->GetBone("Lvl"), "Text"), std::to_string(userInfo->Lvl),
        themes::HedgewickTheme::UserProfileWidgetTextFormat, false, std::nullopt, textLayer);
    levelTitle->SetVisible(false);
  } else {
    levelTitle->UpdateText(std::to_string(userInfo->Lvl));
  }
}

// Scales the bar to the experience share, then moves the level marker to the bar's end.
void UserProfileWidget::PlaceBar(std::int32_t level) {
  auto back = armature->GetBone("ProgressBarBack");
  auto bar = armature->GetBone("ProgressBar");
  if (!back || !bar || !back->Display() || !bar->Display()) return;
  armature->UpdatePose();
  // Measured once, with -1 meaning not yet measured: later calls find the bar already rescaled.
  // Dividing by the current scale gives the width at scale 1, so a bar 80 wide at scale 0.5 has a
  // natural width of 160.
  if (barFullWidth < 0) {
    barFullWidth = armature::ArmatureUtils::GetRectFromBone(*back).width;
    const double scale = bar->offset.scaleX;
    barNaturalWidth = scale != 0 ? armature::ArmatureUtils::GetRectFromBone(*bar).width / scale : 0;
  }
  double experience = 0;
  // Without a save or its upgrade data the experience counts as 0.
  if (const auto& save = HomescreenServices::Current().Save)
    if (auto s = save(); s && s->PlayerUpgrade) experience = s->PlayerUpgrade->Experience;
  // Stored before the early return below, so BarFractionShown() has the value even if the bar
  // cannot be scaled.
  fraction = BarFraction(experience, level);
  if (barNaturalWidth <= 0) return;
  // The bar's picture hangs from its left edge, so a narrower bar keeps its start; a scale of 0
  // would leave the bone without an inverse.
  bar->offset.scaleX = std::max(fraction, 0.0001) * barFullWidth / barNaturalWidth;
  bar->InvalidUpdate();
  armature->UpdatePose();
  // Read after the pose update, so the rectangle has the bar's new size.
  const auto shown = armature::ArmatureUtils::GetRectFromBone(*bar);
  if (auto lvl = armature->GetBone("Lvl")) {
    // Adds the distance between target and current position, so repeated calls do not pile up.
    // With the bar starting at 20, a full width of 200 and a fraction of 0.5 the target is 120; a
    // marker at 70 gets 50 added.
    lvl->offset.x += shown.x + fraction * barFullWidth - lvl->global.x;
    lvl->offset.y += shown.y + shown.height / 2 - lvl->global.y;
    lvl->InvalidUpdate();
    armature->UpdatePose();
  }
}

// Shows the titles only after positioning them; a title that was never created or is already
// released is skipped.
void UserProfileWidget::Place() {
  if (levelTitle) {
    levelTitle->Place();
    levelTitle->SetVisible(true);
  }
  if (nameTitle) {
    nameTitle->Place();
    nameTitle->SetVisible(true);
  }
}

// Runs once. The mask is taken off before the avatar is disposed, and the armature is only
// released here, not disposed.
void UserProfileWidget::Dispose() {
  if (disposed) return;
  disposed = true;
  if (levelTitle) levelTitle->Dispose();
  levelTitle.reset();
  if (nameTitle) nameTitle->Dispose();
  nameTitle.reset();
  if (avatar) {
    avatar->SetMask(nullptr);
    avatar->Dispose();
    avatar.reset();
  }
  armature.reset();
  textLayer.reset();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
