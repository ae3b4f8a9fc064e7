// The hero upgrade: the hero in the skin he wears, four attributes at the level in question with
// the gain of the next, the five trap slots with the level at which the next one opens, and one
// action: a coin-priced upgrade that starts the hero's timed upgrade or, while it runs, a
// countdown with a finish-now button priced in diamonds (the price of the last build). After a
// purchase, a finish-now or the end of the countdown the panel releases what it built and builds
// again from the save; a finished upgrade is then reported by "complete". A tap re-reads the
// running upgrade: when the save no longer is what the panel was built for (the upgrade ended, or
// one started elsewhere), the panel builds again and charges nothing. Made only by the navigator.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/hedgewick/info/PlayerLevelInfo.h"
#include "vodurozarorezi/hedgewick/interfaces/components/AttributeWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/components/TrapSlotIcon.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UpgradingWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/SkinPreview.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class UpgradePlayerPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "Panels/UpgradePlayer";
  static inline const std::string COMPLETE = "complete";
  static constexpr std::size_t SLOTS = 5;
  static constexpr double PREVIEW_DELAY_S = 0.75;
  static constexpr double PREVIEW_DELAY_FROM_PANEL_S = 1;
  static constexpr double PREVIEW_SCALE = 1.3;

  UpgradePlayerPanel();
  ~UpgradePlayerPanel() override;

  // --- what the home-screen tutorial reads ---
  const std::shared_ptr<platform::skeleton::Armature>& UpgradePlayerPanelArmature() const { return content; }
  // The action button; a new one after every build. Its "item_tapped" acts as a tap.
  const std::shared_ptr<armature::ArmatureButton>& ButtonUpgrade() const { return button; }
  utils::BoneTitle* TrapNextUpgradeTitle() const { return slotNote.get(); }

  void BuildUpgradePlayerPanel();
  void Clear();
  // A tap on the action button, or a completed coin exchange.
  void OnButtonTapped();

  bool Upgrading() const { return upgrading; }
  std::int32_t ShownLevel() const { return shownLevel; }
  std::int32_t FinishNowPrice() const { return finishNowPrice; }
  const std::array<std::shared_ptr<components::TrapSlotIcon>, SLOTS>& SlotIcons() const { return slots; }
  const std::vector<std::shared_ptr<components::AttributeWidget>>& Attributes() const { return attributes; }
  const std::shared_ptr<components::UpgradingWidget>& Countdown() const { return countdown; }
  utils::BoneTitle* Warning() const { return warning.get(); }
  utils::BoneTitle* LevelText() const { return levelText.get(); }
  utils::BoneTitle* DurationText() const { return durationText.get(); }
  const SkinPreview& Preview() const { return preview; }
  // No preview is loaded for a panel closed before its delay.
  void Close() override;
  void Dispose() override;

 private:
  void BuildAttributes();
  void BuildSlots();
  void ButtonOrMessage();
  void Rebuild();
  void Completed();

  std::shared_ptr<platform::skeleton::Armature> content;
  std::shared_ptr<armature::ArmatureButton> button;
  std::shared_ptr<components::UpgradingWidget> countdown;
  std::array<std::shared_ptr<components::TrapSlotIcon>, SLOTS> slots;
  std::vector<std::shared_ptr<components::AttributeWidget>> attributes;
  std::unique_ptr<utils::BoneTitle> warning;
  std::unique_ptr<utils::BoneTitle> levelText;
  std::unique_ptr<utils::BoneTitle> slotNote;
  std::unique_ptr<utils::BoneTitle> durationTitle;
  std::unique_ptr<utils::BoneTitle> durationText;
  std::shared_ptr<info::PlayerLevelInfo> currentRow;
  std::shared_ptr<info::PlayerLevelInfo> nextRow;
  bool upgrading = false;
  std::int32_t shownLevel = 1;
  std::int32_t finishNowPrice = 0;
  std::int32_t skinId = 0;
  bool firstBuild = true;
  SkinPreview preview{PREVIEW_SCALE};
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
