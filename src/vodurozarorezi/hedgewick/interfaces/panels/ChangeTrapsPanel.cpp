// The change-traps panel: a cell for each owned trap, greyed while it upgrades.
#include "vodurozarorezi/hedgewick/interfaces/panels/ChangeTrapsPanel.h"

#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PanelServices.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using components::TrapSlotIcon;

// Lays out trap cells found by bone name inside one armature and passes their taps on. The
// constructor pairs cell k with the hero's trap k, listens to each icon, then sizes the panel by
// its background. A tap on an icon is stopped there and sent again from the panel, so listeners
// need to know only the panel. Dispose detaches those listeners, disposes the icons and then
// releases the armature they sit in.
ChangeTrapsPanel::ChangeTrapsPanel(std::uint32_t) : InfoPanel("ChangeTrapsPanel") {
  SetColorTable(themes::HedgewickTheme::InfoPanel_Red);
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  content = factory ? factory->BuildLightArmature(ARMATURE) : nullptr;
  if (!content) return;
  content->UpdatePose();
  auto hero = PanelServices::Hero();
  for (std::size_t k = 0; k < totalTrapsSlots; ++k) {
    auto bone = content->GetBone("Trap" + std::to_string(k));
    auto* cell = bone ? bone->ChildArmature() : nullptr;
    // A missing cell leaves a null entry in icons, which readers of Icons() must expect.
    if (!cell) continue;
    auto icon = std::make_shared<TrapSlotIcon>(cell->shared_from_this(), static_cast<std::int32_t>(k));
    // With 4 traps, cells 0 to 3 show them and 4 to 8 the lock; with no hero every cell found is
    // locked.
    const auto trap = hero && k < hero->Traps.size() ? hero->Traps[k] : nullptr;
    if (trap) {
      icon->UpdateTrapDisplay(false, false, false, trap->TrapId, !trap->IsAvailable());
    } else {
      icon->UpdateTrapDisplay(true, false, false);
    }
    // A raw pointer, because an icon whose own listener held a shared one would keep itself alive.
    TrapSlotIcon* raw = icon.get();
    icon->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [this, raw](platform::core::Event& e) {
          e.StopPropagation();
          if (raw->locked || raw->Disabled() || IsDisposed()) return;
          events::GenericEvent picked(events::GenericEvent::OBJECT_TAPPED, e.params);
          DispatchEvent(picked);
        },
        0, this);
    icons[k] = icon;
  }
  auto back = content->GetBone("Back");
  const auto box = back ? utils::BoneTitle::BoxOfBone(*back) : content->Display()->GetBounds(nullptr);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  if (back) interfaces::buttons::ArmatureBones::Show(*content, "Back", false);
}

ChangeTrapsPanel::~ChangeTrapsPanel() = default;

void ChangeTrapsPanel::Dispose() {
  if (IsDisposed()) return;
  for (auto& icon : icons) {
    if (!icon) continue;
    icon->RemoveEventListenersOf(this);
    icon->Dispose();
    icon.reset();
  }
  armature::ArmatureRelease::Release(content);
  InfoPanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
