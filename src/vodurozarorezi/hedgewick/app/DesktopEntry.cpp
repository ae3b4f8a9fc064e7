// The game's entry point on the desktop: opens the landscape window, finds the packaged files
// next to the program and runs the game.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/runtime/Application.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/utils/Utils.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build of the game loads the GL stack at run time, whose thread-local block this
// compiler's sanitizer runtime can misread (LeakSanitizer's tracer then dies at exit with
// signal 11); the interception stays off until a later runtime fixes it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace {

// ALSA's own complaints, which it writes to stderr when the machine has no sound card, as debug
// lines: the sound engine says in one line that the game plays silently.
extern "C" void AlsaMessage(const char*, int, const char*, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  platform::core::TraceDebug(std::string("sound: alsa: ") + text);
}

// Before the window system opens the audio device. The library stays loaded, so the handler
// stays in place for the copy the window system loads itself.
void RouteAlsaMessages() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (alsa == nullptr) return;
  auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(&AlsaMessage);
}

}  // namespace

int main(int argc, char** argv) {
  using platform::runtime::Application;
  // A developer's switch: the debug trace level, off unless asked for.
  if (const char* debug = std::getenv("HEDGEWICK_DEBUG_TRACE"); debug != nullptr && std::string_view(debug) == "1")
    platform::core::SetDebugTrace(true);
  RouteAlsaMessages();
  if (!Application::HasDisplay()) {
    std::fprintf(stderr,
                 "hedgewick: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                 "the game needs a window to play in.\n");
    return 1;
  }
  Application::Options options;
  options.launchArguments.assign(argv + 1, argv + argc);
  Application app(options);
  if (!app.Init()) return 1;
  // With DISPLAY naming no server the window system falls back to its offscreen driver, and the
  // game would play where nobody sees it.
  if (app.IsOffscreen()) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "hedgewick: no display server answers (DISPLAY=%s); SDL could open only its offscreen "
                 "driver, so nothing would be seen. Start the game from a desktop session.\n",
                 display != nullptr ? display : "");
    return 1;
  }
  std::string folder = Application::ProgramFolder();
  std::error_code error;
  std::filesystem::current_path(folder, error);
  if (error) std::fprintf(stderr, "hedgewick: cannot enter %s: %s\n", folder.c_str(), error.message().c_str());
  vodurozarorezi::hedgewick::app::LocalApp game(app, ".");
  app.Run();
  return 0;
}
