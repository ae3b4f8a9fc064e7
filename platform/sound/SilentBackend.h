// No sound card: time moves on with the shared clock, so positions advance and every pass
// completes when it would have on a device, but nothing is rendered.
#pragma once

#include <cstdint>

#include "platform/sound/IAudioBackend.h"

namespace platform::sound {

class SilentBackend : public IAudioBackend {
 public:
  Kind GetKind() const override { return Kind::Silent; }
  void Start(Mixer& mixer) override;
  // Mixes the frames that the clock says are due since the start.
  void Advance() override;
  void Stop() override { mixer = nullptr; }

 protected:
  // Renders (or only counts, when out is null) `frames` frames.
  virtual void Render(Mixer& mixer, std::size_t frames);

 private:
  Mixer* mixer = nullptr;
  double startMs = 0;
  std::uint64_t framesDone = 0;
};

}  // namespace platform::sound
