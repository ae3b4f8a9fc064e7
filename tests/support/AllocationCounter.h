// Counts the heap allocations the current thread makes while a counter is alive, so a test can
// show that a per-frame path allocates nothing. A program that links hw_alloc_counter has its
// global operator new replaced by a counting one (over malloc, so the sanitizers still see
// every block).
#pragma once

#include <cstddef>

namespace support {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations of this thread since the counter was made.
  std::size_t Count() const;

 private:
  std::size_t start;
  bool outer;
};

}  // namespace support
