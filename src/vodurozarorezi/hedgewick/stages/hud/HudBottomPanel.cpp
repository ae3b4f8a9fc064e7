// The trap bar: its slots from the line-up and the energy gauge.
#include "vodurozarorezi/hedgewick/stages/hud/HudBottomPanel.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/save/IGameRoot.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::stages::hud {

namespace {
// Builds the trap bar and keeps its slots and gauge in step with the energy. The constructor reads
// the line-up, binds one HudTrapIcon to each numbered bone and fits the gauge and its number into
// a nested armature. UpdateEnergy is the path for later changes: it writes the number, moves the
// gauge and switches the slots by cost. Taps travel the other way, from a slot through a listener
// owned by this panel to the panel's own listeners. Dispose unhooks those listeners before it lets
// the slots go.
constexpr std::uint32_t ENERGY_COLOR = 0xEFC468;
constexpr double ENERGY_TEXTURE_SCALE = 0.5;

// Runs while the base class is being initialised, so a null factory or a failed build throws
// before any slot exists.
std::shared_ptr<platform::skeleton::Armature> Build(const std::shared_ptr<platform::skeleton::SkeletonFactory>& f) {
  auto built = f ? f->BuildLightArmature(HudBottomPanel::ARMATURE, "skeleton", "texture") : nullptr;
  if (!built) throw std::invalid_argument("hud: the HUD factory has no armature " + HudBottomPanel::ARMATURE);
  return built;
}

// Returns a copy, and an empty one when there is no game root or hero, which gives a bar without
// slots.
std::vector<std::int32_t> LineUp() {
  auto* root = save::IGameRoot::getInstance();
  auto hero = root ? root->BrotherUpgrade() : nullptr;
  return hero ? hero->TrapsLineUp : std::vector<std::int32_t>{};
}
}  // namespace

HudBottomPanel::HudBottomPanel(const std::shared_ptr<platform::skeleton::SkeletonFactory>& hudFactory,
                               const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer,
                               const std::weak_ptr<IHudStage>& stage)
    : ArmaturePanel(Build(hudFactory)) {
  const auto lineUp = LineUp();
  for (std::size_t i = 0; i < lineUp.size(); ++i) {
    // Bone names count from 1: entry 0 of the line-up goes to "TrapButton1".
    auto bone = armature->GetBone("TrapButton" + std::to_string(i + 1));
    if (!bone) {
      platform::core::Trace("hud: the trap bar has no slot for line-up entry " + std::to_string(i + 1));
      // Stopping here rather than skipping keeps allTrapIcon[i] matched to line-up entry i.
      break;
    }
    // A line-up from a save may hold anything: negative ids name no trap and give empty slots.
    const std::uint32_t id = lineUp[i] > 0 ? static_cast<std::uint32_t>(lineUp[i]) : 0;
    auto icon = std::make_shared<HudTrapIcon>(id, bone, hudFactory, textLayer, stage);
    // The listener captures this panel, so it is registered with the panel as owner and Dispose
    // can remove it by that owner.
    icon->AddEventListener(
        HudEvent::TRAP_TAPPED,
        [this](platform::core::Event& e) {
          HudEvent again(e.type, e.params);
          DispatchEvent(again);
        },
        0, this);
    allTrapIcon.push_back(std::move(icon));
  }
  if (auto energy = EnergyArmature()) {
    if (auto bone = energy->GetBone("EnergyBar"))
      energyBar = std::make_unique<HudBar>(hudFactory, bone, HudBar::BAR_FILL_LEFT, ENERGY_COLOR, ENERGY_TEXTURE_SCALE);
    if (auto bone = energy->GetBone("EnergyText"))
      energyText = std::make_shared<utils::BoneTitle>(bone, "0", themes::HedgewickTheme::HudCenterTextFormat, false,
                                                      std::nullopt, textLayer);
  }
}

HudBottomPanel::~HudBottomPanel() = default;

// "EnergyBar" names a bone at two levels: the panel's bone, whose slot holds the gauge armature,
// and a bone inside that armature, which the constructor gives to HudBar.
std::shared_ptr<platform::skeleton::Armature> HudBottomPanel::EnergyArmature() const {
  auto bone = armature ? armature->GetBone("EnergyBar") : nullptr;
  return bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
}

std::shared_ptr<platform::skeleton::Bone> HudBottomPanel::EnergyIcon() const {
  auto energy = EnergyArmature();
  return energy ? energy->GetBone("EnergyIcon") : nullptr;
}

void HudBottomPanel::UpdateEnergy(double energy, double maxEnergy, bool animate) {
  // The number changes at once even when the gauge is tweened: energy 30 of 40 shows "30" while
  // the fill moves to 75 percent. A maximum of 0 gives an empty gauge instead of a division by
  // zero.
  if (energyText) energyText->UpdateText(interfaces::components::WidgetText::Number(energy));
  if (energyBar)
    energyBar->UpdateBar(maxEnergy != 0 ? energy / maxEnergy * 100 : 0, animate ? HudBar::DEFAULT_TIME : 0);
  for (const auto& icon : allTrapIcon) {
    // Locked slots hold no trap; without this skip their cost of 0 would turn them "normal".
    if (icon->CurrentState() == HudTrapIcon::STATE_LOCKED) continue;
    icon->SetState(icon->EnergyCost() > energy ? HudTrapIcon::STATE_DISABLED : HudTrapIcon::STATE_NORMAL);
  }
}

void HudBottomPanel::PlaceText() {
  if (energyText) energyText->Place();
  for (const auto& icon : allTrapIcon) icon->PlaceText();
}

void HudBottomPanel::EndDrags() {
  for (const auto& icon : allTrapIcon) icon->EndDrag();
}

void HudBottomPanel::Dispose() {
  platform::core::DisposeAndReset(energyBar);
  for (const auto& icon : allTrapIcon) {
    // Slots are shared pointers that others may still hold, so the panel's listeners must be gone
    // before the panel is.
    icon->RemoveEventListenersOf(this);
    icon->Dispose();
  }
  allTrapIcon.clear();
  platform::core::DisposeAndReset(energyText);
  ArmaturePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
