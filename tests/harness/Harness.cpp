/*
 * Ties an Application to a manual clock for the length of a test. Construction installs the clock,
 * pins the graphics libraries, then creates and initialises the application, keeping the result in
 * `ready`. Stepping moves the clock before each frame, while touches, keys and lifecycle events
 * are posted to the application between steps. Destruction removes the application first and the
 * clock after it.
 */
#include "harness/Harness.h"

#include <dlfcn.h>
#include <epoxy/gl.h>

#include <thread>

namespace harness {
namespace {
// SDL unloads the EGL and Mesa driver libraries when video stops; what those libraries keep for
// the life of the process then shows as leaks in unknown modules. Pinning them keeps their
// names, so the leak suppressions of the test environment recognise them.
void PinGraphicsDrivers() {
  static bool pinned = false;
  if (pinned) return;
  pinned = true;
  for (const char* lib :
       {"libEGL.so.1", "libEGL_mesa.so.0", "libGLESv2.so.2", "libglapi.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
    // The result is ignored on purpose: a library that this machine lacks is simply not pinned.
    // RTLD_NODELETE keeps a loaded one in the process even after its last dlclose.
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
}
}  // namespace

using platform::core::RawTouch;
using platform::core::TouchPhase;
using platform::runtime::Application;

Application::Options Harness::DefaultOptions() {
  Application::Options options;
  options.headless = true;
  options.vsync = false;
  options.width = 640;
  options.height = 360;
  return options;
}

Harness::Harness(Application::Options options) : clock(std::make_shared<platform::core::ManualClock>()) {
  // Installed before the application exists, so its construction and Init already run on manual
  // time.
  platform::core::Clock::Install(clock);
  options.headless = true;
  PinGraphicsDrivers();
  app = std::make_unique<Application>(std::move(options));
  ready = app->Init();
}

Harness::~Harness() {
  // Destroyed while the manual clock is still installed, so shutdown does not switch to another
  // clock.
  app.reset();
  platform::core::Clock::Install(nullptr);
}

void Harness::Step(int frames, double ms) {
  for (int i = 0; i < frames; ++i) {
    clock->Advance(ms);
    app->StepFrame();
  }
}

bool Harness::StepUntil(const std::function<bool()>& done, double ms, std::chrono::seconds limit) {
  // The limit uses real time, since the manual clock moves by `ms` a step however long the
  // loader's threads take.
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < until) {
    Step(1, ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more, so a condition met by the very last step still counts.
  return done();
}

void Harness::Touch(std::int64_t id, TouchPhase phase, double x, double y) {
  RawTouch t;
  t.id = id;
  t.phase = phase;
  t.x = x;
  t.y = y;
  app->PostTouch(t);
}

void Harness::Tap(double x, double y) {
  Touch(0, TouchPhase::Began, x, y);
  Touch(0, TouchPhase::Ended, x, y);
}

void Harness::Key(int keyCode) {
  app->PostKey(keyCode, true);
  app->PostKey(keyCode, false);
}

void Harness::Lifecycle(const std::string& type) { app->PostLifecycle(type); }

platform::image::PixelImage Harness::ReadFramebuffer() const {
  const auto& screen = app->Screen();
  platform::image::PixelImage image(screen.width, screen.height);
  if (!ready) return image;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
  // OpenGL returns the bottom row first. Without a ready application the image is returned
  // earlier, at screen size and with nothing read into it.
  image.FlipVertically();
  return image;
}

bool Harness::SaveFramebuffer(const std::string& path) const { return ReadFramebuffer().SavePng(path); }

}  // namespace harness
