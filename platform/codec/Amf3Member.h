// The bytes of one member of an encoded AMF 3 object as if that member's value had been encoded
// on its own, made from the object's bytes alone (no record is read). Inside another value a
// member refers to strings, traits and objects written before it; the copy writes those out and
// renumbers the references to what a fresh encoding gives.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/codec/ByteArray.h"

namespace platform::codec {

// For bytes from EncodeAmf3 of an object with the sealed member `member`, the bytes EncodeAmf3
// gives for that member's value. Empty when the bytes are not such an object, or when the member
// refers to an object written outside it (a value that holds the object it is a member of).
std::optional<ByteArray> ExtractAmf3Member(std::span<const std::uint8_t> object, std::string_view member);

}  // namespace platform::codec
