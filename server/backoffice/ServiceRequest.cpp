// Request values.
#include "server/backoffice/ServiceRequest.h"

namespace server::backoffice {

// Looks a name up in the query first and the form second, so a name present in both, even with an
// empty query value, answers the query's.
std::string ServiceRequest::Value(const std::string& name) const {
  if (auto it = query.find(name); it != query.end()) return it->second;
  if (auto it = form.find(name); it != form.end()) return it->second;
  return {};
}

}  // namespace server::backoffice
