// Prefetching a table the writer is about to look up at random places.
#pragma once

#include <cstddef>
#include <vector>

namespace platform::codec::detail {

// Asks for every cache line of the array without waiting for any; the loads overlap.
template <class T>
void WarmUp(const std::vector<T>& items) {
  constexpr std::size_t LINE = 64;
  const char* p = reinterpret_cast<const char*>(items.data());
  const std::size_t bytes = items.size() * sizeof(T);
  for (std::size_t at = 0; at < bytes; at += LINE) __builtin_prefetch(p + at);
}

}  // namespace platform::codec::detail
