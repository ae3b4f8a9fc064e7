/*
 * Exercises event dispatch: which listeners run, in what order, and how far an event travels. Most
 * tests register lambdas that record into local variables, dispatch one event and compare the
 * record. Bubbling is tried on a chain of nodes linked by their parent pointers, and the static
 * variant on two classes that must not hear each other. Listeners that remove, add or throw during
 * a dispatch show that the round in progress stays well defined.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/StaticDispatcher.h"
#include "platform/core/Trace.h"

namespace platform::core {
namespace {

// Supplies the link that bubbling follows. The parent is a plain pointer that is not owned, and a
// null parent ends the chain.
class Node : public EventDispatcher {
 public:
  Node* parent = nullptr;

 protected:
  EventDispatcher* BubbleParent() const override { return parent; }
};

TEST(EventDispatcherTest, ListenerRemovedDuringDispatchIsNotCalled) {
  EventDispatcher d;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference and reads the id only at
  // dispatch, after it has been assigned.
  ListenerId second = 0;
  d.AddEventListener("x", [&](Event&) {
    calls.push_back("first");
    d.RemoveEventListener(second);
  });
  second = d.AddEventListener("x", [&](Event&) { calls.push_back("second"); });
  d.DispatchEventWith("x");
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_FALSE(d.RemoveEventListener(second));
}

TEST(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNextOne) {
  EventDispatcher d;
  int added = 0;
  d.AddEventListener("x", [&](Event&) {
    // In the second dispatch this listener runs first, still sees 0 and adds another one. Only the
    // listener from the first round then counts, so the total is 1; it would be 2 if additions
    // joined the running round.
    if (added == 0) d.AddEventListener("x", [&](Event&) { ++added; });
  });
  d.DispatchEventWith("x");
  EXPECT_EQ(added, 0);
  d.DispatchEventWith("x");
  EXPECT_EQ(added, 1);
}

TEST(EventDispatcherTest, HigherPriorityFirstThenOrderOfAdding) {
  EventDispatcher d;
  std::string order;
  d.AddEventListener(
      "x", [&](Event&) { order += "a"; }, 0);
  d.AddEventListener(
      "x", [&](Event&) { order += "b"; }, 5);
  d.AddEventListener(
      "x", [&](Event&) { order += "c"; }, 0);
  d.AddEventListener(
      "x", [&](Event&) { order += "d"; }, -1);
  d.AddEventListener(
      "x", [&](Event&) { order += "e"; }, 5);
  // Priority 5 gives b and e, 0 gives a and c, and -1 gives d, with ties in the order of adding.
  d.DispatchEventWith("x");
  EXPECT_EQ(order, "beacd");
}

TEST(EventDispatcherTest, SameOwnerAndKeyReplacesAndOwnerRemovesAll) {
  EventDispatcher d;
  int owner = 0;
  int calls = 0;
  d.AddEventListener(
      "x", [&](Event&) { calls += 1; }, 0, &owner);
  // Same type and same owner, so this takes the place of the listener above: the count becomes 10,
  // not 11.
  d.AddEventListener(
      "x", [&](Event&) { calls += 10; }, 0, &owner);
  d.AddEventListener(
      "y", [&](Event&) { calls += 100; }, 0, &owner);
  d.DispatchEventWith("x");
  EXPECT_EQ(calls, 10);
  d.RemoveEventListenersOf(&owner);
  EXPECT_FALSE(d.HasEventListener("x"));
  EXPECT_FALSE(d.HasEventListener("y"));
}

TEST(EventDispatcherTest, BubblesThroughTheParentChainUntilStopped) {
  Node root, middle, leaf;
  middle.parent = &root;
  leaf.parent = &middle;
  std::vector<std::string> seen;
  root.AddEventListener("tap", [&](Event& e) {
    seen.push_back("root");
    EXPECT_EQ(e.Target(), &leaf);
  });
  middle.AddEventListener("tap", [&](Event& e) {
    seen.push_back("middle");
    EXPECT_EQ(e.CurrentTarget(), &middle);
  });
  leaf.AddEventListener("tap", [&](Event&) { seen.push_back("leaf"); });
  leaf.DispatchEventWith("tap", true);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "middle", "root"}));

  seen.clear();
  leaf.DispatchEventWith("tap", false);
  EXPECT_EQ(seen, std::vector<std::string>{"leaf"});

  seen.clear();
  // Priority -1 places this after the recording listener on the same node, so "middle" is still
  // noted while the root is never reached.
  middle.AddEventListener(
      "tap", [&](Event& e) { e.StopPropagation(); }, -1);
  leaf.DispatchEventWith("tap", true);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "middle"}));
  EXPECT_TRUE(leaf.WillTrigger("tap"));
  EXPECT_FALSE(root.WillTrigger("other"));
}

TEST(EventDispatcherTest, ThrowingListenerIsTracedAndOthersStillRun) {
  EventDispatcher d;
  std::vector<std::string> lines;
  SetTraceSink([&](std::string_view l) { lines.emplace_back(l); });
  bool later = false;
  d.AddEventListener("x", [](Event&) { throw std::runtime_error("boom"); });
  d.AddEventListener("x", [&](Event&) { later = true; });
  d.DispatchEventWith("x");
  // The sink writes to a local vector, so it is removed before the ASSERT below can end the test.
  SetTraceSink(nullptr);
  EXPECT_TRUE(later);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST(EventDispatcherTest, PreventDefaultOnlyForCancelableEvents) {
  EventDispatcher d;
  d.AddEventListener("x", [](Event& e) { e.PreventDefault(); });
  Event plain("x");
  // DispatchEvent returns false only if the default was prevented, and this event ignores the
  // request because it is not cancelable.
  EXPECT_TRUE(d.DispatchEvent(plain));
  Event cancelable("x", {}, false, true);
  EXPECT_FALSE(d.DispatchEvent(cancelable));
}

TEST(EventDispatcherTest, ParamsAreTyped) {
  EventDispatcher d;
  int got = 0;
  d.AddEventListener("x", [&](Event& e) {
    if (const int* v = e.Params<int>()) got = *v;
    // Asking for a type other than the stored one yields null, not a reinterpreted value.
    EXPECT_EQ(e.Params<std::string>(), nullptr);
  });
  d.DispatchEventWith("x", false, 42);
  EXPECT_EQ(got, 42);
}

// Each class passes itself as the template argument, which gives it a separate instantiation and
// so separate static state.
class Announcer : public StaticDispatcher<Announcer> {};
class OtherAnnouncer : public StaticDispatcher<OtherAnnouncer> {};

TEST(StaticDispatcherTest, EachClassHasItsOwnDispatcher) {
  int calls = 0;
  ListenerId id = Announcer::addEventListener("ready", [&](Event&) { ++calls; });
  OtherAnnouncer::dispatchEventWith("ready");
  EXPECT_EQ(calls, 0);
  Announcer::dispatchEventWith("ready");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Announcer::hasEventListener("ready"));
  // The static dispatcher outlives the test, while the listener refers to a local counter, so it
  // has to be removed here.
  EXPECT_TRUE(Announcer::removeEventListener(id));
  Announcer::dispatchEventWith("ready");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform::core
