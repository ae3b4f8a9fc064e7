// The base of the recognizers. A recognizer watches the "touch" events of one display object:
// touches that begin on the object or anything inside it (their target stays fixed until they
// end, so the object keeps them wherever they move). Several recognizers can watch one object,
// and the object's own touch listeners keep working beside them. A disabled recognizer drops
// what it tracked and ignores touches; a disposed one lets go of its object for good.
//
// The screen density sets the default distances: Slop() is round(dpi * 0.0793650794) device
// pixels (an eighth of an inch, more or less) expressed in stage points.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "platform/gesture/GestureEvent.h"
#include "platform/gesture/GestureState.h"

namespace platform::gesture {

class Gesture : public core::EventDispatcher {
 public:
  // A null target throws std::invalid_argument.
  explicit Gesture(const std::shared_ptr<display::DisplayObject>& target);
  ~Gesture() override;

  std::shared_ptr<display::DisplayObject> Target() const { return target.lock(); }
  GestureState State() const { return state; }

  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);

  // Stops listening and drops the object; idempotent.
  void Dispose();
  bool IsDisposed() const { return disposed; }

  // Makes every recognizer on an object strictly inside `container` forget the touch, as if it
  // had never begun: a scroll container that starts scrolling takes the touch from the taps of
  // its items.
  static void CancelTouchInside(const display::DisplayObject& container, std::int64_t touchId);

  // --- density ---
  // dpi of the screen and device pixels per stage point; the defaults are 160 and 1.
  static void SetScreenDensity(double dpi, double pixelsPerPoint = 1);
  static double Dpi() { return dpi; }
  // The default slop in stage points.
  static double Slop();

 protected:
  // Touches of the target, in the order the event holds them; stationary ones are skipped.
  virtual void TouchBegan(const display::Touch& touch) = 0;
  virtual void TouchMoved(const display::Touch& touch) = 0;
  virtual void TouchEnded(const display::Touch& touch) = 0;
  // Forget everything tracked (disable, dispose, failure).
  virtual void Reset();

  void SetState(GestureState value) { state = value; }
  // Sends an event of this gesture; returns false when the gesture was disposed meanwhile.
  bool Send(GestureEvent& event);

  // Touch ids that began on the target and are still down.
  std::vector<std::int64_t> active;

 private:
  void OnTouch(core::Event& event);

  std::weak_ptr<display::DisplayObject> target;
  core::ListenerId listener = 0;
  GestureState state = GestureState::Idle;
  bool enabled = true;
  bool disposed = false;

  static inline std::vector<Gesture*> live;
  static inline double dpi = 160;
  static inline double pixelsPerPoint = 1;
};

}  // namespace platform::gesture
