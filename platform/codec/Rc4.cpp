// RC4 key schedule and keystream.
#include "platform/codec/Rc4.h"

#include <stdexcept>
#include <utility>

namespace platform::codec {

// The constructors shuffle the permutation s by the key, and Process steps i and j through it, so
// these three fields are the keystream position and both ends must process the same bytes in
// order.
Rc4::Rc4(std::span<const std::uint8_t> key) {
  if (key.empty() || key.size() > 256) throw std::invalid_argument("rc4: the key must have 1 to 256 bytes");
  for (int k = 0; k < 256; ++k) s[k] = static_cast<std::uint8_t>(k);
  std::uint8_t x = 0;
  for (std::size_t k = 0; k < 256; ++k) {
    // A short key repeats, so with 3 bytes step 4 uses key[1]; the sum wraps modulo 256.
    x = static_cast<std::uint8_t>(x + s[k] + key[k % key.size()]);
    std::swap(s[k], s[x]);
  }
}

Rc4::Rc4(std::string_view key)
    : Rc4(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(key.data()), key.size())) {}

ByteArray Rc4::Process(std::span<const std::uint8_t> data) {
  ByteArray out(data.size());
  for (std::size_t k = 0; k < data.size(); ++k) {
    i = static_cast<std::uint8_t>(i + 1);
    j = static_cast<std::uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    out[k] = data[k] ^ s[static_cast<std::uint8_t>(s[i] + s[j])];
  }
  return out;
}

ByteArray Rc4::Apply(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  return Rc4(key).Process(data);
}

}  // namespace platform::codec
