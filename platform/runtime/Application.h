// The SDL2 application: window and OpenGL ES 2.0 context, the frame loop, lifecycle, keys,
// touches and the screen. One frame runs, in order: input and lifecycle events, network polling,
// platform timers, tweens and delayed calls, the frame callback, rendering.
//
// Sections: Options | lifecycle of the app | frame hooks | input injection (tests) | screen
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EventDispatcher.h"
#include "platform/runtime/RawTouch.h"
#include "platform/runtime/ScreenInfo.h"

namespace platform::runtime {

enum class FramePhase { Network, Tweens, Frame, Render };

class Application : public core::EventDispatcher {
 public:
  struct Options {
    std::string title = "Hedgewick";
    int width;   // window size in device pixels; defaults from the build settings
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
  static Application* getInstance() { return instance; }

  using HookId = std::uint64_t;
  HookId AddFrameHook(FramePhase phase, std::function<void(double passedMs)> hook);
  void RemoveFrameHook(HookId id);

  // Raw touches go to one handler: the display list's stage.
  void SetTouchHandler(std::function<void(const RawTouch&)> handler) { touchHandler = std::move(handler); }

  // Queued and delivered in the input step of the next frame, as if the device sent them.
  void PostLifecycle(const std::string& type);
  void PostTouch(const RawTouch& touch);
  void PostKey(int keyCode, bool down = true);

  const ScreenInfo& Screen() const { return screen; }
  // Tests and the launch screen pretend another screen; sends "resize".
  void SetScreen(const ScreenInfo& info);

  const std::vector<std::string>& LaunchArguments() const { return options.launchArguments; }
  SDL_Window* Window() const { return window; }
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
    RawTouch touch;
    int keyCode = 0;
    bool down = true;
  };

  void PumpEvents();
  void HandleSdlEvent(const SDL_Event& e);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void DeliverPending(const Pending& p);
  void SendLifecycle(const std::string& type);
  void SendKey(int keyCode, bool down);
  void RunHooks(FramePhase phase, double passedMs);
  void ReadScreen();

  static inline Application* instance = nullptr;

  Options options;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool sdlStarted = false;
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
  std::function<void(const RawTouch&)> touchHandler;
};

}  // namespace platform::runtime
