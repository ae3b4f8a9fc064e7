// The season bar: its maximum, its drawing year by year and the season taps.
#include "vodurozarorezi/hedgewick/interfaces/panels/pregamepanel/StageBar.h"

#include <cmath>

#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::pregamepanel {

using components::WidgetText;
using interfaces::buttons::ArmatureBones;

namespace {
// Turns a maximum season index into a year that can be browsed and keeps SelectedSeason in step
// with the buttons. SetMaxSeason derives the last year and jumps to it; the arrows change
// yearShown and call UpdateBar, which renumbers the buttons, sets their states and selects again.
// A tap on a season runs SeasonTapped instead, which moves the selection within the year shown.
// Changing the year therefore drops a tapped choice.
struct SeasonBones {
  const char* button;
  const char* icon;
  const char* caption;
};
// The position is the season's number within its year, which UpdateBar adds to the year's first
// index.
constexpr std::array<SeasonBones, 4> SEASONS = {{{"SpringButton", "SpringIcon", "Season_Spring"},
                                                 {"SummerButton", "SummerIcon", "Season_Summer"},
                                                 {"FallButton", "FallIcon", "Season_Fall"},
                                                 {"WinterButton", "WinterIcon", "Season_Winter"}}};
}  // namespace

StageBar::StageBar(std::shared_ptr<platform::skeleton::Armature> barArmature, std::int32_t maxSeasonIndex)
    : ArmaturePanel(std::move(barArmature)) {
  // Runs before the armature check, so the season numbers are set even on a bar that has nothing
  // to draw.
  SetMaxSeason(maxSeasonIndex);
  if (!armature) return;
  if (auto bone = armature->GetBone("YearsText"))
    yearCaption = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("Year.Title", std::to_string(yearShown)),
                                                     themes::HedgewickTheme::UiBlackCenterTextFormat);
  for (std::size_t i = 0; i < SEASONS.size(); ++i) {
    auto bone = armature->GetBone(SEASONS[i].button);
    auto* child = bone ? bone->ChildArmature() : nullptr;
    // A missing button leaves its slot null, which the loops over buttons skip.
    if (!child) continue;
    auto button = std::make_shared<StageBarButton>(child->shared_from_this(), armature->GetBone(SEASONS[i].icon),
                                                   WidgetText::Get(SEASONS[i].caption));
    // The listener holds a raw pointer; a shared_ptr stored in the button's own listener would
    // form a cycle and keep it alive.
    StageBarButton* raw = button.get();
    button->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [this, raw](platform::core::Event& e) {
          e.StopPropagation();
          SeasonTapped(*raw);
        },
        0, this);
    buttons[i] = button;
  }
  auto arrow = [this](const char* name, auto go) -> std::shared_ptr<::vodurozarorezi::buttons::BaseButton> {
    auto bone = armature->GetBone(name);
    if (!bone || !bone->Display()) return nullptr;
    auto tap = std::make_shared<::vodurozarorezi::buttons::BaseButton>(bone->Display(), false);
    tap->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [this, go](platform::core::Event& e) {
          e.StopPropagation();
          (this->*go)();
        },
        0, this);
    return tap;
  };
  previousTap = arrow("PreviousYear", &StageBar::GoPreviousYear);
  nextTap = arrow("NextYear", &StageBar::GoNextYear);
  UpdateBar();
}

StageBar::~StageBar() { Dispose(); }

void StageBar::SetMaxSeason(std::int32_t m) {
  maxSeason = m;
  // Index 3 gives 3 / 4 + 1 = year 1 and index 4 gives year 2; a negative index gives year 1.
  yearShown = lastYear = m < 0 ? 1 : m / 4 + 1;
  SelectedSeason = m;
}

void StageBar::Arrow(const char* bone, bool shown) {
  if (armature) ArmatureBones::Show(*armature, bone, shown);
}

void StageBar::UpdateBar(std::int32_t newMaxSeason) {
  if (disposed) return;
  // A new maximum also moves yearShown to its last year, so the year being browsed is lost.
  if (newMaxSeason != -1) SetMaxSeason(newMaxSeason);
  if (yearCaption) yearCaption->UpdateText(WidgetText::Get("Year.Title", std::to_string(yearShown)));
  Arrow("PreviousYear", yearShown > 1);
  Arrow("NextYear", yearShown != lastYear);
  // Year 2 starts at (2 - 1) * 4 = 4, so its buttons carry 4 to 7.
  const std::int32_t base = (yearShown - 1) * 4;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->CurrentSeason = base + static_cast<std::int32_t>(i);
  const bool host = multiplayer::MultiplayerSettings::IsHost;
  // Winter first: in an earlier year it is selected, in the last year the maximum's season is.
  for (int i = 3; i >= 0; --i) {
    auto& button = buttons[static_cast<std::size_t>(i)];
    if (!button) continue;
    const std::int32_t season = base + i;
    // With a maximum of 5, year 2 locks 7 and 6, activates 5 and, on the host, leaves 4 open. Year
    // 1 activates winter, index 3.
    if (i == 3 ? season <= maxSeason : season == maxSeason) {
      button->SetState(StageBarButton::STATE_ACTIVE);
      SelectedSeason = season;
    } else if (i != 3 && season <= maxSeason && host) {
      // A guest falls through to the lock instead, so only the selected season stays unlocked
      // there.
      button->SetState(StageBarButton::STATE_DEACTIVATE);
    } else {
      button->SetState(StageBarButton::STATE_LOCK);
    }
  }
}

void StageBar::GoNextYear() {
  if (yearShown >= lastYear) return;
  ++yearShown;
  UpdateBar();
}

void StageBar::GoPreviousYear() {
  if (yearShown <= 1) return;
  --yearShown;
  UpdateBar();
}

void StageBar::SeasonTapped(StageBarButton& tapped) {
  // The button already holds back taps while locked; this covers direct calls.
  if (disposed || tapped.CurrentState == StageBarButton::STATE_LOCK) return;
  sounds::SoundManager::getInstance()->playSound(BUTTON_CLICK);
  SelectedSeason = tapped.CurrentSeason;
  for (auto& button : buttons) {
    if (!button) continue;
    if (button.get() == &tapped)
      button->SetState(StageBarButton::STATE_ACTIVE);
    else if (button->CurrentState != StageBarButton::STATE_LOCK)
      button->SetState(StageBarButton::STATE_DEACTIVATE);
  }
}

void StageBar::Dispose() {
  // The destructor calls this again after an explicit Dispose.
  if (disposed) return;
  disposed = true;
  for (auto* tap : {&previousTap, &nextTap}) {
    if (!*tap) continue;
    (*tap)->RemoveEventListenersOf(this);
    (*tap)->Dispose();
    tap->reset();
  }
  for (auto& button : buttons) {
    if (!button) continue;
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  if (yearCaption) yearCaption->Dispose();
  yearCaption.reset();
  ArmaturePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::pregamepanel
