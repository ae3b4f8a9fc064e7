// Runs independent jobs of one compile step on every core; the first failure is rethrown.
#pragma once

#include <cstddef>
#include <functional>

namespace tools::assetc {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace tools::assetc
