// Advancing the armatures of a clock.
#include "platform/skeleton/WorldClock.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Trace.h"

namespace platform::skeleton {

void WorldClock::Add(std::shared_ptr<Armature> armature) {
  if (!armature || Contains(armature.get())) return;
  armatures.push_back(std::move(armature));
}

void WorldClock::Remove(const Armature* armature) {
  std::erase_if(armatures, [armature](const auto& a) { return a.get() == armature; });
}

bool WorldClock::Contains(const Armature* armature) const {
  return std::any_of(armatures.begin(), armatures.end(), [armature](const auto& a) { return a.get() == armature; });
}

void WorldClock::AdvanceTime(double seconds) {
  const double step = seconds * timeScale;
  const auto snapshot = armatures;
  for (const auto& armature : snapshot) {
    if (!Contains(armature.get())) continue;
    try {
      armature->AdvanceTime(step);
    } catch (const std::exception& e) {
      core::Trace(std::string("skeleton: armature \"") + armature->Name() + "\" failed while advancing: " + e.what());
    } catch (...) {
      core::Trace("skeleton: armature \"" + armature->Name() + "\" failed while advancing");
    }
  }
  std::erase_if(armatures, [](const auto& a) { return a->IsDisposed(); });
}

}  // namespace platform::skeleton
