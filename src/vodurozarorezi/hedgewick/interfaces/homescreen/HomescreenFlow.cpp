// The home screen's controls, its row of running upgrades and the pop-ups it opens by itself.
#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Dispose.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FacebookLoginAdvert.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FreeCoinsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/Homescreen.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheelEvent.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/shop/GiftsManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopRecommendationManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/popups/PopUpAnimationType.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/shop/ShopEvent.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

using events::GenericEvent;
using spinwheel::SpinWheelPart;

namespace {

// These keys name the delayed calls made with Later; SpinWheelScheduled, QueueScheduled and
// CancelScheduledFollowUps look the calls up in the juggler by the same strings, so both sides
// must use these constants.
const std::string SPIN_WHEEL_KEY = "spin_wheel";
const std::string QUEUE_KEY = "process_queue";
const std::string OFFERS_KEY = "offers";
const std::string RATE_KEY = "rate";

// Passed to OnMainButton by the three main buttons, which share that one handler.
constexpr std::int32_t SINGLE_PLAYER = 0;
constexpr std::int32_t MULTIPLAYER = 1;
constexpr std::int32_t PLAY_WITH_FRIENDS = 2;

HomescreenServices& Services() { return HomescreenServices::Current(); }

// Null both when no Save service is set and when the service has no save to give, so callers test
// the result before reading from it.
std::shared_ptr<save::HedgewickSave> LiveSave() { return Services().Save ? Services().Save() : nullptr; }

// Passes a null armature through as null, so lookups can be nested (panel, then widget) without a
// test at each level.
std::shared_ptr<platform::skeleton::Armature> ChildArm(const std::shared_ptr<platform::skeleton::Armature>& a,
                                                       const std::string& bone) {
  return a ? parts::ChildOf(a->GetBone(bone)) : nullptr;
}

// Clears the flag on the bone and on the display it carries at this moment; a missing armature or
// bone is ignored.
void Hide(const std::shared_ptr<platform::skeleton::Armature>& a, const std::string& bone) {
  if (auto b = a ? a->GetBone(bone) : nullptr) {
    b->visible = false;
    if (b->Display()) b->Display()->visible = false;
  }
}

// The seven sectors of the daily wheel, with their pictures of the home atlas.
struct SectorRow {
  std::int32_t amount;
  std::int32_t currency;
  std::uint32_t color;
  // The positions lie about 51.4 apart, a seventh of 360, and the lowest, 25.71, is half such a
  // step. Changing the number of rows therefore means recomputing all of them.
  double position;
};
// ShowSpinWheel hands the sectors to the wheel in this order, which is not sorted by position: the
// first row has the largest one, 334.71.
constexpr SectorRow SECTORS[] = {
    {25, SpinWheelPart::CURRENCY_COINS, 0x256CE5, 334.71428},  {500, SpinWheelPart::CURRENCY_COINS, 0xEC2B24, 25.71428},
    {100, SpinWheelPart::CURRENCY_COINS, 0xEE6E0E, 77.1427},   {5, SpinWheelPart::CURRENCY_DIAMONDS, 0xFFEC00, 128.57},
    {50, SpinWheelPart::CURRENCY_COINS, 0x25E918, 179.99},     {250, SpinWheelPart::CURRENCY_COINS, 0xE915E0, 231.411},
    {10, SpinWheelPart::CURRENCY_DIAMONDS, 0xBF2BEB, 282.839},
};

}  // namespace

// --- building ---

void Homescreen::BuildControls() {
  auto topLeft = ChildArm(interfaceArmature, "TopLeftPanel");
  auto bottomLeft = ChildArm(interfaceArmature, "BottomLeftPanel");
  auto topRight = ChildArm(interfaceArmature, "TopRightPanel");
  auto bottomRight = ChildArm(interfaceArmature, "BottomRightPanel");
  // The options button exists only if its bone has a display, so OptionsButton() can return null.
  // The mail, shop and upgrade widgets below are created in either case and may be given a null
  // bone or armature.
  if (auto option = bottomLeft ? bottomLeft->GetBone("OptionButton") : nullptr; option && option->Display()) {
    optionsButton = std::make_shared<vodurozarorezi::buttons::BaseButton>(option->Display(), false);
    // The last argument names this screen as the listener's owner, which is what
    // RemoveEventListenersOf(this) goes by. That is why even the handlers below that capture
    // nothing still pass it.
    optionsButton->AddEventListener(
        GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { OnOptions(); }, 0, this);
  }
  emailInbox = std::make_unique<components::EmailInbox>(topLeft ? topLeft->GetBone("MailInboxWidget") : nullptr, 0);
  emailInbox->AddEventListener(
      GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { OnMail(); }, 0, this);
  shopButton = std::make_shared<ShopButton>(bottomRight ? bottomRight->GetBone("ShopButton") : nullptr, textSprite);
  shopButton->AddEventListener(
      GenericEvent::OBJECT_TAPPED, [](platform::core::Event&) { shop::ShopManager::ShowMainShopPanel(); }, 0, this);

  // The bubbles count the recommended upgrades once: the next hero level, the traps' levels.
  std::int32_t heroCount = 0;
  std::int32_t trapCount = 0;
  // One pass over the recommendations feeds both bubbles; null entries and deals of other types
  // are not counted. With two player deals, one trap deal and a null, the bubbles get 2 and 1.
  for (const auto& deal : shop::ShopRecommendationManager::GetRecommendation()) {
    if (!deal) continue;
    if (deal->Type == shop::ShopItemInfo::TYPE_PLAYER) ++heroCount;
    if (deal->Type == shop::ShopItemInfo::TYPE_TRAP) ++trapCount;
  }
  playerQuickUpgrade = std::make_unique<QuickUpgradeIcon>(ChildArm(interfaceArmature, "QuickUpgradeBroButton"),
                                                          parts::Text("Homescreen.QuickUpgrade.Skills"), textSprite);
  playerQuickUpgrade->UpdateNotificationIndicator(heroCount);
  playerQuickUpgrade->AddEventListener(
      GenericEvent::OBJECT_TAPPED, [](platform::core::Event&) { shop::ShopManager::ShowUpgradePlayerPanel(); }, 0,
      this);
  trapQuickUpgrade = std::make_unique<QuickUpgradeIcon>(ChildArm(interfaceArmature, "QuickUpgradeTrapsButton"),
                                                        parts::Text("Homescreen.QuickUpgrade.Traps"), textSprite);
  trapQuickUpgrade->UpdateNotificationIndicator(trapCount);
  trapQuickUpgrade->AddEventListener(
      GenericEvent::OBJECT_TAPPED, [](platform::core::Event&) { shop::ShopManager::ShowUpgradeTrapsPanel(); }, 0, this);
  rankWidget = std::make_unique<RankWidget>(ChildArm(topRight, "RankWidget"), textSprite);
  freeCoinsWidget = std::make_shared<FreeCoinsWidget>(ChildArm(topLeft, "FreeCoinsWidget"), textSprite);
  freeCoinsWidget->AddEventListener(
      GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { ShowFreeCoinsPanel(); }, 0, this);
  facebookWidget = std::make_unique<FacebookWidget>(ChildArm(topLeft, "FacebookButton"), textSprite);
  const auto& authenticated = Services().IsFacebookAuthenticated;
  // Without an authentication service the player counts as not logged in, so the button stays
  // visible.
  facebookWidget->SetVisible(!(authenticated && authenticated()));
  facebookWidget->AddEventListener(
      GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { ShowFacebookAdvert(); }, 0, this);
  auto upgrading = ChildArm(interfaceArmature, "UpgradingItems");
  // The slots are only place markers: they are hidden here, and RebuildUpgradingIcons later reads
  // their positions to place the real icons.
  for (const char* slot : {"Slot1", "Slot2", "Slot3"}) Hide(upgrading, slot);
  upgradingIcons.clear();
  if (auto save = LiveSave(); save && save->TimerBasedUpgradeManager) {
    // Each change in the running upgrades rebuilds the whole row instead of patching single icons.
    save->TimerBasedUpgradeManager->AddEventListener(
        shop::TimeBasedUpgradeManager::CHANGE, [this](platform::core::Event&) { RebuildUpgradingIcons(); }, 0, this);
  }
}

// Needs the scene to exist already, because its display is read without a test. A missing centre
// panel is tolerated: the buttons are then given null bones.
void Homescreen::BuildMainControls() {
  const platform::display::DisplayObject* sceneDisplay = scene->Display().get();
  auto bone = [this](const char* name) { return centerPanel ? centerPanel->GetBone(name) : nullptr; };
  singlePlayerButton = std::make_shared<MainButton>(bone("SinglePlayerButton"), parts::Text("PreGamePanel.Button.Play"),
                                                    "", sceneDisplay);
  multiplayerButton = std::make_shared<MainButton>(bone("MultiplayerButton"),
                                                   parts::Text("Homescreen.Multiplayer.MainText"), "", sceneDisplay);
  playWithFriendsButton =
      std::make_shared<MainButton>(bone("PlayWithFriendsButton"), parts::Text("Homescreen.PlayWithFriends.MainText"),
                                   parts::Text("Homescreen.PlayWithFriends.UnderText"), sceneDisplay);
  const std::pair<MainButton*, std::int32_t> buttons[] = {{singlePlayerButton.get(), SINGLE_PLAYER},
                                                          {multiplayerButton.get(), MULTIPLAYER},
                                                          {playWithFriendsButton.get(), PLAY_WITH_FRIENDS}};
  for (const auto& [button, which] : buttons) {
    // The init-capture copies the number into the handler; C++17 does not allow a structured
    // binding to be captured by its plain name.
    button->AddEventListener(
        GenericEvent::OBJECT_TAPPED, [this, which = which](platform::core::Event&) { OnMainButton(which); }, 0, this);
  }
  UpdateUserProfileWidget();
  auto topRight = ChildArm(interfaceArmature, "TopRightPanel");
  auto save = LiveSave();
  // Without a save or its wallet the counters are still created, start at 0 and get no change
  // listeners.
  auto wallet = save ? save->Shop : nullptr;
  coinCounter = std::make_shared<components::CurrencyWidget>(topRight, components::CurrencyWidget::CURRENCY_COINS,
                                                             wallet ? wallet->TotalCurrentCoins : 0);
  diamondCounter = std::make_shared<components::CurrencyWidget>(topRight, components::CurrencyWidget::CURRENCY_DIAMONDS,
                                                                wallet ? wallet->TotalCurrentDiamonds : 0);
  if (wallet) {
    wallet->AddEventListener(
        ::vodurozarorezi::shop::ShopEvent::COIN_CHANGED,
        [this, weak = std::weak_ptr(wallet)](platform::core::Event&) {
          // The handler is stored in the wallet itself, so it holds the wallet weakly; a strong
          // pointer would make the wallet keep itself alive. The total is read from the wallet
          // when the event comes, not from the event.
          if (auto w = weak.lock(); w && coinCounter) coinCounter->UpdateTotalCurrency(w->TotalCurrentCoins);
        },
        0, this);
    wallet->AddEventListener(
        ::vodurozarorezi::shop::ShopEvent::DIAMOND_CHANGED,
        [this, weak = std::weak_ptr(wallet)](platform::core::Event&) {
          if (auto w = weak.lock(); w && diamondCounter) diamondCounter->UpdateTotalCurrency(w->TotalCurrentDiamonds);
        },
        0, this);
  }
}

// Creates the widget on the first call, from BuildMainControls, and refreshes that same widget on
// later calls. When there is no current user, a default UserInfo is shown instead, so the widget
// is not handed a null user.
void Homescreen::UpdateUserProfileWidget() {
  const auto& card = Services().CurrentUserInfo;
  auto user = card ? card() : nullptr;
  if (!user) user = std::make_shared<users::UserInfo>();
  if (!userProfileWidget) {
    userProfileWidget = std::make_unique<UserProfileWidget>(
        user, ChildArm(ChildArm(interfaceArmature, "BottomLeftPanel"), "UserProfileWidget"), textSprite);
  } else {
    userProfileWidget->Update(user);
  }
}

void Homescreen::UpdateEmailInboxWidget(std::int32_t messageCount) {
  // Does nothing before BuildControls has created the inbox, so a message count arriving earlier
  // is dropped.
  if (emailInbox) emailInbox->UpdateMessageCount(messageCount);
}

// --- controls ---

void Homescreen::OnMainButton(std::int32_t which) {
  // Comes before the offline check, so a tap that ends in the offline message also cancels the
  // pending wheel and upgrade queue. Otherwise one of them could open over what the player has
  // just chosen.
  CancelScheduledFollowUps();
  auto& services = Services();
  // Single player skips the connection check; the other two stop here when offline, before any
  // multiplayer setup is done.
  if (which != SINGLE_PLAYER && parts::ShowOfflineMessageWhenOffline()) return;
  if (services.InitMultiplayer) services.InitMultiplayer();
  // Playing with friends opens the explorer pop-up and returns, so no game is started and IsHost
  // is not touched on this path.
  if (which == PLAY_WITH_FRIENDS) {
    auto panel = services.MakeFriendsExplorer ? services.MakeFriendsExplorer() : nullptr;
    if (!panel) return;
    auto options = std::make_shared<popups::PopUpOptions>();
    options->CenterToScreen = true;
    options->ResizeToScreen = true;
    options->ResizeScaleRatio = 0.85;
    popups::PopUpManager::AddPopUp(panel, options);
    return;
  }
  multiplayer::MultiplayerSettings::IsHost = true;
  // The mode is 0 for single player and 1 for multiplayer. PLAY_WITH_FRIENDS has returned above
  // and cannot reach this line.
  if (services.StartNewGame) services.StartNewGame(which == SINGLE_PLAYER ? 0 : 1);
}

void Homescreen::OnMail() {
  // Being offline is reported first, even when there is nothing to read. When online, a tap with
  // no unread messages does nothing, and a missing counter service counts as zero.
  if (parts::ShowOfflineMessageWhenOffline()) return;
  auto& services = Services();
  const std::int32_t unread = services.UnreadMessagesCount ? services.UnreadMessagesCount() : 0;
  if (unread > 0 && services.ShowNewestUnreadMessage) services.ShowNewestUnreadMessage();
}

void Homescreen::OnOptions() {
  auto panel = Services().MakeSettingsPanel ? Services().MakeSettingsPanel() : nullptr;
  if (!panel) return;
  // The member keeps a reference to the latest settings panel; opening another one replaces it.
  settingsPanel = panel;
  popups::PopUpManager::AddPopUp(panel, settings::StaticSettings::GetStandardPopupOptions());
}

// --- pop-ups of the home screen ---

std::shared_ptr<spinwheel::SpinWheel> Homescreen::ShowSpinWheel() {
  // Reached from the delayed call of FollowUp and through IWheelHost, so the screen may be
  // disposed or its bundle gone by now. Callers must accept null, which means that no wheel was
  // opened.
  if (disposed || !bundle || !bundle->HomeScreenFactory()) return nullptr;
  // The gift is checked again here: a wheel is only ever built while it is due.
  if (!shop::GiftsManager::Is24HoursGiftAvailable()) return nullptr;
  auto factory = bundle->HomeScreenFactory();
  std::vector<std::shared_ptr<SpinWheelPart>> sectors;
  for (const auto& row : SECTORS) {
    auto icon =
        factory->GetTextureDisplay(row.currency == SpinWheelPart::CURRENCY_COINS ? "SpinWheel Files/SpinWheelGold"
                                                                                 : "SpinWheel Files/SpinWheelGem");
    sectors.push_back(std::make_shared<SpinWheelPart>(row.amount, row.currency, row.color, row.position, icon));
  }
  // Detaches this screen from an earlier wheel before replacing it, so that a late completion of
  // the old one is not passed on as if it came from the new one.
  if (spinWheel) spinWheel->RemoveEventListenersOf(this);
  spinWheel = std::make_shared<spinwheel::SpinWheel>(factory, std::move(sectors));
  spinWheel->AddEventListener(
      spinwheel::SpinWheelEvent::SPINWHEEL_COMPLETE, [this](platform::core::Event& e) { OnWheelDone(e); }, 0, this);
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->Modal = true;
  // A tap beside the wheel does not close it, unlike the free-coins panel and the Facebook advert.
  options->ModalCloseOnTap = false;
  options->AnimationType = popups::PopUpAnimationType::ANIMATION_NONE;
  // The size comes from the finished wheel, so the options can be filled in only after it has been
  // built.
  options->Width = spinWheel->BackWidth;
  options->Height = spinWheel->BackHeight;
  options->PrivateModeal = true;
  popups::PopUpManager::AddPopUp(spinWheel, options);
  return spinWheel;
}

void Homescreen::OnWheelDone(platform::core::Event&) {
  // Sends a new event of the same type from this screen. Listeners registered through
  // WheelEvents() thus hear the completion without holding the wheel, and keep working when
  // ShowSpinWheel replaces it.
  spinwheel::SpinWheelEvent again(spinwheel::SpinWheelEvent::SPINWHEEL_COMPLETE);
  DispatchEvent(again);
}

void Homescreen::ShowFreeCoinsPanel() {
  // An existing panel blocks a second one, so every way of closing has to clear freeCoinsPanel; if
  // one did not, the button would stop responding.
  if (disposed || freeCoinsPanel || !bundle || !bundle->HomeScreenFactory()) return;
  auto inner = bundle->HomeScreenFactory()->BuildArmature("FreeCoinsOptions", "skeleton", "texture");
  if (!inner) return;
  // An aliasing pointer: it shares ownership of the whole Homescreen but points at its IWheelHost
  // base. shared_from_this requires that the screen is itself held by a shared_ptr.
  std::shared_ptr<IWheelHost> host(std::static_pointer_cast<Homescreen>(shared_from_this()),
                                   static_cast<IWheelHost*>(this));
  freeCoinsPanel = std::make_shared<FreeCoinsPanel>(inner, host);
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->ModalCloseOnTap = true;
  options->Width = freeCoinsPanel->BackWidth;
  options->Height = freeCoinsPanel->BackHeight;
  // Runs when the pop-up manager finishes the panel. The null test is needed because the close
  // listener below may already have dropped the reference.
  options->CallOnFinish = life.Guard([this] {
    if (freeCoinsPanel) freeCoinsPanel->Dispose();
    freeCoinsPanel.reset();
  });
  // Closed by its own button, the panel disposes itself; the reference goes with it.
  freeCoinsPanel->AddEventListener(
      events::PopUpEvent::POPUP_CLOSE, [this](platform::core::Event&) { freeCoinsPanel.reset(); }, 0, this);
  popups::PopUpManager::AddPopUp(freeCoinsPanel, options);
}

void Homescreen::ShowFacebookAdvert() {
  // As with the free-coins panel, the member doubles as the "already open" mark and must be
  // cleared on each way out.
  if (disposed || facebookAdvert) return;
  facebookAdvert = std::make_shared<FacebookLoginAdvert>();
  facebookAdvert->AddEventListener(
      GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { OnFacebookAdvertTapped(); }, 0, this);
  facebookAdvert->AddEventListener(
      events::PopUpEvent::POPUP_CLOSE,
      [this](platform::core::Event&) {
        // The advert announced its own closing, so the screen only detaches and lets go.
        // CloseFacebookAdvert, if it is called afterwards, finds null and returns.
        if (facebookAdvert) facebookAdvert->RemoveEventListenersOf(this);
        facebookAdvert.reset();
      },
      0, this);
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->ModalCloseOnTap = true;
  options->CallOnFinish = life.Guard([this] { CloseFacebookAdvert(); });
  options->AnimationType = popups::PopUpAnimationType::ANIMATION_NONE;
  options->Width = facebookAdvert->BackWidth;
  options->Height = facebookAdvert->BackHeight;
  options->PrivateModeal = true;
  popups::PopUpManager::AddPopUp(facebookAdvert, options);
}

void Homescreen::OnFacebookAdvertTapped() {
  if (const auto& login = Services().LoginToFacebook) login(false);
  // The member stays set until the manager calls back, so a second advert cannot be opened while
  // this one is being removed.
  if (facebookAdvert) popups::PopUpManager::RemovePopUp(facebookAdvert, life.Guard([this] { CloseFacebookAdvert(); }));
}

void Homescreen::CloseFacebookAdvert() {
  // May be reached twice for one advert, from the tap's removal callback and from CallOnFinish;
  // the second call ends here.
  if (!facebookAdvert) return;
  auto advert = facebookAdvert;
  // The member is cleared and the listeners removed before Dispose, so anything the advert sends
  // or triggers while it is disposed finds no advert to close again. The local pointer keeps it
  // alive until the end.
  facebookAdvert.reset();
  advert->RemoveEventListenersOf(this);
  advert->Dispose();
}

// --- the row of running upgrades ---

void Homescreen::ClearUpgradingIcons() {
  // Takes each icon off the display before forgetting it; clearing the list alone would leave the
  // old icons on the screen.
  for (auto& icon : upgradingIcons)
    if (icon) icon->RemoveFromParent(true);
  upgradingIcons.clear();
}

void Homescreen::RebuildUpgradingIcons() {
  if (disposed) return;
  // The old row goes before the checks below, so a missing save, manager or icon service leaves
  // the row empty instead of outdated.
  ClearUpgradingIcons();
  auto save = LiveSave();
  auto manager = save ? save->TimerBasedUpgradeManager : nullptr;
  const auto& make = Services().MakeUpgradingNowIcon;
  auto upgrading = ChildArm(interfaceArmature, "UpgradingItems");
  if (!manager || !make || !upgrading) return;
  const auto running = manager->GetAllUpgradesInfo();
  const double now = platform::core::Clock::Current().DateMs();  // ready times are dates
  int n = 0;
  for (const auto& upgrade : running) {
    // Upgrades with a second or less to go get no icon. At a time of 4000, one ready at 5000 is
    // skipped and one ready at 5001 is shown.
    if (!upgrade || upgrade->ReadyTime - now <= UPGRADE_ICON_MIN_LEFT_MS) continue;
    // The counter goes up before the icon is made, so an icon that cannot be made leaves its slot
    // empty and the next upgrade still takes the following slot. The fourth eligible upgrade ends
    // the loop.
    if (++n > 3) break;
    auto icon = make(upgrade);
    if (!icon) continue;
    // The layout depends on the size of the manager's whole list, not on the number of icons
    // shown. One upgrade takes the middle slot; two take Slot1 and Slot2, moved right below; with
    // three, each has its own slot.
    auto slot = upgrading->GetBone(running.size() == 1 ? "Slot2" : "Slot" + std::to_string(n));
    if (!slot) continue;
    // Centred on the slot whatever the icon's origin.
    hedgewick::interfaces::buttons::ArmatureBones::PlaceCentered(icon, *slot, false);
    // Added to the position PlaceCentered has just given, so it must come after that call. With
    // slots 60 wide, both icons of a pair move 30 to the right.
    if (running.size() == 2) icon->x += armature::ArmatureUtils::GetRectFromBone(*slot).width / 2;
    upgradingIcons.push_back(icon);
  }
}

// --- the follow-ups ---

bool Homescreen::SpinWheelScheduled() const {
  auto* juggler = platform::tween::Juggler::getInstance();
  // Without a juggler nothing can be pending, so the answer is false.
  return juggler && juggler->HasDelayedCalls(this, SPIN_WHEEL_KEY);
}

bool Homescreen::QueueScheduled() const {
  auto* juggler = platform::tween::Juggler::getInstance();
  return juggler && juggler->HasDelayedCalls(this, QUEUE_KEY);
}

void Homescreen::CancelScheduledFollowUps() {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) return;
  // Removes calls that are still waiting; a wheel or upgrade panel that is already open is not
  // affected.
  juggler->RemoveDelayedCalls(this, SPIN_WHEEL_KEY);
  juggler->RemoveDelayedCalls(this, QUEUE_KEY);
}

void Homescreen::FollowUp() {
  auto& services = Services();
  // The invitation does not end the function: the steps below still run, and a later follow-up can
  // be scheduled while the panel is open.
  if (services.TakeShowFreeCoinsPanelInviteFriendsOption && services.TakeShowFreeCoinsPanelInviteFriendsOption()) {
    ShowFreeCoinsPanel();
    // ShowFreeCoinsPanel may return without creating a panel, for example when the armature cannot
    // be built, hence the test.
    if (freeCoinsPanel) freeCoinsPanel->ShowInviteFriendsPanel();
  }
  if (services.CheckInvokeArgs) services.CheckInvokeArgs();
  if (services.UpdateMessages) services.UpdateMessages();
  auto save = LiveSave();
  // The tutorial excludes everything below it, including the row of running upgrades, which is not
  // rebuilt here in that case. The offers flag is not taken either.
  if (save && save->Settings && save->Settings->ShowHomescreenTutorial) {
    if (services.StartHomeScreenTutorial) services.StartHomeScreenTutorial();
    return;
  }
  RebuildUpgradingIcons();
  if (services.TakeMustShowOffers && services.TakeMustShowOffers()) {
    if (const auto& global = assets::GlobalAsset::GlobalFactory) {
      const auto names = global->ArmatureNames();
      // Prepares the armatures during the half second before ShowOffers runs: one rewards panel
      // and three instant-buy items. Names the global bundle does not have are skipped.
      for (const auto& [armatureName, count] :
           std::vector<std::pair<std::string, int>>{{"Panels/RewardsDealsPanel", 1}, {"MainShop/InstantBuyItem", 3}})
        if (std::find(names.begin(), names.end(), armatureName) != names.end())
          armature::ArmaturePooler::getInstance()->CacheLightArmature(global, armatureName, count);
    }
    Later(OFFERS_KEY, OFFERS_DELAY_S, [this] { ShowOffers(); });
    return;
  }
  if (!shop::ShopUpgradePanelManager::upgradedItemPanelQueue.empty()) {
    // While upgraded items are waiting, the wheel is not scheduled in this pass, even if the gift
    // is due.
    Later(QUEUE_KEY, QUEUE_DELAY_S, [] { shop::ShopUpgradePanelManager::ProcessQueue(); });
    return;
  }
  const std::string invoked = services.InvokeMessageId ? services.InvokeMessageId() : "";
  // A non-empty invoke message id suppresses the wheel; a missing service counts as no id.
  // ShowSpinWheel asks for the gift again, since it may no longer be due after the delay.
  if (shop::GiftsManager::Is24HoursGiftAvailable() && invoked.empty())
    Later(SPIN_WHEEL_KEY, SPIN_WHEEL_DELAY_S, [this] { ShowSpinWheel(); });
}

void Homescreen::ShowOffers() {
  auto& services = Services();
  offersPanel = services.MakeOffersPanel ? services.MakeOffersPanel() : nullptr;
  if (!offersPanel) {
    // With no offers to show, the chain goes on at once, as if the panel had been closed.
    AfterOffers();
    return;
  }
  auto dispatcher = std::dynamic_pointer_cast<platform::core::EventDispatcher>(offersPanel);
  // AfterOffers hangs on this listener, so a panel that is not an event dispatcher is shown but
  // nothing follows its closing.
  if (dispatcher) {
    dispatcher->AddEventListener(
        events::PopUpEvent::POPUP_CLOSE,
        [this](platform::core::Event&) {
          if (auto d = std::dynamic_pointer_cast<platform::core::EventDispatcher>(offersPanel))
            d->RemoveEventListenersOf(this);
          // Detaching needs the pointer, so the reference is dropped after it and before the next
          // step is scheduled.
          offersPanel.reset();
          AfterOffers();
        },
        0, this);
  }
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->Modal = true;
  // Only a panel that is also a display object can report its size; for any other the standard
  // options keep their own.
  if (auto display = std::dynamic_pointer_cast<platform::display::DisplayObject>(offersPanel)) {
    options->Width = display->Width();
    options->Height = display->Height();
    options->RealHeight = display->Height();
  }
  popups::PopUpManager::AddPopUp(offersPanel, options);
}

void Homescreen::AfterOffers() {
  // Waiting upgrade panels take precedence over the rating prompt, and just one of the two is
  // scheduled. The daily wheel is not considered on this path.
  if (!shop::ShopUpgradePanelManager::upgradedItemPanelQueue.empty()) {
    Later(QUEUE_KEY, QUEUE_DELAY_S, [] { shop::ShopUpgradePanelManager::ProcessQueue(); });
    return;
  }
  const auto& rate = Services().ShowRateApp;
  // The lambda captures a copy of the function although rate is a reference, so the delayed call
  // does not depend on the service entry staying unchanged for that second.
  if (rate) Later(RATE_KEY, RATE_DELAY_S, [rate] { rate(); });
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
