// Entry point of the test programs: headless video and audio unless the caller chose otherwise,
// and the sanitizer settings compiled in so they hold for every way of starting a test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SanitizerOptions.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
