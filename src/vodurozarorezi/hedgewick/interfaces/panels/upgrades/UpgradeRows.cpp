// The duration text and the footer of the upgrade panels.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeRows.h"

#include "platform/core/Clock.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

// Turns an upgrade's data into the footer that a panel shows. A panel asks BlockedMessage why its
// button can't be used and hands the answer to ShowFooter, which puts the message in the button's
// place or leaves the button alone, and then sets the duration rows. The duration text is made
// apart from this.
std::string UpgradeRows::DurationText(double durationMs) {
  const auto text = utils::TimeString::GetTimeLeftString(platform::core::Clock::Current().DateMs() + durationMs);
  return text && !text->empty() ? *text : utils::TimeString::GetNullTimeLeftString();
}

std::string UpgradeRows::BlockedMessage(bool hasNextRow, std::int32_t requiredXpLevel, bool upgrading) {
  // Tested first, so an upgrade running towards the last level keeps its finish button although no
  // next row is left.
  if (upgrading) return {};
  if (!hasNextRow) return ShopArt::Text("Item.MaxLvlReached");
  // With a required level of 5, experience level 4 gives the message and level 5 gives none.
  if (ShopPurchase::XpLevel() < requiredXpLevel)
    return ShopArt::Text("Item.CannotUpgrade", std::to_string(requiredXpLevel));
  return {};
}

void UpgradeRows::ShowFooter(platform::skeleton::Armature& content, const std::string& message, bool duration,
                             armature::ArmatureButton* button, std::unique_ptr<utils::BoneTitle>& warning,
                             utils::BoneTitle* durationTitle, utils::BoneTitle* durationText) {
  using buttons::ArmatureBones;
  // An empty message leaves the button and warning as they are, so a caller that builds again has
  // to drop its old warning itself.
  if (!message.empty()) {
    if (button) button->visible = false;
    warning = ShopArt::Title(content, "CannotUpgradeLabel", message, themes::HedgewickTheme::RedCenterTextFormat);
  }
  for (const char* bone : {"UpgradeTimeTitle", "UpgradeTimeText", "UpgradeTimeIcon"})
    ArmatureBones::Show(content, bone, duration);
  if (durationTitle) durationTitle->SetVisible(duration);
  if (durationText) durationText->SetVisible(duration);
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
