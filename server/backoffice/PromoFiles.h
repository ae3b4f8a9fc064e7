// The promotion files, served unchanged from the promotion folder: "/PromoXml/" + application id
// + ".xml", the id made only of letters, digits, ".", "_" and "-".
#pragma once

#include "server/backoffice/ServiceReply.h"
#include "server/backoffice/ServiceRequest.h"
#include "server/backoffice/ServiceSettings.h"

namespace server::backoffice {

class PromoFiles {
 public:
  static inline const std::string PREFIX = "/PromoXml/";

  explicit PromoFiles(const ServiceSettings& settings) : settings(settings) {}

  ServiceReply Get(const ServiceRequest& request) const;
  static bool IsFileName(const std::string& appId);

 private:
  const ServiceSettings& settings;
};

}  // namespace server::backoffice
