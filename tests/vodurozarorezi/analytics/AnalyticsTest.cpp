#include <gtest/gtest.h>

#include "platform/core/Trace.h"
#include "platform/runtime/Device.h"
#include "platform/services/AnswerQueue.h"
#include "platform/services/fakes/FakeAnalytics.h"
#include "vodurozarorezi/analytics/Analytics.h"

namespace vodurozarorezi::analytics {
namespace {

using platform::runtime::Device;
using platform::runtime::DeviceProfile;
using platform::services::fakes::Call;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Analytics::SetService(fake);
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }
  void TearDown() override {
    Analytics::SetService(nullptr);
    platform::core::SetTraceSink({});
    Device::ResetToDefaults();
  }

  platform::services::AnswerQueue queue;
  std::shared_ptr<platform::services::fakes::FakeAnalytics> fake =
      std::make_shared<platform::services::fakes::FakeAnalytics>(queue);
  std::vector<std::string> traces;
};

TEST_F(AnalyticsTest, OnAPhoneViewsAndEventsReachTheService) {
  Device::SetProfile(DeviceProfile::Android);
  Analytics::InitTracker("UA-1", "Hedgewick", "1.0", true);
  Analytics::AddPageView("Homescreen");
  Analytics::AddPageView("SettingsPanel", {{"from", "home"}});
  Analytics::AddEventView("Shop", "buy", "skin");
  Analytics::AddEventView("Shop", "buy", "gold", 12);
  EXPECT_EQ(fake->script.CountOf("CreateTracker"), 1u);
  EXPECT_EQ(fake->script.CountOf("EnableAdvertisingIdCollection"), 1u);
  const auto views = fake->script.CallsOf("SendScreenView");
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].args, (std::vector<std::string>{"Homescreen"}));
  EXPECT_EQ(views[1].args, (std::vector<std::string>{"SettingsPanel", "from=home"}));
  const auto events = fake->script.CallsOf("SendEvent");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].args.back(), "") << "an event without a value carries none";
  EXPECT_NE(events[1].args.back(), "");
  EXPECT_EQ(Analytics::TrackingId(), "UA-1");
  EXPECT_TRUE(traces.empty());
}

TEST_F(AnalyticsTest, WithoutSupportOnlyInitTracesOneLine) {
  struct Case {
    const char* name;
    DeviceProfile profile;
    bool supported;
  };
  for (const Case& c :
       {Case{"desktop", DeviceProfile::Desktop, true}, Case{"unsupported phone", DeviceProfile::IOS, false}}) {
    Device::SetProfile(c.profile);
    fake->supported = c.supported;
    fake->script.ClearCalls();
    traces.clear();
    Analytics::InitTracker("UA-1", "Hedgewick", "1.0", true);
    Analytics::AddPageView("Homescreen");
    Analytics::AddEventView("a", "b", "c", 1);
    EXPECT_TRUE(fake->script.Calls().empty()) << c.name;
    EXPECT_EQ(traces, (std::vector<std::string>{"analytics: Google Anaytics only works on iOS or Android."})) << c.name;
  }
}

TEST_F(AnalyticsTest, NoAdvertisingIdUnlessAsked) {
  Device::SetProfile(DeviceProfile::IOS);
  Analytics::InitTracker("UA-1", "Hedgewick", "1.0", false);
  EXPECT_EQ(fake->script.CountOf("CreateTracker"), 1u);
  EXPECT_EQ(fake->script.CountOf("EnableAdvertisingIdCollection"), 0u);
}

TEST_F(AnalyticsTest, TheBuildTrackingIdIsASetting) { EXPECT_FALSE(Analytics::BuildTrackingId().empty()); }

}  // namespace
}  // namespace vodurozarorezi::analytics
