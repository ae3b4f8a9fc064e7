// The program's one seedable source of randomness. Every random draw, the platform's and the
// game's, comes from it, so that one seed repeats a whole run (tests, determinism checks). It
// belongs to the main thread, like everything else that runs a frame.
#pragma once

#include <cstdint>

namespace platform::core {

class RandomSource {
 public:
  // A uniform real in [0, 1).
  static double Next();
  // 64 uniform bits.
  static std::uint64_t NextBits();
  // Makes the source repeat a sequence. Unseeded, it starts from the operating system's entropy.
  static void Seed(std::uint64_t seed);
};

}  // namespace platform::core
