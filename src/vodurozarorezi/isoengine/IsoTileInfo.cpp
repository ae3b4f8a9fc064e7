// IsoTileInfo: its stored members.
#include "vodurozarorezi/isoengine/IsoTileInfo.h"

namespace vodurozarorezi::isoengine {

// Pairs each member with the name it is stored under; the strings are separate from the C++ names,
// so renaming a member need not change them.
void IsoTileInfo::DeclareMembers(platform::codec::Members<IsoTileInfo>& m) {
  m.Add("Row", &IsoTileInfo::Row)
      .Add("Column", &IsoTileInfo::Column)
      .Add("TileX", &IsoTileInfo::TileX)
      .Add("TileY", &IsoTileInfo::TileY)
      .Add("TextureName", &IsoTileInfo::TextureName);
}

}  // namespace vodurozarorezi::isoengine
