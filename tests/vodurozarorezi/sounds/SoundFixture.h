// The sound tests' world: the application headless on the manual clock, the frame juggler, and
// a sound engine on the null backend polled every frame. Events of the registry and trace lines
// are recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/core/Trace.h"
#include "platform/sound/SoundEngine.h"
#include "support/sound/NullBackend.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::sounds {

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() {
    engine->AttachTo(h.App());
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    platform::core::SetDebugTrace(true);
    for (const std::string* type :
         {&AeSoundEvent::SOUND_COMPLETE, &AeSoundEvent::REPEAT_COMPLETE, &AeSoundEvent::SOUND_LOADED,
          &AeSoundEvent::ALL_SOUNDS_LOADED, &AeSoundEvent::SOUND_ERROR}) {
      sm.AddEventListener(*type, [this](platform::core::Event& e) {
        auto& s = static_cast<AeSoundEvent&>(e);
        events.push_back(s.type + " " + s.soundName + " " + std::to_string(s.repeatCount));
      });
    }
  }
  ~SoundFixture() override {
    SoundManager::getInstance()->destroy();  // a test may have destroyed `sm` already
    platform::core::SetTraceSink({});
    platform::core::SetDebugTrace(false);
  }

  // A constant tone of `ms` milliseconds.
  static std::shared_ptr<const platform::sound::Sound> Tone(double ms) {
    const auto frames = static_cast<std::size_t>(std::llround(ms * platform::sound::Sound::RATE / 1000));
    return std::make_shared<platform::sound::Sound>(
        std::vector<std::int16_t>(2 * std::max<std::size_t>(frames, 1), 8000));
  }

  void Add(const std::string& id, double ms, SoundParams extra = {}) {
    extra["sound"] = Tone(ms);
    sm.addSound(id, extra);
  }

  // Runs frames of 10 ms for `ms` milliseconds.
  void Run(double ms) { h.Step(static_cast<int>(std::llround(ms / 10)), 10); }

  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  bool Traced(const std::string& part) const {
    for (const auto& t : traces)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  harness::Harness h;
  platform::app::JugglerHookup hookup{h.App()};
  std::unique_ptr<platform::sound::SoundEngine> engine =
      std::make_unique<platform::sound::SoundEngine>(std::make_unique<platform::sound::NullBackend>());
  SoundManager& sm = *SoundManager::getInstance();
  std::vector<std::string> events;
  std::vector<std::string> traces;
};

}  // namespace vodurozarorezi::sounds
