// The hero upgrade panel: its build from the save, the purchase and the finish-now.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradePlayerPanel.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/FinishNowTimeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeRows.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

using buttons::ArmatureBones;
using settings::StaticSettings;
using shop::ShopManager;
using themes::HedgewickTheme;

// Shows the hero's next level with its gains, price and duration, or a running upgrade with its
// countdown and finish-now price. One build method reads the save and fills the panel; a purchase,
// the countdown's end or a save that has moved on leads to Clear and a fresh build. The skin
// preview is outside that cycle: it is detached and placed again, so its asset is requested once.
// Each build after the first relies on Clear having run, since it adds listeners and appends
// attribute rows.
UpgradePlayerPanel::UpgradePlayerPanel() : ShopFrame("", "UpgradePlayerPanel") {
  BuildUpgradePlayerPanel();
  firstBuild = false;
}

UpgradePlayerPanel::~UpgradePlayerPanel() = default;

void UpgradePlayerPanel::BuildUpgradePlayerPanel() {
  if (IsDisposed()) return;
  auto hero = ShopPurchase::Hero();
  auto upgrades = ShopPurchase::Upgrades();
  const auto running = upgrades ? upgrades->PlayerUpgradeInfo : nullptr;
  upgrading = running != nullptr;
  // The level is unsigned, so it is capped before the cast; a huge value would otherwise turn
  // negative, and the additions below stay far from overflow. Without a hero the panel shows level
  // 1.
  shownLevel = hero ? static_cast<std::int32_t>(std::min<std::uint32_t>(hero->Level, 10000)) : 1;
  skinId = hero ? hero->SkinId : 0;
  // During an upgrade the level in question is the one being reached. A hero at level 4 reads row
  // indexes 3 and 4 when idle, but 4 and 5 while upgrading.
  if (upgrading) ++shownLevel;

  // 5. The rows of the level in question and of the next one (none past the table).
  const auto* tables = info::InfoManager::getInstance();
  static const std::vector<std::shared_ptr<info::PlayerLevelInfo>> none;
  const auto& rows = tables ? tables->AllPlayerLevelInfo : none;
  currentRow = UpgradeRows::At(rows, shownLevel - 1);
  nextRow = UpgradeRows::At(rows, shownLevel);
  // A level beyond the table falls back to the last row: with 10 rows, level 12 finds nothing at
  // index 11 and shows row 10. The next row stays null, so this counts as the maximum level.
  if (!currentRow && !rows.empty()) currentRow = rows.back();

  // 2.
  if (upgrading) {
    // The running state is tested first, so an upgrade to the last level is still shown as running
    // and not as the maximum reached.
    if (Title()) Title()->UpdateText(ShopArt::Text("UpgradingWidget.Title.Short"));
    HideStar();
  } else if (nextRow) {
    if (Title()) Title()->UpdateText(ShopArt::Text("UpgradePlayerPanel.UpgradeTo"));
    SetStar(std::to_string(shownLevel + 1));
  } else {
    if (Title()) Title()->UpdateText(ShopArt::Text("Item.MaxLvlReached"));
    SetStar(std::to_string(currentRow ? currentRow->LevelId : shownLevel));
  }

  // 3. and 4.
  ShopManager::addEventListener(
      events::ShopEvent::COINS_TO_DIAMONDS_EXCHANGED, [this](platform::core::Event&) { OnButtonTapped(); }, 0, this);
  content = ShopArt::Build(ARMATURE);
  // Everything below needs the content; when it is missing the build ends here with only the
  // title, the star and the exchange listener set.
  if (!content) return;
  ArmatureBones::Show(*content, "UpgradindWidget", false);

  // 6.
  if (!preview.Requested())
    preview.Schedule(skinId, ShopManager::LastReferer() == 0 ? PREVIEW_DELAY_S : PREVIEW_DELAY_FROM_PANEL_S);

  // 7.
  BuildAttributes();

  // 8. The duration of the next upgrade.
  if (nextRow) {
    durationTitle = ShopArt::Title(*content, "UpgradeTimeTitle", ShopArt::Text("UpgradePlayerPanel.UpgradeTime"),
                                   HedgewickTheme::UpgradeTimeCenterTextFormat);
    durationText = ShopArt::Title(*content, "UpgradeTimeText", UpgradeRows::DurationText(nextRow->UpgradeTime),
                                  HedgewickTheme::UpgradeTimeTextFormat);
  }

  // 9. and 10.
  if (upgrading) {
    // The price is worked out once per build and stored; a tap charges this stored amount, not one
    // recalculated at the moment of the tap.
    finishNowPrice = ShopManager::GetFinishNowCostFromReadyTime(running->ReadyTime);
    button = std::make_shared<buttons::FinishNowTimeButton>(ShopArt::Text("Button.FinishNow"), finishNowPrice);
    // While upgrading, the current row is already the target level's row, so the countdown is
    // given the level being reached.
    countdown = std::make_shared<components::UpgradingWidget>(running->ReadyTime, running->UpgradeTime,
                                                              currentRow ? currentRow->LevelId : shownLevel);
    ShopArt::Place(countdown, *content, "UpgradindWidget", armature::ArmatureUtils::FIT_CENTER);
    countdown->AddEventListener(
        components::UpgradingWidget::COMPLETE, [this](platform::core::Event&) { Completed(); }, 0, this);
    levelText = ShopArt::Title(*content, "CurrentLvl", ShopArt::Text("UpgradingWidget.Title.Short"),
                               HedgewickTheme::UiBlackCenterTextFormat);
  } else {
    levelText = ShopArt::Title(*content, "CurrentLvl",
                               ShopArt::Text("UpgradePlayerPanel.CurrentLvl", std::to_string(shownLevel)),
                               HedgewickTheme::UiBlackCenterTextFormat);
    if (nextRow)
      button = std::make_shared<buttons::UpgradeButton>(ShopArt::Text("Button.Upgrade"), nextRow->UpgradeCost);
  }
  // At the last level with nothing running there is no button at all.
  if (button) {
    button->AddEventListener(
        vodurozarorezi::events::GenericEvent::OBJECT_TAPPED,
        [this](platform::core::Event& e) {
          e.StopPropagation();
          OnButtonTapped();
        },
        0, this);
    if (auto bone = content->GetBone("UpgradeBtn")) ArmatureBones::PlaceCentered(button, *bone, true);
  }

  // 11. and 12.
  const auto box = ShopArt::BackBox(*content);
  // Only the constructor's build sets the frame's size; rebuilds keep it and just position the
  // star again.
  if (firstBuild)
    SetSize(box.width, box.height);
  else
    SetStarPosition();
  AddContent(content->Display(), box);

  // 13.
  BuildSlots();
  ButtonOrMessage();
  ArmatureBones::Show(*content, "Back", false);
  // Done on each build because Clear took the hero off the old content. A hero already loaded is
  // placed now, otherwise when its load completes.
  preview.PlaceOn(content, "CurrentSkin");
  content->UpdatePose();
}

// Walks a fixed table that pairs each row's bone with its picture, its text key and a function
// reading the value to show, so a new attribute needs only another entry. Rows whose bone has no
// armature are skipped.
void UpgradePlayerPanel::BuildAttributes() {
  struct Row {
    const char* bone;
    const char* picture;
    const char* key;
    double (*shown)(const info::PlayerLevelInfo&);
  };
  static const Row ROWS[] = {
      {"Health", "Icons/Health", "UpgradePlayerPanel.Attribute.Health",
       [](const info::PlayerLevelInfo& r) { return r.Health; }},
      {"Attack", "Icons/Swords", "UpgradePlayerPanel.Attribute.Attack",
       [](const info::PlayerLevelInfo& r) { return r.Attack; }},
      {"Range", "Icons/Range", "UpgradePlayerPanel.Attribute.Range",
       [](const info::PlayerLevelInfo& r) { return double(StaticSettings::GetDisplayRangeNumber(r.Range)); }},
      {"Speed", "Icons/Speed", "UpgradePlayerPanel.Attribute.Speed",
       [](const info::PlayerLevelInfo& r) { return double(StaticSettings::GetDisplaySpeedNumber(r.Speed)); }},
  };
  if (!currentRow) return;
  for (const auto& row : ROWS) {
    auto rowArmature = ShopArt::Child(*content, row.bone);
    if (!rowArmature) continue;
    const double current = row.shown(*currentRow);
    // The gain is the difference of the displayed numbers: 100 now and 120 next gives 20. Range
    // and speed are converted before subtracting, so value and gain use the same scale. At the
    // last level the gain is 0.
    const double gain = nextRow ? row.shown(*nextRow) - current : 0;
    attributes.push_back(std::make_shared<components::AttributeWidget>(rowArmature, ShopArt::Picture(row.picture),
                                                                       ShopArt::Text(row.key), current, gain));
  }
}

void UpgradePlayerPanel::BuildSlots() {
  auto hero = ShopPurchase::Hero();
  // A saved count outside 0 to SLOTS is brought into range; without a hero one slot counts as
  // unlocked.
  const std::int32_t unlocked = hero ? std::clamp(hero->UnlockedTrapSlots, 0, static_cast<std::int32_t>(SLOTS)) : 1;
  if (auto group = ShopArt::Child(*content, "TrapSlots")) {
    for (std::size_t i = 0; i < SLOTS; ++i) {
      auto cell = ShopArt::Child(*group, "Slot" + std::to_string(i + 1));
      if (!cell) continue;
      slots[i] = std::make_shared<components::TrapSlotIcon>(cell, static_cast<std::int32_t>(i));
      const auto index = static_cast<std::int32_t>(i);
      // With 2 slots unlocked, indexes 0 and 1 are open, index 2 is locked and marked as the next
      // one, and higher indexes are just locked.
      slots[i]->UpdateTrapDisplay(index + 1 > unlocked, index == unlocked, true, 0);
    }
  }
  std::string note;
  const auto* tables = info::InfoManager::getInstance();
  if (unlocked >= static_cast<std::int32_t>(SLOTS)) {
    note = ShopArt::Text("UpgradePlayerPanel.TrapSlots.AllUnlocked");
  } else {
    // The count of unlocked slots is also the zero-based index of the next slot's row: with 2
    // unlocked, index 2 is the third row. If the row is missing the note shows level 0.
    const auto slotRow = tables ? UpgradeRows::At(tables->TrapSlotsInfo, unlocked) : nullptr;
    note = ShopArt::Text("UpgradePlayerPanel.TrapSlots.NextSlot",
                         std::to_string(slotRow ? slotRow->RequirePlayerLevel : 0));
  }
  slotNote = ShopArt::Title(*content, "TrapNextUpgrade", note, HedgewickTheme::UiBlackCenterTextFormat);
}

// Must run after the button and the duration texts are made, as it passes them to the footer; at
// the last level these pointers may be null. The reason an upgrade is blocked comes from the next
// row's required level and the running state, and an empty reason hides the label.
void UpgradePlayerPanel::ButtonOrMessage() {
  const auto message =
      UpgradeRows::BlockedMessage(nextRow != nullptr, nextRow ? nextRow->RequireXpLevel : 0, upgrading);
  if (message.empty()) ArmatureBones::Show(*content, "CannotUpgradeLabel", false);
  UpgradeRows::ShowFooter(*content, message, nextRow && !upgrading, button.get(), warning, durationTitle.get(),
                          durationText.get());
}

// Serves both the button and the exchange event, so a purchase that had to wait for an exchange is
// tried again from the start. The save is compared with what the panel was built from before
// anything is paid.
void UpgradePlayerPanel::OnButtonTapped() {
  if (IsDisposed()) return;
  auto upgrades = ShopPurchase::Upgrades();
  const bool running = upgrades && upgrades->PlayerUpgradeInfo;
  if (running != upgrading) {
    // The save moved on since the build (the upgrade ended, or one started elsewhere): show it as
    // it is now and charge nothing.
    if (upgrading)
      Completed();
    else
      Rebuild();
    return;
  }
  if (!upgrades) return;
  if (!upgrading) {
    // The exchange event can arrive here even when no button exists, so a missing next row has to
    // be handled.
    if (!nextRow) return;
    const std::int32_t cost = nextRow->UpgradeCost;
    // Any outcome other than Paid leaves the upgrade unstarted and the panel as it is.
    if (ShopPurchase::Pay(cost, std::nullopt) != ShopPurchase::Outcome::Paid) return;
    upgrades->SetPlayerUpgradeReadyTime(nextRow->UpgradeTime);
    ShopPanelServices::Save();
    // Reported before the rebuild, which replaces the next row; a negative cost is reported as 0.
    analytics::Analytics::AddEventView("UpgradeSkills", "Upgrade", "Upgrade to " + std::to_string(nextRow->LevelId),
                                       std::max(0, cost));
    Rebuild();
    return;
  }
  const std::int32_t price = finishNowPrice;
  if (ShopPurchase::Pay(std::nullopt, price) != ShopPurchase::Outcome::Paid) return;
  // The hero is upgraded and the save written before Completed, because the rebuild there reads
  // the save afresh.
  upgrades->UpgradePlayer();
  ShopPanelServices::Save();
  analytics::Analytics::AddEventView("UpgradeSkills", "FinishNow", "Finish Now", price);
  Completed();
}

void UpgradePlayerPanel::Rebuild() {
  Clear();
  BuildUpgradePlayerPanel();
}

// Reached from the countdown, from a paid finish-now and from a tap that finds the upgrade already
// over.
void UpgradePlayerPanel::Completed() {
  if (IsDisposed()) return;
  if (countdown) countdown->Hide();
  // Holds the panel through the rebuild and the event, in case a listener drops the last other
  // reference. The panel must therefore be owned by a shared pointer.
  auto keep = shared_from_this();
  Rebuild();
  // Sent after the rebuild, so listeners find the panel already showing the new state.
  DispatchEventWith(COMPLETE);
}

// Undoes one build, leaving the frame and the preview's asset. Each part is checked for null
// first, since a build makes only the parts its state calls for.
void UpgradePlayerPanel::Clear() {
  if (countdown) {
    countdown->RemoveEventListenersOf(this);
    countdown->Dispose();
    countdown.reset();
  }
  // Each build adds the exchange listener again; without this, two rebuilds would leave three
  // listeners and one exchange would run the purchase code three times.
  ShopManager::removeEventListenersOf(this);
  for (auto* text : {&warning, &levelText, &slotNote, &durationTitle, &durationText})
    if (*text) {
      (*text)->Dispose();
      text->reset();
    }
  for (auto& slot : slots)
    if (slot) {
      slot->Dispose();
      slot.reset();
    }
  for (auto& row : attributes) row->Dispose();
  attributes.clear();
  if (button) {
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  // The hero must leave before the content is released, or it would still be hanging on it.
  preview.Detach();
  // Clear can run inside a tap on this very content, so the content is held until the next frame
  // before being released.
  ShopArt::KeepUntilNextFrame(content);
  armature::ArmatureRelease::Release(content);
}

void UpgradePlayerPanel::Close() {
  preview.Cancel();
  ShopFrame::Close();
}

void UpgradePlayerPanel::Dispose() {
  if (IsDisposed()) return;
  Clear();
  // Comes after Clear, which has already taken the hero off the content; this ends the preview's
  // load and gives up its asset.
  preview.Dispose();
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
