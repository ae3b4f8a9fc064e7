// Device test shared by the local services.
#include "platform/services/local/detail/LocalService.h"

#include "platform/runtime/Device.h"

namespace platform::services::local {

bool LocalService::OnDevice() { return runtime::Device::Profile() != runtime::DeviceProfile::Desktop; }

}  // namespace platform::services::local
