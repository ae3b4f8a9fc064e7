// Hands a link (a web page or a mail) to the system's handler.
#pragma once

#include <string>

namespace platform::services {

class ILinkOpener {
 public:
  virtual ~ILinkOpener() = default;
  // False when the link was refused or nobody could open it.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace platform::services
