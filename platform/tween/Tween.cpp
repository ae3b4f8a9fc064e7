// Tween stepping: delay, cycles, yoyo, callbacks and the carry-over of time into the next cycle.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::tween {
namespace {

// A tween of no time still needs a step to reach its end.
constexpr double kMinTime = 0.0001;

void Run(const Callback& callback) {
  if (!callback) return;
  Callback copy = callback;  // the callback may replace itself
  copy();
}

}  // namespace

Tween::Tween(double time, EaseFunction easeFunction) { Reset(time, std::move(easeFunction)); }

void Tween::Reset(double time, EaseFunction easeFunction) {
  // Zero and negative times are raised to kMinTime, which keeps the division by totalTime in
  // AdvanceTime valid.
  totalTime = std::max(kMinTime, time);
  ease = easeFunction ? std::move(easeFunction) : EaseFunction(Ease::Default);
  currentTime = 0;
  progress = 0;
  // -1 means no cycle has begun, so the start values are still to be read. The resolver outlives a
  // reset.
  currentCycle = -1;
  started = false;
  finished = false;
  delay = repeatDelay = 0;
  repeatCount = 1;
  reverse = roundToInt = false;
  onStart = onUpdate = onRepeat = onComplete = {};
  nextTween.reset();
  properties.clear();
}

PropertyAccessor Tween::Resolve(const std::string& name) const {
  if (resolver) {
    if (auto accessor = resolver(name)) return *accessor;
  }
  throw std::invalid_argument("tween: the target has no property '" + name + "'");
}

Tween& Tween::Add(Property property) {
  if (!property.accessor.get || !property.accessor.set) {
    throw std::invalid_argument("tween: property '" + property.name + "' needs a getter and a setter");
  }
  // One entry per name: animating a property again replaces its earlier end value and accessor.
  std::erase_if(properties, [&](const Property& p) { return p.name == property.name; });
  properties.push_back(std::move(property));
  return *this;
}

Tween& Tween::Animate(const std::string& name, double endValue) { return Animate(name, endValue, Resolve(name)); }

Tween& Tween::Animate(const std::string& name, double endValue, PropertyAccessor accessor) {
  return Add(Property{name, std::move(accessor), 0, endValue, {}});
}

Tween& Tween::AnimateTo(const std::string& name, std::function<double()> endValue) {
  return AnimateTo(name, std::move(endValue), Resolve(name));
}

Tween& Tween::AnimateTo(const std::string& name, std::function<double()> endValue, PropertyAccessor accessor) {
  double first = endValue ? endValue() : 0;
  return Add(Property{name, std::move(accessor), 0, first, std::move(endValue)});
}

Tween& Tween::MoveTo(double x, double y) {
  Animate("x", x);
  return Animate("y", y);
}

Tween& Tween::ScaleTo(double scale) {
  Animate("scaleX", scale);
  return Animate("scaleY", scale);
}

Tween& Tween::FadeTo(double alpha) { return Animate("alpha", alpha); }

std::optional<double> Tween::EndValue(std::string_view name) const {
  for (const auto& p : properties) {
    if (p.name == name) return p.endFunction ? p.endFunction() : p.end;
  }
  return std::nullopt;
}

std::shared_ptr<Animatable> Tween::Successor() const { return finished && !IsOrphaned() ? nextTween : nullptr; }

// Marks an orphaned tween finished and drops its successor. AdvanceTime asks again after
// callbacks, since these may end the target's life.
bool Tween::Gone() {
  if (!IsOrphaned()) return false;
  finished = true;
  nextTween.reset();
  return true;
}

void Tween::ReadStartValues() {
  for (auto& p : properties) p.start = p.accessor.get();
}

void Tween::Apply(double ratio, bool reversed) {
  // A reversed cycle feeds the ease backwards: at ratio 0.25 it evaluates ease(0.75).
  progress = reversed ? ease(1 - ratio) : ease(ratio);
  for (std::size_t i = 0; i < properties.size(); ++i) {
    Property& p = properties[i];
    if (p.endFunction) p.end = p.endFunction();
    double value = p.start + (p.end - p.start) * progress;
    // Halves round upwards: 2.5 becomes 3, and -2.5 becomes -2.
    if (roundToInt) value = std::floor(value + 0.5);
    p.accessor.set(value);
  }
}

void Tween::AdvanceTime(double seconds) {
  if (finished || seconds <= 0) return;
  if (!started) {
    started = true;
    // Negative time is the wait still to come. The delay is read here once, so changing it after
    // the first step has no effect.
    currentTime = -delay;
  }
  double rest = seconds;
  while (rest > 0 && !finished) {
    if (Gone()) return;
    double previous = currentTime;
    double left = totalTime - currentTime;
    // Time beyond the cycle's end goes to the next pass. With totalTime 1, currentTime 0.8 and a
    // step of 0.5, carry is 0.3; after a repeatDelay of 0.1 the next cycle stands at 0.2.
    double carry = rest > left ? rest - left : 0;
    currentTime = std::min(totalTime, currentTime + rest);
    rest = carry;
    if (currentTime <= 0) return;  // still waiting
    if (currentCycle < 0) {
      currentCycle = 0;
      // Read after the delay, so changes to the target while waiting count. Later cycles reuse
      // these values.
      ReadStartValues();
      Run(onStart);
      if (Gone()) return;
    }
    Apply(currentTime / totalTime, reverse && currentCycle % 2 == 1);
    Run(onUpdate);
    if (Gone()) return;
    if (previous < totalTime && currentTime >= totalTime) {
      if (repeatCount == 0 || repeatCount > 1) {
        currentTime = -repeatDelay;
        ++currentCycle;
        // Counts down the cycles left: 3 becomes 2, then 1, and the third cycle completes. 0 is
        // never decremented, so it repeats without end.
        if (repeatCount > 1) --repeatCount;
        Run(onRepeat);
      } else {
        // Set before the callback, so onComplete sees a finished tween and its Reset is not
        // overwritten.
        finished = true;
        Run(onComplete);
      }
    }
  }
}

}  // namespace platform::tween
