// Internal: cutting triangles to an axis-aligned rectangle on the CPU, so that a rectangle mask
// clips what it masks inside the batch it is in, instead of costing stencil draws.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/Vertex.h"

namespace platform::display::detail {

// The most vertices one triangle can become: each of the four edges adds at most one.
inline constexpr std::size_t MAX_CLIPPED_VERTICES = 7;

// Appends the parts of the triangles (indices into `vertices`) that lie inside `clip`, as a fan
// per triangle, with uv and colour interpolated along the cut edges as the rasteriser would.
void AppendClipped(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, const Rectangle& clip,
                   std::vector<Vertex>& outVertices, std::vector<std::uint16_t>& outIndices);

}  // namespace platform::display::detail
