// The toolkit's general event carries its params unchanged.
#include <gtest/gtest.h>

#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/events/GenericEvent.h"

namespace vodurozarorezi::events {
namespace {

TEST(GenericEventTest, TypesAndParamsReachTheListener) {
  // The string differs from the constant's name, so listeners registered by a literal must use
  // "item_tapped".
  EXPECT_EQ(GenericEvent::OBJECT_TAPPED, "item_tapped");
  EXPECT_EQ(GenericEvent::COMPLETED, "completed");
  platform::core::EventDispatcher source;
  // Both start with values the test does not expect, so a listener that is not called makes it
  // fail.
  int missing = -1;
  bool hadParams = true;
  source.AddEventListener(GenericEvent::COMPLETED, [&](platform::core::Event& e) {
    if (auto* amount = e.Params<int>()) missing = *amount;
  });
  source.AddEventListener(GenericEvent::OBJECT_TAPPED,
                          [&](platform::core::Event& e) { hadParams = e.params.has_value(); });
  GenericEvent completed(GenericEvent::COMPLETED, 250);
  source.DispatchEvent(completed);
  // Built without params, the event must carry an empty value, not a default one.
  GenericEvent tapped(GenericEvent::OBJECT_TAPPED);
  source.DispatchEvent(tapped);
  EXPECT_EQ(missing, 250);
  EXPECT_FALSE(hadParams);
}

}  // namespace
}  // namespace vodurozarorezi::events
