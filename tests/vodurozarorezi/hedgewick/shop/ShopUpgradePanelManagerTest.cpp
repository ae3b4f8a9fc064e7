/*
 * Checks the queue behind the upgrade pop-ups. A request for a hero, trap, skin or currency pop-up
 * joins a static queue, and ProcessQueue puts the front one on the pop-up layer once the
 * homescreen intro is over and nothing else is shown. The close report of the shown panel brings
 * up the next. The scripted root records what was made and added, so the tests drive the flow by
 * flipping its flags and calling ReportClose. Queue and current panel are static, so they would
 * leak into the next test without the reset in TearDown.
 */
#include <gtest/gtest.h>

#include "platform/codec/XmlDocument.h"
#include "tests/vodurozarorezi/hedgewick/shop/ShopRootFixture.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/popups/PopUpAnimationType.h"
#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::shop {
namespace {

using Kind = ShopPanelKind;

class ShopUpgradePanelManagerTest : public ::testing::Test {
 protected:
  // Loads the text patterns that the expected titles are filled from: {0} takes a name, level or
  // amount, and {1} the level in the trap pattern. Trap 501 is put on the hero because the trap
  // messages read its level from there.
  void SetUp() override {
    auto xml = platform::codec::XmlDocument::Parse(R"(<lang>
      <resource name="ShopUpgradeManager.PlayerUpgraded.Title">Hero level {0}</resource>
      <resource name="ShopUpgradeManager.TrapUpgraded.Title">{0} reached level {1}</resource>
      <resource name="ShopUpgradeManager.TrapUnlocked.Title">{0} unlocked</resource>
      <resource name="ShopUpgradeManager.SkinUnlocked.Title">{0} is yours</resource>
      <resource name="Homescreen.SpinWheel.WonGold">{0} coins won</resource>
      <resource name="Homescreen.SpinWheel.WonGems">{0} gems won</resource>
      <resource name="Trap.Name.501">Spikes</resource>
      <resource name="Skin.Name.3">Baseball</resource>
    </lang>)");
    ASSERT_TRUE(xml);
    resources::Resources::Init(std::make_shared<const platform::codec::XmlDocument>(xml.Value()));
    auto spikes = std::make_shared<attributes::TrapAttributes>();
    spikes->TrapId = 501;
    // Level 1 selects the "unlocked" text; from level 2 on the title would be "reached level".
    spikes->TrapLvl = 1;
    root.hero->Traps.push_back(spikes);
  }
  // Runs before the root member is destroyed, so the manager lets go of its panels while the root
  // is still registered.
  void TearDown() override {
    ShopUpgradePanelManager::Reset();
    resources::Resources::Init(nullptr);
  }
  // An id without an asset name gives "?", so a gap in the table shows up as a failed comparison
  // and not as an exception.
  static std::string Name(std::uint32_t id) { return info::AssetTypeList::GetAssetByName(id).value_or("?"); }

  // Registers itself as the shop root on construction, which is how the static manager finds it
  // without being handed it.
  testing::FakeShopRoot root;
};

TEST_F(ShopUpgradePanelManagerTest, PopUpsWaitForTheIntroAndShowOneAtATime) {
  root.hero->Level = 2;
  ShopUpgradePanelManager::DisplayUpgradedPlayerPanel();
  ShopUpgradePanelManager::DisplayUpgradedTrapPanel(501);
  EXPECT_TRUE(root.added.empty()) << "during the intro the pairs wait";
  EXPECT_EQ(ShopUpgradePanelManager::upgradedItemPanelQueue.size(), 2u);

  root.introOver = true;
  ShopUpgradePanelManager::ProcessQueue();
  ASSERT_EQ(root.added.size(), 1u);
  // A copy, because later pop-ups grow the vector and a reference into it could dangle.
  auto first = root.added[0];
  EXPECT_EQ(first.panel->kind, Kind::ItemUpgraded);
  // The test gives the hero no skin, so the picture expected is that of asset 0.
  EXPECT_EQ(first.panel->args.picture, "Skins/" + Name(0));
  EXPECT_EQ(first.panel->args.title, "Hero level 2");
  EXPECT_TRUE(first.options->CenterToScreen);
  EXPECT_TRUE(first.options->ResizeToScreen);
  EXPECT_TRUE(first.options->PrivateModeal);
  EXPECT_EQ(first.options->AnimationType, popups::PopUpAnimationType::ANIMATION_NONE);
  EXPECT_EQ(first.options->ResizeScaleRatio, 0.9);
  // The width comes from the panel itself: FakePanel::PanelWidth returns 300.
  EXPECT_EQ(first.options->Width, 300);
  EXPECT_EQ(root.achievements, std::vector<std::int32_t>{0});
  EXPECT_EQ(ShopUpgradePanelManager::CurrentPanel(), first.panel);

  ShopUpgradePanelManager::ProcessQueue();
  ShopUpgradePanelManager::DisplayCurrencyWin(40, ShopUpgradePanelManager::CURRENCY_DIAMONDS);
  EXPECT_EQ(root.added.size(), 1u) << "while a pop-up is shown nothing else is";

  // The next pop-up is added inside the close event, so it is there as soon as ReportClose
  // returns, without another ProcessQueue call.
  first.panel->ReportClose();
  ASSERT_EQ(root.added.size(), 2u);
  EXPECT_EQ(root.added[1].panel->args.picture, "TrapIcons/" + Name(501));
  EXPECT_EQ(root.added[1].panel->args.title, "Spikes unlocked");
  root.added[1].panel->ReportClose();
  ASSERT_EQ(root.added.size(), 3u);
  EXPECT_EQ(root.added[2].panel->args.picture, "Icons/InAppItem4");
  EXPECT_EQ(root.added[2].panel->args.title, "40 gems won");
  root.added[2].panel->ReportClose();
  // The last close finds an empty queue and must clear the current panel; a leftover one would
  // block later pop-ups.
  EXPECT_EQ(ShopUpgradePanelManager::CurrentPanel(), nullptr);
  EXPECT_TRUE(ShopUpgradePanelManager::upgradedItemPanelQueue.empty());
}

TEST_F(ShopUpgradePanelManagerTest, SkinsAndCoinsAfterTheIntroShowAtOnce) {
  root.introOver = true;
  // With the intro over, the display call works through the queue itself, so no ProcessQueue is
  // needed here.
  ShopUpgradePanelManager::DisplayUpgradedSkinPanel(3);
  ASSERT_EQ(root.added.size(), 1u);
  EXPECT_EQ(root.added[0].panel->args.picture, "Skins/" + Name(3));
  EXPECT_EQ(root.added[0].panel->args.title, "Baseball is yours");
  // Queued behind the skin pop-up, which is still open until the close report below.
  ShopUpgradePanelManager::DisplayCurrencyWin(250, ShopUpgradePanelManager::CURRENCY_COINS);
  root.added[0].panel->ReportClose();
  ASSERT_EQ(root.added.size(), 2u);
  EXPECT_EQ(root.added[1].panel->args.picture, "Icons/GoldExchange4");
  EXPECT_EQ(root.added[1].panel->args.title, "250 coins won");
}

TEST_F(ShopUpgradePanelManagerTest, APairStaysQueuedWhileNoPanelCanBeMade) {
  root.introOver = true;
  root.noPanels = true;
  ShopUpgradePanelManager::DisplayUpgradedTrapPanel(501);
  // A second failed attempt must neither drop the pair nor add it twice. The current panel also
  // has to stay empty, or the retry below would take a pop-up to be showing.
  ShopUpgradePanelManager::ProcessQueue();
  EXPECT_TRUE(root.added.empty());
  ASSERT_EQ(ShopUpgradePanelManager::upgradedItemPanelQueue.size(), 1u) << "the pair is not lost";
  EXPECT_EQ(ShopUpgradePanelManager::CurrentPanel(), nullptr);

  root.noPanels = false;
  ShopUpgradePanelManager::ProcessQueue();
  ASSERT_EQ(root.added.size(), 1u);
  EXPECT_EQ(root.added[0].panel->args.title, "Spikes unlocked");
  EXPECT_TRUE(ShopUpgradePanelManager::upgradedItemPanelQueue.empty());
}

// A notification is worded before the upgrade is done, so forNotification names the level after
// the present one. Trap level 3 then reads "reached level 4", and level 0 becomes 1, which counts
// as unlocking.
TEST_F(ShopUpgradePanelManagerTest, UpgradeTexts) {
  auto trap = root.hero->GetTrap(501);
  struct Case {
    std::uint32_t level;
    bool forNotification;
    std::string text;
  };
  for (const Case& c : {Case{0, true, "Spikes unlocked"}, Case{1, false, "Spikes unlocked"},
                        Case{2, false, "Spikes reached level 2"}, Case{3, true, "Spikes reached level 4"}}) {
    // Writes through to the trap in the hero's list, which is where the message takes its level
    // from.
    trap->TrapLvl = c.level;
    EXPECT_EQ(ShopUpgradePanelManager::GetTrapUpgradeMessage(501, c.forNotification), c.text) << c.level;
  }
  root.hero->Level = 5;
  EXPECT_EQ(ShopUpgradePanelManager::GetPlayerUpgradeMessage(false), "Hero level 5");
  EXPECT_EQ(ShopUpgradePanelManager::GetPlayerUpgradeMessage(true), "Hero level 6");
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::shop
