// The decode without the typed member readers: the whole value tree first, then a conversion of
// each member out of it. Typed decodes fall back to it; the codec benchmark measures it as the
// baseline of the typed readers. The encode without the typed member writers: each member
// converted to an AmfValue, then written; the same bytes, the baseline of the typed writers.
#pragma once

#include <cstdint>
#include <span>

#include "platform/codec/detail/Amf3Reader.h"
#include "platform/codec/detail/Amf3Writer.h"

namespace platform::codec::detail {

core::Result<AmfValue> DecodeAmf3Untyped(std::span<const std::uint8_t> bytes, const ClassRegistry& registry,
                                         AmfLimits limits = {});

ByteArray EncodeAmf3Untyped(const AmfValue& value, const ClassRegistry& registry);

}  // namespace platform::codec::detail
