/*
 * Drives a mixer from the clock instead of a device, asking at each Advance for the frames that
 * have come due since the last one.
 */
#include "platform/sound/SilentBackend.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/sound/Mixer.h"

namespace platform::sound {

void SilentBackend::Start(Mixer& m) {
  mixer = &m;
  startMs = core::Clock::Current().NowMs();
  framesDone = 0;
}

void SilentBackend::Advance() {
  if (mixer == nullptr) return;
  double now = core::Clock::Current().NowMs();
  if (now < startMs) {
    // Another clock was installed: count from here.
    startMs = now;
    framesDone = 0;
  }
  double elapsed = now - startMs;
  // The small addend keeps a rounding error just below a whole frame from losing that frame.
  // Counting from the start, not the last call, keeps fractions from adding up.
  auto due = static_cast<std::uint64_t>(std::floor(elapsed * Sound::RATE / 1000.0 + 1e-6));
  if (due <= framesDone) return;
  Render(*mixer, static_cast<std::size_t>(due - framesDone));
  framesDone = due;
}

void SilentBackend::Render(Mixer& m, std::size_t frames) { m.Mix(nullptr, frames); }

}  // namespace platform::sound
