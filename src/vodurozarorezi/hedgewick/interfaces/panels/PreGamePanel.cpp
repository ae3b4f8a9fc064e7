// The pre-game panel: its build by game type, the line-up pass over the trap slots, the trap
// changes, the invite countdown and Play.
#include "vodurozarorezi/hedgewick/interfaces/panels/PreGamePanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PanelServices.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using components::TrapSlotIcon;
using components::WidgetText;
using interfaces::buttons::ArmatureBones;
using multiplayer::MultiplayerSettings;
using themes::HedgewickTheme;

namespace {
// Builds the pre-game panel for one game type, keeps the hero's trap line-up valid and starts the
// game. A slot tap opens the change panel, whose pick passes through TrapPicked to LineUpPass,
// which rewrites the hero's line-up in place and redraws the slots. The button and the end of the
// invite countdown both lead to Play, which records the choices and saves. An invited game then
// only signals readiness, while the other types dispatch COMPLETED and close. Close finishes at
// once or waits until the panel has left the display.
constexpr std::int32_t PLAY_OFFLINE = 0;
constexpr std::int32_t PLAY_MATCHMAKING = 1;
constexpr std::int32_t PLAY_INVITE = 3;

// Looks for this very object in the open pop-ups; a null list counts as not open.
bool OnStack(const std::shared_ptr<popups::IPopUp>& popup) {
  const auto* open = popups::PopUpManager::AllPopUp();
  return open != nullptr && std::find(open->begin(), open->end(), popup) != open->end();
}

// Owned and not being upgraded; an id the hero does not own is not available.
bool Available(const attributes::PlayerAttributes& hero, std::int32_t trapId) {
  // Zero marks an empty slot, and a negative id would turn into a large unsigned one in the cast
  // below.
  if (trapId <= 0) return false;
  auto trap = hero.GetTrap(static_cast<std::uint32_t>(trapId));
  return trap && trap->IsAvailable();
}
}  // namespace

// Runs while the base class is being constructed, before gameMode is set, so it takes the mode as
// an argument.
std::string PreGamePanel::TitleFor(std::int32_t gameMode) {
  if (gameMode == PLAY_MATCHMAKING) return WidgetText::Get("PreGamePanel.Title.PlayOnline");
  if (gameMode == PLAY_INVITE) {
    const auto& players = MultiplayerSettings::AllPlayersInfo;
    std::string name;
    // Entry 1 supplies the other player's name. If it or its user info is absent, the title is
    // built with an empty name.
    if (players.size() > 1 && players[1] && players[1]->InfoUser) name = players[1]->InfoUser->Name;
    return WidgetText::Get("PreGamePanel.Title.PlayWith", name);
  }
  return WidgetText::Get("PreGamePanel.Button.Play");
}

PreGamePanel::PreGamePanel(std::int32_t mode) : UpgradePanel(TitleFor(mode), "PreGamePanel"), gameMode(mode) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  inner = factory ? factory->BuildLightArmature(ARMATURE) : nullptr;
  // Without the art no slots are built and no countdown starts.
  if (!inner) return;
  inner->UpdatePose();

  // 1. The furthest season all players reached; the guest of an invited game gets none.
  auto settings = PanelServices::Settings();
  std::int32_t maxSeason = settings && settings->MapCheckpoint.size() > 1 ? settings->MapCheckpoint[1] : 0;
  // The lowest value wins: an own checkpoint of 4 with players at 3 and 6 gives 3. An absent
  // checkpoint starts from 0, which players cannot raise.
  for (const auto& player : MultiplayerSettings::AllPlayersInfo)
    if (player) maxSeason = std::min(maxSeason, player->PlayerMaxSeason);
  if (auto bone = inner->GetBone("StageBar"); bone && bone->ChildArmature())
    bar = std::make_unique<pregamepanel::StageBar>(bone->ChildArmature()->shared_from_this(),
                                                   MultiplayerSettings::IsHost ? maxSeason : -1);

  // 2. and 3.
  for (const char* name : {"HostText", "WaitingBrother", "CheckBoxAllowFlexible"})
    ArmatureBones::Show(*inner, name, false);
  if (gameMode == PLAY_MATCHMAKING) {
    if (auto bone = inner->GetBone("CheckBoxAllowFlexible"); bone && bone->ChildArmature()) {
      // The box shows the opposite of the stored setting, and Play inverts it again: a stored
      // false appears ticked, and leaving it ticked stores false. Without settings it starts
      // unticked.
      const bool ticked = settings ? !settings->MultiplayerAllowFlexibleCheckpoint : false;
      checkBox =
          std::make_shared<armature::ArmatureCheckBox>(bone, WidgetText::Get("PreGamePanel.AllowFlexible"), "Text",
                                                       HedgewickTheme::PreGamePanelAllowFlexibleTextFormat, ticked);
    }
  } else if (gameMode == PLAY_INVITE) {
    countdownMs = INVITE_COUNTDOWN_MS;
    if (!MultiplayerSettings::IsHost) {
      if (auto bone = inner->GetBone("HostText"))
        hostText = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("PreGamePanel.HostText"),
                                                      HedgewickTheme::PanelTitleTextFormat);
      // The guest may look at the bar but not choose on it; WaitingBrother moves it to the last
      // selected season.
      if (bar && bar->PanelArmature()) {
        const auto& shown = bar->PanelArmature()->Display();
        utils::ColorizeObject::Colorize(*shown, 0, 0, 0.5);
        shown->touchable = false;
      }
    }
    if (auto bone = inner->GetBone("WaitingBrother")) {
      OverButtonTitle = std::make_shared<utils::BoneTitle>(bone, WidgetText::Get("WaitingBrother"),
                                                           HedgewickTheme::PanelTitleTextFormat);
      // Hidden until WaitingBrother is called.
      OverButtonTitle->SetVisible(false);
    }
  }

  // 4. The countdown's seconds in the badge.
  if (gameMode == PLAY_INVITE) SetStar(std::to_string(static_cast<int>(INVITE_COUNTDOWN_MS / 1000)));

  // 5.
  if (auto bone = inner->GetBone("TrapSlotsTitle"))
    slotsTitle = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("PreGamePanel.Title.SelectTraps"),
                                                    HedgewickTheme::UiBlackCenterTextFormat);
  if (auto bone = inner->GetBone("CheckpointTitle"))
    checkpointTitle = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("PreGamePanel.Title.Checkpoint"),
                                                         HedgewickTheme::UiBlackCenterTextFormat);
  if (auto bone = inner->GetBone("PlayBtn")) {
    playButton = std::make_shared<buttons::GreenButton>(WidgetText::Get("PreGamePanel.Button.Play"));
    ArmatureBones::PlaceCentered(playButton, *bone, true);
    playButton->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [this](platform::core::Event& e) {
          // Stops the tap here, so that it is not also taken for an event of the panel or its
          // parents.
          e.StopPropagation();
          Play();
        },
        0, this);
  }

  // 6. The frame around the inner back.
  auto back = inner->GetBone("Back");
  // Measured before the bone is hidden below. Art without a "Back" bone is sized by its full
  // bounds instead.
  const auto box = back ? utils::BoneTitle::BoxOfBone(*back) : inner->Display()->GetBounds(nullptr);
  SetSize(box.width, box.height);
  AddContent(inner->Display(), box);
  if (back) ArmatureBones::Show(*inner, "Back", false);

  // 7.
  BuildSlots();
  // Needs the icons from BuildSlots, since the pass draws its result on them.
  LineUpPass();
  if (gameMode == PLAY_INVITE) StartCountdown();
}

PreGamePanel::~PreGamePanel() = default;

// Bone names count from 1 and slot ids from 0, so "Slot1" becomes slot 0. A missing cell leaves
// its entry null, and the line-up still handles that slot without drawing it.
void PreGamePanel::BuildSlots() {
  auto group = inner->GetBone("TrapSlots");
  auto* slotsArmature = group ? group->ChildArmature() : nullptr;
  if (!slotsArmature) return;
  for (std::size_t i = 0; i < SLOTS; ++i) {
    auto bone = slotsArmature->GetBone("Slot" + std::to_string(i + 1));
    auto* cell = bone ? bone->ChildArmature() : nullptr;
    if (!cell) continue;
    auto icon = std::make_shared<TrapSlotIcon>(cell->shared_from_this(), static_cast<std::int32_t>(i));
    // The listener belongs to the icon, so capturing the shared pointer would make the icon keep
    // itself alive.
    TrapSlotIcon* raw = icon.get();
    icon->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [this, raw](platform::core::Event& e) {
          e.StopPropagation();
          SlotTapped(*raw);
        },
        0, this);
    slots[i] = icon;
  }
}

// Goes through the slots from first to last, keeping a trap that is available and not used by an
// earlier slot and replacing any other. With all slots unlocked and a line-up of 5, 5, 7, all
// available, slot 0 keeps 5, slot 1 takes 7, and slot 2 must look among the hero's other traps. A
// slot with no candidate gets 0.
void PreGamePanel::LineUpPass() {
  auto hero = PanelServices::Hero();
  if (!hero) return;
  auto& lineUp = hero->TrapsLineUp;
  // A short line-up is padded with empty slots and a long one is cut, so indexing up to SLOTS is
  // valid.
  lineUp.resize(SLOTS, 0);
  equipped.clear();
  auto isEquipped = [this](std::int32_t id) {
    return std::find(equipped.begin(), equipped.end(), id) != equipped.end();
  };
  auto candidate = [&](std::int32_t id) { return id > 0 && Available(*hero, id) && !isEquipped(id); };
  for (std::size_t i = 0; i < SLOTS; ++i) {
    // With 2 unlocked slots, indexes 0 and 1 are open and index 2 is locked, because 3 is greater
    // than 2. A locked slot is written back as 0.
    const bool locked = static_cast<std::int32_t>(i) + 1 > hero->UnlockedTrapSlots;
    std::int32_t v = 0;
    if (!locked) {
      v = lineUp[i];
      if (!candidate(v)) {
        v = 0;
        // The line-up as it stands now (earlier slots rewritten already); the last one found wins.
        for (std::int32_t entry : lineUp)
          if (candidate(entry)) v = entry;
        // The fallback takes the last eligible trap the hero owns. Ids above the signed maximum
        // are passed over because the line-up stores signed values.
        if (v == 0)
          for (const auto& trap : hero->Traps)
            if (trap && trap->TrapId <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) &&
                candidate(static_cast<std::int32_t>(trap->TrapId)))
              v = static_cast<std::int32_t>(trap->TrapId);
      }
      if (v != 0) equipped.push_back(v);
    }
    // lineUp refers to the live hero record, so this changes the save in memory; Play stores it.
    lineUp[i] = v;
    if (slots[i]) slots[i]->UpdateTrapDisplay(locked, false, false, static_cast<std::uint32_t>(v));
  }
}

void PreGamePanel::SlotTapped(const TrapSlotIcon& icon) {
  if (IsDisposed() || closing || icon.locked) return;
  // Remembered here because the pick arrives later from another panel and does not say which slot
  // it is for.
  changingSlot = icon.slotId;
  changingTrapId = icon.trapId;
  ShowChangeTrapsPanel();
}

void PreGamePanel::ShowChangeTrapsPanel() {
  // A change panel that is still held blocks a second one.
  if (changePanel || changingSlot < 0 || IsDisposed()) return;
  changePanel = std::make_shared<ChangeTrapsPanel>(changingTrapId);
  changePanel->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event& e) {
        auto* icon = std::any_cast<std::shared_ptr<TrapSlotIcon>>(&e.params);
        if (icon && *icon) TrapPicked((*icon)->trapId);
      },
      0, this);
  changePanel->AddEventListener(
      events::PopUpEvent::POPUP_CLOSE,
      [this](platform::core::Event&) {
        // Letting go of the panel here is what allows the next slot tap to open a new one.
        if (changePanel) changePanel->RemoveEventListenersOf(this);
        changePanel.reset();
      },
      0, this);
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->PrivateModeal = true;
  options->Width = changePanel->BackWidth;
  options->Height = changePanel->BackHeight;
  popups::PopUpManager::AddPopUp(changePanel, options);
}

void PreGamePanel::TrapPicked(std::uint32_t trapId) {
  if (changePanel) {
    // Closing can fire the POPUP_CLOSE listener, which resets changePanel; the local copy keeps
    // the panel alive through the call.
    auto panel = changePanel;
    panel->Close();
  }
  auto hero = PanelServices::Hero();
  if (!hero || changingSlot < 0 || trapId == changingTrapId) return;
  auto& lineUp = hero->TrapsLineUp;
  lineUp.resize(SLOTS, 0);
  const auto picked = static_cast<std::int32_t>(trapId);
  const auto slot = static_cast<std::size_t>(changingSlot);
  const std::int32_t previous = lineUp[slot];
  // The search has to precede the write, or it could find the slot just filled. With 3, 8, 5 and 5
  // picked for slot 0, previous is 3 and the result is 5, 8, 3. A trap from outside the line-up
  // simply replaces the old one.
  const auto at = std::find(lineUp.begin(), lineUp.end(), picked);
  lineUp[slot] = picked;
  // A trap that sat in another slot swaps places with this slot's trap.
  if (at != lineUp.end()) *at = previous;
  changingTrapId = trapId;
  // Checks the changed line-up again and redraws the slots.
  LineUpPass();
}

void PreGamePanel::Play() {
  if (IsDisposed()) return;
  auto settings = PanelServices::Settings();
  if (gameMode == PLAY_MATCHMAKING && settings && checkBox)
    settings->MultiplayerAllowFlexibleCheckpoint = !checkBox->Checked;
  // The guest of an invited game skips this block, so the choice of season stays with the host.
  if (gameMode != PLAY_INVITE || MultiplayerSettings::IsHost) {
    const std::int32_t season = bar ? bar->SelectedSeason : 0;
    // Every listed player gets the same season; without a bar it is 0.
    for (const auto& player : MultiplayerSettings::AllPlayersInfo)
      if (player) player->PlayerSelectedSeason = season;
    MultiplayerSettings::LastSelectedSeason = season;
    const auto& services = PanelServices::Current();
    if (auto local = MultiplayerSettings::GetPlayerInfo(services.UserId ? services.UserId() : std::string()))
      local->PlayerInviteReady = true;
  }
  // Comes after the check box value is written, so the setting and the line-up are stored
  // together.
  PanelServices::Save();
  if (playButton) playButton->Disable();
  if (gameMode == PLAY_INVITE) {
    if (PanelServices::Current().SendPlayerInviteReady) PanelServices::Current().SendPlayerInviteReady();
    // An invited game does not close the panel here; what follows is left to the hook.
    return;
  }
  // A COMPLETED listener or Close may drop the last outside reference, so this one holds the panel
  // until the method returns.
  auto keep = shared_from_this();
  events::GenericEvent completed(events::GenericEvent::COMPLETED);
  DispatchEvent(completed);
  Close();
}

void PreGamePanel::WaitingBrother() {
  if (IsDisposed()) return;
  if (OverButtonTitle) OverButtonTitle->SetVisible(true);
  if (!MultiplayerSettings::IsHost && bar) bar->UpdateBar(MultiplayerSettings::LastSelectedSeason);
}

// Runs countdownMs linearly from the full time to 0 and then calls Play, just as a tap on the
// button does. Without a juggler there is no automatic start.
void PreGamePanel::StartCountdown() {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) return;
  countdownMs = INVITE_COUNTDOWN_MS;
  countdown = std::make_shared<platform::tween::Tween>(INVITE_COUNTDOWN_MS / 1000, platform::tween::Ease::Linear);
  countdown->Animate(
      "countdown", 0,
      platform::tween::PropertyAccessor{[this] { return countdownMs; }, [this](double v) { countdownMs = v; }});
  // The callbacks capture this, so the tween is tied to life, which Dispose ends.
  countdown->SetOwner(life);
  // Rounds to the nearest second: 9400 ms shows 9 and 9500 ms shows 10.
  countdown->onUpdate = [this] { SetStar(std::to_string(static_cast<int>(std::floor(countdownMs / 1000 + 0.5)))); };
  countdown->onComplete = [this] {
    // Cleared before Play, so that StopCountdown finds nothing left to remove if Play closes the
    // panel.
    countdown.reset();
    Play();
  };
  juggler->Add(countdown);
}

void PreGamePanel::StopCountdown() {
  if (!countdown) return;
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(countdown.get());
  countdown.reset();
}

void PreGamePanel::Close() {
  if (closing || IsDisposed()) return;
  // Set before anything else, so a second Close returns early and slot taps are ignored while the
  // panel waits to leave the screen.
  closing = true;
  StopCountdown();
  auto self = std::dynamic_pointer_cast<popups::IPopUp>(shared_from_this());
  // A panel still on the stack takes the normal pop-up close. One that is off it finishes directly
  // if it has no parent, and otherwise waits for the listener below.
  if (OnStack(self)) {
    UpgradePanel::Close();
    return;
  }
  if (Parent() == nullptr) {
    FinishClose();
    return;
  }
  // The launcher took the panel off the stack after "completed": it closes once it has left the
  // screen.
  popups::PopUpManager::addEventListener(
      events::PopUpEvent::POPUP_CLOSE,
      [this](platform::core::Event&) {
        // The event may belong to another pop-up, so the panel keeps listening until its own
        // parent is gone.
        if (Parent() == nullptr) FinishClose();
      },
      0, this);
}

// Unsubscribes first, so a later close event cannot call it again. Its own POPUP_CLOSE goes out
// before Dispose, while listeners still find the panel intact.
void PreGamePanel::FinishClose() {
  popups::PopUpManager::removeEventListenersOf(this);
  if (IsDisposed()) return;
  auto keep = shared_from_this();
  events::PopUpEvent closed(events::PopUpEvent::POPUP_CLOSE, false);
  DispatchEvent(closed);
  Dispose();
}

void PreGamePanel::Dispose() {
  // The countdown and life end ahead of the disposed test, so no timer callback is left pending
  // even on a repeated call.
  StopCountdown();
  life.End();
  if (IsDisposed()) return;
  popups::PopUpManager::removeEventListenersOf(this);
  if (changePanel) {
    changePanel->RemoveEventListenersOf(this);
    changePanel.reset();
  }
  for (auto& slot : slots) {
    if (!slot) continue;
    slot->RemoveEventListenersOf(this);
    slot->Dispose();
    slot.reset();
  }
  // Loops over pointers because the titles are unique pointers and cannot be copied into the list.
  for (auto* title : {&hostText, &slotsTitle, &checkpointTitle})
    if (*title) (*title)->Dispose();
  if (OverButtonTitle) OverButtonTitle->Dispose();
  if (playButton) {
    playButton->RemoveEventListenersOf(this);
    playButton->Dispose();
    playButton.reset();
  }
  if (checkBox) {
    checkBox->Dispose();
    checkBox.reset();
  }
  if (bar) bar->Dispose();
  // Released after the slots, titles, check box and bar, which are built on its bones.
  armature::ArmatureRelease::Release(inner);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
