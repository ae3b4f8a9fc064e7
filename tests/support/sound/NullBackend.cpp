/*
 * Appends each mixed block to one growing buffer, which a test then takes and empties.
 */
#include "support/sound/NullBackend.h"

#include "platform/sound/Mixer.h"

namespace platform::sound {

void NullBackend::Render(Mixer& mixer, std::size_t frames) {
  std::size_t at = output.size();
  // Two floats per frame: 256 frames add 512 samples. The resize must precede data(), since
  // growing can move the buffer.
  output.resize(at + 2 * frames);
  mixer.Mix(output.data() + at, frames);
}

std::vector<float> NullBackend::TakeOutput() {
  std::vector<float> out;
  out.swap(output);
  return out;
}

}  // namespace platform::sound
