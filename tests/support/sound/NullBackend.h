// The tests' backend: moves with the shared (manual) clock like the silent one and keeps what
// it mixed, so tests can read the output samples.
#pragma once

#include <vector>

#include "platform/sound/SilentBackend.h"

namespace platform::sound {

class NullBackend : public SilentBackend {
 public:
  Kind GetKind() const override { return Kind::Null; }
  // Interleaved left/right samples mixed since the last call.
  std::vector<float> TakeOutput();

 protected:
  void Render(Mixer& mixer, std::size_t frames) override;

 private:
  std::vector<float> output;
};

}  // namespace platform::sound
