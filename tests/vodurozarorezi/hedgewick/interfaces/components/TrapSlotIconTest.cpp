// The trap slot icon: locked with and without glow and the animation clock, unlocked with a trap
// picture, disabled while upgrading (greyed, no taps, upgrading title), and the slots as drawn.
#include <any>

#include "WidgetFixture.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/TrapSlotIcon.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

using armature::AnimationClock;
using buttons::ArmatureBones;
using info::AssetTypeList;
using widgets_test::WidgetTest;

// Drives slot icons through UpdateTrapDisplay and checks what each state shows, animates and
// sends. Slot builds the icon on a fresh armature that is already on the stage, so it can be
// tapped and drawn at once. Each update replaces the state before it, apart from the disabled
// state, which lasts. The animation clock is global, so an icon has to leave it when its glow
// stops playing.
class TrapSlotIconTest : public WidgetTest {
 protected:
  std::shared_ptr<TrapSlotIcon> Slot(int id, double x = 400, double y = 200) {
    auto armature = assets::GlobalAsset::GlobalFactory->BuildLightArmature("Widgets/TrapSlot");
    armature->Display()->x = x;
    armature->Display()->y = y;
    env.GetStage().AddChild(armature->Display());
    return std::make_shared<TrapSlotIcon>(armature, id);
  }
  static bool Shown(const TrapSlotIcon& icon, const char* bone) {
    return ArmatureBones::IsShown(*icon.Armature(), bone);
  }
};

TEST_F(TrapSlotIconTest, StatesShowTheirBonesAndTheGlowPlaysOnlyWhileLocked) {
  auto icon = Slot(2);
  // The background icon is hidden from construction on, before any update.
  EXPECT_FALSE(Shown(*icon, "BackIcon"));
  auto& clock = AnimationClock::Current();
  icon->UpdateTrapDisplay(true, true);
  EXPECT_TRUE(icon->locked);
  EXPECT_TRUE(Shown(*icon, "IconLocked"));
  EXPECT_FALSE(Shown(*icon, "IconUnlocked"));
  EXPECT_TRUE(Shown(*icon, "Glow"));
  // Being in the clock is what makes an armature advance, so membership stands for a playing
  // animation.
  EXPECT_TRUE(clock.Contains(icon->Armature().get())) << "the glow plays";
  auto glow = std::dynamic_pointer_cast<platform::display::Image>(icon->Armature()->GetBone("Glow")->Display());
  EXPECT_EQ(glow->smoothing, platform::display::TextureSmoothing::Trilinear);

  // The third argument is true here and IconUnlocked shows beside the trap picture; the next
  // update passes false and the bone is hidden.
  icon->UpdateTrapDisplay(false, false, true, AssetTypeList::TRAP_CANNON);
  EXPECT_FALSE(clock.Contains(icon->Armature().get()));
  EXPECT_FALSE(Shown(*icon, "Glow"));
  EXPECT_FALSE(Shown(*icon, "IconLocked"));
  EXPECT_TRUE(Shown(*icon, "IconUnlocked"));
  EXPECT_EQ(icon->trapId, AssetTypeList::TRAP_CANNON);
  ASSERT_TRUE(icon->TrapPicture());
  // Keeps the cannon picture alive so that its disposal can be seen once the dog has replaced it.
  auto first = icon->TrapPicture();

  icon->UpdateTrapDisplay(false, true, false, AssetTypeList::TRAP_DOG);
  EXPECT_TRUE(first->IsDisposed()) << "the previous picture is released";
  EXPECT_TRUE(Shown(*icon, "Glow")) << "an unlocked slot may glow, still";
  EXPECT_FALSE(clock.Contains(icon->Armature().get())) << "but not animated";
  EXPECT_FALSE(Shown(*icon, "IconUnlocked"));
  // Locks the slot with its glow again, so that the armature is back in the clock when Dispose
  // runs.
  icon->UpdateTrapDisplay(true, true);
  icon->Dispose();
  EXPECT_FALSE(clock.Contains(icon->Armature() ? icon->Armature().get() : nullptr));
}

TEST_F(TrapSlotIconTest, TapsSendTheIconUntilItIsDisabledForGood) {
  auto icon = Slot(1);
  std::vector<std::shared_ptr<TrapSlotIcon>> tapped;
  icon->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event& e) {
    // The event carries a shared pointer to the icon itself. The cast must name exactly that type,
    // or any_cast throws.
    tapped.push_back(std::any_cast<std::shared_ptr<TrapSlotIcon>>(e.params));
  });
  icon->UpdateTrapDisplay(false, false, true, AssetTypeList::TRAP_SPIKE);
  // Slot's default position, (400, 200), is the centre of the 800 x 400 stage.
  env.Tap(400, 200);
  env.Step();
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], icon);
  EXPECT_EQ(tapped[0]->slotId, 1);

  // The last argument marks the trap as being upgraded, which greys the picture, adds the title
  // and turns taps off.
  icon->UpdateTrapDisplay(false, false, true, AssetTypeList::TRAP_SPIKE, true);
  EXPECT_TRUE(icon->Disabled());
  ASSERT_TRUE(icon->TrapPicture());
  EXPECT_TRUE(icon->TrapPicture()->Filter()) << "greyed";
  ASSERT_TRUE(icon->UpgradingTitle());
  EXPECT_EQ(icon->UpgradingTitle()->Text()->Text(), "Upgrading");
  env.Tap(400, 200);
  env.Step();
  // The same update without the upgrading flag does not bring the taps back, so after three taps
  // in all the list still holds one entry.
  icon->UpdateTrapDisplay(false, false, true, AssetTypeList::TRAP_SPIKE);
  env.Tap(400, 200);
  env.Step();
  EXPECT_EQ(tapped.size(), 1u) << "a disabled icon stays disabled";
  icon->Dispose();
}

TEST_F(TrapSlotIconTest, SlotsMatchTheReference) {
  env.AddBackdrop();
  // Four slots stand 100 points apart, from x = 60 to 360, inside a crop of 420 x 100.
  auto locked = Slot(0, 60, 50);
  auto glowing = Slot(1, 160, 50);
  auto trap = Slot(2, 260, 50);
  auto upgrading = Slot(3, 360, 50);
  locked->UpdateTrapDisplay(true, false);
  glowing->UpdateTrapDisplay(true, true);
  trap->UpdateTrapDisplay(false, false, false, AssetTypeList::TRAP_CANNON);
  // Differs from the slot before it in the trap and in the upgrading flag, so the reference shows
  // the greyed look next to the normal one.
  upgrading->UpdateTrapDisplay(false, false, false, AssetTypeList::TRAP_DYNAMITE, true);
  env.ExpectLooksLike("trap_slots", 0, 0, 420, 100);
  for (auto& icon : {locked, glowing, trap, upgrading}) icon->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
