// RIFF/WAVE: PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or stereo, any rate.
#include <cstring>

#include "platform/sound/Sound.h"

namespace platform::sound {
namespace {

// Little-endian reads without a bounds check; callers make sure the bytes exist. The top byte is
// widened to unsigned first, since shifting a value of 128 or more by 24 would not fit an int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

struct Format {
  int tag = 0, channels = 0, rate = 0, bits = 0;
  bool found = false;
};

std::int16_t SampleAt(std::span<const std::uint8_t> d, std::size_t at, const Format& f) {
  switch (f.bits) {
    // 8-bit WAV samples are unsigned around 128: 128 gives 0, 255 gives 32512 and 0 gives -32768.
    case 8: return static_cast<std::int16_t>((d[at] - 128) << 8);
    case 16: return static_cast<std::int16_t>(U16(d, at));
    // Skips the lowest byte and keeps the upper 16 bits.
    case 24: return static_cast<std::int16_t>(U16(d, at + 1));
    default: {
      if (f.tag == 3) {
        float v;
        std::uint32_t raw = U32(d, at);
        std::memcpy(&v, &raw, 4);
        // NaN is the one value unequal to itself; it becomes silence, because converting it to an
        // integer is undefined.
        if (!(v == v)) v = 0;
        v = v > 1 ? 1 : (v < -1 ? -1 : v);
        // After the clamp, 1 gives 32767 and -1 gives -32767.
        return static_cast<std::int16_t>(v * 32767);
      }
      return static_cast<std::int16_t>(U32(d, at) >> 16);
    }
  }
}

core::Error Fail(const std::string& why, std::size_t at) { return core::Error{"wav: " + why, at}; }

}  // namespace

core::Result<std::shared_ptr<const Sound>> Sound::DecodeWav(std::span<const std::uint8_t> b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return Fail("not a RIFF/WAVE file", 0);
  }
  Format f;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    std::uint32_t size = U32(b, at + 4);
    std::size_t body = at + 8;
    // Subtracting on the right avoids a sum that could wrap; the loop condition keeps `body`
    // within the buffer.
    if (size > b.size() - body) return Fail("chunk runs past the end", at);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
      if (size < 16) return Fail("format chunk too short", at);
      f.tag = U16(b, body);
      f.channels = U16(b, body + 2);
      // A rate above the int range turns negative here and is refused by the range check below.
      f.rate = static_cast<int>(U32(b, body + 4));
      f.bits = U16(b, body + 14);
      // The extensible format keeps the real tag in the first two bytes of its subformat, at
      // offset 24, hence the need for 26 bytes.
      if (f.tag == 0xFFFE && size >= 26) f.tag = U16(b, body + 24);
      bool intPcm = f.tag == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
      bool floatPcm = f.tag == 3 && f.bits == 32;
      if (!intPcm && !floatPcm) return Fail("unsupported sample format", body);
      if (f.channels < 1 || f.channels > 2) return Fail("only mono and stereo are supported", body + 2);
      if (f.rate < 1000 || f.rate > 384000) return Fail("unsupported sample rate", body + 4);
      f.found = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (!f.found) return Fail("data before the format chunk", at);
      std::size_t width = static_cast<std::size_t>(f.bits / 8) * f.channels;
      // Bytes short of a whole frame are left out: 10 bytes of 16-bit stereo give 2 frames. The
      // format checks keep `width` above zero.
      std::size_t frames = size / width;
      if (!WithinLength(frames, f.rate)) return Fail("decodes to more than 10 minutes", at);
      std::vector<std::int16_t> pcm(frames * f.channels);
      for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = SampleAt(b, body + i * (f.bits / 8), f);
      return std::make_shared<Sound>(ToMixerFormat(pcm, f.channels, f.rate));
    }
    // Chunks are padded to an even length: one of 5 bytes with its body at 20 is followed by the
    // next at 26.
    at = body + size + (size & 1);
  }
  return Fail("no data chunk", at);
}

}  // namespace platform::sound
