/*
 * Checks which calls the static Analytics functions pass on to the analytics service, and what
 * they trace, for different device profiles and for a service that reports no support. The fixture
 * puts a mock in as the service and gathers trace lines in a vector, so a test picks a profile,
 * sets its expectations, calls Analytics and compares both. Service, trace sink and device profile
 * are shared by the whole process, so each is put back after a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Trace.h"
#include "platform/runtime/Device.h"
#include "support/services/MockAnalytics.h"
#include "vodurozarorezi/analytics/Analytics.h"

namespace vodurozarorezi::analytics {
namespace {

using platform::runtime::Device;
using platform::runtime::DeviceProfile;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::InSequence;
using ::testing::IsEmpty;
using ::testing::NiceMock;
using ::testing::Optional;
using ::testing::Pair;
using ::testing::Return;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Analytics::SetService(mock);
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }
  void TearDown() override {
    Analytics::SetService(nullptr);
    // The sink captures this fixture, so it has to go before the fixture is destroyed.
    platform::core::SetTraceSink({});
    Device::ResetToDefaults();
  }

  std::shared_ptr<NiceMock<platform::services::fakes::MockAnalytics>> mock =
      std::make_shared<NiceMock<platform::services::fakes::MockAnalytics>>();
  std::vector<std::string> traces;
};

TEST_F(AnalyticsTest, OnAPhoneViewsAndEventsReachTheService) {
  Device::SetProfile(DeviceProfile::Android);
  {
    // The expected calls must arrive in the order written here, so the tracker exists before the
    // first view is sent.
    InSequence order;
    EXPECT_CALL(*mock, CreateTracker("UA-1"));
    EXPECT_CALL(*mock, EnableAdvertisingIdCollection(true));
    EXPECT_CALL(*mock, SendScreenView("Homescreen", IsEmpty()));
    EXPECT_CALL(*mock, SendScreenView("SettingsPanel", ElementsAre(Pair("from", "home"))));
    EXPECT_CALL(*mock, SendEvent("Shop", "buy", "skin", std::optional<double>()))
        .Times(1)
        .RetiresOnSaturation();  // an event without a value carries none
    EXPECT_CALL(*mock, SendEvent("Shop", "buy", "gold", Optional(12.0)));
  }
  Analytics::InitTracker("UA-1", "Hedgewick", "1.0", true);
  Analytics::AddPageView("Homescreen");
  Analytics::AddPageView("SettingsPanel", {{"from", "home"}});
  Analytics::AddEventView("Shop", "buy", "skin");
  Analytics::AddEventView("Shop", "buy", "gold", 12);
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
    // Either condition alone turns tracking off: the desktop case has a supporting service, the
    // phone case a supported platform.
    Device::SetProfile(c.profile);
    ON_CALL(*mock, IsSupported()).WillByDefault(Return(c.supported));
    // A NiceMock lets unexpected calls pass silently, so a call that must not happen needs an
    // explicit Times(0). The expectations are verified and cleared at the end of each round, which
    // ties a failure to its case.
    EXPECT_CALL(*mock, CreateTracker(_)).Times(0);
    EXPECT_CALL(*mock, EnableAdvertisingIdCollection(_)).Times(0);
    EXPECT_CALL(*mock, SendScreenView(_, _)).Times(0);
    EXPECT_CALL(*mock, SendEvent(_, _, _, _)).Times(0);
    traces.clear();
    Analytics::InitTracker("UA-1", "Hedgewick", "1.0", true);
    Analytics::AddPageView("Homescreen");
    Analytics::AddEventView("a", "b", "c", 1);
    EXPECT_EQ(traces, (std::vector<std::string>{"analytics: Google Anaytics only works on iOS or Android."})) << c.name;
    ::testing::Mock::VerifyAndClearExpectations(mock.get());
  }
}

TEST_F(AnalyticsTest, NoAdvertisingIdUnlessAsked) {
  Device::SetProfile(DeviceProfile::IOS);
  EXPECT_CALL(*mock, CreateTracker("UA-1"));
  EXPECT_CALL(*mock, EnableAdvertisingIdCollection(_)).Times(0);
  Analytics::InitTracker("UA-1", "Hedgewick", "1.0", false);
}

TEST_F(AnalyticsTest, TheBuildTrackingIdIsASetting) { EXPECT_FALSE(Analytics::BuildTrackingId().empty()); }

}  // namespace
}  // namespace vodurozarorezi::analytics
