// The clock that advances armatures: only armatures added to it advance, scaled by timeScale.
// An exception while one armature advances is traced and the others still advance.
#pragma once

#include <memory>
#include <vector>

#include "platform/skeleton/Armature.h"

namespace platform::skeleton {

class WorldClock {
 public:
  // Adding an armature already on the clock does nothing.
  void Add(std::shared_ptr<Armature> armature);
  void Remove(const Armature* armature);
  bool Contains(const Armature* armature) const;
  void Clear() { armatures.clear(); }
  std::size_t Size() const { return armatures.size(); }

  // Advances every armature on the clock (over a snapshot); disposed ones leave the clock.
  void AdvanceTime(double seconds);

  double timeScale = 1;

 private:
  std::vector<std::shared_ptr<Armature>> armatures;
};

}  // namespace platform::skeleton
