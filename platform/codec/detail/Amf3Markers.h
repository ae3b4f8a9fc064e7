// Marker bytes and limits of the AMF 3 encoding (private to the codec).
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::codec::amf3 {

inline constexpr std::uint8_t UNDEFINED = 0x00;
inline constexpr std::uint8_t NULL_MARKER = 0x01;
inline constexpr std::uint8_t FALSE_MARKER = 0x02;
inline constexpr std::uint8_t TRUE_MARKER = 0x03;
inline constexpr std::uint8_t INTEGER = 0x04;
inline constexpr std::uint8_t DOUBLE = 0x05;
inline constexpr std::uint8_t STRING = 0x06;
inline constexpr std::uint8_t XML_DOC = 0x07;
inline constexpr std::uint8_t DATE = 0x08;
inline constexpr std::uint8_t ARRAY = 0x09;
inline constexpr std::uint8_t OBJECT = 0x0A;
inline constexpr std::uint8_t XML = 0x0B;
inline constexpr std::uint8_t BYTE_ARRAY = 0x0C;
inline constexpr std::uint8_t VECTOR_INT = 0x0D;
inline constexpr std::uint8_t VECTOR_UINT = 0x0E;
inline constexpr std::uint8_t VECTOR_DOUBLE = 0x0F;
inline constexpr std::uint8_t VECTOR_OBJECT = 0x10;
inline constexpr std::uint8_t DICTIONARY = 0x11;

inline constexpr std::int32_t INT_MIN_29 = -(1 << 28);
inline constexpr std::int32_t INT_MAX_29 = (1 << 28) - 1;
// Inline lengths and counts are U29 values shifted left by one.
inline constexpr std::size_t MAX_INLINE_LENGTH = (1u << 28) - 1;
inline constexpr std::size_t MAX_SEALED_MEMBERS = (1u << 25) - 1;

}  // namespace platform::codec::amf3
