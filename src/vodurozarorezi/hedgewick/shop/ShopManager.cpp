// The shop-panel navigator.
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"

#include <array>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace vodurozarorezi::hedgewick::shop {

namespace {

using settings::StaticSettings;

// Opens at most one shop panel of each slotted kind and leads the player back to the panel they
// came from. Show makes the panel, listens for its close event, closes the referer and adds the
// new panel to the pop-up layer; OnPanelClose empties the slot and may reopen the referer. Both
// work on the one State behind Nav, where closedByReferer tells a switch between panels from a
// real close. The exchange panel has its own pointer there and takes no part in the referer logic.
struct Slot {
  std::shared_ptr<IShopPanel> panel;
  // Set at the end of Show, so Close ignores a panel that is still being set up.
  bool open = false;
};

struct State {
  // Indexed by the enum's number. Index 0 stays unused because kinds start at 1, and the kinds
  // after UpgradeSkin have no slot.
  std::array<Slot, static_cast<std::size_t>(ShopPanelKind::UpgradeSkin) + 1> slots;
  std::int32_t lastReferer = 0;
  // True while the next close event belongs to a switch, so OnPanelClose must not reopen anything
  // for it.
  bool closedByReferer = false;
  std::shared_ptr<IShopPanel> exchange;
};

// The address of this object also marks the listeners added here, so RemoveEventListenersOf can
// find them; it stays the same for the life of the program.
State& Nav() {
  static State state;
  return state;
}

// Does no range check: the kind must not lie beyond UpgradeSkin.
Slot& SlotOf(ShopPanelKind kind) { return Nav().slots[static_cast<std::size_t>(kind)]; }

// Panel codes and panel kinds share their numbers from 1 to 6.
bool IsCode(std::int32_t code) { return code >= ShopManager::SHOP_MAIN && code <= ShopManager::DEALS; }
// Valid only for codes that IsCode accepts.
ShopPanelKind KindOf(std::int32_t code) { return static_cast<ShopPanelKind>(code); }

void Later(double seconds, std::function<void()> call) {
  auto* juggler = platform::tween::Juggler::getInstance();
  // With no delay or no juggler the call runs at once, so in Show the panel may be added before
  // Show returns.
  if (seconds > 0 && juggler) {
    juggler->DelayCall(std::move(call), seconds);
  } else {
    call();
  }
}

std::shared_ptr<popups::PopUpOptions> OptionsFor(const IShopPanel& panel) {
  auto options = StaticSettings::GetStandardPopupOptions();
  options->Width = panel.PanelWidth();
  options->Height = panel.PanelHeight();
  return options;
}

}  // namespace

void ShopManager::Show(ShopPanelKind kind, std::int32_t referer, const ShopPanelArgs& args) {
  auto* root = IShopRoot::getInstance();
  Slot& slot = SlotOf(kind);
  // A repeated request is dropped here, before lastReferer changes, so the open panel keeps its
  // way back.
  if (!root || slot.open || slot.panel) return;
  // CloseReferer reads the referer from here, so it must be stored before that call.
  Nav().lastReferer = referer;
  auto panel = root->MakePanel(kind, args);
  if (!panel) return;
  slot.panel = panel;
  panel->Dispatcher().AddEventListener(
      vodurozarorezi::events::PopUpEvent::POPUP_CLOSE, [kind](platform::core::Event& e) { OnPanelClose(kind, e); }, 0,
      &Nav());
  double delay = 0;
  if (referer > 0) {
    CloseReferer();
    delay = REFERER_DELAY_S;
  }
  // Held weakly so that the waiting call does not keep a closed panel alive.
  std::weak_ptr<IShopPanel> weak = panel;
  Later(delay, [weak, kind] {
    auto shown = weak.lock();
    auto* root = IShopRoot::getInstance();
    // During the delay the panel may have closed or the slot may have been refilled; only the
    // panel still in its slot is shown.
    if (shown && root && SlotOf(kind).panel == shown) root->AddPopUp(shown, OptionsFor(*shown));
  });
  slot.open = true;
}

void ShopManager::Close(ShopPanelKind kind) {
  Slot& slot = SlotOf(kind);
  // Only asks the panel to close; the slot is emptied when its close event reaches OnPanelClose.
  if (slot.open && slot.panel) slot.panel->Close();
}

void ShopManager::CloseReferer() {
  const std::int32_t code = Nav().lastReferer;
  if (IsCode(code)) Close(KindOf(code));
  // Raised after the Close call, in time for the close event that follows the panel's animation.
  if (code > 0) Nav().closedByReferer = true;
}

void ShopManager::OnPanelClose(ShopPanelKind kind, const platform::core::Event& event) {
  State& nav = Nav();
  Slot& slot = SlotOf(kind);
  // Comes before the slot is cleared, as the panel is reached through it.
  if (slot.panel) slot.panel->Dispatcher().RemoveEventListenersOf(&nav);
  // Must precede the Show below, which refuses a kind whose slot is still filled.
  slot = Slot{};
  // Take the main shop (1) opening the traps panel with referer 1. The main shop's close event
  // finds the flag set and only clears it, leaving lastReferer at 1. When the traps panel closes
  // later, the flag is down and the main shop is shown again.
  if (!nav.closedByReferer) {
    const bool* forced = event.Params<bool>();
    const std::int32_t referer = nav.lastReferer;
    // A forced close leads nowhere. The reopened panel gets referer 0, so closing it does not open
    // yet another one.
    if (!(forced && *forced) && IsCode(referer)) Show(KindOf(referer), 0, {});
    nav.lastReferer = 0;
  }
  nav.closedByReferer = false;
}

void ShopManager::ShowMainShopPanel(std::int32_t referer) { Show(ShopPanelKind::MainShop, referer, {}); }
void ShopManager::ShowUpgradePlayerPanel(std::int32_t referer) { Show(ShopPanelKind::UpgradePlayer, referer, {}); }
void ShopManager::ShowUpgradeTrapsPanel(std::int32_t referer) { Show(ShopPanelKind::UpgradeTraps, referer, {}); }
void ShopManager::ShowUpgradeSkinsPanel(std::int32_t referer) { Show(ShopPanelKind::UpgradeSkins, referer, {}); }

void ShopManager::ShowDiamondsShopPanel(std::int32_t referer, std::int32_t displayMode) {
  ShopPanelArgs args;
  args.displayMode = displayMode;
  Show(ShopPanelKind::PurchaseDiamonds, referer, args);
}

void ShopManager::ShowDealsShopPanel(std::int32_t referer, std::int32_t displayMode) {
  ShopPanelArgs args;
  args.displayMode = displayMode;
  Show(ShopPanelKind::ShopDeals, referer, args);
}

void ShopManager::ShowUpgradeTrapPanel(std::uint32_t trapId, std::int32_t actionType, std::int32_t referer) {
  ShopPanelArgs args;
  args.trapId = trapId;
  args.actionType = actionType;
  Show(ShopPanelKind::UpgradeTrap, referer, args);
}

void ShopManager::ShowUpgradeSkinPanel(std::shared_ptr<const info::SkinInfo> skin, std::int32_t referer) {
  ShopPanelArgs args;
  args.skin = std::move(skin);
  Show(ShopPanelKind::UpgradeSkin, referer, args);
}

void ShopManager::CloseMainShopPanel() { Close(ShopPanelKind::MainShop); }
void ShopManager::CloseUpgradePlayerPanel() { Close(ShopPanelKind::UpgradePlayer); }
void ShopManager::CloseUpgradeTrapsPanel() { Close(ShopPanelKind::UpgradeTraps); }
void ShopManager::CloseUpgradeSkinsPanel() { Close(ShopPanelKind::UpgradeSkins); }
void ShopManager::CloseDiamondsShopPanel() { Close(ShopPanelKind::PurchaseDiamonds); }
void ShopManager::CloseDealsShopPanel() { Close(ShopPanelKind::ShopDeals); }
void ShopManager::CloseUpgradeTrapPanel() { Close(ShopPanelKind::UpgradeTrap); }
void ShopManager::CloseUpgradeSkinPanel() { Close(ShopPanelKind::UpgradeSkin); }

std::int32_t ShopManager::DiamondsForCoins(std::int32_t coins) {
  // Part of a diamond costs a whole one: 41 coins / 20 = 2.05 gives 3. The divisor is a double, so
  // nothing is cut off before rounding.
  return static_cast<std::int32_t>(std::ceil(coins / StaticSettings::CoinsToDiamondValue));
}

void ShopManager::ShowCoinsToDiamondExchangePanel(std::int32_t coinsMissing) {
  auto* root = IShopRoot::getInstance();
  State& nav = Nav();
  // One exchange panel at a time; a second request is ignored, even with a different amount.
  if (!root || nav.exchange) return;
  ShopPanelArgs args;
  args.coinsMissing = coinsMissing;
  args.diamondPrice = DiamondsForCoins(coinsMissing);
  nav.exchange = root->MakePanel(ShopPanelKind::ExchangeDiamonds, args);
  if (!nav.exchange) return;
  nav.exchange->Dispatcher().AddEventListener(
      vodurozarorezi::events::GenericEvent::COMPLETED, [](platform::core::Event& e) { OnExchangeCompleted(e); }, 0,
      &nav);
  nav.exchange->Dispatcher().AddEventListener(
      vodurozarorezi::events::PopUpEvent::POPUP_CLOSE,
      [](platform::core::Event&) {
        State& state = Nav();
        // The listeners go first, while the pointer still leads to the panel.
        if (state.exchange) state.exchange->Dispatcher().RemoveEventListenersOf(&state);
        state.exchange.reset();
      },
      0, &nav);
  auto options = OptionsFor(*nav.exchange);
  options->PrivateModeal = true;
  options->Modal = false;
  root->AddPopUp(nav.exchange, options);
}

void ShopManager::OnExchangeCompleted(const platform::core::Event& event) {
  const auto* coins = event.Params<std::int32_t>();
  auto* root = IShopRoot::getInstance();
  auto wallet = root ? root->Shop() : nullptr;
  // Without a positive amount or a wallet the balances stay as they are, but the panel is closed
  // all the same.
  if (coins && *coins > 0 && wallet) {
    wallet->AddCoins(*coins, false);
    // The price is computed again from the coins in the event, by the same rounding that set the
    // price handed to the panel.
    wallet->RemoveDiamonds(DiamondsForCoins(*coins));
    dispatchEventWith(events::ShopEvent::COINS_TO_DIAMONDS_EXCHANGED);
  }
  // The local copy keeps the panel alive during Close, even if the close listener resets the
  // shared pointer meanwhile.
  if (auto exchange = Nav().exchange) exchange->Close();
}

std::int32_t ShopManager::GetFinishNowCostFromReadyTime(double readyTime) {
  // The ready time is a moment, so the clock is subtracted to get the time left. A moment already
  // past gives a negative value and thus the minimum price of 2.
  return StaticSettings::GetFinishNowPriceFromTime(readyTime - platform::core::Clock::Current().DateMs());
}

std::int32_t ShopManager::LastReferer() { return Nav().lastReferer; }

std::shared_ptr<IShopPanel> ShopManager::Panel_UpgradePlayer() { return SlotOf(ShopPanelKind::UpgradePlayer).panel; }

bool ShopManager::IsOpen(ShopPanelKind kind) {
  if (kind == ShopPanelKind::ExchangeDiamonds) return Nav().exchange != nullptr;
  // The range test has to come first: ItemUpgraded has no slot and would index past the array.
  return kind <= ShopPanelKind::UpgradeSkin && SlotOf(kind).open;
}

void ShopManager::Reset() {
  State& nav = Nav();
  // Listeners are detached before the state is dropped, so a panel still held elsewhere cannot
  // call back into the fresh state. The panels themselves are not closed.
  for (auto& slot : nav.slots)
    if (slot.panel) slot.panel->Dispatcher().RemoveEventListenersOf(&nav);
  if (nav.exchange) nav.exchange->Dispatcher().RemoveEventListenersOf(&nav);
  nav = State{};
}

}  // namespace vodurozarorezi::hedgewick::shop
