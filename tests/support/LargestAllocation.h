// Records the largest heap block (malloc or operator new, any thread) asked for while a probe is
// alive, and the bytes of all of them together, through the sanitizer runtime's allocation hook; a test shows with it
// that a decoder refuses an oversized input before it allocates for it. Without a sanitizer runtime the probe is
// unavailable and records nothing.
#pragma once

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define HW_HAS_ALLOCATION_HOOK 1
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#else
#define HW_HAS_ALLOCATION_HOOK 0
#endif

namespace test_support {

class LargestAllocation {
 public:
  LargestAllocation() {
    Largest().store(0);
    Total().store(0);
    Armed().store(true);
    Install();
  }
  ~LargestAllocation() { Armed().store(false); }
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;

  static bool Available() { return HW_HAS_ALLOCATION_HOOK != 0; }
  std::size_t Bytes() const { return Largest().load(); }
  std::size_t TotalBytes() const { return Total().load(); }

 private:
  static std::atomic<std::size_t>& Largest() {
    static std::atomic<std::size_t> bytes{0};
    return bytes;
  }
  static std::atomic<std::size_t>& Total() {
    static std::atomic<std::size_t> bytes{0};
    return bytes;
  }
  static std::atomic<bool>& Armed() {
    static std::atomic<bool> armed{false};
    return armed;
  }
  static void OnMalloc(const volatile void*, std::size_t size) {
    if (!Armed().load(std::memory_order_relaxed)) return;
    Total().fetch_add(size, std::memory_order_relaxed);
    std::size_t seen = Largest().load(std::memory_order_relaxed);
    while (size > seen && !Largest().compare_exchange_weak(seen, size)) {
    }
  }
  static void OnFree(const volatile void*) {}
  static void Install() {
#if HW_HAS_ALLOCATION_HOOK
    // The runtime keeps a few hooks and has no way to remove one: install once per program.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    (void)installed;
#endif
  }
};

}  // namespace test_support
