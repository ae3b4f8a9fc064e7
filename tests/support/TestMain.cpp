// Entry point of the test programs: headless video and audio unless the caller chose otherwise,
// and the sanitizer settings compiled in so they hold for every way of starting a test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "LsanSuppressions.h"

// The GL driver's libraries are loaded and unloaded with every GL context; LeakSanitizer's
// reading of their dynamic thread-local blocks can then meet a stale entry and crash at exit,
// so those blocks are not tracked (nothing of ours lives in them).
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
extern "C" const char* __lsan_default_suppressions() { return kLsanSuppressions; }

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
