// The entry object: keeps the launch arguments, swallows the back key, shows the launch image
// with its "Connecting..." caption in the native layer, waits until the screen is landscape and
// then starts the display framework on a logical stage 400 points high, whose width follows
// the screen's aspect ratio. Later screen resizes update the stage 0.5 s after each one.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Timer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/image/PixelImage.h"
#include "vodurozarorezi/hedgewick/app/NativeLayer.h"

namespace vodurozarorezi::hedgewick::app {

class Main {
 public:
  static constexpr double LOGICAL_HEIGHT = 400;
  static inline const std::string CAPTION_FONT = "launch-caption";

  struct Options {
    // Folder of the launch images and of "assets/".
    std::string installFolder = ".";
    // The culture of the caption: the saved settings' language, the device language, or ""
    // before the profile exists (the caption then follows the device language).
    std::function<std::string()> captionCulture = [] { return std::string(); };
    // Creates the root once the framework runs.
    std::function<void(platform::app::StageHost& host)> createRoot;
    // Called 0.5 s after each later resize, once the stage has its new size.
    std::function<void()> resizeRoot;
  };

  Main(platform::runtime::Application& app, Options options);
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  static Main* GetInstance() { return instance; }
  // The last launch arguments received; null until the first launch event.
  static const std::vector<std::string>* InvokeArguments();

  // The logical stage for a full screen of width x height device pixels.
  static double LogicalWidth(int width, int height);

  // Shows the launch image and caption; only on Android and iOS and while none is up.
  void LoadSplashScreen();
  // Takes the launch image, caption and caption box away and releases the image.
  void RemoveSplashScreen();
  bool IsSplashScreenUp() const { return LoadingSprite != nullptr; }

  platform::app::StageHost* RendererInstance() const { return renderer.get(); }
  NativeLayer& Layer() { return layer; }

  // --- launch fields (null while nothing is shown) ---
  std::shared_ptr<platform::display::Sprite> LoadingSprite;
  std::shared_ptr<platform::display::Image> LoadingBitmap;
  std::shared_ptr<platform::display::TextField> LoadingText;
  std::shared_ptr<platform::display::Quad> LoadingBackgroundSquare;

 private:
  void Init();
  void WaitToShowSplashScreen();
  void InitReady();
  void StartRenderer();
  void Resize();
  void AddCaption(const std::string& text, int width, int height);
  bool EnsureCaptionFont(const std::string& culture);
  void After(double ms, std::function<void()> call);
  std::string LaunchImagePath() const;
  void PreloadLaunchImage();
  platform::core::Result<platform::image::PixelImage> TakeLaunchImage(const std::string& path);

  static inline Main* instance = nullptr;
  static inline std::unique_ptr<std::vector<std::string>> invokeArguments;

  platform::runtime::Application& app;
  Options options;
  NativeLayer layer;
  std::unique_ptr<platform::app::StageHost> renderer;
  std::unique_ptr<platform::app::JugglerHookup> juggler;
  std::vector<std::shared_ptr<platform::core::Timer>> waits;
  std::vector<platform::core::ListenerId> listeners;
  platform::core::Lifetime life;
  bool initDone = false;
  std::string fontCharset;
  // The launch image being decoded on another thread, and its file.
  std::future<platform::core::Result<platform::image::PixelImage>> preload;
  std::string preloadPath;
};

}  // namespace vodurozarorezi::hedgewick::app
