// Path finding on a built season map and the depth sort of a layer, each beside a bare loop that
// does the least the same job needs (a flood fill of the grid, a plain y-sort of the layer), so
// the figures read as ratios on any machine.
#include <benchmark/benchmark.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/display/Sprite.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoMapLoader.h"
#include "vodurozarorezi/isoengine/IsoSprite.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace {

using namespace vodurozarorezi::isoengine;
using platform::display::Point;

// The spring map's walking-minion layer, completed as the stage completes it.
std::shared_ptr<IsoMapInfo> SpringMap() {
  std::ifstream in(std::string(HW_BUILT_ASSETS_ROOT) + "/assets/maps/map1/spring/map.bin", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto decoded = IsoMapLoader::Decode(bytes, "spring/map.bin", IsoMapInfo::FileRegistry());
  if (!decoded) return nullptr;
  auto map = decoded.Value();
  map->CreateEmptyData();
  map->Init();
  return map;
}

// 1,000 requests between free cells, the same every run.
std::vector<std::pair<Point, Point>> Requests(const IsoLayerInfo& layer) {
  const auto& grid = layer.LayerDataInt[0];
  std::vector<Point> free;
  for (std::size_t c = 0; c < grid.size(); ++c)
    for (std::size_t r = 0; r < grid[c].size(); ++r)
      if (grid[c][r] == 0) free.push_back({double(c), double(r)});
  std::mt19937 random(24);
  std::uniform_int_distribution<std::size_t> pick(0, free.size() - 1);
  std::vector<std::pair<Point, Point>> requests;
  for (int i = 0; i < 1000; ++i) requests.emplace_back(free[pick(random)], free[pick(random)]);
  return requests;
}

void BM_PathFinding(benchmark::State& state) {
  const auto map = SpringMap();
  if (!map) return state.SkipWithError("the built spring map is missing");
  const auto layer = map->GetLayerInfoByName(IsoLayerName::LAYER_COLLISION_MONSTER);
  const auto requests = Requests(*layer);
  std::size_t steps = 0;
  for (auto _ : state)
    for (const auto& [from, to] : requests) steps += layer->GetPath(from, to, true).size();
  benchmark::DoNotOptimize(steps);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(requests.size()));
}
BENCHMARK(BM_PathFinding)->Unit(benchmark::kMillisecond);

// The bare loop: one breadth-first flood of the whole grid from each request's start.
void BM_FloodFillBaseline(benchmark::State& state) {
  const auto map = SpringMap();
  if (!map) return state.SkipWithError("the built spring map is missing");
  const auto layer = map->GetLayerInfoByName(IsoLayerName::LAYER_COLLISION_MONSTER);
  const auto& grid = layer->LayerDataInt[0];
  const auto requests = Requests(*layer);
  const int columns = static_cast<int>(grid.size()), rows = static_cast<int>(grid[0].size());
  std::vector<int> seen(static_cast<std::size_t>(columns * rows));
  std::vector<std::pair<int, int>> front, next;
  std::size_t visited = 0;
  for (auto _ : state) {
    for (const auto& request : requests) {
      std::fill(seen.begin(), seen.end(), 0);
      front.assign(1, {int(request.first.x), int(request.first.y)});
      while (!front.empty()) {
        next.clear();
        for (const auto& [x, y] : front)
          for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
              const int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= columns || ny >= rows) continue;
              int& s = seen[static_cast<std::size_t>(nx * rows + ny)];
              if (s || grid[nx][ny]) continue;
              s = 1;
              ++visited;
              next.emplace_back(nx, ny);
            }
        std::swap(front, next);
      }
    }
  }
  benchmark::DoNotOptimize(visited);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(requests.size()));
}
BENCHMARK(BM_FloodFillBaseline)->Unit(benchmark::kMillisecond);

// A foreground layer of n sortables (one in ten a fence), moved a little before each sort as
// the objects move between frames.
struct Layer {
  platform::display::Sprite sprite;
  std::vector<std::shared_ptr<IsoSprite>> objects;
  std::mt19937 random{5};

  explicit Layer(int n) {
    std::uniform_real_distribution<double> cell(2, 70);
    for (int i = 0; i < n; ++i) {
      auto o = std::make_shared<IsoSprite>();
      o->TileRealPos = {cell(random), cell(random)};
      if (i % 10 == 0) o->maxXRelative = 5.5;
      objects.push_back(o);
      sprite.AddChild(o);
    }
    Move();
  }
  void Move() {
    std::uniform_real_distribution<double> step(-0.05, 0.05);
    for (const auto& o : objects) {
      o->TileRealPos.x += step(random);
      o->TileRealPos.y += step(random);
      Point p{o->TileRealPos.x * 64, o->TileRealPos.y * 64};
      IsoUtils::cartToIso(p, 2);
      o->x = p.x, o->y = p.y;
      o->UpdateDepthBox();
    }
  }
};

void BM_SortLayer(benchmark::State& state) {
  Layer layer(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    layer.Move();
    state.ResumeTiming();
    IsoUtils::SortLayer(layer.sprite);
  }
}
BENCHMARK(BM_SortLayer)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_SortOnYBaseline(benchmark::State& state) {
  Layer layer(static_cast<int>(state.range(0)));
  const platform::display::DisplayObjectContainer::Comparator byY = [](const auto& a, const auto& b) {
    return IsoUtils::SortOnY(a, b) < 0;
  };
  for (auto _ : state) {
    state.PauseTiming();
    layer.Move();
    state.ResumeTiming();
    layer.sprite.SortChildren(byY);
  }
}
BENCHMARK(BM_SortOnYBaseline)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
