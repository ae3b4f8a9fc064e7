// Draws from the one random source and the weighted choice over it.
#include "vodurozarorezi/utils/Random.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberConversion.h"
#include "platform/core/RandomSource.h"

namespace vodurozarorezi::utils {

namespace {

// Null entries weigh 0 like negative ones, so the sort and the sum need no null checks. The 64-bit
// result keeps the sum of many 32-bit weights from overflowing.
std::int64_t Weight(const std::shared_ptr<RandomItem>& item) {
  return item ? std::max<std::int64_t>(0, item->Probability()) : 0;
}

}  // namespace

RandomItem::RandomItem(std::any item, double probability)
    : item(std::move(item)), probability(platform::core::ToInt32(probability)) {}

double Random::Next() { return platform::core::RandomSource::Next(); }

void Random::Seed(std::uint64_t seed) { platform::core::RandomSource::Seed(seed); }

double Random::GetRandomNumberByMinMax(double min, double max) { return min + (max - min) * Next(); }

std::shared_ptr<RandomItem> Random::GetRandomItemByProbability(std::vector<std::shared_ptr<RandomItem>>& items) {
  if (items.empty()) return nullptr;
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return Weight(a) < Weight(b); });
  std::int64_t total = 0;
  for (const auto& item : items) total += Weight(item);
  // This return comes before the draw, so the random sequence does not advance.
  if (total <= 0) return nullptr;
  const double w0 = static_cast<double>(Weight(items.front()));
  // The range starts at the smallest weight, and so does `bound`, so the shift cancels out.
  // Weights 1 and 3 draw from [1, 5): below 2 picks the first, a quarter of the range, and the
  // rest the second.
  const double r = GetRandomNumberByMinMax(w0, w0 + static_cast<double>(total));
  double bound = w0;
  for (const auto& item : items) {
    const double w = static_cast<double>(Weight(item));
    if (bound <= r && r < bound + w) return item;
    bound += w;
  }
  return nullptr;
}

}  // namespace vodurozarorezi::utils
