/*
 * Turns sound bytes into a Sound and converts raw PCM to the one format it holds. Load reads a
 * whole file and passes it to Decode, which picks a decoder by the leading bytes. ToMixerFormat
 * doubles mono to stereo and resamples, and WithinLength tells how long the result would be before
 * it is made.
 */
#include "platform/sound/Sound.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace platform::sound {

Sound::Sound(std::vector<std::int16_t> stereoFrames) : samples(std::move(stereoFrames)) {
  // An odd last value has no right-hand partner; dropping it keeps the size at exactly two values
  // per frame.
  if (samples.size() % 2 != 0) samples.pop_back();
}

bool Sound::WithinLength(std::size_t frames, int rate) {
  if (rate <= 0) return false;
  // Computed in double so the product cannot overflow; at 22050 Hz the limit is 13,230,000 frames.
  return static_cast<double>(frames) * RATE / rate <= static_cast<double>(MAX_FRAMES);
}

std::vector<std::int16_t> Sound::ToMixerFormat(std::span<const std::int16_t> in, int channels, int rate) {
  if (channels < 1 || rate <= 0) return {};
  std::size_t frames = in.size() / static_cast<std::size_t>(channels);
  auto sample = [&](std::size_t frame, int side) { return in[frame * channels + (channels == 1 ? 0 : side)]; };
  std::vector<std::int16_t> out;
  if (rate == RATE) {
    out.resize(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
      out[2 * f] = sample(f, 0);
      out[2 * f + 1] = sample(f, 1);
    }
    return out;
  }
  if (frames == 0) return out;
  auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(frames) * RATE / rate));
  out.resize(outFrames * 2);
  double step = static_cast<double>(rate) / RATE;
  for (std::size_t f = 0; f < outFrames; ++f) {
    double at = f * step;
    auto i = static_cast<std::size_t>(at);
    double t = at - static_cast<double>(i);
    // At 22050 Hz the step is 0.5, so output frame 3 sits at 1.5, halfway between frames 1 and 2.
    // Past the last input frame both indexes stay on it, which holds its value.
    std::size_t j = std::min(i + 1, frames - 1);
    i = std::min(i, frames - 1);
    for (int side = 0; side < 2; ++side) {
      double v = sample(i, side) * (1 - t) + sample(j, side) * t;
      out[2 * f + side] = static_cast<std::int16_t>(std::lround(v));
    }
  }
  return out;
}

core::Result<std::shared_ptr<const Sound>> Sound::Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 4 && bytes[0] == 'R' && bytes[1] == 'I' && bytes[2] == 'F' && bytes[3] == 'F') {
    return DecodeWav(bytes);
  }
  return DecodeMp3(bytes);
}

core::Result<std::shared_ptr<const Sound>> Sound::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return core::Error{"cannot open " + path, 0};
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return Decode(bytes);
}

}  // namespace platform::sound
