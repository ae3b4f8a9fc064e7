// The analytics facade over the services' analytics interface.
#include "vodurozarorezi/analytics/Analytics.h"

#include <cmath>

#include "platform/core/Trace.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::analytics {

namespace {

// Passes screen views and events to one analytics service shared by the whole process, and drops
// them when it cannot be used. SetService puts the service in the shared state, and InitTracker
// then creates the tracker on it, so the service has to be installed first. Each report asks
// Supported again, so a service set later takes effect at the next call.
struct State {
  std::shared_ptr<platform::services::IAnalytics> service;
  std::string trackingId;
};

State& Shared() {
  static State state;
  return state;
}

platform::services::IAnalytics* Supported() {
  // The pointer is borrowed from the shared state and is used within the one call; a later
  // SetService may free the service.
  auto* service = Shared().service.get();
  return service != nullptr && service->IsSupported() && utils::MobileVersion::MobileDevice() ? service : nullptr;
}

}  // namespace

std::string Analytics::BuildTrackingId() { return HW_ANALYTICS_TRACKING_ID; }

void Analytics::SetService(std::shared_ptr<platform::services::IAnalytics> service) {
  Shared().service = std::move(service);
}

const std::string& Analytics::TrackingId() { return Shared().trackingId; }

void Analytics::InitTracker(const std::string& trackingID, const std::string&, const std::string&,
                            bool useAdvertisingIdCollection) {
  // Stored before the check, so TrackingId gives the id even where no tracker is made.
  Shared().trackingId = trackingID;
  auto* service = Supported();
  if (service == nullptr) {
    platform::core::Trace("analytics: Google Anaytics only works on iOS or Android.");
    return;
  }
  service->CreateTracker(trackingID);
  if (useAdvertisingIdCollection) service->EnableAdvertisingIdCollection(true);
}

void Analytics::AddPageView(const std::string& pageName, const std::map<std::string, std::string>& params) {
  if (auto* service = Supported()) service->SendScreenView(pageName, params);
}

void Analytics::AddEventView(const std::string& eventName, const std::string& eventAction,
                             const std::string& eventLabel, double value) {
  auto* service = Supported();
  if (service == nullptr) return;
  // Only NaN means "no value"; a value of 0 is sent as 0.
  service->SendEvent(eventName, eventAction, eventLabel, std::isnan(value) ? std::nullopt : std::optional(value));
}

}  // namespace vodurozarorezi::analytics
