// The heaviest wave on the spring map: the stage's test world (headless application on the
// manual clock, the built spring bundle, the game's own minion, trap, projectile and drop kinds),
// two heroes (neither they nor the house fall), 40 traps of every kind set beside the minions'
// routes from the start, and 150 (or the `minions` argument)
// minions kept on the routes the spawner's first waves took (topped up outside the timing as they
// die or reach the house, which does not fall), stepped for 60 s of game time in fixed frames of
// 1/60 s. The local hero presses attack whenever he can. Traps broken by the minions are set
// again and projectiles kept at 50 in flight (thrown from traps at minions, as a cannon throws),
// both outside the timing.
//
// The minion count is the second argument (`minions`, 150 the heaviest wave; 25 to 400 show how
// the frame grows with the wave).
//
// Two ways in: `BuiltUp` lets the wave build up before the timing as the spawner's waves do, one
// minion a frame (and one trap, as a player sets them one by one), so each object's targeting scan
// (every tenth frame from its creation) falls on its own frame; `Aligned` makes the 150 minions and
// 40 traps in the timing's first frame, so that their scans all fall on the same frames, a worst
// case the game's spawner does not reach.
//
// Timed per frame on this thread's CPU clock: the stage's update alone (`UpdateStage`: spawner,
// objects, paths, attacks, kills) and, after the frame, the build of the render batches of the
// whole display tree (the painter without GL). The peer in the same process is a bare loop of the
// same frame's arithmetic on plain arrays: 150 points walking their routes and every trap and
// hero finding its nearest minion.
//
// Counters: update_avg/p90/p99_ms, frame_avg/p90/p99_ms (update + batch build), budget_ms (16.7),
// bare_ms, ratio (update_avg / bare), minions/traps/projectiles (averages over the frames). What
// the machine adds: frame_wall_p99_ms (the same parts on the wall clock), preempted_frames (frames
// whose timed parts were switched out involuntarily), faults (page faults inside the timed parts)
// and undisturbed_p99_ms (P99 of the frames that saw neither). STAGE_BENCH_FRAMES=<file> writes
// one CSV row per frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

#include "StageFixture.h"
#include "platform/display/Painter.h"
#include "vodurozarorezi/hedgewick/stages/StageKinds.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/ProjectileBase.h"
#include "vodurozarorezi/hedgewick/stages/spawns/StageSpawner.h"

namespace {

namespace hw = vodurozarorezi::hedgewick;
using IsoVellObject = hw::stages::isovellobject::IsoVellObject;
using hw::stages::isovellobject::enemies::EnemyBase;
using hw::stages::isovellobject::traps::TrapBase;
using hw::stages::projectiles::ProjectileBase;
using platform::display::Point;

constexpr double FRAME_MS = 1000.0 / 60;
constexpr double BUDGET_MS = 16.7;
constexpr int FRAMES = 60 * 60;
constexpr std::size_t HEAVIEST_WAVE = 150;
constexpr std::size_t TRAPS = 40;
constexpr std::size_t PROJECTILES = 50;
constexpr int BUILT_UP = 1, ALIGNED = 0;

double ClockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double ThreadMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }
double WallMs() { return ClockMs(CLOCK_MONOTONIC); }

// What the machine did to this thread: page faults and involuntary context switches.
struct Disturbance {
  long faults = 0, preempted = 0;
};
Disturbance ThreadDisturbance() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return {usage.ru_minflt + usage.ru_majflt, usage.ru_nivcsw};
}

// Thread CPU and wall time of a timed part, and what the machine did meanwhile.
struct Timed {
  double cpu = 0, wall = 0;
  Disturbance seen;
};
template <class F>
Timed Time(F&& part) {
  const Disturbance before = ThreadDisturbance();
  const double wall = WallMs(), cpu = ThreadMs();
  part();
  Timed t{ThreadMs() - cpu, WallMs() - wall, {}};
  const Disturbance after = ThreadDisturbance();
  t.seen = {after.faults - before.faults, after.preempted - before.preempted};
  return t;
}

struct Figures {
  double avg = 0, p90 = 0, p99 = 0;
};
Figures Of(std::vector<double> ms) {
  Figures f;
  if (ms.empty()) return f;
  for (double m : ms) f.avg += m;
  f.avg /= static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  };
  f.p90 = at(0.90);
  f.p99 = at(0.99);
  return f;
}

// The stage test world, driven by hand instead of by the test runner.
class HeaviestWave : public stage_test::StageTest {
 public:
  void TestBody() override {}

  bool Open() {
    world.SetUp();
    if (!world.Ready()) return false;
    SetUp();
    hw::stages::StageKinds::RegisterAll(kinds);
    local->Energy = hw::upgrades::UpgradeManager::GetPlayerInfoForAttributes(root->hero)->Energy;
    auto mate = std::make_shared<vodurozarorezi::users::UserInfo>();
    mate->Id = "mate";
    AddPlayer(mate, 1)->Energy = local->Energy;
    world.H().App().RemoveFrameHook(hook);  // the frame below calls the update itself, timed
    hook = world.H().App().AddFrameHook(platform::runtime::FramePhase::Frame, [this](double) {
      if (!stage) return;
      lastUpdate = Time([this] { stage->UpdateStage(); });
    });
    Play();
    if (!stage || Count(hw::match::StageEvent::STAGE_STARTED) != 1) return false;
    // Neither the house nor the heroes fall: the wave plays for the whole minute.
    stage->Tally().StageMaxHealth = stage->Tally().StageHealth = 1e9;
    for (const auto& hero : {stage->MainPlayer(), stage->GetPlayerByUserId("mate")})
      if (hero && hero->Info) hero->Info->Health = hero->Info->MaxHealth = 1e9;
    return CollectRoutes();
  }
  void Close() {
    TearDown();
    world.TearDown();
  }

  // The routes the spawner's first minions were given; the spawner then stops.
  bool CollectRoutes() {
    for (int i = 0; i < 60 * 40 && routes.size() < 6; ++i) {
      world.H().Step(1, FRAME_MS);
      for (const auto& minion : Live<EnemyBase>()) {
        const auto& path = minion->DestinationFinalPath;
        if (path.size() < 8) continue;
        bool known = std::any_of(routes.begin(), routes.end(), [&](const std::vector<Point>& r) {
          return r.back() == path.back() && r.front() == path.front();
        });
        if (!known) routes.emplace_back(path.begin(), path.end());
      }
    }
    stage->Spawner()->Active = false;
    return !routes.empty() && !stage->IsEndStage();
  }

  template <class T>
  std::vector<std::shared_ptr<T>> Live() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : stage->MapInfo()->AllObjects())
      if (auto made = std::dynamic_pointer_cast<T>(object); made && made->ObjectInfo) found.push_back(made);
    return found;
  }

  static bool Free(const std::shared_ptr<vodurozarorezi::isoengine::IsoLayerInfo>& layer, Point cell) {
    if (!layer || layer->LayerDataInt.empty()) return false;
    const auto& grid = layer->LayerDataInt[0];
    auto c = static_cast<std::size_t>(cell.x), r = static_cast<std::size_t>(cell.y);
    return cell.x >= 0 && cell.y >= 0 && c < grid.size() && r < grid[c].size() && grid[c][r] == 0;
  }

  // Ready traps of the nine kinds up to 40, on free cells beside the routes, the local hero's.
  // Minions strike traps; a broken one is set again.
  void TopUpTraps(std::size_t most = TRAPS) {
    auto hero = stage->MainPlayer();
    std::size_t set = Live<TrapBase>().size();
    const std::size_t until = std::min(TRAPS, set + most);
    for (std::size_t tries = 0; set < until && tries < 4000; ++tries) {
      const std::size_t i = nextTrap++;
      const auto& route = routes[i % routes.size()];
      const Point along = route[(i * 7 + 3) % route.size()];
      const Point cell{along.x + static_cast<double>(i % 3) - 1, along.y + static_cast<double>((i / 3) % 3) - 1};
      auto trap = std::dynamic_pointer_cast<TrapBase>(
          stage->CreateObject("t" + std::to_string(++made), static_cast<std::int32_t>(500 + set % 9), 1));
      if (!trap) continue;
      if (!Free(trap->CollisionLayerInfo, cell)) {
        trap->Dispose();
        continue;
      }
      stage->AddObject(trap);
      trap->MoveToTileNow(*stage->MapInfo(), cell);
      if (trap->Info) trap->Info->Health = trap->Info->MaxHealth = 1e6;
      trap->SetOwner(hero);
      trap->TrapReady();
      ++set;
    }
  }

  // Minions of the 17 kinds up to `minions`, each somewhere along a route, walking the rest of it.
  void TopUpMinions(std::size_t most = SIZE_MAX) {
    std::size_t live = Live<EnemyBase>().size();
    for (std::size_t added = 0; live < minions && added < most; ++live, ++added) {
      const auto& route = routes[next % routes.size()];
      const std::size_t from = (next * 13) % (route.size() / 2);
      auto minion = stage->CreateObject("m" + std::to_string(++made), static_cast<std::int32_t>(1000 + next % 17), 1);
      ++next;
      if (!minion) continue;
      // Fifty times their health: the 50 shots in flight would otherwise empty the wave twice a
      // second.
      if (minion->Info) minion->Info->Health = minion->Info->MaxHealth = minion->Info->MaxHealth * 50;
      minion->MoveToTileNow(*stage->MapInfo(), route[from]);
      stage->AddObject(minion);
      minion->MoveToTile(*stage->MapInfo(), route[from]);
      minion->DestinationFinalPath.assign(route.begin() + static_cast<std::ptrdiff_t>(from), route.end());
      minion->IsPathMovingTowardFinalDestination = true;
    }
  }

  // Projectiles up to 50 in flight, thrown as a trap throws one: from a trap toward a minion,
  // landing as an attack of the trap's owner.
  void TopUpProjectiles() {
    auto traps = Live<TrapBase>();
    auto minions = Live<EnemyBase>();
    if (traps.empty() || minions.empty()) return;
    for (std::size_t live = Live<ProjectileBase>().size(); live < PROJECTILES; ++live) {
      const auto& from = traps[nextShot % traps.size()];
      const auto& to = minions[(nextShot * 7) % minions.size()];
      const auto kind = static_cast<std::int32_t>(701 + nextShot % 4);
      ++nextShot;
      auto object = stage->CreateObject("p" + std::to_string(++made), kind, 1);
      auto flight = std::dynamic_pointer_cast<ProjectileBase>(object);
      if (!flight) continue;
      const Point start{from->PositionX, from->PositionY - from->Height() / 4};
      const Point end{to->x, to->y + stage->MapInfo()->TileHeight / 2};
      flight->x = start.x;
      flight->y = start.y;
      flight->SetProjectileInfo(vodurozarorezi::isoengine::IsoUtils::PointDistanceFast(start, end),
                                std::atan2(end.y - start.y, end.x - start.x));
      flight->SetOwner(from->Owner());
      stage->AddObject(flight);
      std::weak_ptr<ProjectileBase> weak = flight;
      flight->CallFunctionAtDestination = [weak] {
        auto p = weak.lock();
        if (!p || !p->ObjectInfo || p->ProjectileAttacked()) return;
        p->CallFunctionAtDestination = nullptr;
        p->x = p->EndPosition().x;
        p->y = p->EndPosition().y;
        p->RefreshObjectInRange(p->Stage());
        if (p->ObjectInfo) p->Attack(std::nullopt, -1, true);
      };
    }
  }

  void HeroTurn() {
    if (auto hud = stage->Hud(); hud && hud->AttackButton() && hud->AttackButton()->Enabled())
      hud->DispatchEventWith(hw::stages::hud::HudEvent::ATTACK_TAPPED);
  }

  hw::stages::Stage& Match() { return *stage; }
  platform::display::Stage& Display() { return world.GetStage(); }
  void Frame() { world.H().Step(1, FRAME_MS); }

  // Before the timing: one more minion and one more trap a frame until the wave is whole.
  void BuildUp() {
    for (int f = 0; f < 4 * static_cast<int>(minions); ++f) {
      if (Live<EnemyBase>().size() >= minions && Live<TrapBase>().size() >= TRAPS) return;
      TopUpMinions(1);
      TopUpTraps(1);
      HeroTurn();
      Frame();
    }
  }

  std::vector<std::vector<Point>> routes;
  std::size_t minions = HEAVIEST_WAVE;
  std::size_t next = 0, nextTrap = 0, nextShot = 0;
  Timed lastUpdate;
};

// The frame's arithmetic on plain arrays: points walking their routes, every trap and hero
// looking for its nearest point.
double BareFrameMs(const std::vector<std::vector<Point>>& routes, std::size_t minions, int frames) {
  struct Walker {
    const std::vector<Point>* route;
    std::size_t at;
    double x, y;
  };
  std::vector<Walker> walkers;
  for (std::size_t i = 0; i < minions; ++i) {
    const auto& r = routes[i % routes.size()];
    walkers.push_back({&r, 0, r[0].x, r[0].y});
  }
  std::vector<Point> towers(TRAPS + 2);
  for (std::size_t i = 0; i < towers.size(); ++i) towers[i] = routes[i % routes.size()][i % 5];
  double sink = 0;
  const double start = ThreadMs();
  for (int f = 0; f < frames; ++f) {
    for (auto& w : walkers) {
      const Point& to = (*w.route)[std::min(w.at + 1, w.route->size() - 1)];
      double dx = to.x - w.x, dy = to.y - w.y, d = std::hypot(dx, dy), step = 0.05;
      if (d <= step) {
        w.x = to.x, w.y = to.y;
        w.at = w.at + 1 < w.route->size() ? w.at + 1 : 0;
      } else {
        w.x += dx / d * step, w.y += dy / d * step;
      }
    }
    for (const auto& t : towers) {
      double best = 1e18;
      for (const auto& w : walkers) best = std::min(best, (w.x - t.x) * (w.x - t.x) + (w.y - t.y) * (w.y - t.y));
      sink += best;
    }
  }
  benchmark::DoNotOptimize(sink);
  return (ThreadMs() - start) / frames;
}

void BM_StageHeaviestWave(benchmark::State& state) {
  HeaviestWave wave;
  wave.minions = static_cast<std::size_t>(state.range(1));
  if (!wave.Open()) {
    state.SkipWithError("no GL context, no built bundles, or no route came");
    wave.Close();
    return;
  }
  if (state.range(0) == BUILT_UP) wave.BuildUp();
  std::vector<double> update, frame, wall, quiet;
  double minions = 0, traps = 0, projectiles = 0, bare = 0;
  long faults = 0, preemptedFrames = 0;
  std::ofstream rows;
  if (const char* path = std::getenv("STAGE_BENCH_FRAMES")) {
    rows.open(path);
    rows << "frame,update_ms,frame_ms,frame_wall_ms,faults,preempted,kills,made\n";
  }
  platform::display::Painter painter(false);
  for (auto _ : state) {
    for (int f = 0; f < FRAMES; ++f) {
      const auto killsBefore = wave.Match().Tally().PlayerMonsterKilled;
      const std::size_t madeBefore = wave.next;
      wave.TopUpMinions();
      wave.TopUpTraps();
      wave.TopUpProjectiles();
      wave.HeroTurn();
      wave.Frame();
      const Timed batch = Time([&] {
        painter.BeginFrame({0, 0, 711, 400}, 711, 400, 711, 400, 0);
        painter.RenderObject(wave.Display());
        painter.EndFrame();
      });
      const Timed& step = wave.lastUpdate;
      const double ms = step.cpu + batch.cpu;
      const long frameFaults = step.seen.faults + batch.seen.faults;
      const long preempted = step.seen.preempted + batch.seen.preempted;
      update.push_back(step.cpu);
      frame.push_back(ms);
      wall.push_back(step.wall + batch.wall);
      if (frameFaults == 0 && preempted == 0) quiet.push_back(ms);
      faults += frameFaults;
      preemptedFrames += preempted > 0 ? 1 : 0;
      if (rows)
        rows << f << ',' << step.cpu << ',' << ms << ',' << wall.back() << ',' << frameFaults << ',' << preempted << ','
             << wave.Match().Tally().PlayerMonsterKilled - killsBefore << ',' << wave.next - madeBefore << '\n';
      minions += static_cast<double>(wave.Live<EnemyBase>().size());
      traps += static_cast<double>(wave.Live<TrapBase>().size());
      projectiles += static_cast<double>(wave.Live<ProjectileBase>().size());
    }
    bare = BareFrameMs(wave.routes, wave.minions, FRAMES);
  }
  const Figures u = Of(update), all = Of(frame), onWall = Of(wall), undisturbed = Of(quiet);
  const double n = static_cast<double>(update.size());
  state.counters["update_avg_ms"] = u.avg;
  state.counters["update_p90_ms"] = u.p90;
  state.counters["update_p99_ms"] = u.p99;
  state.counters["frame_avg_ms"] = all.avg;
  state.counters["frame_p90_ms"] = all.p90;
  state.counters["frame_p99_ms"] = all.p99;
  state.counters["frame_wall_p99_ms"] = onWall.p99;
  state.counters["undisturbed_p99_ms"] = undisturbed.p99;
  state.counters["faults"] = static_cast<double>(faults);
  state.counters["preempted_frames"] = static_cast<double>(preemptedFrames);
  state.counters["budget_ms"] = BUDGET_MS;
  state.counters["bare_ms"] = bare;
  state.counters["ratio"] = bare > 0 ? u.avg / bare : 0;
  state.counters["minions"] = minions / n;
  state.counters["traps"] = traps / n;
  state.counters["projectiles"] = projectiles / n;
  state.counters["kills"] = wave.Match().Tally().PlayerMonsterKilled;
  state.counters["minions_made"] = static_cast<double>(wave.next);
  state.counters["house_hits"] = 1e9 - wave.Match().Tally().StageHealth;
  state.counters["draw_quads"] = painter.Stats().quads;
  state.counters["draw_calls"] = painter.Stats().drawCalls;
  wave.Close();
}
BENCHMARK(BM_StageHeaviestWave)
    ->ArgNames({"built_up", "minions"})
    ->ArgsProduct({{BUILT_UP, ALIGNED}, {25, 50, 100, static_cast<long>(HEAVIEST_WAVE), 200, 400}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
