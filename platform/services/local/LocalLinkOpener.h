// The link opener of the app: http, https and mailto links go to xdg-open when it is on the search
// path, as one argument of its own (no shell sees the link); without xdg-open the link's scheme and
// host are traced. Other schemes and links with control characters are refused.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/ILinkOpener.h"

namespace platform::services::local {

class LocalLinkOpener : public ILinkOpener {
 public:
  static constexpr std::size_t MAX_LENGTH = 8192;

  // searchPath: directories separated by ":" ($PATH when nullopt).
  explicit LocalLinkOpener(std::optional<std::string> searchPath = std::nullopt);
  ~LocalLinkOpener() override;

  bool Open(const std::string& url) override;

  static bool IsAllowed(const std::string& url);
  // What a trace may show of a link: the scheme and the host (or the mail address).
  static std::string TraceForm(const std::string& url);
  // The xdg-open to run, or nullopt.
  std::optional<std::string> FindHandler() const;

 private:
  void Reap();
  std::string searchPath;
  std::vector<pid_t> children;
};

}  // namespace platform::services::local
