// Advancing 500 armatures of 10 bones (each bone with an image and a keyed transform) on the
// world clock, evaluated live and from the shared animation cache.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/WorldClock.h"

namespace {

using namespace platform;

std::string TenBoneSkeleton() {
  std::string bones, slots, timelines;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "b" + std::to_string(i);
    const std::string parent = i == 0 ? "" : R"(, "parent": "b)" + std::to_string(i - 1) + "\"";
    bones += (i ? "," : "") + std::string(R"({"name": ")") + name + "\"" + parent +
             R"(, "transform": {"x": 12, "rotation": 5}})";
    slots += (i ? "," : "") + std::string(R"({"name": ")") + name + R"(", "bone": ")" + name +
             R"(", "displays": [{"type": "image", "name": "part", "pivot": {"x": 4, "y": 4}}]})";
    timelines +=
        (i ? "," : "") + std::string(R"({"bone": ")") + name + R"(", "frames": [)" +
        R"({"frame": 0, "tween": "easeInOut"}, {"frame": 12, "rotation": 20, "x": 3, "curve": [0.2, 0, 0.8, 1]},)" +
        R"({"frame": 24, "scaleX": 1.2}]})";
  }
  return R"({"format": "hw-skeleton", "version": 1, "frameRate": 24, "armatures": [{"name": "Bench/Chain", )"
         R"("defaultAnimation": "wave", "bones": [)" +
         bones + R"(], "slots": [)" + slots +
         R"(], "animations": [{"name": "wave", "duration": 24, "playTimes": 0, "bones": [)" + timelines + "]}]}]}";
}

std::shared_ptr<skeleton::SkeletonFactory> Factory() {
  auto factory = std::make_shared<skeleton::SkeletonFactory>();
  factory->AddSkeletonData(skeleton::SkeletonData::Parse(TenBoneSkeleton()).value);
  auto atlas = std::make_shared<display::TextureAtlas>(display::Texture::Headless(8, 8));
  atlas->AddRegion("part", {0, 0, 8, 8});
  factory->AddTextureAtlas(atlas);
  return factory;
}

void AdvanceFiveHundred(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  auto factory = Factory();
  skeleton::WorldClock clock;
  std::vector<std::shared_ptr<skeleton::Armature>> armatures;
  for (int i = 0; i < 500; ++i) {
    auto armature = factory->BuildLightArmature("Bench/Chain");
    if (cached) armature->EnableAnimationCache(60);
    armature->AdvanceTime(i * 0.013);  // spread the phases
    clock.Add(armature);
    armatures.push_back(armature);
  }
  for (auto _ : state) {
    clock.AdvanceTime(1.0 / 60);
    benchmark::DoNotOptimize(armatures.back()->GetBone("b9")->global.x);
  }
  state.SetLabel(cached ? "cache at 60 fps" : "live");
}

BENCHMARK(AdvanceFiveHundred)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
