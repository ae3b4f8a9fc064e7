// The item-upgraded pop-ups through their queue, one at a time and only once the home screen's
// intro is over, a tap anywhere closing them; and the upgrading-now icon that opens the panel of
// its running upgrade.
#include "ShopPanelsFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ItemUpgradedPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradePlayerPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeTrapPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradingNowIcon.h"

namespace shop_panels_test {
namespace {

using hw::shop::ShopUpgradePanelManager;
using panels::upgrades::ItemUpgradedPanel;
using panels::upgrades::UpgradingNowIcon;

// Timed upgrades are started on the save's manager and followed to the screen. When one ends, the
// manager reports through ShopRoot to ShopUpgradePanelManager, which queues a pop-up and shows it
// only while ShopRoot says that the intro is over. The icon test skips the queue: it puts icons on
// the stage by hand and checks which panel a tap on each one opens.
class ItemUpgradedTest : public ShopPanelsTest {};

TEST_F(ItemUpgradedTest, TwoUpgradesEndingTogetherShowTwoPopUpsOneAfterTheOther) {
  // Cleared before the upgrades can end, so that both pop-ups are still in the queue when it is
  // counted.
  root->introOver = false;
  Own(500, 1);
  save->TimerBasedUpgradeManager->AddTrapUpgrade(500, 1500);
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(1500);
  // Both upgrades were given 1500, and three seconds of frames are enough to end them both.
  Seconds(3);
  EXPECT_EQ(ShopUpgradePanelManager::upgradedItemPanelQueue.size(), 2u) << "they wait for the home screen";
  EXPECT_FALSE(Open<ItemUpgradedPanel>());
  root->introOver = true;
  // The flag is a plain field and wakes nothing when it changes, so the queue has to be run by
  // hand.
  ShopUpgradePanelManager::ProcessQueue();
  Seconds(0.5);
  auto first = Open<ItemUpgradedPanel>();
  ASSERT_TRUE(first);
  EXPECT_EQ(vodurozarorezi::popups::PopUpManager::AllPopUp()->size(), 1u) << "one at a time";
  EXPECT_EQ(Shown(first->TitleText()), "Spike Wall reached level 2!");
  EXPECT_EQ(root->achievements, (std::vector<std::int32_t>{0}));
  // This picture may differ by up to 24 per colour channel, twice the usual tolerance.
  ExpectLooksLike("item_upgraded_panel", 24);
  Tap(first->Picture());  // the picture closes it like its button
  Seconds(1);
  auto second = Open<ItemUpgradedPanel>();
  ASSERT_TRUE(second);
  // The second pop-up is a panel of its own, not the first one with a new title.
  EXPECT_NE(second, first);
  EXPECT_EQ(Shown(second->TitleText()), "Your hero reached level 2!");
  Tap(second->CloseButton()->display);
  Seconds(1);
  EXPECT_FALSE(Open<ItemUpgradedPanel>());
  EXPECT_TRUE(ShopUpgradePanelManager::upgradedItemPanelQueue.empty());
}

TEST_F(ItemUpgradedTest, AnIconOpensThePanelOfItsRunningUpgrade) {
  Own(500, 1);
  save->TimerBasedUpgradeManager->AddTrapUpgrade(500, 600000);
  save->TimerBasedUpgradeManager->SetPlayerUpgradeReadyTime(300000);
  // The taps below rely on the order of this list: the hero's upgrade comes first and the trap's
  // second, although the trap's was added first.
  const auto running = save->TimerBasedUpgradeManager->GetAllUpgradesInfo();
  ASSERT_EQ(running.size(), 2u);
  std::vector<std::shared_ptr<UpgradingNowIcon>> icons;
  for (std::size_t i = 0; i < running.size(); ++i) {
    auto icon =
        std::dynamic_pointer_cast<UpgradingNowIcon>(panels::upgrades::ShopPanels::MakeUpgradingNowIcon(running[i]));
    ASSERT_TRUE(icon);
    // Icons stand 120 points apart, at 260 and 380, so that each can be tapped on its own.
    icon->x = 260 + 120.0 * i;
    icon->y = 300;
    // Tap works only on displays that are on the stage, and these icons do not get there through
    // the pop-up manager.
    world.host->GetStage()->AddChild(icon);
    icons.push_back(icon);
  }
  Seconds(1.2);
  EXPECT_EQ(Shown(icons[0]->Countdown()->Title().get()), "Upgrading");
  ExpectLooksLike("upgrading_now_icons");
  Tap(icons[1]->IconArmature()->Display());
  Seconds(0.5);
  auto trap = Open<panels::upgrades::UpgradeTrapPanel>();
  ASSERT_TRUE(trap);
  EXPECT_EQ(trap->TrapId(), 500);
  EXPECT_TRUE(trap->Upgrading()) << "showing its running upgrade";
  // Closed before the next tap, which goes to a point on the screen that an open panel might take
  // for itself.
  trap->Close();
  Seconds(1);
  Tap(icons[0]->IconArmature()->Display());
  Seconds(0.5);
  auto hero = Open<panels::upgrades::UpgradePlayerPanel>();
  ASSERT_TRUE(hero);
  EXPECT_TRUE(hero->Upgrading());
  icons[0]->Open();
  EXPECT_EQ(root->made.back(), ShopPanelKind::UpgradePlayer) << "an open panel is not opened twice";
  // The icons were put on the stage directly, so removing the pop-ups in TearDown would not
  // dispose of them.
  for (auto& icon : icons) icon->Dispose();
}

}  // namespace
}  // namespace shop_panels_test
