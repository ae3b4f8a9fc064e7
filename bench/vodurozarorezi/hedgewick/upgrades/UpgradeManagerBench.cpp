// What a spawn, a placed trap and a hero cost in stats: a deep copy of the built-in record with
// its level row and the year laid over it, over the game's own configuration.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"

namespace {

using namespace vodurozarorezi::hedgewick;

class Year : public upgrades::IUpgradeConditions {
 public:
  bool IsGameTutorialPending() const override { return false; }
  std::int32_t CurrentYear() const override { return 5; }
};

std::unique_ptr<info::InfoManager> Tables() {
  std::ifstream in(HW_CONFIG_SOURCE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto tables = std::make_unique<info::InfoManager>(platform::codec::XmlDocument::Parse(text.str()).Value());
  info::DefaultInfo::SetDefaultInfo(*tables);
  return tables;
}

void BM_MinionAtLevelAndYear(benchmark::State& state) {
  const auto tables = Tables();
  const auto year = std::make_shared<Year>();
  upgrades::UpgradeManager::SetConditions(year);
  for (auto _ : state) benchmark::DoNotOptimize(upgrades::UpgradeManager::GetMonsterInfoAtLvl(1005, 1));
}
BENCHMARK(BM_MinionAtLevelAndYear);

void BM_TrapAtLevel(benchmark::State& state) {
  const auto tables = Tables();
  for (auto _ : state) benchmark::DoNotOptimize(upgrades::UpgradeManager::GetTrapInfoAtLvl(504, 7));
}
BENCHMARK(BM_TrapAtLevel);

void BM_HeroForAttributes(benchmark::State& state) {
  const auto tables = Tables();
  auto attributes = std::make_shared<attributes::PlayerAttributes>();
  attributes->Level = 12;
  for (auto _ : state) benchmark::DoNotOptimize(upgrades::UpgradeManager::GetPlayerInfoForAttributes(attributes));
}
BENCHMARK(BM_HeroForAttributes);

void BM_ReadConfiguration(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Tables());
}
BENCHMARK(BM_ReadConfiguration);

}  // namespace
