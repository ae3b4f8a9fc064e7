// The back office's address settings.
#include "vodurozarorezi/backoffice/ApiSettings.h"

#ifndef HW_BACKOFFICE_URL
// Applies only when the build defines no address of its own. A value without its closing slash
// will do, since WithSlash adds it on first use and on Reset.
#define HW_BACKOFFICE_URL "http://127.0.0.1:18400/"
#endif
#ifndef HW_NOTIFICATIONS_HOST
#define HW_NOTIFICATIONS_HOST "127.0.0.1"
#endif

namespace vodurozarorezi::backoffice {
namespace {

std::string WithSlash(std::string url) {
  if (url.empty() || url.back() != '/') url.push_back('/');
  return url;
}

// A function-local static is built on the first call, so code that runs during static
// initialisation can already read it.
std::string& BaseUrl() {
  static std::string url = WithSlash(HW_BACKOFFICE_URL);
  return url;
}

std::string& NotificationsHost() {
  static std::string host = HW_NOTIFICATIONS_HOST;
  return host;
}

}  // namespace

const std::string& ApiSettings::BASE_HTTP_PATH() { return BaseUrl(); }

void ApiSettings::SetBaseHttpPath(std::string url) { BaseUrl() = WithSlash(std::move(url)); }

const std::string& ApiSettings::NOTICATIONS_SERVER_ADDRESS() { return NotificationsHost(); }

void ApiSettings::SetNotificationsServerAddress(std::string host) { NotificationsHost() = std::move(host); }

void ApiSettings::Reset() {
  BaseUrl() = WithSlash(HW_BACKOFFICE_URL);
  NotificationsHost() = HW_NOTIFICATIONS_HOST;
}

}  // namespace vodurozarorezi::backoffice
