// Touch routing shared by the recognizers.
#include "platform/gesture/Gesture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/DisplayObjectContainer.h"

namespace platform::gesture {

// Routes the touches of one display object to the TouchBegan, TouchMoved and TouchEnded hooks,
// keeping the ids that are down in active. Recognizers also enter themselves in a shared static
// list, through which CancelTouchInside finds those inside a container. The object is held weakly,
// and Dispose takes back both the listener and the list entry.
Gesture::Gesture(const std::shared_ptr<display::DisplayObject>& object) : target(object) {
  if (!object) throw std::invalid_argument("gesture: a recognizer needs a display object");
  listener = object->AddEventListener(display::TouchEvent::TOUCH, [this](core::Event& e) { OnTouch(e); });
  live.push_back(this);
}

Gesture::~Gesture() { Dispose(); }

void Gesture::Dispose() {
  if (disposed) return;
  disposed = true;
  std::erase(live, this);
  // The listener captures this, so it must go while the object still lives; if the object has
  // expired there is nothing to detach from.
  if (auto object = target.lock()) object->RemoveEventListener(listener);
  target.reset();
  // When the destructor got here, the derived part is already destroyed, so this runs
  // Gesture::Reset and not an override.
  Reset();
  RemoveAllEventListeners();
}

void Gesture::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  if (!enabled) Reset();
}

void Gesture::Reset() {
  active.clear();
  state = GestureState::Idle;
}

void Gesture::CancelTouchInside(const display::DisplayObject& container, std::int64_t touchId) {
  auto* box = dynamic_cast<const display::DisplayObjectContainer*>(&container);
  if (box == nullptr) return;
  // Walks a copy and checks each pointer against the live list before using it, so a recognizer
  // removed during the loop is skipped.
  std::vector<Gesture*> snapshot = live;
  for (Gesture* g : snapshot) {
    if (std::find(live.begin(), live.end(), g) == live.end()) continue;
    auto object = g->target.lock();
    if (!object || object.get() == &container || !box->Contains(object.get())) continue;
    // Reset drops all touches of that recognizer, not just this one.
    if (std::find(g->active.begin(), g->active.end(), touchId) != g->active.end()) g->Reset();
  }
}

void Gesture::SetScreenDensity(double screenDpi, double devicePixelsPerPoint) {
  if (screenDpi > 0) dpi = screenDpi;
  if (devicePixelsPerPoint > 0) pixelsPerPoint = devicePixelsPerPoint;
}

// At 160 dpi the product is about 12.7, which rounds to 13 device pixels; with 2 pixels per point
// that is 6.5 points.
double Gesture::Slop() { return std::floor(dpi * 0.0793650794 + 0.5) / pixelsPerPoint; }

bool Gesture::Send(GestureEvent& event) {
  DispatchEvent(event);
  return !disposed;
}

void Gesture::OnTouch(core::Event& event) {
  auto* touchEvent = dynamic_cast<display::TouchEvent*>(&event);
  auto object = target.lock();
  if (touchEvent == nullptr || !object || !enabled || disposed) return;
  // Copies: a handler may dispose this gesture or change the tree.
  std::vector<display::Touch> touches;
  for (const display::Touch* t : touchEvent->GetTouches(object.get())) touches.push_back(*t);
  for (const display::Touch& t : touches) {
    // Checked again for each touch, since a handler run for the previous one may have disposed or
    // disabled the gesture.
    if (disposed || !enabled) return;
    bool known = std::find(active.begin(), active.end(), t.id) != active.end();
    switch (t.phase) {
      case display::TouchPhase::Began:
        if (!known) active.push_back(t.id);
        TouchBegan(t);
        break;
      case display::TouchPhase::Moved:
        if (known) TouchMoved(t);
        break;
      case display::TouchPhase::Ended:
        if (known) {
          // Removed before the hook runs, so an empty active list inside TouchEnded means the last
          // finger is up.
          std::erase(active, t.id);
          TouchEnded(t);
        }
        break;
      case display::TouchPhase::Stationary: break;
    }
  }
}

}  // namespace platform::gesture
