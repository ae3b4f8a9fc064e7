// Taking a light armature from a stage-sized pool and giving it back, against building one:
// the pool is filled ahead of play so that a request during play is a list search only.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"

namespace {

using namespace platform;
using vodurozarorezi::armature::ArmaturePooler;

constexpr int KINDS = 12;  // minion kinds, effects, drops and pins of a season

// KINDS armatures of 10 bones with an image each and a looping animation.
std::shared_ptr<skeleton::SkeletonFactory> Factory() {
  std::string armatures;
  for (int k = 0; k < KINDS; ++k) {
    std::string bones, slots, timelines;
    for (int i = 0; i < 10; ++i) {
      const std::string b = "b" + std::to_string(i);
      const std::string parent = i == 0 ? "" : R"(, "parent": "b)" + std::to_string(i - 1) + "\"";
      bones += (i ? "," : "") + std::string(R"({"name": ")") + b + "\"" + parent + R"(, "transform": {"x": 12}})";
      slots += (i ? "," : "") + std::string(R"({"name": ")") + b + R"(", "bone": ")" + b +
               R"(", "displays": [{"type": "image", "name": "part"}]})";
      timelines += (i ? "," : "") + std::string(R"({"bone": ")") + b +
                   R"(", "frames": [{"frame": 0}, {"frame": 12, "rotation": 20}, {"frame": 24}]})";
    }
    armatures += (k ? "," : "") + std::string(R"({"name": "Kind)") + std::to_string(k) +
                 R"(", "defaultAnimation": "walk", "bones": [)" + bones + R"(], "slots": [)" + slots +
                 R"(], "animations": [{"name": "walk", "duration": 24, "playTimes": 0, "bones": [)" + timelines +
                 "]}]}";
  }
  auto factory = std::make_shared<skeleton::SkeletonFactory>();
  factory->AddSkeletonData(
      skeleton::SkeletonData::Parse(R"({"format": "hw-skeleton", "version": 1, "armatures": [)" + armatures + "]}")
          .Value(),
      "skeleton");
  auto atlas = std::make_shared<display::TextureAtlas>(display::Texture::Headless(8, 8));
  atlas->AddRegion("part", {0, 0, 8, 8});
  factory->AddTextureAtlas(atlas, "texture");
  return factory;
}

// 10 free entries of every kind; each iteration takes one of the last kind (the longest search)
// and gives it back.
void BM_TakeAndGiveBack(benchmark::State& state) {
  auto factory = Factory();
  auto* pool = ArmaturePooler::getInstance();
  for (int k = 0; k < KINDS; ++k) pool->CacheLightArmature(factory, "Kind" + std::to_string(k), 10);
  const std::string last = "Kind" + std::to_string(KINDS - 1);
  for (auto _ : state) {
    auto armature = pool->GetLightArmature(factory, last);
    benchmark::DoNotOptimize(armature.get());
    pool->SetLightArmature(armature);
  }
  pool->DisposeAll();
}
BENCHMARK(BM_TakeAndGiveBack);

void BM_BuildWithCache(benchmark::State& state) {
  auto factory = Factory();
  for (auto _ : state) {
    auto armature = factory->BuildLightArmature("Kind0", "skeleton", "texture");
    armature->EnableAnimationCache(60);
    benchmark::DoNotOptimize(armature.get());
  }
}
BENCHMARK(BM_BuildWithCache);

}  // namespace
