// One trap kind: unlock it, upgrade it by one level through a timed upgrade bought with coins,
// finish a running upgrade at once for diamonds, or see its last level. It shows the trap's
// picture, name, description and energy cost, four attributes with the gain of the next level,
// the upgrade's duration and the action button, or a red message in its place. After a purchase,
// a finish-now or the end of the countdown it builds again from the save with the code UPGRADE. A
// tap re-reads the save: when it no longer is what the panel was built for (the upgrade ended,
// one started elsewhere, the trap was unlocked elsewhere), the panel builds again and charges
// nothing. Made only by the navigator.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapLevelInfo.h"
#include "vodurozarorezi/hedgewick/interfaces/components/AttributeWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UpgradingWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class UpgradeTrapPanel : public ShopFrame<base::UpgradePanel> {
 public:
  static inline const std::string ARMATURE = "Panels/UpgradeTrap";

  UpgradeTrapPanel(std::int32_t trapId, std::int32_t actionType);
  ~UpgradeTrapPanel() override;

  void BuildUpgradeTrapPanel(std::int32_t trapId, std::int32_t actionType);
  void Clear();
  // A tap on the action button, or a completed coin exchange.
  void OnButtonTapped();

  std::int32_t TrapId() const { return trapId; }
  std::int32_t ActionType() const { return actionType; }
  bool Upgrading() const { return upgrading; }
  std::int32_t Level() const { return level; }
  std::int32_t FinishNowPrice() const { return finishNowPrice; }
  bool HasNextRow() const { return nextRow != nullptr; }
  const std::shared_ptr<armature::ArmatureButton>& Button() const { return button; }
  const std::shared_ptr<components::UpgradingWidget>& Countdown() const { return countdown; }
  const std::vector<std::shared_ptr<components::AttributeWidget>>& Attributes() const { return attributes; }
  utils::BoneTitle* Warning() const { return warning.get(); }
  utils::BoneTitle* EnergyText() const { return energy.get(); }
  utils::BoneTitle* DurationText() const { return durationText.get(); }
  const std::shared_ptr<platform::skeleton::Armature>& Content() const { return content; }
  void Dispose() override;

 private:
  void BuildAttributes(const info::TrapLevelInfo& shown, const info::TrapLevelInfo* next);
  void ButtonOrMessage();
  void Rebuild();
  void Completed();
  bool Owned() const;

  std::int32_t trapId = 0;
  std::int32_t actionType = 0;
  std::shared_ptr<info::TrapInfo> trapInfo;
  std::int32_t level = -1;
  std::shared_ptr<info::TrapLevelInfo> currentRow;
  std::shared_ptr<info::TrapLevelInfo> nextRow;
  bool upgrading = false;
  double readyTime = 0;
  std::int32_t finishNowPrice = 0;
  bool firstBuild = true;

  std::shared_ptr<platform::skeleton::Armature> content;
  std::shared_ptr<armature::ArmatureButton> button;
  std::shared_ptr<components::UpgradingWidget> countdown;
  std::vector<std::shared_ptr<components::AttributeWidget>> attributes;
  std::shared_ptr<platform::display::Image> picture;
  std::unique_ptr<utils::BoneTitle> energy;
  std::unique_ptr<utils::BoneTitle> warning;
  std::unique_ptr<utils::BoneTitle> durationTitle;
  std::unique_ptr<utils::BoneTitle> durationText;
  std::unique_ptr<utils::BoneTitle> name;
  std::unique_ptr<utils::BoneTitle> description;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
