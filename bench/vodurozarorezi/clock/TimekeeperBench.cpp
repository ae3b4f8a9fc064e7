// The cost of one regulator event over many Timekeepers (every clock, timer and keep-alive of
// the game hangs on the one 50 ms regulator).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/TimerScheduler.h"
#include "vodurozarorezi/clock/Timekeeper.h"

namespace {

using vodurozarorezi::clock::Timekeeper;

void BM_RegulatorEvent(benchmark::State& state) {
  auto clock = std::make_shared<platform::core::ManualClock>();
  platform::core::Clock::Install(clock);
  Timekeeper::Regulator().Stop();
  Timekeeper::Regulator().Start();
  std::vector<std::shared_ptr<Timekeeper>> keepers;
  for (int i = 0; i < state.range(0); ++i) {
    keepers.push_back(std::make_shared<Timekeeper>());
    keepers.back()->setTickFrequency(100 + i % 900);
    keepers.back()->startTicking();
  }
  for (auto _ : state) {
    clock->Advance(Timekeeper::REGULATOR_PERIOD);
    platform::core::TimerScheduler::Main().Advance(clock->NowMs());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  keepers.clear();
  platform::core::Clock::Install(nullptr);
}
BENCHMARK(BM_RegulatorEvent)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
