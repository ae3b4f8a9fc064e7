// Cost of one dispatch to 1, 10 and 100 listeners of one type.
#include <benchmark/benchmark.h>

#include "platform/core/EventDispatcher.h"

namespace {

void BM_Dispatch(benchmark::State& state) {
  platform::core::EventDispatcher d;
  long calls = 0;
  for (int i = 0; i < state.range(0); ++i) d.AddEventListener("tick", [&calls](platform::core::Event&) { ++calls; });
  platform::core::Event event("tick");
  for (auto _ : state) d.DispatchEvent(event);
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Dispatch)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
