// The stage's drop table: a weighted draw between nothing (MatchRewards::NOTHING_ODDS) and each
// item, whose weight is its odds times the killed minion's ratio, cut to a whole number.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/drops/DropItem.h"

namespace vodurozarorezi::hedgewick::stages::drops {

class DropManager {
 public:
  DropManager() = default;

  // Appends an item of that type id; the fraction of the odds is cut. Ignored once disposed.
  void AddItem(std::int32_t id, double odds);
  // One draw; never null: nothing is an item whose AssetId is DropItem::NOTHING.
  std::shared_ptr<DropItem> Drop(double ratio) const;
  // Empties the table for good: every later draw gives nothing.
  void Dispose();

  const std::vector<std::shared_ptr<DropItem>>& Items() const { return allDrop; }

 private:
  std::vector<std::shared_ptr<DropItem>> allDrop;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::drops
