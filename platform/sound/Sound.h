// A sound decoded once into PCM: 16-bit stereo at the mixer's rate, shared by every channel that
// plays it. Decoders return the sound or an error with the byte offset where the data went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace platform::sound {

class Sound;

class Sound {
 public:
  static constexpr int RATE = 44100;
  // The longest sound a decoder makes: 10 minutes at RATE, about 106 MB held. A file is refused
  // from its header when it would decode to more, however few bytes it has.
  static constexpr std::size_t MAX_FRAMES = std::size_t{10} * 60 * RATE;

  // Interleaved left/right frames at RATE.
  explicit Sound(std::vector<std::int16_t> stereoFrames);

  static core::Result<std::shared_ptr<const Sound>> DecodeWav(std::span<const std::uint8_t> bytes);
  static core::Result<std::shared_ptr<const Sound>> DecodeMp3(std::span<const std::uint8_t> bytes);
  // By the file's first bytes: RIFF is WAV, anything else is tried as MP3.
  static core::Result<std::shared_ptr<const Sound>> Decode(std::span<const std::uint8_t> bytes);
  static core::Result<std::shared_ptr<const Sound>> Load(const std::string& path);

  // Whether `frames` at `rate` become at most MAX_FRAMES at RATE.
  static bool WithinLength(std::size_t frames, int rate);

  // Frames of any rate and 1 or 2 channels to RATE stereo (linear interpolation).
  static std::vector<std::int16_t> ToMixerFormat(std::span<const std::int16_t> interleaved, int channels, int rate);

  std::size_t FrameCount() const { return samples.size() / 2; }
  double LengthMs() const { return FrameCount() * 1000.0 / RATE; }
  const std::vector<std::int16_t>& Samples() const { return samples; }

 private:
  std::vector<std::int16_t> samples;
};

}  // namespace platform::sound
