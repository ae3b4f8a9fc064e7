// Juggler stepping and removal. Removed slots are nulled during a step and compacted after it.
#include "platform/tween/Juggler.h"

#include <algorithm>
#include <stdexcept>

namespace platform::tween {

// Steps a list of shared animatables and offers ways to add, find and remove them by identity,
// target, owner or key. Callbacks run inside AdvanceTime may call back into these methods, so
// removal only empties a slot and additions go to the end, which keeps the positions of the
// running loop valid. Emptied slots stay in the list until a step finishes, so code that walks it
// must expect null entries.
Juggler* Juggler::getInstance() { return instance; }

void Juggler::Add(std::shared_ptr<Animatable> object) {
  if (!object) return;
  // Holding itself, it would recurse without end in AdvanceTime.
  if (object.get() == this) throw std::invalid_argument("tween: a juggler cannot hold itself");
  if (Contains(object.get())) return;
  objects.push_back(std::move(object));
}

bool Juggler::Contains(const Animatable* object) const {
  return std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == object; });
}

template <class Pred>
void Juggler::RemoveIf(Pred pred) {
  for (auto& o : objects) {
    if (o && pred(*o)) o.reset();
  }
}

bool Juggler::Remove(const Animatable* object) {
  bool found = false;
  // The assignment runs only when the address matches, so found records a hit.
  RemoveIf([&](const Animatable& a) { return &a == object && (found = true); });
  return found;
}

void Juggler::RemoveTweens(const void* target) {
  // Objects without a target hold null, so a null argument would otherwise remove them all.
  // Matching ignores the type: a delayed call with this target goes too.
  if (target == nullptr) return;
  RemoveIf([&](const Animatable& a) { return a.Target() == target; });
}

bool Juggler::ContainsTweens(const void* target) const {
  return target != nullptr &&
         std::any_of(objects.begin(), objects.end(), [&](const auto& o) { return o && o->Target() == target; });
}

void Juggler::RemoveByOwner(const void* owner) {
  if (owner == nullptr) return;
  RemoveIf([&](const Animatable& a) { return a.Owner() == owner; });
}

// Unlike in RemoveByOwner, a null owner is a valid match here: it selects calls that have no
// owner, such as those from RepeatCall, whose key starts out empty.
void Juggler::RemoveDelayedCalls(const void* owner, std::string_view key) {
  RemoveIf([&](const Animatable& a) {
    auto* call = dynamic_cast<const DelayedCall*>(&a);
    return call != nullptr && call->Owner() == owner && call->key == key;
  });
}

bool Juggler::HasDelayedCalls(const void* owner, std::string_view key) const {
  return std::any_of(objects.begin(), objects.end(), [&](const auto& o) {
    auto* call = dynamic_cast<const DelayedCall*>(o.get());
    // A call is marked finished before its last run, so from inside that run it no longer counts
    // as pending.
    return call != nullptr && !call->IsFinished() && call->Owner() == owner && call->key == key;
  });
}

void Juggler::Purge() {
  // Clearing the list instead would leave a running step indexing past its end.
  for (auto& o : objects) o.reset();
}

std::size_t Juggler::Count() const {
  return static_cast<std::size_t>(std::count_if(objects.begin(), objects.end(), [](const auto& o) { return o; }));
}

std::shared_ptr<Tween> Juggler::MakeTween(const void* target, std::function<bool()> alive, PropertyResolver resolver,
                                          double time, EaseFunction ease) {
  auto tween = std::make_shared<Tween>(time, std::move(ease));
  tween->SetTarget(target, std::move(alive));
  tween->SetResolver(std::move(resolver));
  Add(tween);
  return tween;
}

std::shared_ptr<DelayedCall> Juggler::DelayCallKeyed(const void* owner, std::string key, std::function<void()> fn,
                                                     double seconds) {
  auto call = std::make_shared<DelayedCall>(std::move(fn), seconds);
  // Only the address is stored, not a lifetime: the call is not dropped when the owner dies,
  // unless it is removed or given a lifetime.
  call->SetOwner(owner);
  call->key = std::move(key);
  Add(call);
  return call;
}

std::shared_ptr<DelayedCall> Juggler::RepeatCall(std::function<void()> fn, double interval, int repeatCount) {
  auto call = std::make_shared<DelayedCall>(std::move(fn), interval);
  // A negative count becomes 0, which repeats for ever.
  call->repeatCount = std::max(0, repeatCount);
  Add(call);
  return call;
}

void Juggler::AdvanceTime(double seconds) {
  if (paused || seconds <= 0) return;
  // With a timeScale of 0.5, 0.1 seconds advance the objects and elapsedTime by 0.05.
  double step = seconds * timeScale;
  elapsedTime += step;
  std::size_t count = objects.size();  // objects added during the step wait for the next one
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<Animatable> object = objects[i];  // stays alive while it runs
    if (!object) continue;
    // Dropped without running, and its successor is not added.
    if (object->IsOrphaned()) {
      objects[i].reset();
      continue;
    }
    object->AdvanceTime(step);
    if (object->IsFinished()) {
      // The slot is emptied before the successor is added, so an object that names itself is not
      // refused as a duplicate. A null successor is ignored by Add.
      if (i < objects.size() && objects[i] == object) objects[i].reset();
      Add(object->Successor());
    }
  }
  std::erase_if(objects, [](const auto& o) { return !o; });
}

}  // namespace platform::tween
