// Objects that others refer to (the followed object, the killer, the owner, the sound listener,
// the nearest target) read as gone once disposed or freed, and those that referred to them go on.
#include <gtest/gtest.h>

#include "ObjectFixture.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using fixture::Unit;

class HeldObjectTest : public fixture::ObjectFixture {};

// The stage disposes the hero and the trap while the local pointers keep both in memory. A
// reference that reads as gone here is therefore gone because of the disposal, not because the
// memory was freed.
TEST_F(HeldObjectTest, ADisposedObjectReadsAsGoneToEveryoneWhoReferredToIt) {
  auto hero = Make("hero", VellObjectType::PLAYER, {8, 8});
  hero->ObjectInfo->CanAttack = false;
  auto minion = Make("minion", VellObjectType::MONSTER, {6, 8});
  minion->ObjectInfo->FollowObjectType = {VellObjectType::PLAYER};
  minion->ObjectInfo->AutoFollow = true;
  auto trap = Make("trap", VellObjectType::TRAP, {9, 9});
  trap->ObjectInfo->CanAttack = false;
  trap->SetOwner(hero);
  // Five health is less than the trap's one hit takes, so a single attack kills the victim and
  // records the trap as its killer.
  auto victim = Make("victim", VellObjectType::MONSTER, {10, 10}, fixture::Stats(5));
  victim->ObjectInfo->CanAttack = false;
  IsoVellObject::SetSoundObject(hero);
  Step();
  // Every reference has to be set before the removal. Otherwise the checks for gone below would
  // also pass on references that never held anything.
  ASSERT_EQ(minion->FollowingObject(), hero);
  ASSERT_EQ(minion->NearestTarget(), hero);
  ASSERT_TRUE(trap->Attack(IsoVellObject::TargetList{std::shared_ptr<IsoVellObject>(victim)}));
  ASSERT_EQ(victim->KilledBy(), trap);
  const auto volume = victim->Volume();
  ASSERT_TRUE(volume);

  stage.RemoveObject(hero);  // disposed; this test still holds its memory
  stage.RemoveObject(trap);
  EXPECT_FALSE(minion->FollowingObject());
  EXPECT_FALSE(minion->NearestTarget());
  // The trap is disposed too, so this asks a disposed object for a disposed owner.
  EXPECT_FALSE(trap->Owner());
  EXPECT_FALSE(victim->KilledBy());
  EXPECT_FALSE(IsoVellObject::SoundObject());
  victim->SetVolume();
  EXPECT_EQ(victim->Volume(), volume) << "without a listener a volume keeps its value";

  // The follower notices at its next pass and goes on with its route.
  Step(11);
  EXPECT_FALSE(minion->ObjectInfo->IsFollowing);
  // Disposal drops ObjectInfo even while a shared pointer keeps the object alive, so a holder must
  // check it before reading through it.
  EXPECT_EQ(hero->ObjectInfo, nullptr);
}

TEST_F(HeldObjectTest, AHeldObjectIsEmptyOnceFreedOrDisposed) {
  auto plain = std::make_shared<isoengine::IsoObject>("plain", 0);
  HeldObject<isoengine::IsoObject> held(plain);
  EXPECT_EQ(held.Get(), plain);
  EXPECT_TRUE(held.Is(plain.get()));
  plain->Dispose();
  EXPECT_FALSE(held.Get()) << "an engine object counts as gone once disposed";
  EXPECT_TRUE(held.Is(plain.get())) << "but it still names it";
  // The bare address is only compared after the free, never followed.
  auto* address = plain.get();
  plain.reset();
  EXPECT_FALSE(held.Get()) << "freed";
  // Once the object is freed its old address no longer matches, so a later object at the same
  // address is not taken for it.
  EXPECT_FALSE(held.Is(address));
  held.Reset();
  // An empty holder does not match null, or "no object" would pass for the held one.
  EXPECT_FALSE(held.Is(nullptr));
}

TEST_F(HeldObjectTest, AHeldObjectNamesTheObjectWhateverPointerTypeHoldsIt) {
  auto plain = std::make_shared<isoengine::IsoObject>("plain", 0);
  auto other = std::make_shared<isoengine::IsoObject>("other", 0);
  // The same object held through a base class pointer: Names has to go by the object's identity
  // and not by the pointer's type.
  const std::shared_ptr<platform::display::DisplayObject> asDisplay = plain;
  HeldObject<isoengine::IsoObject> held(plain);
  EXPECT_TRUE(held.Names(plain));
  EXPECT_TRUE(held.Names(asDisplay));
  EXPECT_FALSE(held.Names(other));
  // A null pointer names nothing, even while the holder is filled.
  EXPECT_FALSE(held.Names(std::shared_ptr<isoengine::IsoObject>()));
  plain->Dispose();
  EXPECT_TRUE(held.Names(plain)) << "a disposed object is still named, as by Is";
  held.Reset();
  EXPECT_FALSE(held.Names(plain));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
