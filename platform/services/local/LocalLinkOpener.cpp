// Checks links and starts xdg-open with posix_spawn.
#include "platform/services/local/LocalLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/core/Trace.h"

// Hands web and mail links to xdg-open as a separate process. Open collects finished children,
// checks the link, looks for the handler along the search path and starts it without waiting for
// it. Each refusal or failure is traced and returns false, while true means only that the process
// was started.
extern char** environ;

namespace platform::services::local {

namespace {
std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char above 0x7F can have.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

LocalLinkOpener::LocalLinkOpener(std::optional<std::string> path) {
  if (path) {
    searchPath = *path;
  } else if (const char* env = std::getenv("PATH")) {
    searchPath = env;
  }
}

LocalLinkOpener::~LocalLinkOpener() { Reap(); }

bool LocalLinkOpener::IsAllowed(const std::string& url) {
  if (url.empty() || url.size() > MAX_LENGTH) return false;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = Lower(url.substr(0, colon));
  // A mail link needs something after the colon, so "mailto:" alone is refused.
  if (scheme == "mailto") return colon + 1 < url.size();
  if (scheme != "http" && scheme != "https") return false;
  // A web link names a host.
  return url.compare(colon, 3, "://") == 0 && url.size() > colon + 3 && url[colon + 3] != '/';
}

std::string LocalLinkOpener::TraceForm(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return "?";
  std::string scheme = Lower(url.substr(0, colon));
  // Cuts the query, so "mailto:x?subject=y" gives "mailto:x". Without a "?" the count comes out
  // larger than the text left, and substr stops at the end.
  if (scheme == "mailto") return "mailto:" + url.substr(colon + 1, url.find('?') - colon - 1);
  auto hostStart = url.compare(colon, 3, "://") == 0 ? colon + 3 : colon + 1;
  auto hostEnd = url.find_first_of("/?#", hostStart);
  return scheme + "://" + url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
}

std::optional<std::string> LocalLinkOpener::FindHandler() const {
  std::istringstream dirs(searchPath);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty() || dir.front() != '/') continue;  // relative entries would depend on the working directory
    std::string candidate = dir + "/xdg-open";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

bool LocalLinkOpener::Open(const std::string& url) {
  Reap();
  if (!IsAllowed(url)) {
    core::Trace("services: link refused");
    return false;
  }
  auto handler = FindHandler();
  if (!handler) {
    core::Trace("services: no link handler for " + TraceForm(url));
    return false;
  }
  // The argument array takes non-const char pointers, hence the local string copies, which must
  // live until posix_spawn returns.
  std::string arg0 = "xdg-open";
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, handler->c_str(), nullptr, nullptr, argv, environ) != 0) {
    core::Trace("services: could not start the link handler");
    return false;
  }
  children.push_back(pid);
  return true;
}

void LocalLinkOpener::Reap() {
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    // With WNOHANG the result is 0 while the child still runs, so it stays listed. An exited child
    // or an error gives non-zero and drops the entry. Uncollected children would remain as
    // zombies.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace platform::services::local
