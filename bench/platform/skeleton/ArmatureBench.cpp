// Posing armatures on the world clock (each bone with an image and a keyed transform), live and
// from the shared animation cache, beside a bare loop that does only the arithmetic of a pose
// (sample the keyframes, make the local matrix, multiply by the parent, place the image) over the
// same bones in flat arrays. Both are timed (thread CPU time) in the same iterations, so the ratio holds on a busy
// machine. The allocations of a steady-state frame are counted by a counting operator new.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/skeleton/WorldClock.h"

namespace {
std::size_t allocations = 0;
}  // namespace

namespace {
void* Allocate(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;

constexpr double FRAME = 1.0 / 60;

// Seconds of CPU this thread has used: the figures of a loaded machine stay comparable.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string ChainSkeleton(int boneCount) {
  std::string bones, slots, timelines;
  for (int i = 0; i < boneCount; ++i) {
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

std::shared_ptr<skeleton::SkeletonFactory> Factory(int boneCount) {
  auto factory = std::make_shared<skeleton::SkeletonFactory>();
  factory->AddSkeletonData(skeleton::SkeletonData::Parse(ChainSkeleton(boneCount)).Value());
  auto atlas = std::make_shared<display::TextureAtlas>(display::Texture::Headless(8, 8));
  atlas->AddRegion("part", {0, 0, 8, 8});
  factory->AddTextureAtlas(atlas);
  return factory;
}

// The bare loop: the keyframes of the bench animation in flat arrays, posed with the same
// arithmetic (eased sampling, local matrix, parent product, image pivot) and nothing else.
class BarePose {
 public:
  BarePose(int armatures, int bones) : boneCount(bones), times(armatures), out(std::size_t(armatures) * bones) {
    for (int i = 0; i < armatures; ++i) times[i] = std::fmod(i * 0.013, 1.0);
  }

  void Advance(double seconds) {
    for (std::size_t a = 0; a < times.size(); ++a) {
      times[a] = std::fmod(times[a] + seconds, 1.0);
      const double frame = times[a] * 24;
      double x = 0, rotation = 0, scaleX = 1;
      if (frame < 12) {
        const double p = Ease(frame / 12);
        x = 3 * p;
        rotation = 20 * p;
      } else {
        const double p = Curve((frame - 12) / 12);
        x = 3 * (1 - p);
        rotation = 20 * (1 - p);
        scaleX = 1 + 0.2 * p;
      }
      rotation *= PI / 180;
      display::Matrix parent;
      for (int b = 0; b < boneCount; ++b) {
        const double r = rotation + 5 * PI / 180;
        display::Matrix local{std::cos(r) * scaleX, std::sin(r) * scaleX, -std::sin(r), std::cos(r), 12 + x, 0};
        display::Matrix global = b == 0 ? local : skeleton::Multiply(parent, local);
        display::Matrix pivot{1, 0, 0, 1, -4, -4};
        out[a * boneCount + b] = skeleton::Multiply(global, pivot);
        parent = global;
      }
    }
  }
  double Probe() const { return out.back().tx; }

 private:
  static constexpr double PI = 3.14159265358979323846;
  static double Ease(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
  // A stand-in of the same cost as the bezier curve's solve: a few Newton steps.
  static double Curve(double t) {
    double u = t;
    for (int i = 0; i < 4; ++i) u -= (3 * u * u - 2 * u * u * u - t) / std::max(1e-6, 6 * u - 6 * u * u);
    return 3 * u * u - 2 * u * u * u;
  }
  int boneCount;
  std::vector<double> times;
  std::vector<display::Matrix> out;
};

// Arguments: armatures, bones each, cached (0 live, 1 at 60 fps).
void BM_PoseArmatures(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int bones = static_cast<int>(state.range(1));
  const bool cached = state.range(2) != 0;
  auto factory = Factory(bones);
  skeleton::WorldClock clock;
  std::vector<std::shared_ptr<skeleton::Armature>> armatures;
  for (int i = 0; i < count; ++i) {
    auto armature = factory->BuildLightArmature("Bench/Chain");
    if (cached) armature->EnableAnimationCache(60);
    armature->AdvanceTime(i * 0.013);  // spread the phases
    clock.Add(armature);
    armatures.push_back(armature);
  }
  BarePose bare(count, bones);
  for (int i = 0; i < 120; ++i) clock.AdvanceTime(FRAME);  // two seconds: every buffer at its size
  double armatureSeconds = 0, bareSeconds = 0;
  std::size_t frameAllocations = 0;
  for (auto _ : state) {
    const auto t0 = ThreadSeconds();
    const std::size_t before = allocations;
    clock.AdvanceTime(FRAME);
    frameAllocations += allocations - before;
    const auto t1 = ThreadSeconds();
    bare.Advance(FRAME);
    const auto t2 = ThreadSeconds();
    armatureSeconds += (t1 - t0);
    bareSeconds += (t2 - t1);
    state.SetIterationTime((t1 - t0));
    benchmark::DoNotOptimize(armatures.back()->Bones().back()->GlobalMatrix().tx);
    benchmark::DoNotOptimize(bare.Probe());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = bareSeconds / n * 1e3;
  state.counters["x_bare"] = armatureSeconds / bareSeconds;
  state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / n;
  state.SetLabel(cached ? "cache at 60 fps" : "live");
}

BENCHMARK(BM_PoseArmatures)
    ->Args({500, 10, 0})
    ->Args({5000, 1, 0})
    ->Args({500, 10, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
