// Feeds arbitrary bytes to the WAV and MP3 decoders (by the first bytes, as the loader does);
// whatever decodes is stereo and within the length budget.
#include <cstdint>
#include <cstdlib>

#include "platform/sound/Sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::sound::Sound;
  auto decoded = Sound::Decode({data, size});
  if (!decoded) return 0;
  if (decoded.Value()->Samples().size() % 2 != 0 || decoded.Value()->FrameCount() > Sound::MAX_FRAMES + 1) std::abort();
  return 0;
}
