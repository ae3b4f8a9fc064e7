// The game's entry point on the desktop: opens the landscape window and runs the frame loop.
#include <epoxy/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/Application.h"

int main(int argc, char** argv) {
  using platform::runtime::Application;
  if (!Application::HasDisplay()) {
    std::fprintf(stderr, "hedgewick: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                         "the game needs a window to play in.\n");
    return 1;
  }
  Application::Options options;
  options.launchArguments.assign(argv + 1, argv + argc);
  Application app(options);
  if (!app.Init()) return 1;
  app.AddFrameHook(platform::runtime::FramePhase::Render, [](double) {
    glClearColor(0.35f, 0.62f, 0.29f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  app.Run();
  return 0;
}
