// The game's cold start, headless as the harness runs it: from process start until the home
// screen is up and its cover gone, on a new device (a new store, the back office not answering),
// frames of 16.7 ms on a manual clock, stepped back to back. The game's own waits stay: the
// launch image's 1 s (the frames before the root exists, but the first) and each 60-frame
// frame-rate probe (the 58 frames before the one of its "fps:" line; its first frame may be the
// one that started it with work of its own); their frames are timed apart and left out.
//
// The peer, in the same process: every file under the install folder the start opened, read
// whole and decoded as its kind says (PNG, .atf inflate, XML, JSON, MP3), one after another.
// Headless, nothing makes GL finish a frame (no window swaps): the frames of the waits leave their
// drawing to the first frame that needs a finished picture (the cover's render texture), and the
// frames after it are still unfinished when it stops. On a software driver that is most of what a frame costs.
// Counters: start_ms (process start to home screen, waits excluded), waits_ms, files, peer_ms and
// ratio = start_ms / peer_ms; and where the time goes: to_main_ms (process start to main),
// set_up_ms (to the first object made), init_ms (video and GL context), game_ms (the game's
// objects), frame0_ms (the first frame: the launch image and caption, the first draw).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

#include "FilePeer.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Device.h"
#include "platform/store/LocalStore.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace fs = std::filesystem;

// --- the files the start opens: fopen as the streams and the image reader call it ---
namespace {
std::mutex openedMutex;
std::set<std::string>* opened = nullptr;

void Note(const char* path) {
  std::lock_guard lock(openedMutex);
  if (opened != nullptr && path != nullptr) opened->insert(path);
}
}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
  static auto real = reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen"));
  Note(path);
  return real(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
  static auto real = reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen64"));
  Note(path);
  return real(path, mode);
}

namespace {

namespace app = vodurozarorezi::hedgewick::app;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Milliseconds from the start of this process until now (the kernel keeps the start in ticks).
double SinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i)
    if (i == 22) startTicks = std::stoull(field);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
  return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

using bench_peer::Peer;

struct Start {
  double startMs = 0;  // process start to ready, waits excluded
  double waitsMs = 0;
  double toSetUpMs = 0;  // process start to the set-up of the game's objects
  double initMs = 0;     // the application: video, GL context
  double gameMs = 0;     // the game's objects: sound, stores, entry object
  double firstFrameMs = 0;
  int frames = 0;
  bool ready = false;
  std::vector<fs::path> files;
};

Start ColdStart(const fs::path& scratch) {
  namespace vz = vodurozarorezi;
  Start result;
  const fs::path install = fs::canonical(HW_APP_INSTALL_DIR);
  std::set<std::string> seen;
  {
    std::lock_guard lock(openedMutex);
    opened = &seen;
  }
  // The probe's line closes its window.
  int probeLines = 0;
  platform::core::SetTraceSink([&probeLines](std::string_view line) {
    if (line.rfind("fps: ", 0) == 0) ++probeLines;
  });
  double processStartToNow = SinceProcessStart();
  auto origin = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double, std::milli>(processStartToNow));
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
  vz::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(scratch / "store.db"));
  fs::current_path(install);
  vz::backoffice::ApiSettings::SetBaseHttpPath("http://127.0.0.1:1/");
  auto clock = std::make_shared<platform::core::ManualClock>();
  platform::core::Clock::Install(clock);
  platform::runtime::Application::Options options;
  options.headless = true;
  options.vsync = false;
  options.width = 711;
  options.height = 400;
  auto setUp = Clock::now();
  result.toSetUpMs = Ms(setUp - origin);
  auto application = std::make_unique<platform::runtime::Application>(options);
  if (!application->Init()) return result;
  auto made = Clock::now();
  result.initMs = Ms(made - setUp);
  auto game = std::make_unique<app::LocalApp>(*application, ".", scratch / "analytics.log");
  result.gameMs = Ms(Clock::now() - made);
  std::vector<double> frameMs;
  std::vector<bool> waiting;
  const auto limit = Clock::now() + std::chrono::minutes(3);
  while (Clock::now() < limit) {
    auto* root = game->Root();
    if (root != nullptr && root->HomeScreenMain && !root->HasCover() && !game->Entry().IsSplashScreenUp()) {
      result.ready = true;
      break;
    }
    bool beforeRoot = root == nullptr;
    int linesBefore = probeLines;
    auto frame = Clock::now();
    clock->Advance(1000.0 / 60);
    application->StepFrame();
    frameMs.push_back(Ms(Clock::now() - frame));
    // The launch image's wait: every frame before the root but the first (the entry's own set-up)
    // and the one that makes the root.
    waiting.push_back(beforeRoot && frameMs.size() > 1 && game->Root() == nullptr);
    if (probeLines > linesBefore) {
      for (std::size_t i = frameMs.size() - 1, n = 0; i-- > 0 && n < 58; ++n) waiting[i] = true;
    }
  }
  auto end = Clock::now();
  for (std::size_t i = 0; i < frameMs.size(); ++i)
    if (waiting[i]) result.waitsMs += frameMs[i];
  result.startMs = Ms(end - origin) - result.waitsMs;
  result.frames = static_cast<int>(frameMs.size());
  result.firstFrameMs = frameMs.empty() ? 0 : frameMs.front();
  {
    std::lock_guard lock(openedMutex);
    opened = nullptr;
  }
  for (const std::string& path : seen) {
    std::error_code error;
    fs::path file = fs::weakly_canonical(fs::absolute(path), error);
    if (error || !fs::is_regular_file(file, error)) continue;
    auto rel = file.lexically_relative(install);
    if (rel.empty() || *rel.begin() == "..") continue;
    result.files.push_back(file);
  }
  game.reset();
  app::StartGameManager::Destroy();
  vz::popups::PopUpManager::Reset();
  vz::userprofile::UserProfile::DropInstance();
  vz::utils::SharedObjectManager::SetStore(nullptr);
  application.reset();
  platform::core::Clock::Install(nullptr);
  platform::core::SetTraceSink({});
  return result;
}

void BM_ColdStart(benchmark::State& state) {
  double toMain = SinceProcessStart();
  fs::path scratch = fs::temp_directory_path() / ("hw-coldstart-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  Start start;
  double peer = 0;
  for (auto _ : state) {
    start = ColdStart(scratch);
    if (!start.ready) state.SkipWithError("the home screen did not come");
    peer = Peer(start.files);
  }
  fs::remove_all(scratch);
  state.counters["to_main_ms"] = toMain;
  state.counters["start_ms"] = start.startMs;
  state.counters["waits_ms"] = start.waitsMs;
  state.counters["set_up_ms"] = start.toSetUpMs;
  state.counters["init_ms"] = start.initMs;
  state.counters["game_ms"] = start.gameMs;
  state.counters["frame0_ms"] = start.firstFrameMs;
  state.counters["frames"] = start.frames;
  state.counters["files"] = static_cast<double>(start.files.size());
  state.counters["peer_ms"] = peer;
  state.counters["ratio"] = peer > 0 ? start.startMs / peer : 0;
}

}  // namespace

// A cold start happens once per process.
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kMillisecond);
