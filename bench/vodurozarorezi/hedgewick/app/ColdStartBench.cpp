// The game's cold start against a bare SDL2 + OpenGL ES 2 program, each in a process of its own,
// on the offscreen driver and under a display (DISPLAY, e.g. a virtual one).
//
// The game (this program again, HW_COLDSTART_CHILD=game): from the start of its process until the
// frame in which the root reports the home screen shown (its "Homescreen" page view, sent as it
// takes the cover away) is drawn, swapped and finished, on a new device (a new store, the back
// office not answering, Android profile, 711 x 400), frames of 16.7 ms on a manual clock stepped
// back to back. The game's own waits are left out: the launch image's 1 s (the frames before the
// root exists but the first, which sets the entry up, and the one that makes the root), each
// 60-frame frame-rate probe (the 58 frames before the one of its "fps:" line) and the game
// service's second between signing in and reporting it (the 59 frames before the one in which
// "sign_in_sucess" arrives).
//
// The peer: the bare program (bench_hw_coldstart_bare: window, context, one shader, one texture
// of the launch image's size, one frame swapped and finished), plus every file under the install
// folder the game's start opened, read whole and decoded as its kind says (PNG, .atf inflate, XML,
// JSON, MP3) by the decoders the game uses, one after another, here.
//
// Each case runs five pairs, alternately, and reports medians: start_ms, bare_ms, files_ms,
// peer_ms = bare_ms + files_ms, ratio = start_ms / peer_ms (ratio_low, ratio_high: the pairs'
// extremes); and where the start goes: to_main_ms (process start to main), init_ms (video and GL
// context), game_ms (the game's objects), frame0_ms (the first frame), busy_ms (the frames after
// the first that are no wait), busy_frames, waits_ms.
//
// HW_COLDSTART_TRACE=1 with HW_COLDSTART_CHILD=game runs one start and writes each frame to
// stderr: its time, split into events and network, timers and tweens (delayed calls), the frame
// callbacks, drawing, and the swap, with the trace lines it wrote.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FilePeer.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Device.h"
#include "platform/services/local/LocalAnalytics.h"
#include "platform/store/LocalStore.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesEvent.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/hedgewick/gameservices/GooglePlayBridge.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

extern char** environ;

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
using platform::runtime::FramePhase;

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

// --- the game's start (the child) ---

// Sends everything on to the game's own analytics and notes the root's "Homescreen" page view.
class HomeShownWatch : public platform::services::IAnalytics {
 public:
  explicit HomeShownWatch(fs::path file) : real(std::move(file)) {}
  bool IsSupported() const override { return real.IsSupported(); }
  void CreateTracker(const std::string& id) override { real.CreateTracker(id); }
  void EnableAdvertisingIdCollection(bool enabled) override { real.EnableAdvertisingIdCollection(enabled); }
  void SendScreenView(const std::string& name, const std::map<std::string, std::string>& params) override {
    if (name == "Homescreen") shown = true;
    real.SendScreenView(name, params);
  }
  void SendEvent(const std::string& category, const std::string& action, const std::string& label,
                 std::optional<double> value) override {
    real.SendEvent(category, action, label, value);
  }
  bool shown = false;

 private:
  platform::services::local::LocalAnalytics real;
};

struct FrameTimes {
  double ms = 0;
  double parts[5] = {};  // events and network, timers and tweens, frame callbacks, drawing, swap
  bool wait = false;
  std::vector<std::string> lines;
};

int GameChild() {
  const double toMain = SinceProcessStart();
  const bool trace = std::getenv("HW_COLDSTART_TRACE") != nullptr;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const bool offscreen = driver != nullptr && std::string(driver) == "offscreen";
  const fs::path scratch = fs::temp_directory_path() / ("hw-coldstart-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const fs::path install = fs::canonical(HW_APP_INSTALL_DIR);
  std::set<std::string> seen;
  {
    std::lock_guard lock(openedMutex);
    opened = &seen;
  }
  std::vector<FrameTimes> frames(1);
  int probeLines = 0;
  platform::core::SetTraceSink([&](std::string_view line) {
    if (line.rfind("fps: ", 0) == 0) ++probeLines;
    if (trace) frames.back().lines.emplace_back(line);
  });
  const auto origin = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double, std::milli>(SinceProcessStart()));
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
  vodurozarorezi::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(scratch / "store.db"));
  fs::current_path(install);
  vodurozarorezi::backoffice::ApiSettings::SetBaseHttpPath("http://127.0.0.1:1/");
  auto clock = std::make_shared<platform::core::ManualClock>();
  platform::core::Clock::Install(clock);
  platform::runtime::Application::Options options;
  options.headless = offscreen;
  options.vsync = false;
  options.width = 711;
  options.height = 400;
  const auto setUp = Clock::now();
  auto application = std::make_unique<platform::runtime::Application>(options);
  if (!application->Init()) return 1;
  const auto made = Clock::now();
  auto game = std::make_unique<app::LocalApp>(*application, ".", scratch / "analytics.log");
  // The root's stand-ins install the game's analytics as they make the root; the watch takes its
  // place right after that frame.
  auto watch = std::make_shared<HomeShownWatch>(scratch / "analytics-watched.log");
  const auto gameMade = Clock::now();

  // Marks at the end of each phase: the hooks go back to the end of the list before each frame,
  // so they run after every hook of the game in their phase.
  Clock::time_point marks[4];
  std::vector<platform::runtime::Application::HookId> hooks;
  const FramePhase phases[4] = {FramePhase::Network, FramePhase::Tweens, FramePhase::Frame, FramePhase::Render};
  namespace gs = vodurozarorezi::hedgewick::gameservices;
  int signIns = 0;
  constexpr double FRAME_MS = 1000.0 / 60;
  const auto signInWait = static_cast<std::size_t>(gs::GooglePlayBridge::SIGN_IN_SUCCESS_DELAY_MS / FRAME_MS + 0.5) - 1;
  const auto limit = Clock::now() + std::chrono::minutes(3);
  bool shown = false;
  while (!shown && Clock::now() < limit) {
    for (auto id : hooks) application->RemoveFrameHook(id);
    hooks.clear();
    for (int p = 0; p < 4; ++p)
      hooks.push_back(application->AddFrameHook(phases[p], [&marks, p](double) { marks[p] = Clock::now(); }));
    const bool beforeRoot = game->Root() == nullptr;
    const int linesBefore = probeLines;
    const int signInsBefore = signIns;
    const auto start = Clock::now();
    clock->Advance(FRAME_MS);
    application->StepFrame();
    if (beforeRoot && game->Root() != nullptr) {
      vodurozarorezi::analytics::Analytics::SetService(watch);
      gs::GameServicesManager::addEventListener(gs::GameServicesEvent::SIGN_IN_SUCCESS,
                                                [&signIns](platform::core::Event&) { ++signIns; });
    }
    shown = watch->shown;
    // The picture of the last frame is finished before the time is taken, as the peer's is.
    if (shown) glFinish();
    const auto end = Clock::now();
    FrameTimes& frame = frames.back();
    frame.ms = Ms(end - start);
    const Clock::time_point bounds[6] = {start, marks[0], marks[1], marks[2], marks[3], end};
    for (int p = 0; p < 5; ++p) frame.parts[p] = Ms(bounds[p + 1] - bounds[p]);
    frame.wait = beforeRoot && frames.size() > 1 && game->Root() == nullptr;
    if (probeLines > linesBefore) {
      for (std::size_t i = frames.size() - 1, n = 0; i-- > 0 && n < 58; ++n) frames[i].wait = true;
    }
    if (signIns > signInsBefore) {
      for (std::size_t i = frames.size() - 1, n = 0; i-- > 0 && n < signInWait; ++n) frames[i].wait = true;
    }
    frames.emplace_back();
  }
  const auto end = Clock::now();
  frames.pop_back();
  {
    std::lock_guard lock(openedMutex);
    opened = nullptr;
  }
  if (trace) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const FrameTimes& f = frames[i];
      std::fprintf(stderr,
                   "frame %3zu %s %8.2f ms = net %6.2f + tweens %7.2f + frame %6.2f + draw %6.2f + swap %7.2f\n", i,
                   f.wait ? "wait" : "busy", f.ms, f.parts[0], f.parts[1], f.parts[2], f.parts[3], f.parts[4]);
      for (const std::string& line : f.lines) std::fprintf(stderr, "      | %s\n", line.c_str());
    }
  }
  if (!shown) return 2;
  double waits = 0, busy = 0;
  int busyFrames = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].wait) {
      waits += frames[i].ms;
    } else if (i > 0) {
      busy += frames[i].ms;
      ++busyFrames;
    }
  }
  std::printf("start_ms=%.3f\nwaits_ms=%.3f\nto_main_ms=%.3f\nset_up_ms=%.3f\ninit_ms=%.3f\ngame_ms=%.3f\n",
              Ms(end - origin) - waits, waits, toMain, Ms(setUp - origin), Ms(made - setUp), Ms(gameMade - made));
  std::printf("frame0_ms=%.3f\nbusy_ms=%.3f\nbusy_frames=%d\nframes=%zu\n", frames.empty() ? 0 : frames[0].ms, busy,
              busyFrames, frames.size());
  for (const std::string& path : seen) {
    std::error_code error;
    const fs::path file = fs::weakly_canonical(fs::absolute(path), error);
    if (error || !fs::is_regular_file(file, error)) continue;
    const auto rel = file.lexically_relative(install);
    if (rel.empty() || *rel.begin() == "..") continue;
    std::printf("file=%s\n", file.c_str());
  }
  std::fflush(stdout);
  fs::remove_all(scratch);
  // Tearing down is not part of a start (and the peer does none either).
  std::_Exit(0);
}

// --- the peer's files, decoded by the loading benchmarks' peer ---

using bench_peer::ReadWhole;

double ReadAndDecode(const std::vector<fs::path>& files) { return bench_peer::Peer(files); }

// The launch image's size, from its PNG header (the first launch image the start opened).
std::pair<int, int> LaunchSize(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    if (file.filename().string().rfind("Default", 0) != 0 || file.extension() != ".png") continue;
    const auto bytes = ReadWhole(file);
    if (bytes.size() < 24) continue;
    auto be = [&](std::size_t at) {
      return static_cast<int>((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]);
    };
    return {be(16), be(20)};
  }
  return {1024, 768};
}

// --- the runs ---

struct Child {
  bool ok = false;
  std::map<std::string, double> values;
  std::vector<fs::path> files;
};

// Runs a program with the environment changed as given (a value of nullptr removes the name) and
// reads its "name=value" lines.
Child Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::map<std::string, const char*>& change) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (!change.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : change)
    if (value != nullptr) env.push_back(name + "=" + value);
  std::vector<char*> envp, argv{const_cast<char*>(program.c_str())};
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2];
  Child child;
  if (pipe(out) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) return child;
  int status = 0;
  waitpid(pid, &status, 0);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (line.compare(0, eq, "file") == 0) {
      child.files.emplace_back(line.substr(eq + 1));
    } else {
      child.values[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
    }
  }
  child.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return child;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

constexpr int PAIRS = 5;

void BM_ColdStart(benchmark::State& state, bool offscreen) {
  std::map<std::string, const char*> env{{"HW_COLDSTART_TRACE", nullptr}};
  if (offscreen) {
    env["SDL_VIDEODRIVER"] = "offscreen";
  } else {
    env["SDL_VIDEODRIVER"] = nullptr;
    if (std::getenv("DISPLAY") == nullptr) {
      state.SkipWithError("no display (set DISPLAY, e.g. to a virtual one)");
      for (auto _ : state) {
      }
      return;
    }
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  std::map<std::string, std::vector<double>> series;
  for (auto _ : state) {
    for (int pair = 0; pair < PAIRS; ++pair) {
      auto gameEnv = env;
      gameEnv["HW_COLDSTART_CHILD"] = "game";
      const Child game = Spawn(self, {}, gameEnv);
      if (!game.ok) {
        state.SkipWithError("the game's start did not reach the home screen");
        return;
      }
      const auto [width, height] = LaunchSize(game.files);
      const Child bare = Spawn(HW_COLDSTART_BARE, {std::to_string(width), std::to_string(height)}, env);
      if (!bare.ok) {
        state.SkipWithError("the bare program did not start");
        return;
      }
      const double files = ReadAndDecode(game.files);
      for (const auto& [name, value] : game.values) series[name].push_back(value);
      series["files"].push_back(static_cast<double>(game.files.size()));
      series["bare_ms"].push_back(bare.values.at("bare_ms"));
      series["files_ms"].push_back(files);
      series["peer_ms"].push_back(bare.values.at("bare_ms") + files);
      series["ratio"].push_back(game.values.at("start_ms") / (bare.values.at("bare_ms") + files));
    }
  }
  for (const auto& [name, values] : series) state.counters[name] = Median(values);
  state.counters["ratio"] = Median(series["start_ms"]) / Median(series["peer_ms"]);
  state.counters["ratio_low"] = *std::min_element(series["ratio"].begin(), series["ratio"].end());
  state.counters["ratio_high"] = *std::max_element(series["ratio"].begin(), series["ratio"].end());
}

}  // namespace

// Each iteration is five cold starts of each program.
BENCHMARK_CAPTURE(BM_ColdStart, offscreen, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ColdStart, display, false)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (const char* child = std::getenv("HW_COLDSTART_CHILD"); child != nullptr && std::string(child) == "game")
    return GameChild();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
