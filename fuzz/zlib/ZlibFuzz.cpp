// Feeds arbitrary bytes to the zlib reader of the map files; whatever inflates stays within its
// cap and survives a round trip.
#include <cstdint>
#include <cstdlib>

#include "platform/codec/Zlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::codec::Zlib;
  constexpr std::size_t CAP = std::size_t{1} << 20;
  auto inflated = Zlib::Uncompress({data, size}, CAP);
  if (!inflated) return 0;
  if (inflated.Value().size() > CAP) std::abort();
  auto again = Zlib::Uncompress(Zlib::Compress(inflated.Value()), CAP);
  if (!again || again.Value() != inflated.Value()) std::abort();
  return 0;
}
