// IsoLayerInfo: its stored members.
#include "vodurozarorezi/isoengine/IsoLayerInfo.h"

namespace vodurozarorezi::isoengine {

void IsoLayerInfo::DeclareMembers(platform::codec::Members<IsoLayerInfo>& m) {
  m.Add("LayerDataCopy", &IsoLayerInfo::LayerDataCopy)
      .Add("LayerData", &IsoLayerInfo::LayerData)
      .Add("LayerDataInt", &IsoLayerInfo::LayerDataInt)
      .Add("LayerName", &IsoLayerInfo::LayerName)
      .Add("LayerTouchable", &IsoLayerInfo::LayerTouchable)
      .Add("LayerType", &IsoLayerInfo::LayerType);
}

}  // namespace vodurozarorezi::isoengine
