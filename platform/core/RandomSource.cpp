// The one random source: a 64-bit Mersenne twister.
#include "platform/core/RandomSource.h"

#include <random>

namespace platform::core {
namespace {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

}  // namespace

double RandomSource::Next() { return std::uniform_real_distribution<double>(0.0, 1.0)(Engine()); }

std::uint64_t RandomSource::NextBits() { return Engine()(); }

void RandomSource::Seed(std::uint64_t seed) { Engine().seed(seed); }

}  // namespace platform::core
