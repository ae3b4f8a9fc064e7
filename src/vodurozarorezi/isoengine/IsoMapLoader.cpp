// IsoMapLoader: the bounded decode of a map file and the completion of the model.
#include "vodurozarorezi/isoengine/IsoMapLoader.h"

#include "platform/codec/Amf3.h"
#include "platform/codec/Zlib.h"
#include "platform/core/Trace.h"

namespace vodurozarorezi::isoengine {

using platform::core::Error;

platform::core::Result<std::shared_ptr<IsoMapInfo>> IsoMapLoader::Decode(
    std::span<const std::uint8_t> fileBytes, const std::string& fileName,
    const platform::codec::ClassRegistry& registry) {
  // The one exit for failures: it writes the trace and builds the error with the same reason, so a
  // new check that returns through it is reported in both places.
  const auto fail = [&](const std::string& reason, std::size_t offset) -> Error {
    platform::core::Trace("isoengine: map file " + fileName + " cannot be used: " + reason);
    return {"map file " + fileName + ": " + reason, offset};
  };
  // The cap is 32 << 20 = 33554432 bytes, and it applies before any record is built.
  auto inflated = platform::codec::Zlib::Uncompress(fileBytes, MAX_MAP_BYTES);
  if (!inflated) return fail("it does not inflate (" + inflated.Error().message + ")", inflated.Error().offset);
  auto decoded = platform::codec::DecodeAmf3Record<IsoMapInfo>(inflated.Value(), registry);
  if (!decoded) return fail("it does not decode (" + decoded.Error().message + ")", decoded.Error().offset);
  auto mapInfo = std::move(decoded).Value();
  // These problems concern the decoded values, not a place in the bytes, hence offset 0.
  if (const std::string problem = Check(*mapInfo); !problem.empty()) return fail(problem, 0);
  return mapInfo;
}

// Reports the first problem found. A record without an angle still holds NaN, which equals nothing
// and so fails the first test.
std::string IsoMapLoader::Check(const IsoMapInfo& m) {
  // The tile conversions are each other's inverse only for the angle 2.
  if (!(m.TileAngle == 2)) return "its tile angle is " + std::to_string(m.TileAngle) + ", not 2";
  if (m.TileWidth < 1 || m.TileHeight < 1) return "its tiles have no size";
  if (m.Column < 1 || m.Row < 1 || m.Column > MAX_GRID_SIDE || m.Row > MAX_GRID_SIDE)
    return "its grid of " + std::to_string(m.Column) + " x " + std::to_string(m.Row) + " cells is out of bounds";
  // The division is whole: a grid of 60 x 41 allows a border up to 41 / 2 = 20, and 21 is refused.
  if (m.Border < 0 || m.Border > std::min(m.Column, m.Row) / 2) return "its border is out of bounds";
  if (m.AllLayerInfo.empty() || m.AllLayerInfo.size() > MAX_LAYERS) return "it has no layers or too many";
  for (const auto& layer : m.AllLayerInfo)
    if (!layer) return "one of its layers is null";
  return {};
}

void IsoMapLoader::Build(IsoMapInfo& mapInfo, const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
                         const std::vector<std::string>& seeThroughNames) {
  mapInfo.CreateEmptyData();
  // Without a factory or picture the map is still completed; only the trace tells of it.
  mapInfo.MapBackground = factory ? factory->GetTextureDisplay(GROUND_TEXTURE, "texture") : nullptr;
  if (!mapInfo.MapBackground) platform::core::Trace("isoengine: the season atlas has no " + GROUND_TEXTURE);
  mapInfo.MapBackgroundStyle = IsoMapInfo::MAP_BACKGROUNDSTYLE_REPEAT;
  mapInfo.TextureList()->AddTextures(factory);
  // The lookup needs the textures added just above. A missing name still takes its place as -1,
  // and indices already in the file's list stay in front. A second Build would append them all
  // again.
  for (const auto& name : seeThroughNames)
    mapInfo.ObjectToAlpha.push_back(mapInfo.TextureList()->GetTextureIndex(name));
  mapInfo.Init();
}

}  // namespace vodurozarorezi::isoengine
