/*
 * Drives the app from an SDL window: Init opens video and takes the first clock reading, then Run
 * repeats StepFrame until quitRequested is set. SDL events go straight to SendLifecycle, SendKey
 * or the touch handler, and posted entries reach the same three through the pending queue. After
 * input, a frame runs its hooks phase by phase around the timers and the frame event, and swaps
 * buffers last. The size held in screen scales mouse and finger positions, so Init reads it before
 * the first event is pumped.
 */
#include "platform/runtime/Application.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/FrameEvent.h"
#include "platform/core/TimerScheduler.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/RuntimeEvents.h"

namespace platform::runtime {

using core::RawTouch;
using core::TouchPhase;

// Open can stop half way; the started flag and the null pointers then tell the destructor what
// there is to release.
struct Application::Video {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool started = false;

  ~Video();
  bool Open(const Options& options, bool headless);
  void Handle(Application& app, const SDL_Event& e) const;
  void HandleWindow(Application& app, const SDL_WindowEvent& e) const;
};

namespace {
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// A variable set to an empty string counts as not set.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && v[0] != '\0';
}
}  // namespace

Application::Options::Options() : width(HW_WINDOW_WIDTH), height(HW_WINDOW_HEIGHT) {}

// Releases in the reverse order of Open: the context needs its window, and both need the video
// subsystem still running.
Application::Video::~Video() {
  if (context != nullptr) SDL_GL_DeleteContext(context);
  if (window != nullptr) SDL_DestroyWindow(window);
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Application::Application(Options opts) : options(std::move(opts)), video(std::make_unique<Video>()) { instance = this; }

Application::~Application() {
  video.reset();
  // A later Application may have taken over instance; destroying the older one must not clear it.
  if (instance == this) instance = nullptr;
}

bool Application::HasWindow() const { return video->window != nullptr; }

// Asks SDL for the driver in use instead of reading the headless flag, so offscreen chosen through
// the environment is noticed too. False until video has started.
bool Application::IsOffscreen() const {
  const char* driver = video->started ? SDL_GetCurrentVideoDriver() : nullptr;
  return driver != nullptr && std::string(driver) == "offscreen";
}

std::string Application::ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return ".";
  // SDL allocated the text, so it is copied before being freed.
  std::string folder = base;
  SDL_free(base);
  return folder;
}

// Looks at the environment only and opens no connection. A request for the offscreen driver wins
// even when DISPLAY is set.
bool Application::HasDisplay() {
  if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver != nullptr && std::string(driver) == "offscreen") {
    return false;
  }
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

bool Application::Init() {
  // With no display the app runs headless even if the options ask for a window.
  headless = options.headless || !HasDisplay();
  if (!video->Open(options, headless)) return false;
  Device::ReadSystemLanguage();
  ReadScreen();
  // lastFrameMs starts at 0, so without this the first frame would report the whole clock reading
  // as time passed.
  lastFrameMs = core::Clock::Current().NowMs();
  return true;
}

bool Application::Video::Open(const Options& options, bool headless) {
  // The driver hint has to come before SDL_InitSubSystem, which picks the driver.
  if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // Android then delivers the back button as a key event, which leaves the decision to SendKey.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Otherwise SDL would also report a finger as a mouse, and one touch would reach the handler
  // twice, under two ids.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    core::Trace(std::string("runtime: SDL video could not start: ") + SDL_GetError());
    return false;
  }
  started = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
  if (window == nullptr) {
    core::Trace(std::string("runtime: no window: ") + SDL_GetError());
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    core::Trace(std::string("runtime: no OpenGL ES 2.0 context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(options.vsync && !headless ? 1 : 0);
  SDL_DisableScreenSaver();
  return true;
}

// Takes the drawable size, not the window size: on a high-density display the drawable has more
// pixels.
void Application::ReadScreen() {
  SDL_Window* window = video->window;
  if (screenOverridden || window == nullptr) return;
  SDL_GL_GetDrawableSize(window, &screen.width, &screen.height);
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(window);
  // The order matters: a negative display index must be caught before it is used to ask for the
  // density.
  if (headless || display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) {
    screen.dpi = HW_DEFAULT_DPI;
  } else {
    screen.dpi = ddpi;
  }
}

void Application::SetScreen(const ScreenInfo& info) {
  screen = info;
  // Set before the window is resized, so the size event that may follow neither rereads the screen
  // nor sends a second RESIZE.
  screenOverridden = true;
  if (video->window != nullptr) SDL_SetWindowSize(video->window, info.width, info.height);
  DispatchEventWith(ScreenEvent::RESIZE);
}

void Application::Run() {
  while (!quitRequested) {
    double start = core::Clock::Current().NowMs();
    StepFrame();
    double spent = core::Clock::Current().NowMs() - start;
    // Paces the loop when the buffer swap does not wait for the display. A frame that took 4 ms
    // sleeps 12 ms: 16.67 - 4 = 12.67, cut to whole milliseconds.
    if ((headless || !options.vsync) && spent < kFrameBudgetMs) {
      SDL_Delay(static_cast<Uint32>(kFrameBudgetMs - spent));
    }
  }
}

void Application::StepFrame() {
  double now = core::Clock::Current().NowMs();
  double passed = now - lastFrameMs;
  lastFrameMs = now;
  ++frameCount;
  // Sent in the first frame, not in Init, so listeners added between the two still receive the
  // launch arguments.
  if (!invokeSent) {
    invokeSent = true;
    core::Event invoke(LifecycleEvent::INVOKE, options.launchArguments);
    DispatchEvent(invoke);
  }
  PumpEvents();
  RunHooks(FramePhase::Network, passed);
  // The timers take the absolute time, while the hooks take the time since the last frame.
  core::TimerScheduler::Main().Advance(now);
  RunHooks(FramePhase::Tweens, passed);
  core::FrameEvent frame(passed);
  DispatchEvent(frame);
  RunHooks(FramePhase::Frame, passed);
  RunHooks(FramePhase::Render, passed);
  if (video->window != nullptr) SDL_GL_SwapWindow(video->window);
}

// Ids only grow, so the id of a removed hook is not given to a later one. Hooks of one phase run
// in the order they were added.
Application::HookId Application::AddFrameHook(FramePhase phase, std::function<void(double)> hook) {
  hooks.push_back(Hook{nextHookId, phase, std::move(hook)});
  return nextHookId++;
}

void Application::RemoveFrameHook(HookId id) {
  std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

void Application::RunHooks(FramePhase phase, double passedMs) {
  // Hooks may add or remove hooks; run the ones present when the phase began.
  std::vector<HookId> ids;
  for (const Hook& h : hooks) {
    if (h.phase == phase) ids.push_back(h.id);
  }
  // Each id is looked up again, so a hook removed by an earlier one in this phase is skipped. The
  // function is copied because the call may change hooks and destroy the stored one while it runs;
  // the break is needed because the loop's iterator may then be invalid.
  for (HookId id : ids) {
    for (const Hook& h : hooks) {
      if (h.id == id) {
        auto fn = h.fn;
        fn(passedMs);
        break;
      }
    }
  }
}

void Application::PostLifecycle(const std::string& type) {
  Pending p{Pending::Lifecycle, type, {}, 0, true};
  pending.push_back(p);
}

void Application::PostTouch(const RawTouch& touch) { pending.push_back(Pending{Pending::Touch, {}, touch, 0, true}); }

void Application::PostKey(int keyCode, bool down) { pending.push_back(Pending{Pending::Key, {}, {}, keyCode, down}); }

void Application::PumpEvents() {
  if (video->started) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) video->Handle(*this, e);
  }
  // The entry is copied and popped before delivery, so a handler may post more; those are
  // delivered in this same pass.
  while (!pending.empty()) {
    Pending p = pending.front();
    pending.pop_front();
    DeliverPending(p);
  }
}

void Application::DeliverPending(const Pending& p) {
  switch (p.kind) {
    case Pending::Lifecycle: SendLifecycle(p.type); break;
    case Pending::Touch:
      if (touchHandler) touchHandler(p.touch);
      break;
    case Pending::Key: SendKey(p.keyCode, p.down); break;
  }
}

// Listeners hear EXIT before the flag is set. The current frame still runs its remaining phases,
// and Run stops at its next check.
void Application::SendLifecycle(const std::string& type) {
  DispatchEventWith(type);
  if (type == LifecycleEvent::EXIT) quitRequested = true;
}

// A listener keeps the app open by making DispatchEvent return false for the BACK press; the
// release has no default action.
void Application::SendKey(int keyCode, bool down) {
  KeyboardEvent key(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, keyCode);
  bool proceed = DispatchEvent(key);
  // The back key's default action, as on a phone, leaves the app.
  if (down && keyCode == KeyboardEvent::BACK && proceed) SendLifecycle(LifecycleEvent::EXIT);
}

void Application::Video::Handle(Application& app, const SDL_Event& e) const {
  switch (e.type) {
    case SDL_QUIT: app.SendLifecycle(LifecycleEvent::EXIT); break;
    case SDL_APP_WILLENTERBACKGROUND: app.SendLifecycle(LifecycleEvent::SUSPEND); break;
    case SDL_APP_DIDENTERFOREGROUND: app.SendLifecycle(LifecycleEvent::RESUME); break;
    case SDL_WINDOWEVENT: HandleWindow(app, e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      int code = (k == SDLK_AC_BACK || k == SDLK_ESCAPE) ? KeyboardEvent::BACK : static_cast<int>(k);
      // Auto-repeats are dropped, so a held key gives one KEY_DOWN and one KEY_UP.
      if (e.key.repeat == 0) app.SendKey(code, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      if (!app.touchHandler) break;
      // Movement without the left button held is hovering, not a touch.
      if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK) == 0) break;
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window, &ww, &wh);
      // Mouse positions are in window units and touches in screen pixels. With a window 800 wide
      // and a screen 1600 wide, sx is 2 and x = 100 becomes 200.
      double sx = static_cast<double>(app.screen.width) / ww, sy = static_cast<double>(app.screen.height) / wh;
      RawTouch t;
      t.id = 0;
      if (e.type == SDL_MOUSEMOTION) {
        t.phase = TouchPhase::Moved;
        t.x = e.motion.x * sx;
        t.y = e.motion.y * sy;
      } else {
        t.phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended;
        t.x = e.button.x * sx;
        t.y = e.button.y * sy;
      }
      app.touchHandler(t);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (!app.touchHandler) break;
      RawTouch t;
      // Id 0 belongs to the mouse, so finger 0 becomes 1.
      t.id = static_cast<std::int64_t>(e.tfinger.fingerId) + 1;
      t.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                         : TouchPhase::Moved;
      // SDL gives finger positions as fractions of the window: 0.5 on a screen 1920 wide is 960.
      t.x = e.tfinger.x * app.screen.width;
      t.y = e.tfinger.y * app.screen.height;
      app.touchHandler(t);
      break;
    }
    default: break;
  }
}

void Application::Video::HandleWindow(Application& app, const SDL_WindowEvent& e) const {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: app.SendLifecycle(LifecycleEvent::ACTIVATE); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: app.SendLifecycle(LifecycleEvent::DEACTIVATE); break;
    case SDL_WINDOWEVENT_MINIMIZED: app.SendLifecycle(LifecycleEvent::SUSPEND); break;
    case SDL_WINDOWEVENT_RESTORED: app.SendLifecycle(LifecycleEvent::RESUME); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A screen set through SetScreen stays as it is, whatever size the window takes.
      if (!app.screenOverridden) {
        app.ReadScreen();
        app.DispatchEventWith(ScreenEvent::RESIZE);
      }
      break;
    default: break;
  }
}

}  // namespace platform::runtime
