// The RC4 stream cipher: key schedule over the key bytes, then each data byte XORed with the
// keystream from its first byte on. Enciphering and deciphering are the same operation.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/codec/ByteArray.h"

namespace platform::codec {

class Rc4 {
 public:
  // The key has 1 to 256 bytes; an empty key is a programming error.
  explicit Rc4(std::span<const std::uint8_t> key);
  explicit Rc4(std::string_view key);

  // XORs the bytes with the next keystream bytes; the keystream carries on across calls.
  ByteArray Process(std::span<const std::uint8_t> data);

  static ByteArray Apply(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);

 private:
  std::array<std::uint8_t, 256> s{};
  std::uint8_t i = 0;
  std::uint8_t j = 0;
};

}  // namespace platform::codec
