// One vertex as the GPU sees it: position in the render target's points, texture coordinates
// of the root texture, and a premultiplied RGBA8 colour (bytes r, g, b, a in memory order).
#pragma once

#include <cstdint>

namespace platform::display {

struct Vertex {
  float x;
  float y;
  float u;
  float v;
  std::uint32_t color;
};
static_assert(sizeof(Vertex) == 20, "Vertex is 20 bytes: the renderer's attribute layout relies on it");

}  // namespace platform::display
