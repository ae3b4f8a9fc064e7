// The pool: reuse by factory and name, types kept across requests, giving back, pre-building,
// caches, and disposal by type that leaves nothing dangling in the display tree.
#include "ArmatureFixture.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/armature/ArmaturePanel.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"

namespace vodurozarorezi::armature {
namespace {

using ArmaturePoolerTest = ArmatureFixture;

// Exercises the pool's free entries, handed-out entries and cache records. CacheLightArmature()
// adds free entries, GetLightArmature() hands out a matching one or builds it, and
// SetLightArmature() makes it free again; Dispose() and DisposeAll() clear entries and records
// together. The pool is one shared instance, so the exact counts hold only because the fixture's
// tear-down empties it after each test.
TEST_F(ArmaturePoolerTest, AFreeEntryServesOneRequestAndTheNextIsBuilt) {
  auto* pool = ArmaturePooler::getInstance();
  pool->CacheLightArmature(factory, "Test/Button");
  ASSERT_EQ(pool->Free().size(), 1u);
  auto cached = pool->Free()[0]->PoolerLightArmature;
  auto first = pool->GetLightArmature(factory, "Test/Button");
  auto second = pool->GetLightArmature(factory, "Test/Button");
  EXPECT_EQ(first, cached);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->IsLight());
  EXPECT_EQ(pool->HandedOut().size(), 2u);
  EXPECT_TRUE(pool->Free().empty());
  // Another factory never gets this factory's armatures.
  ASSERT_TRUE(pool->SetLightArmature(first));
  // The second factory has equal data and first is free at this point, so only the factory's
  // identity can keep the two apart.
  auto other = TestFactory();
  EXPECT_NE(pool->GetLightArmature(other, "Test/Button"), first);
}

TEST_F(ArmaturePoolerTest, AnEntryKeepsItsTypeAcrossRequests) {
  auto* pool = ArmaturePooler::getInstance();
  pool->CacheLightArmature(factory, "Test/Button", 1, "1000");
  // This request gives no type. The entry must keep the "1000" it was cached with, or disposal by
  // type would miss it later.
  auto armature = pool->GetLightArmature(factory, "Test/Button");
  ASSERT_EQ(pool->HandedOut().size(), 1u);
  EXPECT_EQ(pool->HandedOut()[0]->Type, "1000");
  pool->Dispose({"1", "100", "1000", "200", "300", "MinimapPin"});
  EXPECT_TRUE(pool->HandedOut().empty());
  // Handing an armature out does not protect it: its type is on the list, so it is disposed
  // although the test still holds a reference.
  EXPECT_TRUE(armature->IsDisposed());
  EXPECT_TRUE(pool->CacheRecords().empty());
}

TEST_F(ArmaturePoolerTest, GivingBackTwiceOrGivingAStrangerFails) {
  auto* pool = ArmaturePooler::getInstance();
  auto armature = pool->GetLightArmature(factory, "Test/Button");
  EXPECT_TRUE(pool->SetLightArmature(armature));
  // The first call has already moved the entry to the free ones. A second one has to fail, or the
  // same armature could be handed to two users.
  EXPECT_FALSE(pool->SetLightArmature(armature));
  EXPECT_TRUE(Traced("SetLightArmature() of an armature the pool did not hand out"));
  // The same factory and name are not enough: this armature was built past the pool, so there is
  // no handed-out entry for it.
  EXPECT_FALSE(pool->SetLightArmature(factory->BuildLightArmature("Test/Button")));
  EXPECT_EQ(pool->Free().size(), 1u);
}

TEST_F(ArmaturePoolerTest, DisposeByTypeTakesHandedOutFreeAndCachesOfThatTypeOnly) {
  auto* pool = ArmaturePooler::getInstance();
  pool->CacheLightArmature(factory, "Test/Plain", 2, "300");
  pool->CacheLightArmature(factory, "Test/Button", 1, "1000");
  pool->CacheLightArmature(factory, "Test/Scaled", 1, "");
  // Four free entries were made: two "Test/Plain", one "Test/Button" and one "Test/Scaled". The
  // two requests leave one "Test/Plain" and the "Test/Scaled" free, so disposing "300" has to take
  // one entry from each list.
  auto drop = pool->GetLightArmature(factory, "Test/Plain");
  auto effect = pool->GetLightArmature(factory, "Test/Button");
  auto shown = std::make_shared<platform::display::Sprite>();
  stage->AddChild(shown);
  shown->AddChild(drop->Display());
  ASSERT_EQ(pool->CacheRecords().size(), 3u);

  pool->Dispose({"300"});
  EXPECT_TRUE(drop->IsDisposed());
  EXPECT_EQ(drop->Display()->Parent(), nullptr);  // nothing dangling in the tree
  EXPECT_EQ(shown->NumChildren(), 0);
  ASSERT_EQ(pool->HandedOut().size(), 1u);
  EXPECT_EQ(pool->HandedOut()[0]->PoolerLightArmature, effect);
  ASSERT_EQ(pool->Free().size(), 1u);
  EXPECT_EQ(pool->Free()[0]->ArmatureName, "Test/Scaled");
  ASSERT_EQ(pool->CacheRecords().size(), 2u);
  EXPECT_EQ(pool->CacheRecords()[0]->Type, "1000");
  EXPECT_EQ(pool->CacheRecords()[1]->Type, "");

  // A holder that still has the disposed armature can touch it and let it go safely.
  drop->AdvanceTime(0.1);
  ArmaturePanel holder(drop);
  holder.Dispose();
  EXPECT_EQ(shown->NumChildren(), 0);
}

TEST_F(ArmaturePoolerTest, AfterDisposeAllARequestBuildsAnewWithANewCacheRecord) {
  auto* pool = ArmaturePooler::getInstance();
  auto before = pool->GetLightArmature(factory, "Test/Button");
  pool->SetLightArmature(before);
  // This reference keeps the old record alive past DisposeAll(), so its emptied Cache can be read
  // and the new record can't turn up at the same address.
  auto firstRecord = pool->CacheRecords().at(0);
  pool->DisposeAll();
  EXPECT_TRUE(pool->Free().empty());
  EXPECT_TRUE(pool->CacheRecords().empty());
  EXPECT_EQ(firstRecord->Cache, nullptr);
  auto after = pool->GetLightArmature(factory, "Test/Button");
  // The comparison is sound because before is still referenced, so its address can't have been
  // used again.
  EXPECT_NE(after, before);
  ASSERT_EQ(pool->CacheRecords().size(), 1u);
  EXPECT_NE(pool->CacheRecords()[0], firstRecord);
}

TEST_F(ArmaturePoolerTest, CachesAre60FramesASecondAndOneRecordPerFactoryAndName) {
  auto* pool = ArmaturePooler::getInstance();
  // With the last argument false the armature gets no animation cache, and no record is made for
  // it.
  auto plain = pool->GetLightArmature(factory, "Test/Plain", "", false);
  EXPECT_EQ(plain->GetAnimationCache(), nullptr);
  EXPECT_TRUE(pool->CacheRecords().empty());

  // Three armatures are built, but they share one factory and name and so one record.
  pool->CacheLightArmature(factory, "Test/Button", 3, "1");
  EXPECT_EQ(pool->CacheRecords().size(), 1u);
  for (const auto& entry : pool->Free()) {
    ASSERT_NE(entry->PoolerLightArmature->GetAnimationCache(), nullptr);
    EXPECT_EQ(entry->PoolerLightArmature->GetAnimationCache()->FrameRate(), 60);
  }
  // Counts of zero and below add nothing, so the three entries from before remain.
  pool->CacheLightArmature(factory, "Test/Button", 0);
  pool->CacheLightArmature(factory, "Test/Button", -2);
  EXPECT_EQ(pool->Free().size(), 3u);
  pool->CacheLightArmature(factory, "Test/Button", 1, "", false);
  // The new entry is added at the end. It has no cache even though a record for this factory and
  // name already exists.
  EXPECT_EQ(pool->Free().back()->PoolerLightArmature->GetAnimationCache(), nullptr);
}

TEST_F(ArmaturePoolerTest, HoldsKnowsHandedOutAndFreeEntries) {
  auto* pool = ArmaturePooler::getInstance();
  auto armature = pool->GetLightArmature(factory, "Test/Button");
  EXPECT_TRUE(pool->Holds(armature.get()));
  EXPECT_TRUE(pool->IsHandedOut(armature.get()));
  pool->SetLightArmature(armature);
  EXPECT_TRUE(pool->Holds(armature.get()));
  EXPECT_FALSE(pool->IsHandedOut(armature.get()));
  // The temporary armature lives until the end of the whole expression, so its raw pointer is
  // valid during the call.
  EXPECT_FALSE(pool->Holds(factory->BuildLightArmature("Test/Button").get()));
  // An unknown armature name gives null instead of throwing, so callers have to check the result.
  EXPECT_EQ(pool->GetLightArmature(factory, "No/Such"), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::armature
