// Animates numeric properties of a target from their values at the start to end values, over a
// time in seconds with an ease (the quadratic ease-out unless told otherwise), after a delay, repeated (0 means for
// ever) and optionally reversing every other cycle (yoyo). Properties are reached through accessors: give them per
// property, or once as a resolver from names ("x", "alpha", ...; see DisplayTween.h for display
// objects). An end value can be a function, read again at every step (a glide to a moving
// point). Callbacks: onStart, onUpdate, onRepeat, onComplete; nextTween is added to the same
// juggler when this one completes. A tween whose target is gone is never stepped again.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Animatable.h"
#include "platform/tween/Ease.h"

namespace platform::tween {

struct PropertyAccessor {
  std::function<double()> get;
  std::function<void(double)> set;
};

using PropertyResolver = std::function<std::optional<PropertyAccessor>(std::string_view name)>;
using Callback = std::function<void()>;

class Tween : public Animatable {
 public:
  explicit Tween(double time, EaseFunction ease = Ease::Default);

  // --- properties ---
  void SetResolver(PropertyResolver value) { resolver = std::move(value); }
  // Through the resolver; a name it does not know throws std::invalid_argument.
  Tween& Animate(const std::string& name, double endValue);
  Tween& Animate(const std::string& name, double endValue, PropertyAccessor accessor);
  // The end value is read again at every step.
  Tween& AnimateTo(const std::string& name, std::function<double()> endValue);
  Tween& AnimateTo(const std::string& name, std::function<double()> endValue, PropertyAccessor accessor);
  // Shorthands over the resolver.
  Tween& MoveTo(double x, double y);
  Tween& ScaleTo(double scale);
  Tween& FadeTo(double alpha);
  // The end value of a property, or nullopt when it is not animated.
  std::optional<double> EndValue(std::string_view name) const;

  // --- settings ---
  double delay = 0;        // seconds before the first cycle
  double repeatDelay = 0;  // seconds between cycles
  int repeatCount = 1;     // cycles; 0 repeats for ever
  bool reverse = false;    // every other cycle runs backwards
  bool roundToInt = false;
  EaseFunction ease;
  std::shared_ptr<Tween> nextTween;

  // --- callbacks (arguments are bound with the call) ---
  Callback onStart, onUpdate, onRepeat, onComplete;
  template <class F, class... Args>
  void OnStart(F&& f, Args&&... args) {
    onStart = Bind(std::forward<F>(f), std::forward<Args>(args)...);
  }
  template <class F, class... Args>
  void OnUpdate(F&& f, Args&&... args) {
    onUpdate = Bind(std::forward<F>(f), std::forward<Args>(args)...);
  }
  template <class F, class... Args>
  void OnRepeat(F&& f, Args&&... args) {
    onRepeat = Bind(std::forward<F>(f), std::forward<Args>(args)...);
  }
  template <class F, class... Args>
  void OnComplete(F&& f, Args&&... args) {
    onComplete = Bind(std::forward<F>(f), std::forward<Args>(args)...);
  }

  // --- progress ---
  void AdvanceTime(double seconds) override;
  bool IsFinished() const override { return finished; }
  std::shared_ptr<Animatable> Successor() const override;
  double TotalTime() const { return totalTime; }
  double CurrentTime() const { return currentTime; }
  // The eased ratio of the last step, 0..1 (more or less for overshooting eases).
  double Progress() const { return progress; }
  // Starts again with another time and ease, dropping properties, callbacks and settings.
  void Reset(double time, EaseFunction easeFunction = Ease::Default);

 private:
  struct Property {
    std::string name;
    PropertyAccessor accessor;
    double start = 0;
    double end = 0;
    std::function<double()> endFunction;
  };

  template <class F, class... Args>
  static Callback Bind(F&& f, Args&&... args) {
    return [f = std::forward<F>(f), ... a = std::forward<Args>(args)]() mutable { f(a...); };
  }
  PropertyAccessor Resolve(const std::string& name) const;
  Tween& Add(Property property);
  void ReadStartValues();
  void Apply(double ratio, bool reversed);
  bool Gone();

  double totalTime;
  double currentTime = 0;
  double progress = 0;
  int currentCycle = -1;
  bool started = false;
  bool finished = false;
  PropertyResolver resolver;
  std::vector<Property> properties;
};

}  // namespace platform::tween
