// Helpers of the service tests.
#include "ServiceTestHelpers.h"

#include "platform/display/TouchEvent.h"
#include "platform/runtime/Device.h"

namespace services_test {

// Lets service tests run without a window or real time. ServiceClock installs a manual clock and a
// device profile, both global, and puts them back when destroyed; its Step is the moment at which
// queued answers reach listeners such as EventLog. FindByName and Press stand in for the player's
// taps. The listeners hold a plain pointer to their EventLog, so the log must stay alive for as
// long as the dispatcher sends events.
void EventLog::Listen(platform::core::EventDispatcher& dispatcher, const std::vector<std::string>& types) {
  for (const auto& type : types) {
    dispatcher.AddEventListener(type, [this](platform::core::Event& e) { events.push_back({e.type, e.params}); });
  }
}

std::vector<std::string> EventLog::Types() const {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.type);
  return out;
}

ServiceClock::ServiceClock() : clock(std::make_shared<platform::core::ManualClock>()) {
  platform::core::Clock::Install(clock);
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
}

ServiceClock::~ServiceClock() {
  // Undelivered answers are dropped first, while the manual clock and the profile are still in
  // place.
  queue.Clear();
  platform::runtime::Device::ResetToDefaults();
  platform::core::Clock::Install(nullptr);
}

void ServiceClock::Step(double ms) {
  // Time moves before the poll, so answers falling due within ms are delivered by this same call.
  // Step(0) delivers just what is already due.
  clock->Advance(ms);
  queue.Poll();
}

// The parent has its own initialiser and is declared before the layer, so it already exists when
// the layer is built on it.
HeadlessOverlay::HeadlessOverlay(platform::services::AnswerQueue& queue)
    : layer(std::make_shared<platform::services::local::OverlayLayer>(parent, 1280, 720, queue)) {}

// Searches depth first and returns the first match below the root; the root itself is not tested.
// A hidden object cannot match, but its children are still searched.
std::shared_ptr<platform::display::DisplayObject> FindByName(platform::display::DisplayObject& root,
                                                             const std::string& name) {
  auto* container = dynamic_cast<platform::display::DisplayObjectContainer*>(&root);
  if (container == nullptr) return nullptr;
  for (const auto& child : container->Children()) {
    if (child->name == name && child->visible) return child;
    if (auto found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

// Dispatches one touch in its Ended phase at the centre of the object's bounds. The previous
// position equals the current one, so the touch shows no movement.
bool Press(platform::display::DisplayObject& root, const std::string& name) {
  auto target = FindByName(root, name);
  if (!target) return false;
  auto bounds = target->GetBounds(nullptr);
  std::vector<platform::display::Touch> touches(1);
  auto& touch = touches[0];
  touch.phase = platform::display::TouchPhase::Ended;
  touch.globalX = touch.previousGlobalX = bounds.x + bounds.width / 2;
  touch.globalY = touch.previousGlobalY = bounds.y + bounds.height / 2;
  touch.SetTarget(target);
  platform::display::TouchEvent event(std::move(touches));
  target->DispatchEvent(event);
  return true;
}

}  // namespace services_test
