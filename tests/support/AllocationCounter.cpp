// The counting operator new and the counter over it.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

// Kept per thread, so allocations on other threads don't enter a count. The total is never reset;
// each counter works from a difference.
thread_local std::size_t allocations = 0;
thread_local bool counting = false;

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc(0) may return null, so one byte is asked for instead and null means only failure.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
  if (counting) ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
// Memory from every form above comes from malloc, so each delete form must use free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace support {

// Reads counting before setting it, so only the outermost counter is marked to switch it off; an
// inner one ending leaves the outer one counting.
AllocationCounter::AllocationCounter() : start(allocations), outer(!counting) { counting = true; }

AllocationCounter::~AllocationCounter() {
  if (outer) counting = false;
}

std::size_t AllocationCounter::Count() const { return allocations - start; }

}  // namespace support
