// Promotion files.
#include "server/backoffice/PromoFiles.h"

#include <fstream>
#include <iterator>

namespace server::backoffice {

// Turns a request path into a file of the promotion folder and answers its bytes. Get cuts the
// application id out of the path and IsFileName must accept it before it becomes part of a file
// path; each failed check gives the same NotFound.
bool PromoFiles::IsFileName(const std::string& appId) {
  if (appId.empty() || appId.size() > 128) return false;
  for (char c : appId) {
    const bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

ServiceReply PromoFiles::Get(const ServiceRequest& request) const {
  const std::string& path = request.path;
  const std::string suffix = ".xml";
  // Strictly longer than prefix and suffix together, so the id has at least one character and the
  // length given to substr cannot wrap below zero.
  if (path.size() <= PREFIX.size() + suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix))
    return ServiceReply::NotFound();
  const std::string appId = path.substr(PREFIX.size(), path.size() - PREFIX.size() - suffix.size());
  // The accepted characters include no path separator, so the id stays a single file name.
  if (!IsFileName(appId) || settings.promoFolder.empty()) return ServiceReply::NotFound();
  const auto file = settings.promoFolder / (appId + suffix);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return ServiceReply::NotFound();
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > settings.maxPromoBytes) return ServiceReply::NotFound();
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  return ServiceReply::File(std::move(text), "application/xml");
}

}  // namespace server::backoffice
