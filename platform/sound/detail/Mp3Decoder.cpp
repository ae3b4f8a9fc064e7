// MP3 through libmpg123, fed from memory; encoder delay and padding are trimmed (gapless).
#include <mpg123.h>

#include <algorithm>
#include <mutex>

#include "platform/sound/Sound.h"

namespace platform::sound {
namespace {

struct Handle {
  mpg123_handle* h = nullptr;
  ~Handle() {
    if (h != nullptr) mpg123_delete(h);
  }
};

}  // namespace

// Feeds the whole file to mpg123, collects 16-bit samples at the stream's own rate and channel
// count, and leaves resampling to ToMixerFormat at the end.
core::Result<std::shared_ptr<const Sound>> Sound::DecodeMp3(std::span<const std::uint8_t> bytes) {
  static std::once_flag once;
  // Decodes may start on several threads; the flag lets the library's setup run once where its API
  // still needs it.
  std::call_once(once, [] {
#if MPG123_API_VERSION < 46
    mpg123_init();
#endif
  });
  if (bytes.empty()) return core::Error{"mp3: empty data", 0};
  Handle handle;
  int err = MPG123_OK;
  handle.h = mpg123_new(nullptr, &err);
  if (handle.h == nullptr) return core::Error{"mp3: no decoder", 0};
  mpg123_param(handle.h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // Clears the accepted formats, then allows only signed 16-bit at each supported rate, so the
  // chunk can be read as int16 below.
  mpg123_format_none(handle.h);
  const long* rates = nullptr;
  std::size_t count = 0;
  mpg123_rates(&rates, &count);
  for (std::size_t i = 0; i < count; ++i) {
    mpg123_format(handle.h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  if (mpg123_open_feed(handle.h) != MPG123_OK) return core::Error{"mp3: cannot open", 0};
  if (mpg123_feed(handle.h, bytes.data(), bytes.size()) != MPG123_OK) return core::Error{"mp3: cannot feed", 0};
  std::vector<std::int16_t> pcm;
  long rate = 0;
  int channels = 0, encoding = 0;
  std::vector<unsigned char> chunk(32768);
  for (;;) {
    std::size_t got = 0;
    int rc = mpg123_read(handle.h, chunk.data(), chunk.size(), &got);
    if (rc == MPG123_NEW_FORMAT) {
      // The first format report sets rate and channels. A second would mix two layouts in one
      // buffer, so it ends the decode.
      if (rate != 0) return core::Error{"mp3: the format changes inside the stream", 0};
      mpg123_getformat(handle.h, &rate, &channels, &encoding);
    }
    auto* s = reinterpret_cast<const std::int16_t*>(chunk.data());
    pcm.insert(pcm.end(), s, s + got / 2);
    // Checked after each chunk, so a long stream is refused after at most 32768 bytes of PCM too
    // many, which is 8192 stereo frames.
    if (rate != 0 &&
        !WithinLength(pcm.size() / static_cast<std::size_t>(std::max(channels, 1)), static_cast<int>(rate)))
      return core::Error{"mp3: decodes to more than 10 minutes",
                         static_cast<std::size_t>(std::max<off_t>(0, mpg123_tell_stream(handle.h)))};
    // All input was fed at once, so a request for more means the end of the data, just like DONE.
    if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
      // mpg123 reads from memory it was given whole: its input offset is the bytes it consumed.
      off_t at = mpg123_tell_stream(handle.h);
      return core::Error{std::string("mp3: ") + mpg123_plain_strerror(rc), static_cast<std::size_t>(at < 0 ? 0 : at)};
    }
  }
  if (rate == 0 || pcm.empty()) return core::Error{"mp3: no audio frames", 0};
  return std::make_shared<Sound>(ToMixerFormat(pcm, channels, static_cast<int>(rate)));
}

}  // namespace platform::sound
