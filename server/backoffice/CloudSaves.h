// The cloud save: the AMF 3 bytes a user uploads, kept unchanged, and given back on request.
#pragma once

#include "server/backoffice/ServiceContext.h"
#include "server/backoffice/ServiceReply.h"
#include "server/backoffice/ServiceRequest.h"

namespace server::backoffice {

class CloudSaves {
 public:
  // What a download answers for a user with no save: an AMF 3 null, so that "no save" is an
  // answer of its own and an empty body always means a failure.
  static inline const std::vector<std::uint8_t> NO_SAVE = {0x01};

  explicit CloudSaves(ServiceContext context) : context(context) {}

  ServiceReply SaveGameData(const ServiceRequest& request) const;
  ServiceReply GetGameData(const ServiceRequest& request) const;

 private:
  ServiceContext context;
};

}  // namespace server::backoffice
