// Advances tweens, delayed calls and nested jugglers by the seconds of each frame. Objects added
// during a step wait for the next one; objects removed during a step are not advanced again.
// Removal works by object, by target, by owner and by function key. A paused juggler keeps
// its objects and their time; timeScale speeds it up or slows it down.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/Animatable.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

class Juggler : public Animatable {
 public:
  Juggler() = default;

  // The juggler of the frame loop, or nullptr; the frame loop's hookup sets it.
  static Juggler* getInstance();
  static void SetInstance(Juggler* juggler) { instance = juggler; }

  // Adding an object twice has no effect; adding the juggler to itself throws std::invalid_argument.
  void Add(std::shared_ptr<Animatable> object);
  bool Contains(const Animatable* object) const;
  bool Remove(const Animatable* object);
  // Every tween and delayed call acting on the target.
  void RemoveTweens(const void* target);
  bool ContainsTweens(const void* target) const;
  // Everything the owner registered.
  void RemoveByOwner(const void* owner);
  // The pending delayed calls of one function (owner and key as given to DelayCall).
  void RemoveDelayedCalls(const void* owner, std::string_view key);
  bool HasDelayedCalls(const void* owner, std::string_view key) const;
  void Purge();

  // A tween of a target through a resolver of its property names, added to this juggler.
  std::shared_ptr<Tween> MakeTween(const void* target, std::function<bool()> alive, PropertyResolver resolver,
                                   double time, EaseFunction ease = Ease::Default);

  // Calls fn(args...) after `seconds`. The returned call can get a key, target or owner.
  template <class F, class... Args>
  std::shared_ptr<DelayedCall> DelayCall(F&& fn, double seconds, Args&&... args) {
    auto call = std::make_shared<DelayedCall>(
        [f = std::forward<F>(fn), ... a = std::forward<Args>(args)]() mutable { f(a...); }, seconds);
    Add(call);
    return call;
  }
  // As DelayCall, named by (owner, key) for RemoveDelayedCalls.
  std::shared_ptr<DelayedCall> DelayCallKeyed(const void* owner, std::string key, std::function<void()> fn,
                                              double seconds);
  // Calls fn every `interval` seconds, repeatCount times (0: for ever).
  std::shared_ptr<DelayedCall> RepeatCall(std::function<void()> fn, double interval, int repeatCount = 0);

  void AdvanceTime(double seconds) override;
  bool IsFinished() const override { return false; }
  double ElapsedTime() const { return elapsedTime; }
  std::size_t Count() const;

  bool paused = false;
  double timeScale = 1;

 private:
  static inline Juggler* instance = nullptr;

  template <class Pred>
  void RemoveIf(Pred pred);

  std::vector<std::shared_ptr<Animatable>> objects;
  double elapsedTime = 0;
};

}  // namespace platform::tween
