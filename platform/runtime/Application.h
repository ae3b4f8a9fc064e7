// The SDL2 application: window and OpenGL ES 2.0 context, the frame loop, lifecycle, keys,
// touches and the screen. One frame runs, in order: input and lifecycle events, network polling,
// platform timers, tweens and delayed calls, the frame callback, rendering.
//
// Sections: Options | lifecycle of the app | frame hooks | input injection (tests) | screen
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/RawTouch.h"
#include "platform/runtime/ScreenInfo.h"

namespace platform::runtime {

enum class FramePhase { Network, Tweens, Frame, Render };

class Application : public core::EventDispatcher {
 public:
  struct Options {
    std::string title = "Hedgewick";
    int width;  // window size in device pixels; defaults from the build settings
    int height;
    bool headless = false;  // offscreen video driver: a real GL context and no window
    bool vsync = true;
    std::vector<std::string> launchArguments;  // stands in for deep links and notification payloads
    Options();
  };

  explicit Application(Options options = Options());
  ~Application() override;

  // Opens the window and the GL context. Returns false (and traces why) when it cannot.
  bool Init();
  // Runs frames until Quit() or the window closes.
  void Run();
  // One frame at the clock's current time.
  void StepFrame();
  void Quit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

  // True when a display server is reachable (a window can be opened).
  static bool HasDisplay();
  // The folder of the running program (where the build puts the packaged files), or ".".
  static std::string ProgramFolder();
  static Application* getInstance() { return instance; }

  using HookId = std::uint64_t;
  HookId AddFrameHook(FramePhase phase, std::function<void(double passedMs)> hook);
  void RemoveFrameHook(HookId id);

  // Raw touches go to one handler: the display list's stage.
  void SetTouchHandler(std::function<void(const core::RawTouch&)> handler) { touchHandler = std::move(handler); }

  // Queued and delivered in the input step of the next frame, as if the device sent them.
  void PostLifecycle(const std::string& type);
  void PostTouch(const core::RawTouch& touch);
  void PostKey(int keyCode, bool down = true);

  const ScreenInfo& Screen() const { return screen; }
  // Tests and the launch screen pretend another screen; sends "resize".
  void SetScreen(const ScreenInfo& info);

  const std::vector<std::string>& LaunchArguments() const { return options.launchArguments; }
  // True once Init opened the window (offscreen or not) and its GL context.
  bool HasWindow() const;
  // True when the window system runs its offscreen driver: the window exists but nobody sees it.
  bool IsOffscreen() const;
  bool IsHeadless() const { return headless; }
  std::uint64_t FrameCount() const { return frameCount; }

 private:
  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void(double)> fn;
  };
  struct Pending {
    enum Kind { Lifecycle, Touch, Key } kind;
    std::string type;
    core::RawTouch touch;
    int keyCode = 0;
    bool down = true;
  };

  // The SDL window, its GL context and the translation of SDL's events (Application.cpp).
  struct Video;

  void PumpEvents();
  void DeliverPending(const Pending& p);
  void SendLifecycle(const std::string& type);
  void SendKey(int keyCode, bool down);
  void RunHooks(FramePhase phase, double passedMs);
  void ReadScreen();

  static inline Application* instance = nullptr;

  Options options;
  std::unique_ptr<Video> video;
  bool headless = false;
  bool quitRequested = false;
  bool invokeSent = false;
  double lastFrameMs = 0;
  std::uint64_t frameCount = 0;
  ScreenInfo screen;
  bool screenOverridden = false;
  std::vector<Hook> hooks;
  HookId nextHookId = 1;
  std::deque<Pending> pending;
  std::function<void(const core::RawTouch&)> touchHandler;
};

}  // namespace platform::runtime
