// The facade through which the game reports screen views and events to the analytics service.
// It does nothing off a phone (the desktop profile) or where the service is not supported.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "platform/services/IAnalytics.h"

namespace vodurozarorezi::analytics {

class Analytics {
 public:
  // The game's analytics property (a build setting).
  static std::string BuildTrackingId();
  // The analytics extension; the app installs its local one, tests a fake.
  static void SetService(std::shared_ptr<platform::services::IAnalytics> service);

  // appName and appVersion are not used by the service.
  static void InitTracker(const std::string& trackingID, const std::string& appName, const std::string& appVersion,
                          bool useAdvertisingIdCollection);
  static void AddPageView(const std::string& pageName, const std::map<std::string, std::string>& params = {});
  // A value that is not a number is left out of the event.
  static void AddEventView(const std::string& eventName, const std::string& eventAction, const std::string& eventLabel,
                           double value = std::numeric_limits<double>::quiet_NaN());

  static const std::string& TrackingId();
};

}  // namespace vodurozarorezi::analytics
