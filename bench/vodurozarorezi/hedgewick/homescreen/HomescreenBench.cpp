// The home screen in the real program, headless as the harness runs it (a new device on the
// phone profile, the back office not answering, 711 x 400, frames of 16.7 ms on a manual clock
// stepped back to back).
//
// BM_HomeScreenLoad: from the launch image's hand-over to the home screen (the frame in which
// the root makes the screen and starts its bundle, while the launch image still stands) to the
// end of the frame that first draws the built scene. The design's own wait in it, the frame-rate
// probe that follows the bundle's load (the 58 frames before its "fps:" line), is timed apart and
// left out. The peer, in the same process: the home bundle's files (its atlas for the device's
// resolution and description, its skeleton, its six sounds) read whole and decoded one after
// another. Counters: load_ms (wall, waits excluded), waits_ms, frames, peer_ms, ratio, and where
// the time goes: main_cpu_ms (the main thread's CPU time in those frames; the files are read and
// decoded on the loader's threads), first_frame_ms (the wall time of the first drawn frame).
// HOME_BENCH_FRAMES=1 lists the window's frames; HOME_BENCH_RUNS=1 the steady frame's runs.
//
// BM_HomeSteadyFrame: the screen after its intro and its follow-ups, widgets ticking (clouds,
// the brothers, the mail and shop animations, the counters), FRAMES frames. Each frame the
// program steps as it would (its GL painter draws the stage), then a headless painter builds the
// same stage's batches alone, timed in thread CPU (build_avg/p99_ms; the headless painter draws
// filtered objects unfiltered, so it builds more than the GL painter, whose filtered texts are
// cached pictures). draw_calls: the GL frame's; atlas_runs: the fewest draw calls the frame's
// content allows, counted apart from the painter: its drawn leaves in order, one run for each
// stretch of one texture (untextured quads together), a filtered object one run of its own, a
// masked one a break on both sides and, for a picture mask, the mask's own draws into the
// stencil before and after it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "../app/FilePeer.h"
#include "platform/app/StageHost.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Painter.h"
#include "platform/display/TextField.h"
#include "platform/display/TiledImage.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Device.h"
#include "platform/store/LocalStore.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/assets/BaseAsset.h"
#include "vodurozarorezi/hedgewick/assets/HomescreenAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/Homescreen.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace {

namespace fs = std::filesystem;
namespace app = vodurozarorezi::hedgewick::app;
namespace hs = vodurozarorezi::hedgewick::interfaces::homescreen;
using Wall = std::chrono::steady_clock;
using platform::display::DisplayObject;

constexpr int FRAMES = 600;
constexpr double FRAME_MS = 1000.0 / 60;

double Ms(Wall::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The program on a new device, stepped frame by frame; Close releases it as the app would.
class Program {
 public:
  bool Open() {
    namespace vz = vodurozarorezi;
    scratch = fs::temp_directory_path() / ("hw-homebench-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    platform::core::SetTraceSink([this](std::string_view line) {
      if (line.rfind("fps: ", 0) == 0) ++probeLines;
    });
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    vz::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(scratch / "store.db"));
    fs::current_path(fs::canonical(HW_APP_INSTALL_DIR));
    vz::backoffice::ApiSettings::SetBaseHttpPath("http://127.0.0.1:1/");
    platform::core::Clock::Install(clock);
    platform::runtime::Application::Options options;
    options.headless = true;
    options.vsync = false;
    options.width = 711;
    options.height = 400;
    application = std::make_unique<platform::runtime::Application>(options);
    if (!application->Init()) return false;
    game = std::make_unique<app::LocalApp>(*application, ".", scratch / "analytics.log");
    return true;
  }
  // One frame; its wall time.
  double Step() {
    const auto start = Wall::now();
    clock->Advance(FRAME_MS);
    application->StepFrame();
    return Ms(Wall::now() - start);
  }
  hs::Homescreen* Home() const {
    auto* root = game ? game->Root() : nullptr;
    return root ? dynamic_cast<hs::Homescreen*>(root->HomeScreenMain.get()) : nullptr;
  }
  void Close() {
    namespace vz = vodurozarorezi;
    game.reset();
    app::StartGameManager::Destroy();
    vz::popups::PopUpManager::Reset();
    vz::userprofile::UserProfile::DropInstance();
    vz::utils::SharedObjectManager::SetStore(nullptr);
    application.reset();
    platform::core::Clock::Install(nullptr);
    platform::core::SetTraceSink({});
    fs::remove_all(scratch);
  }

  int probeLines = 0;
  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
  std::unique_ptr<platform::runtime::Application> application;
  std::unique_ptr<app::LocalApp> game;
  fs::path scratch;
};

// The home bundle's files, as the bundle enqueues them.
std::vector<fs::path> HomeBundleFiles() {
  using vodurozarorezi::hedgewick::assets::HomescreenAsset;
  const std::string atlas =
      HomescreenAsset::HOMESCREEN_PATH + vodurozarorezi::hedgewick::assets::BaseAsset::Resolution() + "/texture";
  std::vector<fs::path> files{atlas + ".atf", atlas + ".json", HomescreenAsset::HOMESCREEN_PATH + "skeleton.json"};
  for (const std::string* sound :
       {&HomescreenAsset::TRANSITION_UP, &HomescreenAsset::BOOM_01, &HomescreenAsset::BOOM_02,
        &HomescreenAsset::BRO_SOUND_01, &HomescreenAsset::BRO_SOUND_02, &HomescreenAsset::MUSIC})
    files.emplace_back(*sound);
  return files;
}

void BM_HomeScreenLoad(benchmark::State& state) {
  double loadMs = 0, waitsMs = 0, peerMs = 0, mainCpuMs = 0, lastFrameMs = 0;
  int frames = 0;
  for (auto _ : state) {
    Program program;
    if (!program.Open()) {
      state.SkipWithError("no GL context");
      program.Close();
      return;
    }
    std::vector<double> window, windowCpu;  // the frames from the hand-over to the first drawn one
    std::vector<bool> waiting;
    const auto limit = Wall::now() + std::chrono::minutes(3);
    bool drawn = false;
    while (!drawn && Wall::now() < limit) {
      const bool before = program.Home() != nullptr;
      const int lines = program.probeLines;
      const double cpu0 = ThreadMs();
      const double ms = program.Step();
      const double cpu = ThreadMs() - cpu0;
      if (!before && program.Home() == nullptr) continue;
      if (std::getenv("HOME_BENCH_FRAMES"))
        std::fprintf(stderr, "frame %zu wall %.1f cpu %.1f built %d\n", window.size(), ms, cpu,
                     program.Home() && program.Home()->Built());
      window.push_back(ms);
      windowCpu.push_back(cpu);
      waiting.push_back(false);
      if (program.probeLines > lines)
        for (std::size_t i = window.size() - 1, n = 0; i-- > 0 && n < 58; ++n) waiting[i] = true;
      drawn = program.Home() && program.Home()->Built();
    }
    if (!drawn) state.SkipWithError("the home screen was not drawn");
    loadMs = waitsMs = mainCpuMs = 0;
    for (std::size_t i = 0; i < window.size(); ++i) {
      (waiting[i] ? waitsMs : loadMs) += window[i];
      if (!waiting[i]) mainCpuMs += windowCpu[i];
    }
    frames = static_cast<int>(window.size());
    lastFrameMs = window.empty() ? 0 : window.back();
    peerMs = bench_peer::Peer(HomeBundleFiles());
    program.Close();
  }
  state.counters["load_ms"] = loadMs;
  state.counters["waits_ms"] = waitsMs;
  state.counters["frames"] = frames;
  state.counters["peer_ms"] = peerMs;
  state.counters["ratio"] = peerMs > 0 ? loadMs / peerMs : 0;
  state.counters["main_cpu_ms"] = mainCpuMs;
  state.counters["first_frame_ms"] = lastFrameMs;
}

// --- the fewest draw calls of a frame's content ---

struct Runs {
  int count = 0;
  const void* key = nullptr;
  bool open = false;
  void Add(const void* k, const DisplayObject* o = nullptr) {
    if ((!open || k != key) && std::getenv("HOME_BENCH_RUNS") && o)
      std::fprintf(stderr, "run %d: %s %s %p\n", count + 1, typeid(*o).name(), o->name.c_str(), k);
    if (!open || k != key) ++count;
    key = k;
    open = true;
  }
  void Break() { open = false; }
};

const void* KeyOf(DisplayObject& leaf) {
  using namespace platform::display;
  if (auto* image = dynamic_cast<Image*>(&leaf))
    return image->GetTexture() ? image->GetTexture()->Root().get() : nullptr;
  if (auto* nine = dynamic_cast<NineSliceImage*>(&leaf))
    return nine->GetTexture() ? nine->GetTexture()->Root().get() : nullptr;
  if (auto* tiled = dynamic_cast<TiledImage*>(&leaf))
    return tiled->GetTexture() ? tiled->GetTexture()->Root().get() : nullptr;
  if (auto* text = dynamic_cast<TextField*>(&leaf)) {
    auto font = text->Font();
    return font && !font->Pages().empty() && font->Pages()[0] ? font->Pages()[0]->Root().get() : nullptr;
  }
  if (dynamic_cast<Quad*>(&leaf)) return nullptr;  // untextured
  return &leaf;                                    // anything else draws on its own
}

void CountRuns(DisplayObject& object, DisplayObject& stage, Runs& runs) {
  using platform::display::DisplayObjectContainer;
  if (!object.HasVisibleArea()) return;
  if (object.Filter()) {
    runs.Break();
    runs.Add(&object, &object);
    runs.Break();
    return;
  }
  // A picture's mask is drawn into the stencil before and after what it masks (a rectangle is
  // a clip and draws nothing).
  const auto& mask = object.Mask();
  const auto* maskImage = dynamic_cast<const platform::display::Image*>(mask.get());
  const bool stencil = maskImage && maskImage->GetTexture();
  const bool masked = mask != nullptr;
  if (masked) runs.Break();
  if (stencil) {
    runs.Add(mask.get(), mask.get());
    runs.Break();
  }
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
    for (int i = 0; i < container->NumChildren(); ++i) CountRuns(*container->GetChildAt(i), stage, runs);
  } else {
    const auto b = object.GetBounds(&stage);
    const bool onScreen = b.x < 711 && b.y < 400 && b.x + b.width > 0 && b.y + b.height > 0;
    if (onScreen) runs.Add(KeyOf(object), &object);
  }
  if (masked) runs.Break();
  if (stencil) {
    runs.Add(mask.get(), mask.get());
    runs.Break();
  }
}

void BM_HomeSteadyFrame(benchmark::State& state) {
  Program program;
  if (!program.Open()) {
    state.SkipWithError("no GL context");
    program.Close();
    return;
  }
  const auto limit = Wall::now() + std::chrono::minutes(3);
  while (Wall::now() < limit && !(program.Home() && program.Home()->IsHomescreenAnimationCompleted())) program.Step();
  auto* home = program.Home();
  if (!home) {
    state.SkipWithError("no home screen");
    program.Close();
    return;
  }
  for (int i = 0; i < 180; ++i) program.Step();  // the follow-ups, the texts in place
  auto* host = platform::app::StageHost::getInstance();
  auto stage = host->GetStage();
  platform::display::Painter painter(false);
  std::vector<double> build;
  int drawCalls = 0, runs = 0, quads = 0;
  for (auto _ : state) {
    build.clear();
    for (int f = 0; f < FRAMES; ++f) {
      program.Step();
      const double start = ThreadMs();
      painter.BeginFrame({0, 0, 711, 400}, 711, 400, 711, 400, 0);
      painter.RenderObject(*stage);
      painter.EndFrame();
      build.push_back(ThreadMs() - start);
    }
    drawCalls = host->LastFrameStats().drawCalls;
    quads = host->LastFrameStats().quads;
    Runs counted;
    CountRuns(*stage, *stage, counted);
    runs = counted.count;
  }
  const bool steady = !home->Frozen() && home->IsHomescreenAnimationCompleted();
  program.Close();
  if (!steady) state.SkipWithError("the home screen was not idle");
  double avg = 0;
  for (double ms : build) avg += ms;
  avg /= static_cast<double>(std::max<std::size_t>(1, build.size()));
  std::sort(build.begin(), build.end());
  state.counters["build_avg_ms"] = avg;
  state.counters["build_p99_ms"] = build.empty() ? 0 : build[build.size() * 99 / 100];
  state.counters["draw_calls"] = drawCalls;
  state.counters["atlas_runs"] = runs;
  state.counters["quads"] = quads;
}

}  // namespace

BENCHMARK(BM_HomeScreenLoad)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeSteadyFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
