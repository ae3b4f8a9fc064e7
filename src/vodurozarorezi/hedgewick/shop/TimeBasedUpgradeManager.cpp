// Timed upgrades: starting, completing on the check timer or at once, notifications.
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/NumberConversion.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/TimerScheduler.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopServices.h"
#include "vodurozarorezi/hedgewick/shop/detail/LocalNotice.h"

namespace vodurozarorezi::hedgewick::shop {

namespace {

// Timers dropped while they may still be delivering their tick; released once no check runs.
std::vector<std::unique_ptr<platform::core::Timer>>& Retired() {
  // The scheduler is made first so that it outlives the timers kept here until the program ends.
  [[maybe_unused]] static auto& scheduler = platform::core::TimerScheduler::Main();
  static std::vector<std::unique_ptr<platform::core::Timer>> timers;
  return timers;
}
// Counts the checks in progress across all managers. Retired timers are freed only at 0, since one
// of them may be the timer whose tick is being delivered.
int checksRunning = 0;

double Now() { return platform::core::Clock::Current().DateMs(); }

std::int32_t WholeMs(double length) { return platform::core::ToInt32(length); }

// The length is in milliseconds, like the clock it is added to. ReadyTime is a point in time, not
// a remainder, so a late tick delays completion but never lengthens the upgrade.
std::shared_ptr<ShopItemInfo> MakeItem(std::int32_t type, std::int32_t assetId, std::int64_t toLevel, double length) {
  auto item = std::make_shared<ShopItemInfo>();
  item->Type = type;
  item->AssetId = assetId;
  // The level arrives as 64 bits so that adding 1 cannot wrap, and is then capped: 4294967295 + 1
  // is stored as 2147483647.
  item->ToLevel = static_cast<std::int32_t>(std::min<std::int64_t>(toLevel, INT32_MAX));
  item->ReadyTime = Now() + length;
  item->UpgradeTime = WholeMs(length);
  return item;
}

platform::services::ILocalNotifications* Notifications(const std::shared_ptr<IShopServices>& services) {
  return services ? services->LocalNotifications() : nullptr;
}

}  // namespace

// Only the running items are encoded. The timer and the bound hero are not, so a decoded manager
// needs Start and BindTo anew.
void TimeBasedUpgradeManager::DeclareMembers(platform::codec::Members<TimeBasedUpgradeManager>& m) {
  m.Add("Traps", &TimeBasedUpgradeManager::Traps).Add("PlayerUpgradeInfo", &TimeBasedUpgradeManager::PlayerUpgradeInfo);
}

TimeBasedUpgradeManager::~TimeBasedUpgradeManager() { Dispose(); }

void TimeBasedUpgradeManager::Start() {
  if (timer) return;
  if (checksRunning == 0) Retired().clear();
  timer = std::make_unique<platform::core::Timer>(CHECK_DELAY_MS, 0);
  // The listener holds a bare this, so the manager must not go away before Dispose has removed it;
  // the destructor sees to that.
  timer->AddEventListener(platform::core::TimerEvent::TIMER, [this](platform::core::Event&) { Check(); });
  timer->Start();
}

void TimeBasedUpgradeManager::Dispose() {
  if (!timer) return;
  timer->Stop();
  timer->RemoveAllEventListeners();
  // The timer is parked rather than destroyed, because a "change" listener may call Dispose from
  // within this timer's own tick. The move leaves timer null, so Start can make a new one.
  Retired().push_back(std::move(timer));
}

void TimeBasedUpgradeManager::SendChange() { DispatchEventWith(CHANGE); }

void TimeBasedUpgradeManager::BindTo(std::weak_ptr<attributes::PlayerAttributes> hero) {
  boundHero = std::move(hero);
  // A separate flag is needed because an expired boundHero must mean "its save is gone", not
  // "never bound".
  bound = true;
}

std::shared_ptr<attributes::PlayerAttributes> TimeBasedUpgradeManager::Hero(
    const std::shared_ptr<IShopServices>& services) const {
  auto hero = services ? services->BrotherUpgrade() : nullptr;
  // Compares the hero object itself, not its contents. An unbound manager accepts whichever hero
  // the services give.
  if (bound && (!hero || hero != boundHero.lock())) {
    platform::core::Trace("shop: the timed upgrades of a save that is no longer adopted do nothing");
    return nullptr;
  }
  return hero;
}

void TimeBasedUpgradeManager::Notify(const ShopItemInfo& item, const std::string& message) const {
  detail::RegisterLocalNotification(Notifications(ShopServices::Get()), item.UniqueId(), item.ReadyTime,
                                    detail::Text(NOTIFICATION_TITLE_KEY), message);
}

void TimeBasedUpgradeManager::SetPlayerUpgradeReadyTime(double length, bool dispatch) {
  if (PlayerUpgradeInfo) return;
  const auto services = ShopServices::Get();
  const auto hero = Hero(services);
  if (!hero) {
    platform::core::Trace("shop: no hero to upgrade");
    return;
  }
  PlayerUpgradeInfo = MakeItem(ShopItemInfo::TYPE_PLAYER, hero->SkinId, std::int64_t{hero->Level} + 1, length);
  // services cannot be null here, since Hero returns a hero only when there are services.
  if (dispatch) Notify(*PlayerUpgradeInfo, services->GetPlayerUpgradeMessage(true));
  SendChange();
}

std::shared_ptr<ShopItemInfo> TimeBasedUpgradeManager::GetTrapUpgrade(std::int32_t trapId) const {
  for (const auto& item : Traps)
    if (item && item->AssetId == trapId) return item;
  return nullptr;
}

void TimeBasedUpgradeManager::AddTrapUpgrade(std::int32_t trapId, double length, bool dispatch) {
  if (GetTrapUpgrade(trapId)) return;
  const auto services = ShopServices::Get();
  const auto hero = Hero(services);
  // Negative ids are sorted out before the cast, which would turn them into huge unsigned ones.
  const auto trap = hero && trapId >= 0 ? hero->GetTrap(static_cast<std::uint32_t>(trapId)) : nullptr;
  if (!trap) {
    platform::core::Trace("shop: trap " + std::to_string(trapId) + " is not owned; no upgrade started");
    return;
  }
  auto item = MakeItem(ShopItemInfo::TYPE_TRAP, trapId, std::int64_t{trap->TrapLvl} + 1, length);
  Traps.push_back(item);
  services->SaveProfile();
  // Without dispatch the upgrade is stored and saved but not announced; the hero upgrade, by
  // contrast, sends "change" either way.
  if (!dispatch) return;
  Notify(*item, services->GetTrapUpgradeMessage(static_cast<std::uint32_t>(trapId), true));
  SendChange();
}

void TimeBasedUpgradeManager::RemoveTrapUpgrade(const std::shared_ptr<ShopItemInfo>& item) {
  if (!item) return;
  // Removes this very object, not whatever item has the same trap id.
  Traps.erase(std::remove(Traps.begin(), Traps.end(), item), Traps.end());
  detail::RemoveLocalNotification(Notifications(ShopServices::Get()), item->UniqueId());
  SendChange();
}

void TimeBasedUpgradeManager::CompleteTrap(std::int32_t trapId) {
  const auto services = ShopServices::Get();
  const auto hero = Hero(services);
  const auto trap = hero && trapId >= 0 ? hero->GetTrap(static_cast<std::uint32_t>(trapId)) : nullptr;
  if (!trap) return;
  ++trap->TrapLvl;
  services->DisplayUpgradedTrapPanel(static_cast<std::uint32_t>(trapId));
}

bool TimeBasedUpgradeManager::ExpressUpgrade(std::int32_t trapId) {
  const auto item = GetTrapUpgrade(trapId);
  if (!item || !Hero(ShopServices::Get())) return false;
  // The level rises before RemoveTrapUpgrade sends "change", so listeners see the new level, and
  // the save comes last so that it holds both the new level and the shortened list.
  CompleteTrap(trapId);
  RemoveTrapUpgrade(item);
  if (const auto services = ShopServices::Get()) services->SaveProfile();
  return true;
}

bool TimeBasedUpgradeManager::UpgradePlayer() {
  const auto services = ShopServices::Get();
  const auto hero = Hero(services);
  if (!PlayerUpgradeInfo || !hero) return false;
  // The notification goes first, as its id comes from the item dropped on the next line.
  detail::RemoveLocalNotification(services->LocalNotifications(), PlayerUpgradeInfo->UniqueId());
  // Cleared before "change" is sent, so a listener that calls UpgradePlayer again gets false
  // instead of a second level.
  PlayerUpgradeInfo = nullptr;
  ++hero->Level;
  if (const auto* tables = info::InfoManager::getInstance())
    for (const auto& slot : tables->TrapSlotsInfo)
      if (slot && static_cast<std::int64_t>(slot->RequirePlayerLevel) == std::int64_t{hero->Level})
        ++hero->UnlockedTrapSlots;
  services->SaveProfile();
  SendChange();
  services->DisplayUpgradedPlayerPanel();
  return true;
}

std::vector<std::shared_ptr<ShopItemInfo>> TimeBasedUpgradeManager::GetAllUpgradesInfo() const {
  std::vector<std::shared_ptr<ShopItemInfo>> all;
  if (PlayerUpgradeInfo) all.push_back(PlayerUpgradeInfo);
  for (const auto& item : Traps)
    if (item) all.push_back(item);
  // The list shares the live items rather than copying them. With equal ready times the hero comes
  // first, then the traps in the order they were started.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->ReadyTime < b->ReadyTime; });
  return all;
}

void TimeBasedUpgradeManager::Check() {
  if (checksRunning == 0) Retired().clear();
  // Raised before any completion, so that a listener calling Dispose and then Start does not free
  // the timer whose tick is still running.
  ++checksRunning;
  const double now = Now();
  if (!Hero(ShopServices::Get())) {
    --checksRunning;
    return;
  }
  // Works on a copy, because each completion erases from Traps and "change" listeners may alter it
  // as well.
  const auto items = Traps;
  // Looks the item up again before completing it: if A and B are both due and a listener to A's
  // "change" removes B, B is skipped. All items are measured against the one time read above.
  for (const auto& item : items)
    if (item && item->ReadyTime <= now && GetTrapUpgrade(item->AssetId) == item) ExpressUpgrade(item->AssetId);
  if (PlayerUpgradeInfo && PlayerUpgradeInfo->ReadyTime <= now) UpgradePlayer();
  --checksRunning;
}

}  // namespace vodurozarorezi::hedgewick::shop
