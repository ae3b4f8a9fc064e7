// The stage's drop table: a weighted draw between nothing (weight 100) and each item, whose
// weight is its odds times the killed minion's ratio, cut to a whole number.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/drops/DropItem.h"

namespace vodurozarorezi::hedgewick::stages::drops {

class DropManager {
 public:
  static constexpr std::int32_t NOTHING_ODDS = 100;

  DropManager() = default;

  // Appends an item; the fraction of the odds is cut. Ignored once disposed.
  void AddItem(const std::string& id, double odds);
  // One draw; never null: nothing is an item whose AssetId is "0".
  std::shared_ptr<DropItem> Drop(double ratio) const;
  // Empties the table for good: every later draw gives nothing.
  void Dispose();

  const std::vector<std::shared_ptr<DropItem>>& Items() const { return allDrop; }

 private:
  std::vector<std::shared_ptr<DropItem>> allDrop;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
