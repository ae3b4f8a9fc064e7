// The installed stage of the cloud transition.
#include "vodurozarorezi/hedgewick/stages/transitions/ICloudStage.h"

namespace vodurozarorezi::hedgewick::stages::transitions {

namespace {
std::weak_ptr<ICloudStage>& Installed() {
  static std::weak_ptr<ICloudStage> stage;
  return stage;
}
}  // namespace

std::shared_ptr<ICloudStage> ICloudStage::Current() { return Installed().lock(); }

void ICloudStage::SetCurrent(std::weak_ptr<ICloudStage> stage) { Installed() = std::move(stage); }

}  // namespace vodurozarorezi::hedgewick::stages::transitions
