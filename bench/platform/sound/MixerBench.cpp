// CPU time to mix one second of audio (44,100 frames) from 32 playing channels.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/sound/Mixer.h"

namespace platform::sound {
namespace {

// Starts 32 channels on one shared sine-wave sound, then times a mixer filling a buffer of two
// floats a frame, block by block; the setup stays outside the timed loop.
void BM_Mix32ChannelsOneSecond(benchmark::State& state) {
  std::vector<std::int16_t> pcm(2 * Sound::RATE * 2);
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.01));
  auto sound = std::make_shared<const Sound>(std::move(pcm));
  Mixer mixer;
  for (int c = 0; c < 32; ++c) mixer.Start(sound, c * 37.0, 1000000, 0.5, (c % 5 - 2) / 2.0);
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    // Whole blocks only: 44,100 frames take 44 passes of 1,024, so one iteration mixes 45,056
    // frames.
    for (std::size_t done = 0; done < Sound::RATE; done += 1024) {
      mixer.Mix(out.data(), 1024);
    }
    benchmark::DoNotOptimize(out.data());
    mixer.TakeNotices();
  }
  state.counters["mixed_seconds"] = benchmark::Counter(static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Mix32ChannelsOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace platform::sound
