// Advancing the armatures of a clock.
#include "platform/skeleton/WorldClock.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Trace.h"

namespace platform::skeleton {

// Also finds entries marked as removed, so callers check the mark. The pointer holds only until
// entries changes.
WorldClock::Entry* WorldClock::Find(const Armature* armature) {
  for (Entry& e : entries)
    if (e.armature.get() == armature) return &e;
  return nullptr;
}

void WorldClock::Add(std::shared_ptr<Armature> armature) {
  if (!armature) return;
  if (Entry* e = Find(armature.get())) {
    // Removed and added again during one advance: clearing the mark revives the entry in its old
    // place, where a second entry would advance the armature twice.
    if (e->removed) {
      e->removed = false;
      ++count;
    }
    return;
  }
  entries.push_back({std::move(armature)});
  ++count;
}

void WorldClock::Remove(const Armature* armature) {
  Entry* e = Find(armature);
  if (!e || e->removed) return;
  // Lowered at once, so Size() is right even while a marked entry is still waiting for Compact.
  --count;
  if (advancing) {
    e->removed = true;
  } else {
    entries.erase(entries.begin() + (e - entries.data()));
  }
}

bool WorldClock::Contains(const Armature* armature) const {
  return std::any_of(entries.begin(), entries.end(),
                     [armature](const Entry& e) { return !e.removed && e.armature.get() == armature; });
}

void WorldClock::Clear() {
  count = 0;
  if (!advancing) {
    entries.clear();
    return;
  }
  for (Entry& e : entries) e.removed = true;
}

void WorldClock::Compact() {
  std::erase_if(entries, [](const Entry& e) { return e.removed || e.armature->IsDisposed(); });
  count = entries.size();
}

void WorldClock::AdvanceTime(double seconds) {
  const double step = seconds * timeScale;
  // The loop goes by index because an Add during an advance may reallocate entries.
  const std::size_t end = entries.size();  // armatures added while advancing wait for the next call
  // An armature may call back into this clock. Only the outermost call compacts, since erasing in
  // an inner one would shift the indices the outer loop still uses.
  ++advancing;
  for (std::size_t i = 0; i < end; ++i) {
    if (entries[i].removed) continue;
    // Entries stay in place while advancing, so the armature outlives its own advance.
    Armature* armature = entries[i].armature.get();
    // Catching here also lets the loop reach the decrement of advancing; left above 0, it would
    // keep removed entries from being erased.
    try {
      armature->AdvanceTime(step);
    } catch (const std::exception& e) {
      core::Trace(std::string("skeleton: armature \"") + armature->Name() + "\" failed while advancing: " + e.what());
    } catch (...) {
      core::Trace("skeleton: armature \"" + armature->Name() + "\" failed while advancing");
    }
  }
  if (--advancing == 0) Compact();
}

}  // namespace platform::skeleton
