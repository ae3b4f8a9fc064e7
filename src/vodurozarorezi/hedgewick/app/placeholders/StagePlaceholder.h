// The stand-in match until the real stage exists: shows its name and the frames it has run,
// sends "stage_loaded" one frame after Load, "stage_before_started" and "stage_started" at
// StartStage, and "stage_finish" when a key other than the back key is pressed after the start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/TextField.h"
#include "platform/runtime/Application.h"
#include "vodurozarorezi/hedgewick/app/services/IStage.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

class StagePlaceholder : public services::IStage {
 public:
  // inBackground: whether the root is in background, when updates only take the time.
  StagePlaceholder(platform::runtime::Application& app, double width, double height,
                   std::function<bool()> inBackground = nullptr);
  ~StagePlaceholder() override;

  void Load() override;
  void StartStage() override;
  void UpdateStage() override;
  void Resize() override {}
  void Dispose() override;

  bool Started() const { return started; }
  std::int64_t Updates() const { return updates; }

 private:
  platform::runtime::Application& app;
  std::function<bool()> inBackground;
  std::shared_ptr<platform::display::TextField> counter;
  platform::core::ListenerId keyListener = 0;
  bool started = false;
  bool finished = false;
  bool disposed = false;
  std::int64_t updates = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::placeholders
