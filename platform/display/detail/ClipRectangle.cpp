// Sutherland-Hodgman clipping of triangles against the four edges of a rectangle.
#include "platform/display/detail/ClipRectangle.h"

#include <array>
#include <cmath>

namespace platform::display::detail {
namespace {

using Polygon = std::array<Vertex, MAX_CLIPPED_VERTICES + 2>;

// Blends the four bytes separately and alike, so their order does not matter: 200 and 100 at t =
// 0.25 give 175. With t in 0..1 the rounded result stays within 0..255 and cannot spill into the
// next byte.
std::uint32_t MixColor(std::uint32_t a, std::uint32_t b, float t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 255);
    const float cb = static_cast<float>((b >> shift) & 255);
    out |= static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
  return Vertex{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
                MixColor(a.color, b.color, t)};
}

// Keeps the part of the polygon on the inside of one edge: `axis` 0 is x, 1 is y; `keepBelow`
// keeps coordinates up to `limit`, else from it.
int ClipEdge(const Polygon& in, int count, Polygon& out, int axis, float limit, bool keepBelow) {
  auto coordinate = [axis](const Vertex& v) { return axis == 0 ? v.x : v.y; };
  // A vertex exactly on the edge counts as inside.
  auto inside = [&](const Vertex& v) { return keepBelow ? coordinate(v) <= limit : coordinate(v) >= limit; };
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const Vertex& a = in[i];
    const Vertex& b = in[(i + 1) % count];
    const bool aIn = inside(a), bIn = inside(b);
    if (aIn) out[n++] = a;
    // The ends lie on different sides here, so the divisor is not zero. With limit 0, going from
    // -10 to 30 gives t = 0.25. Writing a before the crossing keeps the winding order.
    if (aIn != bIn) out[n++] = Mix(a, b, (limit - coordinate(a)) / (coordinate(b) - coordinate(a)));
  }
  return n;
}

}  // namespace

void AppendClipped(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices, const Rectangle& clip,
                   std::vector<Vertex>& outVertices, std::vector<std::uint16_t>& outIndices) {
  const auto left = static_cast<float>(clip.x), right = static_cast<float>(clip.Right());
  const auto top = static_cast<float>(clip.y), bottom = static_cast<float>(clip.Bottom());
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    Polygon a{}, b{};
    int n = 3;
    for (int k = 0; k < 3; ++k) a[k] = vertices[indices[t + k]];
    // The four cuts pass the polygon back and forth between the two buffers, and an even number of
    // them leaves the result in a. An emptied polygon passes through the remaining cuts as zero
    // vertices.
    n = ClipEdge(a, n, b, 0, left, false);
    n = ClipEdge(b, n, a, 0, right, true);
    n = ClipEdge(a, n, b, 1, top, false);
    n = ClipEdge(b, n, a, 1, bottom, true);
    if (n < 3) continue;
    // New indices count from what outVertices already holds, so the output can join an existing
    // batch. They have 16 bits, so the caller must keep the batch within 65536 vertices.
    const auto base = static_cast<std::uint16_t>(outVertices.size());
    for (int k = 0; k < n; ++k) outVertices.push_back(a[k]);
    // The clipped shape is convex, so a fan from its first vertex covers it: five vertices give
    // (0,1,2), (0,2,3) and (0,3,4).
    for (int k = 1; k + 1 < n; ++k) {
      outIndices.push_back(base);
      outIndices.push_back(static_cast<std::uint16_t>(base + k));
      outIndices.push_back(static_cast<std::uint16_t>(base + k + 1));
    }
  }
}

}  // namespace platform::display::detail
