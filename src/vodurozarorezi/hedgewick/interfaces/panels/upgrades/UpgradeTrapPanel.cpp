// The trap upgrade panel: its build from the save, the unlock, the upgrade and the finish-now.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeTrapPanel.h"

#include <algorithm>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/FinishNowTimeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/traps/TrapActionType.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeRows.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

using buttons::ArmatureBones;
using settings::StaticSettings;
using shop::ShopManager;
using themes::HedgewickTheme;
using traps::TrapActionType;

// Sells, upgrades and speeds up one trap, with the save as the only source of what is shown. Each
// build reads the trap's level and running upgrade, picks the table rows, and creates texts,
// attributes and one button from them. A tap compares the save with what was built, pays, changes
// and saves the hero's data, and then goes through Rebuild, which is Clear followed by a new
// build. Clear must come before every further build, since a build adds listeners and attribute
// rows without removing old ones.
UpgradeTrapPanel::UpgradeTrapPanel(std::int32_t id, std::int32_t action) : ShopFrame("", "UpgradeTrapPanel") {
  BuildUpgradeTrapPanel(id, action);
  firstBuild = false;
}

UpgradeTrapPanel::~UpgradeTrapPanel() = default;

bool UpgradeTrapPanel::Owned() const {
  auto hero = ShopPurchase::Hero();
  // The sign is tested before the cast: -1 would otherwise turn into the trap id 4294967295.
  return hero && trapId >= 0 && hero->GetTrap(static_cast<std::uint32_t>(trapId)) != nullptr;
}

void UpgradeTrapPanel::BuildUpgradeTrapPanel(std::int32_t id, std::int32_t action) {
  if (IsDisposed()) return;
  // 1.
  upgrading = false;
  // Reset before the early return below: with no armature and no next row, a later tap can't
  // charge for a row left from an earlier build.
  nextRow = currentRow = nullptr;
  trapId = id;
  actionType = action;
  // An unlock of a trap owned already is an upgrade, an upgrade of one not owned an unlock.
  if (actionType == TrapActionType::BUY && Owned()) actionType = TrapActionType::UPGRADE;
  if (actionType != TrapActionType::BUY && !Owned()) actionType = TrapActionType::BUY;
  content = ShopArt::Build(ARMATURE);
  // Clear removes this listener, so after a rebuild one exchange still causes one call.
  ShopManager::addEventListener(
      events::ShopEvent::COINS_TO_DIAMONDS_EXCHANGED, [this](platform::core::Event&) { OnButtonTapped(); }, 0, this);
  SetColorTable(HedgewickTheme::BackPanel_Brown);
  if (!content) return;

  // 2.
  const auto* tables = info::InfoManager::getInstance();
  trapInfo = tables ? tables->GetTrapInfoById(trapId, false) : nullptr;
  static const std::vector<std::shared_ptr<info::TrapLevelInfo>> none;
  const auto& rows = trapInfo ? trapInfo->TrapLevelsInfo : none;
  auto hero = ShopPurchase::Hero();
  // Owned() is true only when there is a hero, so the hero is not null here.
  auto owned = Owned() ? hero->GetTrap(static_cast<std::uint32_t>(trapId)) : nullptr;
  // Limited while still unsigned, so a huge saved value becomes 10000 and not a negative number.
  // -1 stands for a trap that is not owned.
  level = owned ? static_cast<std::int32_t>(std::min<std::uint32_t>(owned->TrapLvl, 10000)) : -1;
  ArmatureBones::Show(*content, "TrapUpgrading", false);

  if (actionType == TrapActionType::UPGRADE) {
    // 3.
    auto upgrades = ShopPurchase::Upgrades();
    // A running upgrade is shown at the level it leads to. With saved level 3 and an upgrade
    // running, level becomes 4, so the current row is rows[3] and the next is rows[4]. Without
    // one, level stays 3 and the rows are rows[2] and rows[3].
    const auto running = upgrades ? upgrades->GetTrapUpgrade(trapId) : nullptr;
    if (running) {
      ++level;
      readyTime = running->ReadyTime;
      countdown = std::make_shared<components::UpgradingWidget>(running->ReadyTime, running->UpgradeTime, level);
      ShopArt::Place(countdown, *content, "TrapUpgrading", armature::ArmatureUtils::FIT_CENTER);
      countdown->AddEventListener(
          components::UpgradingWidget::COMPLETE, [this](platform::core::Event&) { Completed(); }, 0, this);
      upgrading = true;
    }
    currentRow = UpgradeRows::At(rows, level - 1);
    nextRow = UpgradeRows::At(rows, level);
    // Levels off the table fall back to an end of it. Level 0 with no running upgrade asks for
    // index -1 and gets the first row, which is also the next row, so its gains are 0. Level 12 in
    // a table of 10 rows gets the last row and has no next.
    if (!currentRow && !rows.empty()) currentRow = level <= 0 ? rows.front() : rows.back();
    if (currentRow) BuildAttributes(*currentRow, nextRow.get());
    if (upgrading) {
      if (Title()) Title()->UpdateText(ShopArt::Text("UpgradingWidget.Title.Short"));
      HideStar();
    } else if (nextRow) {
      if (Title()) Title()->UpdateText(ShopArt::Text("UpgradeTrapPanel.UpgradeTo"));
      SetStar(std::to_string(nextRow->LevelId));
    } else {
      if (Title()) Title()->UpdateText(ShopArt::Text("Item.MaxLvlReached"));
      SetStar(std::to_string(currentRow ? currentRow->LevelId : level));
    }
  } else {
    // 4.
    nextRow = UpgradeRows::At(rows, 0);
    if (Title()) Title()->UpdateText(ShopArt::Text("UpgradeTrapPanel.UnlockTrap"));
    HideStar();
    if (nextRow) BuildAttributes(*nextRow, nullptr);
  }

  // 5.
  const std::string idText = std::to_string(trapId);
  description = ShopArt::Title(*content, "TrapDescription", ShopArt::Text("Trap.Desc." + idText),
                               HedgewickTheme::TrapDescriptionTitle);
  name = ShopArt::Title(*content, "TrapTitle", ShopArt::Text("Trap.Name." + idText),
                        HedgewickTheme::UiWhiteCenterTextFormat);
  if (name) name->AddFakeShadow();
  energy = ShopArt::Title(*content, "EnergyText", std::to_string(trapInfo ? trapInfo->EnergyCost : 0),
                          HedgewickTheme::UiWhiteLeftShadowTextFormat);

  // 6.
  if (nextRow) {
    durationTitle = ShopArt::Title(*content, "UpgradeTimeTitle", ShopArt::Text("UpgradeTrapPanel.UpgradeTime"),
                                   HedgewickTheme::UpgradeTimeCenterTextFormat);
    durationText = ShopArt::Title(*content, "UpgradeTimeText", UpgradeRows::DurationText(nextRow->UpgradeTime),
                                  HedgewickTheme::UpgradeTimeTextFormat);
  }

  // 7.
  if (upgrading) {
    // Worked out once per build from the time left and then kept, so a tap charges the price shown
    // on the button even though time has passed.
    finishNowPrice = ShopManager::GetFinishNowCostFromReadyTime(readyTime);
    button = std::make_shared<buttons::FinishNowTimeButton>(ShopArt::Text("Button.FinishNow"), finishNowPrice);
  } else if (nextRow) {
    const bool unlock = actionType == TrapActionType::BUY;
    button = std::make_shared<buttons::UpgradeButton>(
        ShopArt::Text(unlock ? "UpgradeTrapsPanel.TrapIcon.BtnUnlock" : "UpgradeTrapsPanel.TrapIcon.BtnUpgrade"),
        nextRow->UpgradeCost);
  }
  // There is no button when the last level is reached and nothing runs.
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

  // 8.
  ArmatureBones::Show(*content, "CannotUpgradeLabel", false);
  picture = ShopArt::Picture("TrapIcons/" + ShopArt::AssetName(trapId));
  ShopArt::Place(picture, *content, "TrapIcon", armature::ArmatureUtils::FIT_CENTER);

  // 9.
  const auto box = ShopArt::BackBox(*content);
  // Only the build from the constructor sets the panel's size; later ones keep it and just put the
  // star back in position.
  if (firstBuild)
    SetSize(box.width, box.height);
  else
    SetStarPosition();
  AddContent(content->Display(), box);

  // 10.
  ButtonOrMessage();
  ArmatureBones::Show(*content, "Back", false);
  content->UpdatePose();
}

void UpgradeTrapPanel::BuildAttributes(const info::TrapLevelInfo& shown, const info::TrapLevelInfo* next) {
  // Ties a bone of the armature to its icon, text key and the function that reads its value from a
  // level row, so one loop can build all attributes.
  struct Row {
    const char* bone;
    const char* picture;
    const char* key;
    double (*value)(const info::TrapLevelInfo&);
    bool seconds;
  };
  static const Row ROWS[] = {
      {"Health", "Icons/Health", "UpgradeTrapPanel.Attribute.Health",
       [](const info::TrapLevelInfo& r) { return r.Health; }, false},
      {"Attack", "Icons/Damage", "UpgradeTrapPanel.Attribute.Attack",
       [](const info::TrapLevelInfo& r) { return r.Attack; }, false},
      {"Range", "Icons/Range", "UpgradeTrapPanel.Attribute.Range",
       [](const info::TrapLevelInfo& r) { return double(StaticSettings::GetDisplayRangeNumber(r.Range)); }, false},
      {"Cooldown", "Icons/Cooldown", "UpgradeTrapPanel.Attribute.Cooldown",
       [](const info::TrapLevelInfo& r) { return r.Cooldown; }, true},
  };
  for (const auto& row : ROWS) {
    auto rowArmature = ShopArt::Child(*content, row.bone);
    // An attribute whose bone has no child armature is left out, so the list can hold fewer
    // entries than the table.
    if (!rowArmature) continue;
    const double current = row.value(shown);
    // Health 100 now and 120 next gives a gain of 20; a cooldown falling from 2 to 1.5 gives -0.5.
    // For the range both numbers are converted for display first, so the gain matches what the
    // player reads.
    const double gain = next ? row.value(*next) - current : 0;
    attributes.push_back(std::make_shared<components::AttributeWidget>(
        rowArmature, ShopArt::Picture(row.picture), ShopArt::Text(row.key), current, gain, row.seconds));
  }
}

void UpgradeTrapPanel::ButtonOrMessage() {
  // The 0 is never compared: without a next row BlockedMessage returns before it looks at the
  // required level.
  const auto message =
      UpgradeRows::BlockedMessage(nextRow != nullptr, nextRow ? nextRow->RequireXpLevel : 0, upgrading);
  if (!nextRow && !upgrading) ArmatureBones::Show(*content, "UpgradeBtn", false);
  UpgradeRows::ShowFooter(*content, message, nextRow && !upgrading, button.get(), warning, durationTitle.get(),
                          durationText.get());
}

void UpgradeTrapPanel::OnButtonTapped() {
  if (IsDisposed()) return;
  auto upgrades = ShopPurchase::Upgrades();
  auto hero = ShopPurchase::Hero();
  const bool running = upgrades && upgrades->GetTrapUpgrade(trapId);
  // Without this test an unlock panel left open while the trap was obtained elsewhere would charge
  // again and add a second entry for the same trap.
  const bool unlockedElsewhere = actionType == TrapActionType::BUY && Owned();
  if (running != upgrading || unlockedElsewhere) {
    // The save moved on since the build: show it as it is now and charge nothing.
    Rebuild();
    return;
  }
  // Tested after the comparison, which treats missing upgrade data as nothing running.
  if (!upgrades || !hero) return;
  const std::string asset = ShopArt::AssetName(trapId);
  if (!upgrading) {
    if (!nextRow) return;
    const std::int32_t cost = nextRow->UpgradeCost;
    // Coins only. Nothing has been changed yet, so any outcome but Paid can simply return; a
    // completed coin exchange calls this method again.
    if (ShopPurchase::Pay(cost, std::nullopt) != ShopPurchase::Outcome::Paid) return;
    if (actionType == TrapActionType::BUY) {
      auto trap = std::make_shared<attributes::TrapAttributes>();
      trap->TrapId = static_cast<std::uint32_t>(trapId);
      // A bought trap enters the save at level 0 with its first upgrade running. The rebuild then
      // raises the shown level to 1 and displays rows[0] with a countdown.
      trap->TrapLvl = 0;
      hero->Traps.push_back(trap);
    }
    analytics::Analytics::AddEventView("UpgradeTraps", "Upgrade" + std::to_string(trapId),
                                       "Upgrade " + asset + " to " + std::to_string(nextRow->LevelId),
                                       std::max(0, cost));
    // Uses nextRow, so it has to come before Rebuild, which replaces the rows. The save follows
    // once both the trap and its upgrade are in place, so neither is stored without the other.
    upgrades->AddTrapUpgrade(trapId, nextRow->UpgradeTime);
    ShopPanelServices::Save();
    Rebuild();
    return;
  }
  const std::int32_t price = finishNowPrice;
  if (ShopPurchase::Pay(std::nullopt, price) != ShopPurchase::Outcome::Paid) return;
  // The upgrade is finished and saved before Completed builds again, because that build reads the
  // save.
  upgrades->ExpressUpgrade(trapId);
  ShopPanelServices::Save();
  analytics::Analytics::AddEventView("UpgradeTraps", "FinishNow" + std::to_string(trapId), "Finish Now " + asset,
                                     price);
  Completed();
}

void UpgradeTrapPanel::Rebuild() {
  Clear();
  // UPGRADE is right after an unlock too, since the trap is owned by then; if it is not owned, the
  // build turns the code back into an unlock.
  BuildUpgradeTrapPanel(trapId, TrapActionType::UPGRADE);
}

void UpgradeTrapPanel::Completed() {
  if (IsDisposed()) return;
  // Changes only the panel, not the save: if the save still lists the upgrade, the rebuild shows
  // it as running again.
  upgrading = false;
  if (countdown) countdown->Hide();
  Rebuild();
}

void UpgradeTrapPanel::Clear() {
  ShopManager::removeEventListenersOf(this);
  // The pointers are emptied as well, because a build fills some of them only in certain states. A
  // warning kept from before would otherwise outlive the message it belonged to.
  for (auto* text : {&energy, &warning, &durationTitle, &durationText, &name, &description})
    if (*text) {
      (*text)->Dispose();
      text->reset();
    }
  if (countdown) {
    countdown->RemoveEventListenersOf(this);
    countdown->Dispose();
    countdown.reset();
  }
  for (auto& row : attributes) row->Dispose();
  // Builds append to this list; without clearing it, four attributes would become eight after one
  // rebuild.
  attributes.clear();
  if (button) {
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  platform::core::DetachAndDispose(picture);
  // Comes before Release, while content still refers to the armature. Clear can run inside a tap
  // on the button placed in that armature.
  ShopArt::KeepUntilNextFrame(content);
  armature::ArmatureRelease::Release(content);
}

void UpgradeTrapPanel::Dispose() {
  // Makes a second call harmless to the base class; the panel's own parts go first, then the frame
  // around them.
  if (IsDisposed()) return;
  Clear();
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
