// What a Juggler advances: tweens, delayed calls and other jugglers. Each may name a target (the
// object it acts on) and an owner (the object whose lifetime bounds it). When the target is gone
// (its weak reference expired or its alive check says no) or the owner's lifetime ended, the
// juggler drops the animatable without running it again.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/Lifetime.h"

namespace platform::tween {

class Animatable {
 public:
  virtual ~Animatable() = default;

  // Moves the animatable on by `seconds`. Called only by a juggler (or a test).
  virtual void AdvanceTime(double seconds) = 0;
  // True once it has run to its end; the juggler then removes it.
  virtual bool IsFinished() const = 0;
  // What the juggler adds when this one finishes (a tween's nextTween).
  virtual std::shared_ptr<Animatable> Successor() const { return nullptr; }

  // --- target ---
  const void* Target() const { return target; }
  // Identity only: the target is not checked for life.
  void SetTarget(const void* id) {
    target = id;
    alive = {};
  }
  // Identity plus a check that says whether the target may still be touched.
  void SetTarget(const void* id, std::function<bool()> aliveCheck) {
    target = id;
    alive = std::move(aliveCheck);
  }
  template <class T>
  void SetTarget(const std::shared_ptr<T>& object) {
    std::weak_ptr<T> weak = object;
    SetTarget(object.get(), [weak] { return !weak.expired(); });
  }

  // --- owner ---
  const void* Owner() const { return owner; }
  void SetOwner(const void* id) {
    owner = id;
    ownerLife = {};
    hasOwnerLife = false;
  }
  // An owner in a shared_ptr: once it is destroyed, the animatable is dropped.
  template <class T>
  void SetOwner(const std::shared_ptr<T>& object) {
    SetOwner(object.get(), core::Lifetime::Watch(std::static_pointer_cast<const void>(object)));
  }
  // An owner with a lifetime: once it ends (or the owner is destroyed), the animatable is dropped.
  void SetOwner(const void* id, core::Lifetime::Watch life) {
    owner = id;
    ownerLife = std::move(life);
    hasOwnerLife = true;
  }
  // The lifetime itself is the owner's identity.
  void SetOwner(const core::Lifetime& life) { SetOwner(&life, life.GetWatch()); }

  // True when the target or the owner is gone: the animatable must not run again.
  bool IsOrphaned() const {
    if (hasOwnerLife && !ownerLife) return true;
    return alive && !alive();
  }

 private:
  const void* target = nullptr;
  std::function<bool()> alive;
  const void* owner = nullptr;
  core::Lifetime::Watch ownerLife;
  bool hasOwnerLife = false;
};

}  // namespace platform::tween
