// The decode without the typed member readers: the whole value tree first, then a conversion of
// each member out of it. Typed decodes fall back to it; the codec benchmark measures it as the
// baseline of the typed readers.
#pragma once

#include <cstdint>
#include <span>

#include "platform/codec/detail/Amf3Reader.h"

namespace platform::codec::detail {

Result<AmfValue> DecodeAmf3Untyped(std::span<const std::uint8_t> bytes, const ClassRegistry& registry,
                                   AmfLimits limits = {});

}  // namespace platform::codec::detail
