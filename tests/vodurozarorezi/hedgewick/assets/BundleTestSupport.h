// What the bundle tests share: a clean registry state per test and pumping a manager's loads.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/runtime/Device.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/QuillonAssetManager.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace bundles {

// Pumps like the frame loop until no load runs on the manager (loads may chain).
inline void Settle(const std::shared_ptr<vodurozarorezi::utils::QuillonAssetManager>& manager) {
  // A null manager ends the loop at once. The cap of 4000000 rounds makes a load that never
  // finishes show up as a failed expectation instead of a hang, and the yield lets a worker thread
  // run between rounds.
  for (int i = 0; manager && i < 4000000 && (manager->Pump() || manager->IsLoading()); ++i) std::this_thread::yield();
}

// ScaleRatio is one shared instance, so the value outlasts the call. Set it before Load, as the
// tests do, so the load runs with it.
inline void SetResolution(const std::string& resolution) {
  vodurozarorezi::utils::ScaleRatio::getInstance()->Resolution = resolution;
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    platform::core::SetDebugTrace(true);
    SetResolution("low");
  }
  void TearDown() override {
    platform::core::SetTraceSink({});
    platform::core::SetDebugTrace(false);
    // Fonts, texts, sounds and device settings live in process-wide objects. Without these resets
    // one test's leftovers could satisfy the next test's checks.
    platform::display::BitmapFontRegistry::Clear();
    vodurozarorezi::resources::Resources::Init(nullptr);
    vodurozarorezi::sounds::SoundManager::getInstance()->destroy();
    platform::runtime::Device::ResetToDefaults();
  }
  bool Traced(const std::string& part) const {
    for (const std::string& line : traces)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  static bool Registered(const std::string& id) {
    return vodurozarorezi::sounds::SoundManager::getInstance()->soundIsAdded(id);
  }

  std::vector<std::string> traces;
};

}  // namespace bundles
