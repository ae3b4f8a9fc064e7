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
  void Clear();
  std::size_t Size() const { return count; }

  // Advances every armature that was on the clock when the call began and is still on it when
  // its turn comes; disposed ones leave the clock.
  void AdvanceTime(double seconds);

  double timeScale = 1;

 private:
  // While the clock advances, removed entries are only marked, and leave when it is done.
  struct Entry {
    std::shared_ptr<Armature> armature;
    bool removed = false;
  };
  Entry* Find(const Armature* armature);
  void Compact();

  std::vector<Entry> entries;
  std::size_t count = 0;  // entries not removed
  int advancing = 0;      // depth of AdvanceTime calls in progress
};

}  // namespace platform::skeleton
