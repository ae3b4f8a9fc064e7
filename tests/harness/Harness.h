// Runs the real Application headless with a manual clock: tests step frames, inject touches,
// keys and lifecycle events, and read the framebuffer back as an image.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/ManualClock.h"
#include "platform/image/PixelImage.h"
#include "platform/runtime/Application.h"

namespace harness {

class Harness {
 public:
  explicit Harness(platform::runtime::Application::Options options = DefaultOptions());
  ~Harness();

  static platform::runtime::Application::Options DefaultOptions();

  platform::runtime::Application& App() { return *app; }
  platform::core::ManualClock& Clock() { return *clock; }
  bool Ready() const { return ready; }

  // Advances the clock by `ms` and runs one frame, `frames` times.
  void Step(int frames, double ms);
  // Steps frames of `ms` until `done` holds, while the loader's threads work beside the frames;
  // gives up after `limit` of real time (long, since a loaded machine runs sanitised builds slowly).
  bool StepUntil(const std::function<bool()>& done, double ms = 16,
                 std::chrono::seconds limit = std::chrono::seconds(180));

  void Touch(std::int64_t id, platform::core::TouchPhase phase, double x, double y);
  // A tap: began and ended at one place, delivered in the next frame.
  void Tap(double x, double y);
  void Key(int keyCode);
  void Lifecycle(const std::string& type);

  // The default framebuffer as RGBA, top row first.
  platform::image::PixelImage ReadFramebuffer() const;
  bool SaveFramebuffer(const std::string& path) const;

 private:
  std::shared_ptr<platform::core::ManualClock> clock;
  std::unique_ptr<platform::runtime::Application> app;
  bool ready = false;
};

}  // namespace harness
