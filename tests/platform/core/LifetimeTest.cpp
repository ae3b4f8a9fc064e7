// The lifetime token: watches and guarded calls end with the owner, by destruction, End() or
// Renew().
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Lifetime.h"

namespace platform::core {
namespace {

struct Owner {
  Lifetime life;
  int calls = 0;
  // The lambda holds a bare pointer to the owner; only the guard around it keeps a late call from
  // reaching an owner that is gone.
  std::function<void(int)> Later() {
    return life.Guard([this](int n) { calls += n; });
  }
};

TEST(LifetimeTest, GuardedCallsRunOnlyWhileTheOwnerLasts) {
  struct Case {
    const char* name;
    void (*end)(std::unique_ptr<Owner>&);
  };
  for (const Case& c : {Case{"ended", [](std::unique_ptr<Owner>& o) { o->life.End(); }},
                        Case{"renewed", [](std::unique_ptr<Owner>& o) { o->life.Renew(); }},
                        Case{"destroyed", [](std::unique_ptr<Owner>& o) { o.reset(); }}}) {
    auto owner = std::make_unique<Owner>();
    const Owner* raw = owner.get();
    auto call = owner->Later();
    // Taken before the end, the watch stands apart from the owner and can still be asked after the
    // owner is destroyed.
    const auto watch = owner->life.GetWatch();
    call(2);
    EXPECT_EQ(raw->calls, 2) << c.name;
    c.end(owner);
    EXPECT_FALSE(watch) << c.name;
    call(5);  // must not touch the owner (ASan would see a destroyed one)
    // Null only in the "destroyed" case. In the others the count must stay at 2 rather than become
    // 7.
    if (owner) {
      EXPECT_EQ(owner->calls, 2) << c.name;
    }
  }
}

TEST(LifetimeTest, EndIsFinalAndRenewStartsAfresh) {
  Owner owner;
  owner.life.End();
  owner.life.End();  // ending twice is harmless
  EXPECT_TRUE(owner.life.Ended());
  auto late = owner.Later();
  late(1);
  EXPECT_EQ(owner.calls, 0) << "a call made after the end is born dead";

  owner.life.Renew();
  EXPECT_FALSE(owner.life.Ended());
  auto fresh = owner.Later();
  fresh(3);
  // This call belongs to the ended lifetime, so the total stays 3 instead of 4.
  late(1);
  EXPECT_EQ(owner.calls, 3) << "renewing revives no call made before it";
}

TEST(LifetimeTest, ACopyHasALifetimeOfItsOwn) {
  Owner original;
  auto watch = original.life.GetWatch();
  Owner copy = original;
  copy.life.End();
  EXPECT_TRUE(watch) << "ending the copy leaves the original's watches alive";
  // The copy has already ended, yet assigning it does not carry that state over.
  original = copy;
  EXPECT_TRUE(watch) << "assignment keeps the owner's own lifetime";
}

TEST(LifetimeTest, AWatchOfASharedObjectLastsAsLongAsIt) {
  Lifetime::Watch empty;
  EXPECT_FALSE(empty);
  auto object = std::make_shared<int>(1);
  // The watch does not share ownership: resetting the one pointer destroys the object.
  Lifetime::Watch watch(object);
  EXPECT_TRUE(watch.Alive());
  object.reset();
  EXPECT_FALSE(watch.Alive());
}

}  // namespace
}  // namespace platform::core
