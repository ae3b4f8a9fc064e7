/*
 * Takes the app from launch to a running stage. The first resize or frame with a real screen size
 * triggers Init, which starts two waits for landscape: one leads to the launch picture with its
 * caption, the other to StartRenderer. That step makes the stage host and the juggler, and then
 * calls options.createRoot. The launch image may be decoded on a worker thread meanwhile, and the
 * splash is drawn by a layer that exists before the host. Later resizes update the host and then
 * the root through options.resizeRoot.
 */
#include "vodurozarorezi/hedgewick/app/Main.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/controls/Density.h"
#include "platform/core/FrameEvent.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/image/OutsideImage.h"
#include "platform/image/PixelImage.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/RuntimeEvents.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/app/LaunchImage.h"
#include "vodurozarorezi/resources/HardcodedResources.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::app {

using platform::core::FrameEvent;
using platform::runtime::KeyboardEvent;
using platform::runtime::LifecycleEvent;
using platform::runtime::ScreenEvent;
namespace display = platform::display;

namespace {
constexpr double CAPTION_SIZE = 35;

// Cultures other than the two named here use the latin font, and so does an empty code.
std::string CharsetOf(const std::string& culture) {
  if (culture == "ru") return "russian";
  if (culture == "zh") return "chinese";
  return "latin";
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

Main::Main(platform::runtime::Application& application, Options opts)
    : app(application), options(std::move(opts)), layer(application) {
  instance = this;
  // The high priority puts this listener ahead of those with a lower one, and stopping the event
  // there keeps the back key from reaching them.
  listeners.push_back(app.AddEventListener(
      KeyboardEvent::KEY_DOWN,
      [](platform::core::Event& e) {
        auto* key = dynamic_cast<KeyboardEvent*>(&e);
        if (key != nullptr && key->keyCode == KeyboardEvent::BACK) {
          e.PreventDefault();
          e.StopImmediatePropagation();
        }
      },
      1000));
  listeners.push_back(app.AddEventListener(LifecycleEvent::INVOKE, [](platform::core::Event& e) {
    if (const auto* args = e.Params<std::vector<std::string>>()) {
      // The arguments are copied because the event owns its own. A new invocation replaces the
      // vector, so a pointer obtained earlier from InvokeArguments must not be kept.
      invokeArguments = std::make_unique<std::vector<std::string>>(*args);
    }
  }));
  listeners.push_back(app.AddEventListener(ScreenEvent::RESIZE, [this](platform::core::Event&) { Init(); }));
  // The desktop window sends no resize at start: its first frame stands for it.
  listeners.push_back(app.AddEventListener(FrameEvent::ENTER_FRAME, [this](platform::core::Event&) { Init(); }));
  // While the launch image decodes, the GL programs are made.
  PreloadLaunchImage();
  layer.Prepare();
}

Main::~Main() {
  if (preload.valid()) preload.wait();
  for (auto id : listeners) app.RemoveEventListener(id);
  // The next entry object is another launch.
  invokeArguments.reset();
  // Ended before the members are released, so that a delayed call that checks it finds the object
  // gone.
  life.End();
  waits.clear();
  RemoveSplashScreen();
  renderer.reset();
  juggler.reset();
  // A newer Main may already have taken the place, and then it stays.
  if (instance == this) instance = nullptr;
}

const std::vector<std::string>* Main::InvokeArguments() { return invokeArguments.get(); }

// Keeps the screen's proportions at the fixed logical height. A screen 2000 wide and twice
// LOGICAL_HEIGHT high has a scale of 2 and gives 1000. A height of zero or less gives 0 instead of
// a division by zero.
double Main::LogicalWidth(int width, int height) {
  if (height <= 0) return 0;
  double s = height / LOGICAL_HEIGHT;
  return width / s;
}

void Main::After(double ms, std::function<void()> call) {
  // The list of waits owns the timer until it fires. The listener knows it by raw pointer only,
  // because a shared pointer there would make the timer own itself.
  auto timer = std::make_shared<platform::core::Timer>(ms, 1);
  platform::core::Timer* raw = timer.get();
  timer->AddEventListener(platform::core::TimerEvent::TIMER, life.Guard([this, raw, call](platform::core::Event&) {
    std::erase_if(waits, [raw](const auto& t) { return t.get() == raw; });
    call();
  }));
  timer->Start();
  waits.push_back(std::move(timer));
}

// Runs for each resize and each frame, but gets past the checks once. A screen without a size
// leaves initDone unset, so the next event tries again.
void Main::Init() {
  if (initDone) return;
  if (app.Screen().width <= 0 || app.Screen().height <= 0) return;
  initDone = true;
  WaitToShowSplashScreen();
  After(1000, [this] { InitReady(); });
}

void Main::WaitToShowSplashScreen() {
  if (!app.Screen().IsLandscape()) {
    After(1000, [this] { WaitToShowSplashScreen(); });
    return;
  }
  LoadSplashScreen();
}

// Asks again every 200 ms until the screen is landscape. If it turns 1300 ms after Init, the
// checks at 1000 and 1200 fail and the one at about 1400 starts the renderer.
void Main::InitReady() {
  if (!app.Screen().IsLandscape()) {
    After(200, [this] { InitReady(); });
    return;
  }
  StartRenderer();
}

void Main::LoadSplashScreen() {
  if (!utils::MobileVersion::MobileDevice() || LoadingSprite) return;
  std::string culture = options.captionCulture ? options.captionCulture() : "";
  std::string caption = resources::HardcodedResources::GetConnectingString(culture);
  const auto& screen = app.Screen();
  LaunchImage choice = LaunchImage::Choose(screen.width, screen.height, utils::MobileVersion::IphoneIOS());
  const std::string path = LaunchImagePath();
  auto pixels = TakeLaunchImage(path);
  if (!pixels) {
    platform::core::Trace("app: no launch image at " + path);
    return;
  }
  // The size is read before the pixels are moved into the texture below.
  const int pw = pixels->Width(), ph = pixels->Height();
  const double iw = pw, ih = ph;
  // The decoded pixels become the texture's own: a launch image is some 10 MB.
  auto texture = display::Texture::Headless(pw, ph, 1, std::move(pixels).Value());
  LoadingBitmap = std::make_shared<display::Image>(texture);
  LoadingBitmap->smoothing = display::TextureSmoothing::Bilinear;
  LoadingSprite = std::make_shared<display::Sprite>();
  LoadingSprite->AddChild(LoadingBitmap);
  double w = screen.width, h = screen.height;
  if (!choice.rotated) {
    // The larger ratio makes the image cover the screen. A 2048x1536 image on 1920x1080 has ratios
    // 0.9375 and about 0.703; at 0.9375 it is 1920x1440, and centring puts its y at -180, cutting
    // 180 pixels at the top and at the bottom.
    double scale = std::max(w / iw, h / ih);
    LoadingBitmap->scaleX = LoadingBitmap->scaleY = scale;
  } else {
    double scale = std::max(w / ih, h / iw);
    LoadingBitmap->scaleX = LoadingBitmap->scaleY = scale;
    LoadingBitmap->rotation = -M_PI / 2;
    // The quarter turn moves the image above its origin, so it is pushed down by its scaled width.
    // A 640x1136 image on 2272x1280 has scale 2 and y = 1280.
    LoadingBitmap->y = iw * scale;
  }
  LoadingSprite->x = w / 2 - LoadingSprite->Width() / 2;
  LoadingSprite->y = h / 2 - LoadingSprite->Height() / 2;
  layer.Root()->AddChild(LoadingSprite);
  if (!caption.empty()) AddCaption(caption, screen.width, screen.height);
}

std::string Main::LaunchImagePath() const {
  const auto& screen = app.Screen();
  LaunchImage choice = LaunchImage::Choose(screen.width, screen.height, utils::MobileVersion::IphoneIOS());
  return (std::filesystem::path(options.installFolder) / choice.file).string();
}

// Started as soon as the screen says which image Init will show, on the devices that show one.
void Main::PreloadLaunchImage() {
  const auto& screen = app.Screen();
  if (!utils::MobileVersion::MobileDevice() || screen.width <= 0 || screen.height <= 0 || !screen.IsLandscape()) return;
  preloadPath = LaunchImagePath();
  // The path is copied into the task, so the worker thread does not touch this object.
  preload = std::async(std::launch::async, [path = preloadPath] { return platform::image::OutsideImage::Load(path); });
}

platform::core::Result<platform::image::PixelImage> Main::TakeLaunchImage(const std::string& path) {
  if (preload.valid()) {
    // Waits for the decode to finish and uses up the future, so a later call loads from disk. If
    // the screen has changed and another image is wanted, the preloaded pixels are dropped.
    auto pixels = preload.get();
    if (path == preloadPath) return pixels;
  }
  return platform::image::OutsideImage::Load(path);
}

bool Main::EnsureCaptionFont(const std::string& culture) {
  std::string code = culture.empty() ? platform::runtime::Device::Language() : culture;
  // Only the first two letters count, so "ru_RU" selects the russian font.
  std::string charset = CharsetOf(code.substr(0, 2));
  if (charset == fontCharset && display::BitmapFontRegistry::Has(CAPTION_FONT)) return true;
  auto folder = std::filesystem::path(options.installFolder) / "assets/fonts" / charset / "Vuzazero/high";
  auto xml = ReadText(folder / "Vuzazero.xml");
  auto page = platform::image::OutsideImage::Load((folder / "Vuzazero.png").string());
  if (!xml || !page) {
    platform::core::Trace("app: the launch caption font is missing in " + folder.string());
    return false;
  }
  auto font = display::BitmapFont::FromXml(display::Texture::FromImage(*page), *xml);
  if (!font) {
    platform::core::Trace("app: the launch caption font does not read");
    return false;
  }
  display::BitmapFontRegistry::Register(font.Value(), CAPTION_FONT);
  // Noted only after registration, so a load that failed is tried again on the next call.
  fontCharset = charset;
  return true;
}

void Main::AddCaption(const std::string& text, int width, int height) {
  std::string culture = options.captionCulture ? options.captionCulture() : "";
  if (!EnsureCaptionFont(culture)) return;
  // Laid out from the left, so the glyph bounds give the text's own width and place.
  LoadingText =
      std::make_shared<display::TextField>(width, CAPTION_SIZE * 2, text, CAPTION_FONT, CAPTION_SIZE, 0xFFFFFF, true);
  LoadingText->SetHAlign(display::HAlign::Left);
  LoadingText->SetVAlign(display::VAlign::Top);
  LoadingText->touchable = false;
  auto bounds = LoadingText->TextBounds();
  double textWidth = bounds.width, textHeight = bounds.height;
  // The visible left edge lands on the rounded position. With a width of 2040, text 400 wide and
  // bounds.x of 3, the edge is at 800 and x becomes 797; the box below then starts at 790 and is
  // 420 wide.
  LoadingText->x = std::floor(width / 2.04 - textWidth / 2 + 0.5) - bounds.x;
  LoadingText->y = height - 100 - bounds.y;
  LoadingBackgroundSquare = std::make_shared<display::Quad>(textWidth + 20, textHeight + 20, 0x000000);
  LoadingBackgroundSquare->alpha = 0.6;
  LoadingBackgroundSquare->x = LoadingText->x + bounds.x - 10;
  LoadingBackgroundSquare->y = LoadingText->y + bounds.y - 10;
  // Added before the text so that it lies beneath it and above the picture.
  layer.Root()->AddChild(LoadingBackgroundSquare);
  layer.Root()->AddChild(LoadingText);
}

// Works with any part of the splash missing, and can be called again, since the pointers are
// cleared.
void Main::RemoveSplashScreen() {
  if (LoadingText) LoadingText->RemoveFromParent(true);
  if (LoadingBackgroundSquare) LoadingBackgroundSquare->RemoveFromParent(true);
  if (LoadingBitmap) LoadingBitmap->RemoveFromParent(true);
  if (LoadingSprite) LoadingSprite->RemoveFromParent(true);
  LoadingText = nullptr;
  LoadingBackgroundSquare = nullptr;
  LoadingBitmap = nullptr;
  LoadingSprite = nullptr;
}

void Main::StartRenderer() {
  if (renderer) return;
  const auto& screen = app.Screen();
  // Set before the root is created, so the root is built with this density in place.
  if (screen.dpi <= 72) platform::controls::Density::Set(350);
  renderer = std::make_unique<platform::app::StageHost>(app, LogicalWidth(screen.width, screen.height), LOGICAL_HEIGHT);
  renderer->SetViewPort({0, 0, static_cast<double>(screen.width), static_cast<double>(screen.height)});
  juggler = std::make_unique<platform::app::JugglerHookup>(app);
  layer.Attach(*renderer);
  if (options.createRoot) options.createRoot(*renderer);
  // Registered only now because a resize before this point has no host to act on; the earlier
  // resize listener remains but returns at once through initDone.
  listeners.push_back(app.AddEventListener(ScreenEvent::RESIZE, [this](platform::core::Event&) { Resize(); }));
}

void Main::Resize() {
  if (!renderer) return;
  // The delayed call can run after this object is gone, so the watch is tested before any member
  // is touched.
  const auto alive = life.GetWatch();
  platform::tween::Juggler::getInstance()->DelayCall(
      [this, alive] {
        if (!alive || !renderer) return;
        // The size is read when the delay ends, so several resizes in a row all settle on the
        // latest one.
        const auto& screen = app.Screen();
        renderer->SetViewPort({0, 0, static_cast<double>(screen.width), static_cast<double>(screen.height)});
        renderer->SetStageSize(LogicalWidth(screen.width, screen.height), LOGICAL_HEIGHT);
        if (options.resizeRoot) options.resizeRoot();
      },
      0.5);
}

}  // namespace vodurozarorezi::hedgewick::app
