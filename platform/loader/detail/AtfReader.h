// Reads an ".atf" container (docs/atf-format.md) into pixels off the main thread: RGBA8 files
// into an image, RGBA4444 files into packed pixels. Errors name the byte offset.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Result.h"
#include "platform/loader/detail/Decoded.h"

namespace platform::loader::detail {

core::Result<Decoded> ReadAtf(std::span<const std::uint8_t> data);

}  // namespace platform::loader::detail
